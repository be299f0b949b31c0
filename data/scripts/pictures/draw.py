#!/usr/bin/python3
# Draws the snippets' pictures into this folder (run by hand after a change;
# the GIF files are kept in the tree, so the build does not need Python).
import math
import os
from PIL import Image, ImageDraw

HERE = os.path.dirname(os.path.abspath(__file__))
CLEAR = (255, 0, 255)   # the transparent colour of every picture


def save(img, name):
    pal = img.convert("P", palette=Image.ADAPTIVE, colors=255)
    # The index that holds the clear colour becomes transparent.
    rgb = pal.convert("RGB")
    index = None
    for y in range(img.height):
        for x in range(img.width):
            if rgb.getpixel((x, y)) == CLEAR:
                index = pal.getpixel((x, y))
                break
        if index is not None:
            break
    pal.save(os.path.join(HERE, name), transparency=index if index is not None else 0)


def bullet():
    img = Image.new("RGB", (14, 14), CLEAR)
    d = ImageDraw.Draw(img)
    d.ellipse((1, 1, 12, 12), fill=(200, 30, 30), outline=(120, 10, 10))
    d.ellipse((4, 3, 7, 6), fill=(255, 170, 170))
    save(img, "bullet.gif")


def snow():
    img = Image.new("RGB", (17, 17), CLEAR)
    d = ImageDraw.Draw(img)
    c = 8
    for k in range(6):
        a = math.pi * k / 3
        x, y = c + 7 * math.cos(a), c + 7 * math.sin(a)
        d.line((c, c, x, y), fill=(120, 170, 230), width=2)
        for side in (-0.6, 0.6):
            bx, by = c + 4 * math.cos(a), c + 4 * math.sin(a)
            d.line((bx, by, bx + 3 * math.cos(a + side), by + 3 * math.sin(a + side)), fill=(120, 170, 230))
    d.ellipse((c - 2, c - 2, c + 2, c + 2), fill=(200, 225, 255))
    save(img, "snow.gif")


def whites():
    img = Image.new("RGB", (84, 44), CLEAR)
    d = ImageDraw.Draw(img)
    for left in (2, 44):
        d.ellipse((left, 2, left + 37, 41), fill=(255, 255, 255), outline=(0, 0, 0), width=2)
    save(img, "whites.gif")


def pupil():
    img = Image.new("RGB", (12, 12), CLEAR)
    d = ImageDraw.Draw(img)
    d.ellipse((0, 0, 11, 11), fill=(20, 20, 60))
    d.ellipse((3, 2, 5, 4), fill=(230, 230, 255))
    save(img, "pupil.gif")


bullet()
snow()
whites()
pupil()
