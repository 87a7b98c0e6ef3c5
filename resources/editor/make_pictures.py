#!/usr/bin/python3
"""Draws the main window's pictures: the nine toolbar pictures (32 x 32, in the order of the
toolbar's image list), the row picture of the list (16 x 16) and the program icon."""
import os

from PIL import Image, ImageDraw

HERE = os.path.dirname(os.path.abspath(__file__))
OUTLINE = (40, 40, 40, 255)


def canvas(size=32):
    image = Image.new("RGBA", (size, size), (0, 0, 0, 0))
    return image, ImageDraw.Draw(image)


def page(d, box, fold=7, fill=(255, 255, 255, 255)):
    x0, y0, x1, y1 = box
    d.polygon([(x0, y0), (x1 - fold, y0), (x1, y0 + fold), (x1, y1), (x0, y1)],
              fill=fill, outline=OUTLINE)
    d.polygon([(x1 - fold, y0), (x1 - fold, y0 + fold), (x1, y0 + fold)],
              fill=(210, 210, 210, 255), outline=OUTLINE)


def lines(d, x0, x1, ys, colour=(120, 120, 160, 255)):
    for y in ys:
        d.line([(x0, y), (x1, y)], fill=colour)


def note(d, x, y, scale=1.0, colour=(20, 60, 170, 255)):
    """An eighth note whose head's left edge is at x and whose stem ends at y."""
    s = scale
    head = [x, y + 13 * s, x + 6 * s, y + 17 * s]
    d.ellipse(head, fill=colour)
    d.line([(x + 5.5 * s, y), (x + 5.5 * s, y + 15 * s)], fill=colour, width=max(1, round(s)))
    d.polygon([(x + 5.5 * s, y), (x + 10 * s, y + 4 * s), (x + 10 * s, y + 7 * s),
               (x + 5.5 * s, y + 3.5 * s)], fill=colour)


def arrow(d, up, colour):
    if up:
        d.polygon([(16, 3), (28, 16), (21, 16), (21, 29), (11, 29), (11, 16), (4, 16)],
                  fill=colour, outline=OUTLINE)
    else:
        d.polygon([(16, 29), (28, 16), (21, 16), (21, 3), (11, 3), (11, 16), (4, 16)],
                  fill=colour, outline=OUTLINE)


def new_playlist():
    image, d = canvas()
    page(d, (6, 2, 25, 29))
    # a spark in the corner: something new
    d.polygon([(24, 17), (26, 22), (31, 24), (26, 26), (24, 31), (22, 26), (17, 24), (22, 22)],
              fill=(255, 210, 0, 255), outline=(160, 110, 0, 255))
    return image


def open_playlist():
    image, d = canvas()
    d.polygon([(2, 8), (11, 8), (14, 11), (26, 11), (26, 27), (2, 27)],
              fill=(222, 170, 40, 255), outline=(110, 75, 0, 255))
    page(d, (8, 4, 23, 20), fold=4)
    lines(d, 10, 20, [10, 13, 16])
    d.polygon([(2, 27), (7, 15), (31, 15), (26, 27)],
              fill=(250, 208, 90, 255), outline=(110, 75, 0, 255))
    return image


def save_playlist():
    image, d = canvas()
    d.polygon([(3, 3), (26, 3), (29, 6), (29, 29), (3, 29)],
              fill=(40, 70, 150, 255), outline=OUTLINE)
    d.rectangle([8, 3, 23, 12], fill=(225, 225, 225, 255), outline=OUTLINE)
    d.rectangle([18, 5, 21, 10], fill=(40, 70, 150, 255))
    d.rectangle([7, 17, 25, 29], fill=(255, 255, 255, 255), outline=OUTLINE)
    lines(d, 9, 23, [21, 24, 27])
    return image


def remove_items():
    image, d = canvas()
    page(d, (3, 2, 21, 28))
    lines(d, 6, 17, [9, 13, 17, 21])
    d.line([(15, 15), (29, 29)], fill=(200, 20, 20, 255), width=5)
    d.line([(29, 15), (15, 29)], fill=(200, 20, 20, 255), width=5)
    return image


def about():
    image, d = canvas()
    d.ellipse([2, 2, 29, 29], fill=(40, 90, 200, 255), outline=(10, 30, 100, 255))
    d.ellipse([14, 7, 18, 11], fill=(255, 255, 255, 255))
    d.rectangle([14, 13, 18, 24], fill=(255, 255, 255, 255))
    d.rectangle([12, 23, 20, 25], fill=(255, 255, 255, 255))
    return image


def exit_program():
    image, d = canvas()
    d.rectangle([4, 2, 19, 29], fill=(150, 95, 45, 255), outline=OUTLINE)  # door frame
    d.polygon([(4, 2), (14, 5), (14, 31), (4, 29)], fill=(190, 130, 70, 255), outline=OUTLINE)
    d.ellipse([11, 16, 13, 18], fill=(250, 220, 90, 255))
    d.polygon([(18, 13), (25, 13), (25, 9), (31, 16), (25, 23), (25, 19), (18, 19)],
              fill=(30, 160, 60, 255), outline=(0, 80, 20, 255))
    return image


def add_items():
    image, d = canvas()
    page(d, (3, 2, 21, 28))
    note(d, 6, 7, 0.9)
    d.rectangle([20, 14, 25, 31], fill=(30, 160, 60, 255), outline=(0, 80, 20, 255))
    d.rectangle([14, 20, 31, 25], fill=(30, 160, 60, 255), outline=(0, 80, 20, 255))
    d.rectangle([21, 15, 24, 30], fill=(30, 160, 60, 255))
    return image


def move_up():
    image, d = canvas()
    arrow(d, True, (40, 150, 220, 255))
    return image


def move_down():
    image, d = canvas()
    arrow(d, False, (40, 150, 220, 255))
    return image


def row_picture():
    image, d = canvas(16)
    note(d, 2, 1, 0.8)
    return image


def program_icon(size):
    image, d = canvas(32)
    page(d, (4, 1, 27, 30), fold=6, fill=(255, 255, 240, 255))
    lines(d, 7, 23, [8, 12, 16])
    note(d, 12, 11, 1.0, (200, 40, 40, 255))
    return image.resize((size, size), Image.LANCZOS) if size != 32 else image


TOOLBAR = [new_playlist, open_playlist, save_playlist, remove_items, about, exit_program,
           add_items, move_up, move_down]

for index, draw in enumerate(TOOLBAR):
    draw().save(os.path.join(HERE, "toolbar%d.png" % index))
row_picture().save(os.path.join(HERE, "row16.png"))
program_icon(32).save(os.path.join(HERE, "morvane32.png"))
program_icon(16).save(os.path.join(HERE, "morvane16.png"))
