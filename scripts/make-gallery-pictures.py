#!/usr/bin/python3
"""Draws the photo gallery's frame styles (the "gallery" support folder: one
folder per style holding the eight pieces left, topleft, top, topright,
right, bottomright, bottom, bottomleft) and the lightbox viewer's eight
navigation pictures (src/resources/lightbox)."""
import os
import sys
from PIL import Image, ImageDraw

PIECES = ["left", "topleft", "top", "topright", "right", "bottomright", "bottom", "bottomleft"]


def frame_pieces(full, left, top, right, bottom):
    """Cuts a drawn frame picture into its eight pieces. The edges are one
    pixel long across their run, cut from the middle of it, where the frame
    looks as it does all along (a shadow offset from the corner has begun
    there); the gallery stretches them."""
    w, h = full.size
    mx, my = w // 2, h // 2
    boxes = {
        "topleft": (0, 0, left, top),
        "top": (mx, 0, mx + 1, top),
        "topright": (w - right, 0, w, top),
        "left": (0, my, left, my + 1),
        "right": (w - right, my, w, my + 1),
        "bottomleft": (0, h - bottom, left, h),
        "bottom": (mx, h - bottom, mx + 1, h),
        "bottomright": (w - right, h - bottom, w, h),
    }
    return {name: full.crop(box) for name, box in boxes.items()}


def bevel(size, border, light, dark, face):
    """A raised picture frame: light on the top and left, dark below and right,
    a thin dark line against the photo."""
    w, h = size
    im = Image.new("RGB", size, face)
    d = ImageDraw.Draw(im)
    for i in range(border):
        t = i / max(1, border - 1)
        lc = tuple(round(a + (b - a) * t) for a, b in zip(light, face))
        dc = tuple(round(a + (b - a) * t) for a, b in zip(dark, face))
        d.line([(i, i), (w - 1 - i, i)], fill=lc)
        d.line([(i, i), (i, h - 1 - i)], fill=lc)
        d.line([(i, h - 1 - i), (w - 1 - i, h - 1 - i)], fill=dc)
        d.line([(w - 1 - i, i), (w - 1 - i, h - 1 - i)], fill=dc)
    d.rectangle([border - 1, border - 1, w - border, h - border], outline=dark)
    return im


def wood(size, border):
    w, h = size
    im = Image.new("RGB", size, (140, 90, 45))
    d = ImageDraw.Draw(im)
    for i in range(border):
        shade = 150 - abs(i - border // 2) * 12 + (i % 3) * 6
        c = (shade, int(shade * 0.62), int(shade * 0.3))
        d.rectangle([i, i, w - 1 - i, h - 1 - i], outline=c)
    d.rectangle([border - 1, border - 1, w - border, h - border], outline=(60, 35, 15))
    return im


def shadow(size, left, top, right, bottom):
    """White mat with a soft shadow below and to the right, on transparency."""
    w, h = size
    im = Image.new("RGBA", size, (0, 0, 0, 0))
    d = ImageDraw.Draw(im)
    offset = right - left
    for i in range(offset):
        d.rectangle([offset + i, offset + i, w - 1 - i, h - 1 - i], outline=(0, 0, 0, 30 + 14 * i))
    mat = [0, 0, w - 1 - offset, h - 1 - (bottom - top)]
    d.rectangle(mat, fill=(255, 255, 255, 255), outline=(200, 200, 200, 255))
    return im


def save_style(root, name, pieces, ext_for):
    folder = os.path.join(root, name)
    os.makedirs(folder, exist_ok=True)
    for piece, im in pieces.items():
        ext = ext_for(piece)
        if ext == "gif":
            im = im.convert("RGB").convert("P", palette=Image.ADAPTIVE, colors=64)
        im.save(os.path.join(folder, piece + "." + ext))


def styles(root):
    size = (64, 64)
    save_style(root, "Silver", frame_pieces(bevel(size, 8, (250, 250, 250), (110, 110, 110), (196, 196, 196)),
                                            8, 8, 8, 8), lambda p: "gif")
    save_style(root, "Gold", frame_pieces(bevel(size, 10, (255, 240, 160), (130, 90, 10), (212, 170, 60)),
                                          10, 10, 10, 10), lambda p: "gif")
    # The edges are PNG and the corners GIF, so both names are looked for.
    save_style(root, "Wood", frame_pieces(wood(size, 12), 12, 12, 12, 12),
               lambda p: "png" if p in ("left", "top", "right", "bottom") else "gif")
    save_style(root, "Shadow", frame_pieces(shadow(size, 4, 4, 10, 10), 4, 4, 10, 10), lambda p: "png")


def text_label(size, text, arrow=None):
    w, h = size
    im = Image.new("RGB", size, (255, 255, 255))
    d = ImageDraw.Draw(im)
    d.text((4 if arrow != "left" else 18, (h - 11) // 2), text, fill=(102, 102, 102))
    if arrow == "left":
        d.polygon([(12, h // 2 - 6), (4, h // 2), (12, h // 2 + 6)], fill=(102, 102, 102))
    elif arrow == "right":
        d.polygon([(w - 12, h // 2 - 6), (w - 4, h // 2), (w - 12, h // 2 + 6)], fill=(102, 102, 102))
    return im


def cross(size, colour):
    w, h = size
    im = Image.new("RGB", size, (255, 255, 255))
    d = ImageDraw.Draw(im)
    d.ellipse([1, 1, w - 2, h - 2], fill=colour)
    m = w // 4
    d.line([(m, m), (w - 1 - m, h - 1 - m)], fill=(255, 255, 255), width=3)
    d.line([(w - 1 - m, m), (m, h - 1 - m)], fill=(255, 255, 255), width=3)
    return im


def arrow_button(size, right):
    w, h = size
    im = Image.new("RGB", size, (255, 255, 255))
    d = ImageDraw.Draw(im)
    d.ellipse([1, 1, w - 2, h - 2], fill=(80, 80, 80))
    if right:
        d.polygon([(w * 0.38, h * 0.25), (w * 0.72, h * 0.5), (w * 0.38, h * 0.75)], fill=(255, 255, 255))
    else:
        d.polygon([(w * 0.62, h * 0.25), (w * 0.28, h * 0.5), (w * 0.62, h * 0.75)], fill=(255, 255, 255))
    return im


def loading_frames():
    frames = []
    for step in range(8):
        im = Image.new("RGB", (32, 32), (255, 255, 255))
        d = ImageDraw.Draw(im)
        for k in range(8):
            grey = 60 + ((k - step) % 8) * 24
            d.pieslice([2, 2, 29, 29], k * 45, k * 45 + 30, fill=(grey, grey, grey))
        d.ellipse([9, 9, 22, 22], fill=(255, 255, 255))
        frames.append(im.convert("P", palette=Image.ADAPTIVE, colors=32))
    return frames


def lightbox(folder):
    os.makedirs(folder, exist_ok=True)
    blank = Image.new("P", (1, 1), 0)
    blank.putpalette([255, 255, 255] + [0, 0, 0] * 255)
    blank.save(os.path.join(folder, "lb_blank.gif"), transparency=0)
    cross((26, 26), (80, 80, 80)).save(os.path.join(folder, "lb_close.gif"))
    label = text_label((66, 22), "CLOSE")
    ImageDraw.Draw(label).rectangle([46, 3, 61, 18], outline=(102, 102, 102))
    d = ImageDraw.Draw(label)
    d.line([(49, 6), (58, 15)], fill=(102, 102, 102), width=2)
    d.line([(58, 6), (49, 15)], fill=(102, 102, 102), width=2)
    label.save(os.path.join(folder, "lb_closelabel.gif"))
    frames = loading_frames()
    frames[0].save(os.path.join(folder, "lb_loading.gif"), save_all=True, append_images=frames[1:], duration=90,
                   loop=0)
    arrow_button((45, 45), True).save(os.path.join(folder, "lb_next.gif"))
    arrow_button((45, 45), False).save(os.path.join(folder, "lb_prev.gif"))
    text_label((63, 32), "NEXT", "right").save(os.path.join(folder, "lb_nextlabel.gif"))
    text_label((63, 32), "PREV", "left").save(os.path.join(folder, "lb_prevlabel.gif"))


def main(root):
    styles(os.path.join(root, "src/resources/gallery"))
    lightbox(os.path.join(root, "src/resources/lightbox"))


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
