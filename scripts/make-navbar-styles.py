#!/usr/bin/python3
"""Draws the navigation-bar style pictures: the built-in 124 x 30 button
(magenta outside the rounded body, which the bar keys out) and the normal
and hover pairs of the "navbar" support folder."""
import os
import sys
from PIL import Image, ImageDraw

KEY = (255, 0, 255)
W, H = 124, 30


def button(top, bottom, edge, radius=7, size=(W, H)):
    w, h = size
    im = Image.new("RGB", size, KEY)
    body = Image.new("RGB", size)
    d = ImageDraw.Draw(body)
    for y in range(h):
        t = y / max(1, h - 1)
        d.line([(0, y), (w, y)], fill=tuple(round(a + (b - a) * t) for a, b in zip(top, bottom)))
    mask = Image.new("L", size, 0)
    ImageDraw.Draw(mask).rounded_rectangle([0, 0, w - 1, h - 1], radius=radius, fill=255)
    im.paste(body, (0, 0), mask)
    ImageDraw.Draw(im).rounded_rectangle([0, 0, w - 1, h - 1], radius=radius, outline=edge)
    return im


def main(root):
    builtin = os.path.join(root, "src/resources/navbar-builtin")
    folder = os.path.join(root, "src/resources/navbar")
    os.makedirs(builtin, exist_ok=True)
    os.makedirs(folder, exist_ok=True)
    button((236, 236, 236), (176, 176, 176), (96, 96, 96)).save(os.path.join(builtin, "style.png"))
    pairs = {
        "blue": ((200, 222, 250), (70, 120, 200), (30, 60, 120)),
        "green": ((214, 240, 200), (90, 160, 70), (40, 90, 30)),
        "orange": ((255, 228, 180), (230, 140, 40), (130, 70, 10)),
    }
    for name, (top, bottom, edge) in pairs.items():
        button(top, bottom, edge).save(os.path.join(folder, name + ".gif"))
        # The hover picture is the same button lit from below.
        button(bottom, top, edge).save(os.path.join(folder, name + "_hover.gif"))
    square = button((250, 250, 250), (210, 210, 210), (0, 0, 0), radius=0)
    square.save(os.path.join(folder, "plain.gif"))
    button((210, 210, 210), (250, 250, 250), (0, 0, 0), radius=0).save(os.path.join(folder, "plain_hover.gif"))


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), ".."))
