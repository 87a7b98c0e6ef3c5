#!/usr/bin/python3
"""Draws the About window's pictures and the Test window's bitmap.

Needs python3-pil and cjpeg (libjpeg-turbo-progs). Run from anywhere; it writes next to itself:
  About.jpg      302 x 227 progressive JPEG, three colour components
  AudioIcon.bmp   32 x 32, 24 bits a pixel
  Test.png       256 x 192, 24 bits a pixel
"""

import colorsys
import os
import subprocess
import tempfile

from PIL import Image, ImageDraw, ImageFont

HERE = os.path.dirname(os.path.abspath(__file__))
FONTS = "/usr/share/fonts/truetype/dejavu/"
MAKER = "Wendrel"
PRODUCT = "Morvane"
VERSION = "1.6"


def font(name, size):
    return ImageFont.truetype(FONTS + name, size)


def about_picture():
    w, h = 302, 227
    img = Image.new("RGB", (w, h), "white")
    d = ImageDraw.Draw(img)
    # The maker's name in a small dark box at the top-left corner.
    small = font("DejaVuSans-Bold.ttf", 10)
    box = d.textbbox((0, 0), MAKER, font=small)
    bw, bh = box[2] - box[0] + 10, box[3] - box[1] + 6
    d.rectangle((0, 0, bw - 1, bh - 1), fill=(32, 32, 48))
    d.text((5 - box[0], 3 - box[1]), MAKER, font=small, fill="white")
    # The product's name and version, large, across the upper part.
    big = font("DejaVuSans-Bold.ttf", 40)
    ver = font("DejaVuSans-Bold.ttf", 24)
    nb = d.textbbox((0, 0), PRODUCT, font=big)
    vb = d.textbbox((0, 0), VERSION, font=ver)
    total = (nb[2] - nb[0]) + 8 + (vb[2] - vb[0])
    x = (w - total) // 2
    base = 70  # baseline of both texts
    d.text((x - nb[0], base), PRODUCT, font=big, fill=(0, 0, 128), anchor="ls")
    d.text((x + nb[2] - nb[0] + 8 - vb[0], base), VERSION, font=ver, fill=(128, 0, 0),
           anchor="ls")
    # A thin rule closes the upper part; below it the picture stays white for the texts.
    for i, c in enumerate(((0, 0, 128), (128, 0, 0))):
        d.line((16, 82 + i * 2, w - 17, 82 + i * 2), fill=c)
    return img


def audio_icon():
    # Drawn four times larger, then reduced, for smooth edges.
    s = 4
    img = Image.new("RGB", (32 * s, 32 * s), "white")
    d = ImageDraw.Draw(img)
    page = [(5, 1), (21, 1), (27, 7), (27, 30), (5, 30)]
    d.polygon([(x * s, y * s) for x, y in page], fill=(255, 255, 255), outline=(64, 64, 64))
    d.line([(5 * s, 1 * s), (21 * s, 1 * s), (27 * s, 7 * s), (27 * s, 30 * s), (5 * s, 30 * s),
            (5 * s, 1 * s)], fill=(64, 64, 64), width=s)
    d.polygon([(21 * s, 1 * s), (21 * s, 7 * s), (27 * s, 7 * s)], fill=(200, 200, 210),
              outline=(64, 64, 64))
    # A pair of quavers.
    note = (0, 0, 160)
    d.ellipse((8 * s, 21 * s, 14 * s, 26 * s), fill=note)
    d.ellipse((17 * s, 19 * s, 23 * s, 24 * s), fill=note)
    d.rectangle((13 * s, 11 * s, 14 * s - 1 + s // 2, 24 * s), fill=note)
    d.rectangle((22 * s, 9 * s, 23 * s - 1 + s // 2, 22 * s), fill=note)
    d.polygon([(13 * s, 11 * s), (23 * s, 9 * s), (23 * s, 12 * s), (13 * s, 14 * s)], fill=note)
    return img.resize((32, 32), Image.LANCZOS)


def test_bitmap():
    w, h = 256, 192
    img = Image.new("RGB", (w, h))
    px = img.load()
    for y in range(h):
        for x in range(w):
            hue = (x / w + y / (2 * h)) % 1.0
            r, g, b = colorsys.hsv_to_rgb(hue, 0.55, 0.95)
            px[x, y] = (int(r * 255), int(g * 255), int(b * 255))
    d = ImageDraw.Draw(img)
    big = font("DejaVuSans-Bold.ttf", 40)
    mid = font("DejaVuSans-Bold.ttf", 14)
    tiny = font("DejaVuSans.ttf", 9)
    for dx, dy, c in ((2, 2, (40, 40, 40)), (0, 0, "white")):
        d.text((w // 2 + dx, 62 + dy), PRODUCT, font=big, fill=c, anchor="ms")
    d.text((w // 2, 88), MAKER, font=mid, fill=(20, 20, 60), anchor="ms")
    d.text((w // 2, 132), "Copyright (C) " + MAKER + ". All rights reserved.", font=tiny,
           fill=(20, 20, 60), anchor="ms")
    return img


def main():
    with tempfile.TemporaryDirectory() as tmp:
        ppm = os.path.join(tmp, "about.ppm")
        about_picture().save(ppm)
        with open(os.path.join(HERE, "About.jpg"), "wb") as out:
            subprocess.run(["cjpeg", "-progressive", "-quality", "92", "-optimize", ppm],
                           stdout=out, check=True)
    audio_icon().save(os.path.join(HERE, "AudioIcon.bmp"))
    test_bitmap().save(os.path.join(HERE, "Test.png"))


if __name__ == "__main__":
    main()
