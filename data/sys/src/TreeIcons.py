#!/usr/bin/env python3
# TreeIcons.py - draws the four 16 x 16 icons of the simulation input document tree and writes
# them as 32-bit icon files into the folder given (data/sys):
#   建筑.ico           the document (a building with windows)
#   折叠的文件夹.ico   a collapsed group or class (a closed folder)
#   展开的文件夹.ico   an expanded group or class (an open folder)
#   子项.ico           an object (a sheet with lines)
# Our own drawings, plain rectangles; run: python3 data/sys/src/TreeIcons.py data/sys
import os
import struct
import sys

N = 16
CLEAR = None


def canvas():
    return [[CLEAR] * N for _ in range(N)]


def rect(img, x0, y0, x1, y1, rgb):
    for y in range(y0, y1 + 1):
        for x in range(x0, x1 + 1):
            img[y][x] = rgb


def building():
    img = canvas()
    rect(img, 3, 2, 12, 14, (150, 150, 150))
    for y in (4, 7, 10):
        for x in (5, 9):
            rect(img, x, y, x + 1, y + 1, (60, 120, 220))
    rect(img, 7, 12, 8, 14, (90, 60, 30))
    return img


def folder(opened):
    img = canvas()
    rect(img, 1, 3, 6, 4, (200, 160, 40))
    rect(img, 1, 5, 14, 13, (230, 190, 60))
    if opened:
        rect(img, 3, 8, 15, 13, (250, 220, 110))
    return img


def sheet():
    img = canvas()
    rect(img, 3, 1, 12, 14, (120, 120, 120))
    rect(img, 4, 2, 11, 13, (255, 255, 255))
    for y in (4, 7, 10):
        rect(img, 5, y, 10, y, (80, 80, 160))
    return img


def ico(img):
    xor = b""
    for row in reversed(img):
        for px in row:
            xor += b"\0\0\0\0" if px is None else bytes((px[2], px[1], px[0], 255))
    mask = b""
    for row in reversed(img):
        bits = 0
        for x, px in enumerate(row):
            if px is None:
                bits |= 1 << (15 - x)
        mask += struct.pack(">H", bits) + b"\0\0"
    dib = struct.pack("<IiiHHIIiiII", 40, N, 2 * N, 1, 32, 0, len(xor) + len(mask), 0, 0, 0, 0) + xor + mask
    return struct.pack("<HHH", 0, 1, 1) + struct.pack("<BBBBHHII", N, N, 0, 0, 1, 32, len(dib), 22) + dib


def main():
    folder_path = sys.argv[1] if len(sys.argv) > 1 else "."
    for name, img in (("建筑.ico", building()), ("折叠的文件夹.ico", folder(False)),
                      ("展开的文件夹.ico", folder(True)), ("子项.ico", sheet())):
        with open(os.path.join(folder_path, name), "wb") as f:
            f.write(ico(img))


if __name__ == "__main__":
    main()
