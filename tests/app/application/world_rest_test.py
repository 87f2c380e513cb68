#!/usr/bin/python3
"""The picture comparison the world run uses to tell a camera at rest from a moved one,
on pictures made like the vale's: checkered ground, the sky above, the pond in the middle
blended with the fixture's own water frames, flakes. A still camera must stay under the
rest share whatever water frames the two pictures caught; a turn must reach the move
share."""
import os
import random
import sys
import unittest

from PIL import Image

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import world_end_to_end as world  # noqa: E402
import world_scene as scene  # noqa: E402

WIDTH, HEIGHT = 1152, 648
SKY, LIGHT, DARK = (200, 170, 150), (107, 130, 66), (83, 102, 56)
POND = (240, 200, 640, 340)  # about 8 % of the window, as after the run's turn


def picture(water, shift=0, flakes=0, seed=1):
    """The vale from a still camera; `shift` turns it by that many pixels, `water` is the
    animation frame over the pond, `flakes` white spots."""
    image = Image.new("RGB", (WIDTH, HEIGHT), SKY)
    px = image.load()
    r, g, b, a = scene.water_frame(water)
    alpha = a / 255
    for y in range(HEIGHT // 4, HEIGHT):
        for x in range(WIDTH):
            ground = LIGHT if ((x + shift) // 40 + y // 40) % 2 else DARK
            x0, y0, x1, y1 = POND
            if x0 <= x + shift < x1 and y0 <= y < y1:
                ground = tuple(round(alpha * w + (1 - alpha) * c) for w, c in zip((r, g, b), ground))
            px[x, y] = ground
    spots = random.Random(seed)
    for _ in range(flakes):
        x, y = spots.randrange(WIDTH - 3), spots.randrange(HEIGHT - 3)
        for dx in range(3):
            for dy in range(3):
                px[x + dx, y + dy] = (255, 255, 255)
    return image


class CameraRest(unittest.TestCase):
    def test_a_still_camera_stays_under_the_rest_share(self):
        cases = [
            ("the same water frame", 1, 1, 0),
            ("water frames 1 and 20", 1, 20, 0),
            ("the first and the last water frame", 1, 30, 0),
            ("the last frame and the first again", 30, 1, 0),
            ("water frames 5 and 29 with flakes", 5, 29, 60),
        ]
        for what, first, second, flakes in cases:
            with self.subTest(what):
                share = world.changed_share(picture(first), picture(second, flakes=flakes))
                self.assertLess(share, world.REST_SHARE)

    def test_a_turned_camera_reaches_the_move_share(self):
        cases = [
            ("half a checker, the same water frame", 20, 3, 3),
            ("a checker, water frames 1 and 30", 40, 1, 30),
        ]
        for what, shift, first, second in cases:
            with self.subTest(what):
                share = world.changed_share(picture(first), picture(second, shift=shift))
                self.assertGreaterEqual(share, world.MOVE_SHARE)


if __name__ == "__main__":
    unittest.main()
