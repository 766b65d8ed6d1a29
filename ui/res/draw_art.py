#!/usr/bin/env python3
"""Draws the program's icons and bitmaps (toolbar strip, auto-set button looks, bus icons, about picture).

Usage: draw_art.py OUTPUT_FOLDER. Everything is drawn here from simple shapes; the files are written as
Windows bitmaps (.bmp, 24 bits) and icons (.ico, 32 bits with alpha).
"""
import os
import struct
import sys

BACK = (192, 192, 192)  # the toolbar's transparent colour
BLACK, WHITE = (0, 0, 0), (255, 255, 255)
GREY, DARK, LIGHT = (128, 128, 128), (64, 64, 64), (224, 224, 224)
BLUE, NAVY, RED, GREEN = (30, 90, 200), (20, 40, 120), (200, 30, 30), (20, 150, 40)
YELLOW, CYAN, ORANGE = (240, 200, 40), (40, 200, 220), (230, 130, 20)


class Canvas:
    def __init__(self, width, height, fill=None):
        self.w, self.h = width, height
        self.px = [[fill for _ in range(width)] for _ in range(height)]

    def put(self, x, y, c):
        if 0 <= x < self.w and 0 <= y < self.h:
            self.px[y][x] = c

    def rect(self, x0, y0, x1, y1, c):  # inclusive, filled
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                self.put(x, y, c)

    def frame(self, x0, y0, x1, y1, c):
        self.line(x0, y0, x1, y0, c)
        self.line(x0, y1, x1, y1, c)
        self.line(x0, y0, x0, y1, c)
        self.line(x1, y0, x1, y1, c)

    def line(self, x0, y0, x1, y1, c):
        steps = max(abs(x1 - x0), abs(y1 - y0), 1)
        for i in range(steps + 1):
            self.put(round(x0 + (x1 - x0) * i / steps), round(y0 + (y1 - y0) * i / steps), c)

    def disc(self, cx, cy, r, c, ring=None):
        for y in range(self.h):
            for x in range(self.w):
                d = (x - cx) ** 2 + (y - cy) ** 2
                if d <= r * r:
                    self.put(x, y, c)
                if ring and r * r - 2 * r < d <= r * r + r:
                    self.put(x, y, ring)

    def blit(self, other, ox, oy):
        for y in range(other.h):
            for x in range(other.w):
                if other.px[y][x] is not None:
                    self.put(ox + x, oy + y, other.px[y][x])

    def text(self, x, y, s, c, scale=1):
        for ch in s:
            rows = FONT.get(ch, FONT[' '])
            for ry, bits in enumerate(rows):
                for rx in range(3):
                    if bits & (4 >> rx):
                        self.rect(x + rx * scale, y + ry * scale, x + rx * scale + scale - 1,
                                  y + ry * scale + scale - 1, c)
            x += 4 * scale


FONT = {  # 3 x 5 capitals and digits
    'A': [2, 5, 7, 5, 5], 'U': [5, 5, 5, 5, 7], 'T': [7, 2, 2, 2, 2], 'O': [7, 5, 5, 5, 7], 'V': [5, 5, 5, 5, 2],
    'N': [5, 7, 7, 7, 5], 'C': [7, 4, 4, 4, 7], 'I': [7, 2, 2, 2, 7], 'S': [7, 4, 7, 1, 7], 'B': [6, 5, 6, 5, 6],
    '?': [7, 1, 2, 0, 2], '4': [5, 5, 7, 1, 1], '8': [7, 5, 7, 5, 7], ' ': [0, 0, 0, 0, 0], 'i': [2, 0, 2, 2, 2],
}


def page(c, fold=True):
    c.rect(3, 1, 12, 14, WHITE)
    c.frame(3, 1, 12, 14, BLACK)
    if fold:
        c.rect(10, 1, 12, 3, None)
        c.line(9, 1, 12, 4, BLACK)
        c.line(9, 1, 9, 4, BLACK)
        c.line(9, 4, 12, 4, BLACK)


def magnifier(c, plus):
    c.disc(6, 6, 4, WHITE, ring=BLACK)
    c.line(9, 9, 14, 14, DARK)
    c.line(10, 9, 14, 13, DARK)
    c.line(4, 6, 8, 6, BLUE)
    if plus:
        c.line(6, 4, 6, 8, BLUE)


def tool_images():
    images = []

    def new(draw):
        c = Canvas(16, 16)
        draw(c)
        images.append(c)

    new(lambda c: (page(c), c.put(6, 6, YELLOW), c.text(5, 7, '', BLACK)))
    new(lambda c: (c.rect(1, 5, 13, 13, YELLOW), c.frame(1, 5, 13, 13, DARK), c.rect(1, 3, 6, 5, YELLOW),
                   c.frame(1, 3, 6, 5, DARK), c.line(3, 8, 15, 8, DARK), c.line(3, 8, 1, 13, DARK)))
    new(lambda c: (c.rect(2, 2, 13, 13, NAVY), c.rect(4, 2, 11, 6, WHITE), c.rect(5, 9, 10, 13, LIGHT),
                   c.rect(8, 10, 9, 12, NAVY), c.line(10, 14, 15, 14, RED), c.line(14, 12, 15, 14, RED)))
    new(lambda c: (c.rect(4, 1, 11, 5, WHITE), c.frame(4, 1, 11, 5, BLACK), c.rect(1, 6, 14, 11, GREY),
                   c.frame(1, 6, 14, 11, BLACK), c.rect(4, 10, 11, 14, WHITE), c.frame(4, 10, 11, 14, BLACK),
                   c.put(12, 8, GREEN)))
    new(lambda c: (c.line(4, 1, 9, 10, DARK), c.line(11, 1, 6, 10, DARK), c.disc(5, 12, 2, None, ring=BLACK),
                   c.disc(10, 12, 2, None, ring=BLACK)))
    new(lambda c: (c.rect(1, 1, 9, 11, WHITE), c.frame(1, 1, 9, 11, BLACK), c.rect(6, 4, 14, 14, WHITE),
                   c.frame(6, 4, 14, 14, BLACK), c.line(8, 7, 12, 7, GREY), c.line(8, 9, 12, 9, GREY),
                   c.line(8, 11, 12, 11, GREY)))
    new(lambda c: (c.rect(2, 2, 12, 14, ORANGE), c.frame(2, 2, 12, 14, DARK), c.rect(5, 1, 9, 3, GREY),
                   c.rect(7, 6, 14, 15, WHITE), c.frame(7, 6, 14, 15, BLACK)))
    new(lambda c: None)  # under the mode list
    new(lambda c: None)  # under the auto-set button
    new(lambda c: [c.line(4, 2 + i, 4 + i, 2 + i, GREEN) or c.line(4, 14 - i, 4 + i, 14 - i, GREEN)
                   for i in range(7)] and c.line(4, 8, 11, 8, GREEN))
    new(lambda c: (c.rect(3, 3, 12, 12, RED), c.frame(3, 3, 12, 12, (120, 0, 0))))
    new(lambda c: [c.rect(1 + 3 * i, 14 - h, 2 + 3 * i, 14, BLUE) for i, h in enumerate([3, 7, 11, 6, 2])]
        and c.line(0, 15, 15, 15, BLACK))
    new(lambda c: (c.line(0, 15, 15, 15, BLACK), c.line(0, 14, 3, 14, RED), c.line(3, 14, 4, 3, RED),
                   c.line(4, 3, 5, 14, RED), c.line(5, 14, 9, 13, RED), c.line(9, 13, 10, 7, RED),
                   c.line(10, 7, 11, 13, RED), c.line(11, 13, 15, 13, RED)))
    new(lambda c: magnifier(c, True))
    new(lambda c: magnifier(c, False))
    new(lambda c: (c.disc(7.5, 7.5, 7, BLUE, ring=NAVY), c.rect(7, 6, 8, 12, WHITE), c.rect(7, 3, 8, 4, WHITE)))
    strip = Canvas(16 * len(images), 16, BACK)
    for i, image in enumerate(images):
        strip.blit(image, 16 * i, 0)
    return strip


def autoset(look, themed):
    w, h = 42, 20
    c = Canvas(w, h, WHITE if themed else BACK)
    if not themed:
        top, bottom = (WHITE, DARK) if look != 'D' else (DARK, WHITE)
        c.line(0, 0, w - 1, 0, top)
        c.line(0, 0, 0, h - 1, top)
        c.line(0, h - 1, w - 1, h - 1, bottom)
        c.line(w - 1, 0, w - 1, h - 1, bottom)
        if look == 'F':
            for x in range(3, w - 3, 2):
                c.put(x, 3, BLACK)
                c.put(x, h - 4, BLACK)
            for y in range(3, h - 3, 2):
                c.put(3, y, BLACK)
                c.put(w - 4, y, BLACK)
    ink = GREY if look == 'X' else NAVY
    shift = 1 if look == 'D' else 0
    c.text(6 + shift, 4 + shift, 'AUTO', ink)
    c.line(6 + shift, 12 + shift, 10 + shift, 12 + shift, ink)  # a small step: the signal the button settles
    c.line(10 + shift, 12 + shift, 10 + shift, 15 + shift, ink)
    c.line(10 + shift, 15 + shift, 20 + shift, 15 + shift, ink)
    c.line(20 + shift, 15 + shift, 20 + shift, 12 + shift, ink)
    c.line(20 + shift, 12 + shift, 35 + shift, 12 + shift, ink)
    return c


def display_picture(size):
    """A counter's display: a dark screen with a noisy wave, the program's mark."""
    import math
    c = Canvas(size, size)
    edge = max(1, size // 16)
    c.rect(0, size // 8, size - 1, size - 1 - size // 8, (40, 40, 48))
    c.frame(0, size // 8, size - 1, size - 1 - size // 8, BLACK)
    c.rect(edge + 1, size // 8 + edge + 1, size - 2 - edge, size - 2 - size // 8 - edge, (10, 40, 20))
    last = None
    for x in range(edge + 2, size - 2 - edge):
        y = size // 2 + round(math.sin((x - edge) * 2 * math.pi / (size / 2)) * size / 5)
        if last:
            c.line(last[0], last[1], x, y, (80, 240, 120))
        last = (x, y)
    return c


def small_icon(draw):
    c = Canvas(16, 16)
    draw(c)
    return c


def bus_icons():
    def letters(text, colour):
        return lambda c: (c.rect(0, 2, 15, 13, colour), c.frame(0, 2, 15, 13, DARK),
                          c.text(8 - 2 * len(text), 5, text, WHITE))
    return {
        'unidentified': small_icon(lambda c: (c.disc(7.5, 7.5, 7, LIGHT, ring=GREY), c.text(6, 5, '?', DARK))),
        'device': small_icon(lambda c: (c.rect(0, 4, 15, 13, LIGHT), c.frame(0, 4, 15, 13, DARK),
                                        c.rect(2, 6, 9, 10, (10, 40, 20)), c.line(3, 8, 8, 8, (80, 240, 120)),
                                        c.put(12, 7, RED), c.put(12, 10, GREEN))),
        'gpib': small_icon(lambda c: (c.rect(1, 4, 14, 11, (60, 60, 70)), c.frame(1, 4, 14, 11, BLACK),
                                      [c.put(3 + 2 * i, 7, YELLOW) for i in range(6)],
                                      [c.put(4 + 2 * i, 9, YELLOW) for i in range(5)])),
        'usb': small_icon(lambda c: (c.line(7, 1, 7, 14, DARK), c.line(7, 5, 3, 8, DARK), c.line(7, 7, 12, 9, DARK),
                                     c.disc(7, 14, 1.5, DARK), c.rect(2, 8, 4, 10, DARK), c.disc(12, 9, 1.5, DARK),
                                     c.line(6, 2, 8, 2, DARK))),
        'visa': small_icon(letters('V', BLUE)),
        'ni4882': small_icon(letters('N', GREEN)),
        'cec488': small_icon(letters('C', ORANGE)),
    }


def write_bmp(path, canvas):
    row = (canvas.w * 3 + 3) & ~3
    data = bytearray()
    for y in range(canvas.h - 1, -1, -1):
        line = bytearray()
        for x in range(canvas.w):
            r, g, b = canvas.px[y][x] or BACK
            line += bytes((b, g, r))
        data += line + bytes(row - len(line))
    header = struct.pack('<IiiHHIIiiII', 40, canvas.w, canvas.h, 1, 24, 0, len(data), 2835, 2835, 0, 0)
    with open(path, 'wb') as f:
        f.write(b'BM' + struct.pack('<IHHI', 14 + len(header) + len(data), 0, 0, 14 + len(header)))
        f.write(header + data)


def icon_image(canvas):
    pixels = bytearray()
    mask_row = ((canvas.w + 31) // 32) * 4
    mask = bytearray()
    for y in range(canvas.h - 1, -1, -1):
        bits = 0
        row = bytearray()
        for x in range(canvas.w):
            c = canvas.px[y][x]
            pixels += bytes((c[2], c[1], c[0], 255)) if c else bytes(4)
            bits = (bits << 1) | (0 if c else 1)
            if x % 8 == 7:
                row.append(bits)
                bits = 0
        mask += row + bytes(mask_row - len(row))
    header = struct.pack('<IiiHHIIiiII', 40, canvas.w, canvas.h * 2, 1, 32, 0, len(pixels) + len(mask), 0, 0, 0, 0)
    return header + pixels + mask


def write_ico(path, canvases):
    images = [icon_image(c) for c in canvases]
    offset = 6 + 16 * len(images)
    out = struct.pack('<HHH', 0, 1, len(images))
    for canvas, image in zip(canvases, images):
        out += struct.pack('<BBBBHHII', canvas.w % 256, canvas.h % 256, 0, 0, 1, 32, len(image), offset)
        offset += len(image)
    with open(path, 'wb') as f:
        f.write(out + b''.join(images))


def document_icon(size):
    c = Canvas(size, size)
    s = size / 16
    c.rect(round(2 * s), 0, round(13 * s), size - 1, WHITE)
    c.frame(round(2 * s), 0, round(13 * s), size - 1, DARK)
    wave = display_picture(round(10 * s))
    c.blit(wave, round(3 * s), round(3 * s))
    return c


def main():
    out = sys.argv[1]
    os.makedirs(out, exist_ok=True)
    write_bmp(os.path.join(out, 'toolbar.bmp'), tool_images())
    for look in 'UDFX':
        write_bmp(os.path.join(out, f'autoset_{look}.bmp'), autoset(look, themed=False))
    for look in 'UX':
        write_bmp(os.path.join(out, f'xpautoset_{look}.bmp'), autoset(look, themed=True))
    about = display_picture(48)
    for row in about.px:
        for x, c in enumerate(row):
            row[x] = c or (240, 240, 240)
    write_bmp(os.path.join(out, 'about.bmp'), about)
    write_ico(os.path.join(out, 'zelvane.ico'), [display_picture(32), display_picture(16)])
    write_ico(os.path.join(out, 'document.ico'), [document_icon(32), document_icon(16)])
    for name, canvas in bus_icons().items():
        write_ico(os.path.join(out, f'{name}.ico'), [canvas])


if __name__ == '__main__':
    main()
