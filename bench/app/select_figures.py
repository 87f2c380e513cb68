#!/usr/bin/python3
"""Lays out the selection stage's data from the public-domain greenman models:
the character picture's folder (greenman as race 0, its hat as the hair), the
figure scaled to a character's height in the stage's units, and the figure
again as race 0's body shape 1, which a character of main part 1 wears.

  select_figures.py FIXTURE_FOLDER DATA_FOLDER
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(__file__), '..', '..', 'tests', 'world'))
import greenman_scene  # noqa: E402


def stage_size(b):
    # Two metres tall in the file; the stage measures a character in centimetres.
    for node in b.doc['nodes']:
        if node.get('name') == 'Armature':
            node['scale'] = [90.0, 90.0, 90.0]


def main():
    models, data = sys.argv[1], sys.argv[2]
    sys.argv = [sys.argv[0], models, data]
    greenman_scene.main()
    figure = os.path.join(models, 'greenman.glb')
    race = os.path.join(data, 'races', '0')
    greenman_scene.named(figure, race, 'model.glb', stage_size)
    greenman_scene.named(figure, os.path.join(race, 'shapes'), 'body.glb', stage_size)
    with open(os.path.join(race, 'shapes', 'shapes.txt'), 'w') as out:
        out.write('1\tbody.glb\n')


main()
