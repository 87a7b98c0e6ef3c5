#!/usr/bin/python3
"""Draws the uninstaller's pictures.

Needs python3-pil and cjpeg (libjpeg-turbo-progs). Run from anywhere; it writes next to itself:
  Side.jpg              174 x 254 baseline JPEG: blue, lighter towards the middle, five MP3 files
  Uninstall.png          32 x 32, 256 colours: two grey computers with blue screens on a blue line
  deletefile/NN.png     272 x 60, 24 frames: a sheet flies from a folder into a waste bin
"""

import math
import os
import subprocess
import tempfile

from PIL import Image, ImageDraw, ImageFont

HERE = os.path.dirname(os.path.abspath(__file__))
FONTS = "/usr/share/fonts/truetype/dejavu/"
S = 4  # drawn this many times larger, then reduced, for smooth edges


def font(name, size):
    return ImageFont.truetype(FONTS + name, size)


def mix(a, b, t):
    return tuple(int(round(x + (y - x) * t)) for x, y in zip(a, b))


def mp3_icon():
    """A page with a folded corner, a quaver and "MP3", 26 x 32."""
    w, h = 26, 32
    img = Image.new("RGBA", (w * S, h * S), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    page = [(2, 1), (17, 1), (24, 8), (24, 31), (2, 31)]
    d.polygon([(x * S, y * S) for x, y in page], fill=(255, 255, 255, 255))
    d.line([(x * S, y * S) for x, y in page + [page[0]]], fill=(40, 40, 60, 255), width=S)
    d.polygon([(17 * S, 1 * S), (17 * S, 8 * S), (24 * S, 8 * S)], fill=(190, 200, 220, 255),
              outline=(40, 40, 60, 255))
    note = (200, 30, 30, 255)
    d.ellipse((6 * S, 13 * S, 11 * S, 17 * S), fill=note)
    d.rectangle((10 * S, 5 * S, 11 * S, 16 * S), fill=note)
    d.polygon([(10 * S, 5 * S), (16 * S, 8 * S), (16 * S, 10 * S), (11 * S, 8 * S)], fill=note)
    d.text((13 * S, 27 * S), "MP3", font=font("DejaVuSans-Bold.ttf", 7 * S),
           fill=(0, 0, 128, 255), anchor="ms")
    return img.resize((w, h), Image.LANCZOS)


def side_picture():
    w, h = 174, 254
    img = Image.new("RGB", (w, h))
    px = img.load()
    edge, middle = (8, 24, 96), (120, 164, 240)
    for y in range(h):
        for x in range(w):
            dx = (x - (w - 1) / 2) / (w / 2)
            dy = (y - (h - 1) / 2) / (h / 2)
            t = min(1.0, math.sqrt(dx * dx + dy * dy) / 1.2)
            px[x, y] = mix(middle, edge, t * t * (3 - 2 * t))
    icon = mp3_icon()
    for x, y in ((18, 22), (118, 48), (74, 110), (22, 178), (122, 196)):
        img.paste(icon, (x, y), icon)
    return img


def computer(d, x, y):
    """A monitor with a blue screen on a small base, 14 wide, at (x, y), in 4x units."""
    grey, dark, screen = (192, 192, 192), (96, 96, 96), (0, 64, 224)
    d.rectangle((x * S, y * S, (x + 14) * S - 1, (y + 11) * S - 1), fill=grey, outline=dark,
                width=S // 2)
    d.rectangle(((x + 2) * S, (y + 2) * S, (x + 12) * S - 1, (y + 9) * S - 1), fill=screen)
    d.rectangle(((x + 5) * S, (y + 11) * S, (x + 9) * S - 1, (y + 13) * S - 1), fill=dark)
    d.rectangle(((x + 2) * S, (y + 13) * S, (x + 12) * S - 1, (y + 15) * S - 1), fill=grey,
                outline=dark, width=S // 2)


def program_icon():
    img = Image.new("RGB", (32 * S, 32 * S), (255, 255, 255))
    d = ImageDraw.Draw(img)
    line = (0, 0, 200)
    # The network line runs from under the first computer to under the second.
    d.line([(7 * S, 16 * S), (7 * S, 29 * S), (24 * S, 29 * S), (24 * S, 31 * S)], fill=line,
           width=S + S // 2)
    computer(d, 0, 1)
    computer(d, 17, 14)
    img = img.resize((32, 32), Image.LANCZOS)
    return img.quantize(colors=256, method=Image.Quantize.MEDIANCUT)


def folder(d):
    yellow, edge = (240, 200, 80, 255), (128, 96, 16, 255)
    d.polygon([(8 * S, 18 * S), (22 * S, 18 * S), (26 * S, 22 * S), (62 * S, 22 * S),
               (62 * S, 52 * S), (8 * S, 52 * S)], fill=yellow, outline=edge)
    d.polygon([(8 * S, 52 * S), (14 * S, 28 * S), (68 * S, 28 * S), (62 * S, 52 * S)],
              fill=(252, 224, 120, 255), outline=edge)


def bin_back(d):
    d.ellipse((206 * S, 16 * S, 254 * S, 26 * S), fill=(70, 80, 90, 255))


def bin_front(d):
    body, edge = (150, 160, 170, 255), (60, 70, 80, 255)
    d.polygon([(206 * S, 21 * S), (254 * S, 21 * S), (248 * S, 56 * S), (212 * S, 56 * S)],
              fill=body, outline=edge)
    for x in range(216, 248, 8):
        d.line([(x * S, 27 * S), ((x + 1) * S, 52 * S)], fill=edge, width=S)
    d.arc((206 * S, 16 * S, 254 * S, 26 * S), 0, 180, fill=edge, width=S)


def sheet(img, cx, cy, angle):
    w, h = 16 * S, 20 * S
    page = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    d = ImageDraw.Draw(page)
    d.rectangle((0, 0, w - 1, h - 1), fill=(255, 255, 255, 255), outline=(60, 60, 80, 255),
                width=S // 2)
    for i in range(4):
        d.line([(3 * S, (4 + 4 * i) * S), (13 * S, (4 + 4 * i) * S)], fill=(120, 120, 160, 255),
               width=S // 2)
    page = page.rotate(angle, resample=Image.BICUBIC, expand=True)
    img.alpha_composite(page, (int(cx * S - page.width / 2), int(cy * S - page.height / 2)))


def clip_frame(i):
    img = Image.new("RGBA", (272 * S, 60 * S), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    folder(d)
    bin_back(d)
    if i < 18:
        # In flight: a parabola from the folder's mouth over to the bin's opening.
        t = i / 17
        x = 38 + (230 - 38) * t
        y = 24 - 20 * math.sin(math.pi * t) + 2 * t
        sheet(img, x, y, -360 * t)
    else:
        # Sinking into the bin, hidden by its front.
        t = (i - 17) / 6
        sheet(img, 230, 26 + 14 * t, 0)
    bin_front(ImageDraw.Draw(img))
    return img.resize((272, 60), Image.LANCZOS)


def main():
    with tempfile.TemporaryDirectory() as tmp:
        ppm = os.path.join(tmp, "side.ppm")
        side_picture().save(ppm)
        with open(os.path.join(HERE, "Side.jpg"), "wb") as out:
            subprocess.run(["cjpeg", "-baseline", "-quality", "90", ppm], stdout=out, check=True)
    program_icon().save(os.path.join(HERE, "Uninstall.png"))
    frames = os.path.join(HERE, "deletefile")
    os.makedirs(frames, exist_ok=True)
    for i in range(24):
        clip_frame(i).save(os.path.join(frames, "%02d.png" % (i + 1)))


if __name__ == "__main__":
    main()
