#!/usr/bin/python3
"""Lays out a data folder for the character picture from the public-domain
greenman models: greenman as race 0, its sword as a weapon, its hat turned
into a one-joint skinned hair on "socket_hat", its shield as a ground model.
Every embedded picture is written out as a named file beside its model.

  greenman_scene.py FIXTURE_FOLDER DATA_FOLDER
"""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import gltf_oracle  # noqa: E402


def named(source, folder, target, change=None):
    doc, buffers = gltf_oracle.load(source)
    b = gltf_oracle.Builder()
    b.doc = doc
    b.bin = bytearray(buffers[0])
    os.makedirs(folder, exist_ok=True)
    for image in doc.get('images', []):
        view = doc['bufferViews'][image.pop('bufferView')]
        start = view.get('byteOffset', 0)
        name = image.get('name', 'picture') + '.png'
        with open(os.path.join(folder, name), 'wb') as out:
            out.write(bytes(b.bin[start:start + view['byteLength']]))
        image.pop('mimeType', None)
        image['uri'] = name
    if change:
        change(b)
    b.glb(os.path.join(folder, target))


def skin_on_hat(b):
    doc = b.doc
    prim = doc['meshes'][0]['primitives'][0]
    count = doc['accessors'][prim['attributes']['POSITION']]['count']
    prim['attributes']['JOINTS_0'] = b.accessor('B', 5121, 'VEC4', [0, 0, 0, 0] * count)
    prim['attributes']['WEIGHTS_0'] = b.floats('VEC4', [1, 0, 0, 0] * count)
    ibm = b.floats('MAT4', [1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1])
    doc['nodes'].append({'name': 'socket_hat'})
    joint = len(doc['nodes']) - 1
    doc['skins'] = [{'joints': [joint], 'inverseBindMatrices': ibm}]
    doc['nodes'][0]['skin'] = 0
    doc['scenes'][0]['nodes'].append(joint)


def main():
    models, data = sys.argv[1], sys.argv[2]
    named(os.path.join(models, 'greenman.glb'), os.path.join(data, 'races/0'), 'model.glb')
    named(os.path.join(models, 'greenman_hat.glb'), os.path.join(data, 'races/0/hair'), 'hat.glb', skin_on_hat)
    named(os.path.join(models, 'greenman_sword.glb'), os.path.join(data, 'items/weapons'), 'sword.glb')
    named(os.path.join(models, 'greenman_shield.glb'), os.path.join(data, 'items/drops'), 'shield.glb')
    tables = {
        'races/0/parts.txt': 'weapon_bone socket_hand_R\nrun_speed 300\n',
        'races/0/hair/hairs.txt': '0\that.glb\n',
        'items/items.txt': '100\tW\tonehand_sword\tsword.glb\t0\t9\n300\tD\tshield.glb\n',
        'effects/refined.txt': '3\tglow\tfx/glow.txt\n',
        'fx/glow.txt': GLOW,
    }
    for name, text in tables.items():
        os.makedirs(os.path.dirname(os.path.join(data, name)), exist_ok=True)
        with open(os.path.join(data, name), 'w') as out:
            out.write(text)


# An orange glow: about a hundred additive sparks rising from a small sphere.
GLOW = '''Group Particle
{
  Group EmitterProperty
  {
    MaxEmissionCount 100
    CycleLength 1
    CycleLoopEnable 1
    EmitterShape 3
    EmittingRadius 0.3
    EmittingDirection 0.2 0.2 0.2
    List TimeEventEmissionCountPerSecond
    {
      0 200
    }
    List TimeEventLifeTime
    {
      0 0.5
    }
    List TimeEventEmittingVelocity
    {
      0 0.002
    }
    List TimeEventSizeX
    {
      0 0.06
    }
    List TimeEventSizeY
    {
      0 0.06
    }
  }
  Group ParticleProperty
  {
    List TextureFiles
    {
      #white
    }
    SrcBlendType 5
    DestBlendType 2
    ColorOperationType 2
    List TimeEventColorRed
    {
      0 1
    }
    List TimeEventColorGreen
    {
      0 0.6
      1 0.2
    }
    List TimeEventColorBlue
    {
      0 0.1
    }
    List TimeEventAlpha
    {
      0 1
      1 0
    }
  }
}
'''

if __name__ == "__main__":
    main()
