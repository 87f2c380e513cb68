#!/usr/bin/python3
"""Writes a one-triangle map object with the independent glTF writer of the
model tests: corners (0, 0, 0), (SIZE, 0, 0), (0, SIZE, 0), so its largest
extent is SIZE; with image=URI its material names that picture.

  object_model.py FILE SIZE [image=URI]
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'world'))
import gltf_oracle  # noqa: E402


def main():
    size = float(sys.argv[2])
    b = gltf_oracle.Builder()
    b.doc['nodes'] = []
    triangle = {'attributes': {'POSITION': b.floats('VEC3', [0, 0, 0, size, 0, 0, 0, size, 0])},
                'indices': b.indices([0, 1, 2])}
    for spec in sys.argv[3:]:
        if spec.startswith('image='):
            triangle['material'] = gltf_oracle.material(b, spec[6:])
    b.doc['meshes'] = [{'primitives': [triangle]}]
    b.doc['nodes'].append({'name': 'object', 'mesh': 0})
    b.glb(sys.argv[1])


main()
