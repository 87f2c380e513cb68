#!/usr/bin/python3
"""Writes a small skinned race model for the application tests with the
independent glTF writer of the model tests.

  race_model.py FILE [image=URI] [child=NAME:HEIGHT] [size=S] [root_scale=K] CLIP:SECONDS[:LOOP_DISTANCE] ...

child= renames the animated bone (default "Bip01 R Hand" at height 1) and
stands it at HEIGHT; every clip lifts it from HEIGHT to HEIGHT + 1.
size= scales the triangle (default 1: corners (0,0,0), (1,0,0), (0,1,0)).
root_scale= scales the root bone while the inverse binds stay: the skin draws
the triangle K times as large as its own positions.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import gltf_oracle  # noqa: E402


def main():
    b = gltf_oracle.Builder()
    b.skeleton(('Bip01', 'Bip01 R Hand'))
    image = None
    lift = 1.0
    size = 1.0
    for spec in sys.argv[2:]:
        if spec.startswith('image='):
            image = spec[6:]
            continue
        if spec.startswith('child='):
            name, height = spec[6:].rsplit(':', 1)
            lift = float(height)
            b.doc['nodes'][1]['name'] = name
            b.doc['nodes'][1]['translation'] = [0, lift, 0]
            continue
        if spec.startswith('root_scale='):
            k = float(spec[11:])
            b.doc['nodes'][0]['scale'] = [k, k, k]
            continue
        if spec.startswith('size='):
            size = float(spec[5:])
            continue
        parts = spec.split(':')
        name, seconds = parts[0], float(parts[1])
        times = b.floats('SCALAR', [0, seconds])
        values = b.floats('VEC3', [0, lift, 0, 0, lift + 1, 0])
        anim = {'name': name, 'samplers': [{'input': times, 'output': values}],
                'channels': [{'sampler': 0, 'target': {'node': 1, 'path': 'translation'}}]}
        if len(parts) > 2:
            anim['extras'] = {'loopTranslation': [0, 0, float(parts[2])]}
        b.doc.setdefault('animations', []).append(anim)
    triangle = b.triangle(joints=[1, 0, 0, 0] * 3, weights=[1, 0, 0, 0] * 3)
    if size != 1.0:
        triangle['attributes']['POSITION'] = b.floats('VEC3', [0, 0, 0, size, 0, 0, 0, size, 0])
    if image:
        triangle['material'] = gltf_oracle.material(b, image)
    b.doc['meshes'] = [{'primitives': [triangle]}]
    b.doc['nodes'].append({'name': 'body', 'mesh': 0, 'skin': 0})
    b.glb(sys.argv[1])


main()
