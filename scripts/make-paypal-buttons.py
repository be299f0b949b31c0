#!/usr/bin/python3
"""Draws the canvas pictures of the payment buttons: one picture for every
button type and standard style, named by its bitmap number (31312.png to
31340.png). Each is a rounded, shaded button with its caption, some with a
row of card marks under it; the sizes vary the way the standard styles do.
Run it again after changing a design; the pictures are committed."""
import os
import sys
from PIL import Image, ImageDraw, ImageFont

FONT = "/usr/share/fonts/truetype/liberation2/LiberationSans-Bold.ttf"

GOLD = ((255, 236, 170), (250, 180, 60), (170, 110, 20), (20, 40, 90))
BLUE = ((200, 225, 255), (60, 120, 210), (20, 60, 130), (255, 255, 255))
SILVER = ((250, 250, 250), (200, 200, 200), (110, 110, 110), (30, 30, 30))
NAVY = ((80, 110, 170), (20, 40, 100), (10, 20, 60), (255, 255, 255))
GREEN = ((210, 245, 200), (80, 170, 70), (30, 90, 30), (255, 255, 255))

CARD_COLOURS = [(20, 60, 160), (230, 60, 30), (250, 170, 20), (40, 130, 200)]

# bitmap number: (width, height, caption lines, palette, card row)
BUTTONS = {
    # Buy Now
    31312: (110, 46, ["Buy Now"], GOLD, True),
    31313: (62, 31, ["Buy Now"], GOLD, False),
    31314: (120, 26, ["Buy Now"], BLUE, False),
    31315: (96, 32, ["Click here", "to buy"], SILVER, False),
    31316: (68, 23, ["Pay Now"], GOLD, False),
    31317: (82, 34, ["Make", "payments"], BLUE, False),
    31318: (86, 21, ["Buy Now"], NAVY, False),
    31319: (100, 32, ["Buy it now"], GREEN, False),
    # Add to Cart
    31320: (87, 23, ["Add to Cart"], GOLD, False),
    31321: (62, 31, ["Add to", "Cart"], SILVER, False),
    31322: (120, 26, ["Add to Cart"], BLUE, False),
    31323: (96, 36, ["Add to Cart"], GOLD, True),
    31324: (68, 23, ["Add"], NAVY, False),
    # View Cart
    31325: (130, 32, ["View Cart"], GOLD, False),
    31326: (87, 23, ["View Cart"], SILVER, False),
    31327: (62, 31, ["View", "Cart"], BLUE, False),
    31328: (96, 36, ["View Cart"], GOLD, True),
    31329: (120, 26, ["View Cart"], NAVY, False),
    # Subscription (style 0 shares 31312)
    31330: (120, 26, ["Subscribe"], GOLD, False),
    31331: (73, 44, ["Subscribe"], GOLD, True),
    31332: (62, 31, ["Subscribe"], BLUE, False),
    31333: (87, 23, ["Subscribe"], SILVER, False),
    31334: (96, 36, ["Subscribe", "now"], GREEN, False),
    31335: (110, 30, ["Subscribe"], NAVY, False),
    31336: (68, 23, ["Join"], GOLD, False),
    # Donation
    31337: (122, 47, ["Donate"], GOLD, True),
    31338: (62, 31, ["Donate"], BLUE, False),
    31339: (92, 26, ["Make a", "donation"], SILVER, False),
    31340: (120, 26, ["Donate"], GREEN, False),
}


def fit_font(draw, lines, width, height):
    """The largest font whose lines fit the box."""
    size = min(height, 16)
    while size > 6:
        font = ImageFont.truetype(FONT, size)
        boxes = [draw.textbbox((0, 0), line, font=font) for line in lines]
        w = max(b[2] - b[0] for b in boxes)
        h = sum(b[3] - b[1] for b in boxes) + (len(lines) - 1) * 2
        if w <= width and h <= height:
            return font
        size -= 1
    return ImageFont.truetype(FONT, 6)


def button(width, height, lines, palette, cards):
    top, bottom, edge, ink = palette
    im = Image.new("RGB", (width, height), (255, 255, 255))
    body_h = height - 12 if cards else height
    body = Image.new("RGB", (width, body_h))
    d = ImageDraw.Draw(body)
    for y in range(body_h):
        t = y / max(1, body_h - 1)
        d.line([(0, y), (width, y)], fill=tuple(round(a + (b - a) * t) for a, b in zip(top, bottom)))
    mask = Image.new("L", (width, body_h), 0)
    radius = min(8, body_h // 3)
    ImageDraw.Draw(mask).rounded_rectangle([0, 0, width - 1, body_h - 1], radius=radius, fill=255)
    im.paste(body, (0, 0), mask)
    draw = ImageDraw.Draw(im)
    draw.rounded_rectangle([0, 0, width - 1, body_h - 1], radius=radius, outline=edge)

    font = fit_font(draw, lines, width - 8, body_h - 6)
    boxes = [draw.textbbox((0, 0), line, font=font) for line in lines]
    total = sum(b[3] - b[1] for b in boxes) + (len(lines) - 1) * 2
    y = (body_h - total) // 2
    for line, b in zip(lines, boxes):
        x = (width - (b[2] - b[0])) // 2 - b[0]
        draw.text((x, y - b[1]), line, font=font, fill=ink)
        y += b[3] - b[1] + 2

    if cards:
        card_w = 14
        gap = 3
        row = len(CARD_COLOURS) * card_w + (len(CARD_COLOURS) - 1) * gap
        x = (width - row) // 2
        for colour in CARD_COLOURS:
            draw.rectangle([x, height - 10, x + card_w - 1, height - 2], fill=colour, outline=(60, 60, 60))
            x += card_w + gap
    return im


def main(root):
    folder = os.path.join(root, "src/resources/paypal")
    os.makedirs(folder, exist_ok=True)
    for number, (w, h, lines, palette, cards) in BUTTONS.items():
        button(w, h, lines, palette, cards).save(os.path.join(folder, "%d.png" % number), optimize=True)


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), ".."))
