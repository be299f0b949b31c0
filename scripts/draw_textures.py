#!/usr/bin/env python3
"""Draws the logo's seamless textures into src/resources/textures.

Every picture is built from functions periodic over its own size, so tiles
meet without a seam. Run it again only to change the pictures; the PNGs it
writes are kept in the repository.
"""
import math
import os
import random
import sys

from PIL import Image

SIZE = 64
OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "src", "resources", "textures")


def periodic_noise(seed, octaves=4):
    """Sum of random sine waves whose frequencies are whole multiples of the size."""
    rnd = random.Random(seed)
    waves = []
    for o in range(octaves):
        for _ in range(3):
            fx, fy = rnd.randint(-(o + 1), o + 1), rnd.randint(-(o + 1), o + 1)
            waves.append((fx, fy, rnd.uniform(0, 2 * math.pi), 1.0 / (o + 1)))

    def value(x, y):
        s = sum(a * math.sin(2 * math.pi * (fx * x + fy * y) / SIZE + ph) for fx, fy, ph, a in waves)
        return s / sum(a for *_, a in waves)
    return value


def mix(c1, c2, t):
    t = max(0.0, min(1.0, t))
    return tuple(int(round(a + (b - a) * t)) for a, b in zip(c1, c2))


def draw(name, pixel):
    img = Image.new("RGB", (SIZE, SIZE))
    img.putdata([pixel(x, y) for y in range(SIZE) for x in range(SIZE)])
    img.save(os.path.join(OUT, name), optimize=True)


def main():
    os.makedirs(OUT, exist_ok=True)
    marble = periodic_noise(1)
    draw("marble.png", lambda x, y: mix((235, 232, 225), (120, 118, 130),
                                        abs(math.sin(2 * math.pi * x / SIZE + 4 * marble(x, y)))))
    wood = periodic_noise(2, 2)
    draw("wood.png", lambda x, y: mix((196, 142, 84), (120, 70, 30),
                                      0.5 + 0.5 * math.sin(2 * math.pi * 6 * y / SIZE + 3 * wood(x, y))))
    water = periodic_noise(3)
    draw("water.png", lambda x, y: mix((20, 80, 160), (150, 210, 250), 0.5 + water(x, y)))
    grass = periodic_noise(4, 6)
    draw("grass.png", lambda x, y: mix((30, 100, 30), (140, 200, 70), 0.5 + 1.5 * grass(x, y)))

    def bricks(x, y):
        row = y // 16
        bx = (x + (8 if row % 2 else 0)) % 32
        mortar = y % 16 < 2 or bx < 2
        return (200, 200, 190) if mortar else mix((160, 50, 40), (200, 90, 60), ((x * 7 + y * 13) % 9) / 9)
    draw("bricks.png", bricks)

    def checks(x, y):
        return (250, 210, 60) if ((x // 8) + (y // 8)) % 2 == 0 else (230, 120, 30)
    draw("checks.png", checks)
    return 0


if __name__ == "__main__":
    sys.exit(main())
