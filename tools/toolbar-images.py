#!/usr/bin/env python3
# toolbar-images.py - draws the tool bar pictures of the suite and writes each strip as an XPM
# pixmap that its module compiles in (one cell per button, left to right, in the buttons' order;
# light grey 192, 192, 192 is the transparent background):
#   bridgesolver/res/TempFieldToolBar.xpm  the temperature-field frame: 7 cells of 48 x 16
#   viewer/res/C3DViewToolBar.xpm          the storey combination view: 17 cells of 16 x 16
# Our own drawings of plain shapes; run from the source tree: python3 tools/toolbar-images.py
import math
import os
import sys

GREY = (192, 192, 192)
BLACK = (0, 0, 0)
WHITE = (255, 255, 255)
DARK_GREY = (96, 96, 96)
DARK_BLUE = (0, 0, 128)
BLUE = (40, 90, 200)
LIGHT_BLUE = (120, 170, 240)
DEEP_BLUE = (20, 50, 130)
GREEN = (0, 140, 0)
RED = (220, 0, 0)
# A cold-to-warm ramp for the field pictures.
RAMP = [(0, 0, 255), (0, 200, 255), (0, 200, 0), (255, 220, 0), (255, 0, 0)]


class Cell:
    def __init__(self, w, h):
        self.w, self.h = w, h
        self.px = [[GREY] * w for _ in range(h)]

    def put(self, x, y, c):
        if 0 <= x < self.w and 0 <= y < self.h:
            self.px[y][x] = c

    def rect(self, x0, y0, x1, y1, c):
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                self.put(x, y, c)

    def frame(self, x0, y0, x1, y1, c):
        self.line(x0, y0, x1, y0, c)
        self.line(x1, y0, x1, y1, c)
        self.line(x1, y1, x0, y1, c)
        self.line(x0, y1, x0, y0, c)

    def line(self, x0, y0, x1, y1, c):
        dx, dy = abs(x1 - x0), -abs(y1 - y0)
        sx, sy = (1 if x0 < x1 else -1), (1 if y0 < y1 else -1)
        err = dx + dy
        while True:
            self.put(x0, y0, c)
            if x0 == x1 and y0 == y1:
                return
            e2 = 2 * err
            if e2 >= dy:
                err += dy
                x0 += sx
            if e2 <= dx:
                err += dx
                y0 += sy

    def polygon(self, pts, colour):
        # Pixels whose centre lies inside (even-odd rule); colour(x, y) or a colour.
        for y in range(self.h):
            for x in range(self.w):
                cx, cy, inside = x + 0.5, y + 0.5, False
                for i in range(len(pts)):
                    (ax, ay), (bx, by) = pts[i], pts[i - 1]
                    if (ay > cy) != (by > cy) and cx < ax + (cy - ay) * (bx - ax) / (by - ay):
                        inside = not inside
                if inside:
                    self.put(x, y, colour(x, y) if callable(colour) else colour)


def ramp(t):
    # t from 0 to 1 along the ramp, interpolated.
    t = min(max(t, 0.0), 1.0) * (len(RAMP) - 1)
    i = min(int(t), len(RAMP) - 2)
    f = t - i
    return tuple(round(a + (b - a) * f) for a, b in zip(RAMP[i], RAMP[i + 1]))


# --- the temperature-field frame (48 x 16) ---

def small_field(c, x0):
    # A 13 x 13 field in colour bands with its outline.
    for x in range(x0 + 1, x0 + 12):
        c.rect(x, 2, x, 13, RAMP[(x - x0 - 1) * len(RAMP) // 11])
    c.frame(x0, 1, x0 + 12, 14, BLACK)


def new_field():
    c = Cell(48, 16)
    small_field(c, 10)
    c.rect(28, 6, 38, 8, GREEN)
    c.rect(32, 2, 34, 12, GREEN)
    return c


def recalculate():
    c = Cell(48, 16)
    small_field(c, 8)
    # A circular arrow right of the field, three quarters of a turn, head at its end.
    cx, cy, r = 31.5, 7.5, 5.5
    for k in range(0, 271, 3):
        a = math.radians(k - 90)
        c.put(round(cx + r * math.cos(a)), round(cy + r * math.sin(a)), DARK_BLUE)
        c.put(round(cx + (r - 1) * math.cos(a)), round(cy + (r - 1) * math.sin(a)), DARK_BLUE)
    c.polygon([(23.5, 5.0), (29.5, 5.0), (26.5, 9.5)], DARK_BLUE)
    return c


def save_picture():
    c = Cell(48, 16)
    c.rect(17, 1, 30, 14, DARK_BLUE)
    c.rect(19, 2, 28, 7, WHITE)
    c.rect(20, 10, 27, 14, GREY)
    c.rect(24, 11, 25, 13, DARK_BLUE)
    c.put(30, 1, GREY)
    return c


def mode_box(fill):
    c = Cell(48, 16)
    for y in range(3, 13):
        for x in range(5, 43):
            c.put(x, y, fill(x - 5, y - 3))
    c.frame(4, 2, 43, 13, BLACK)
    return c


def pattern():
    return mode_box(lambda x, y: BLACK if (x + y) % 5 == 0 else WHITE)


def grid():
    return mode_box(lambda x, y: DARK_GREY if x % 5 == 4 or y % 5 == 4 else WHITE)


def smooth():
    return mode_box(lambda x, y: ramp(x / 37.0))


def iso():
    return mode_box(lambda x, y: RAMP[min(x * len(RAMP) // 38, len(RAMP) - 1)])


# --- the storey combination view (16 x 16) ---

# An oblique cube: the front square and the back square four pixels up and right.
F = [(2, 5), (10, 5), (10, 13), (2, 13)]   # front: top left, top right, bottom right, bottom left
B = [(x + 4, y - 4) for x, y in F]
FACES = {
    "front": F,
    "back": B,
    "top": [F[0], F[1], B[1], B[0]],
    "bottom": [F[3], F[2], B[2], B[3]],
    "left": [F[0], F[3], B[3], B[0]],
    "right": [F[1], F[2], B[2], B[1]],
}
VISIBLE_EDGES = [(F[0], F[1]), (F[1], F[2]), (F[2], F[3]), (F[3], F[0]), (F[0], B[0]), (F[1], B[1]), (F[2], B[2]),
                 (B[0], B[1]), (B[1], B[2])]
HIDDEN_EDGES = [(F[3], B[3]), (B[3], B[0]), (B[3], B[2])]


def area(face):
    # Filled over the whole pixel rectangle of its corners (pixel centres at +0.5).
    return [(x + 0.5, y + 0.5) for x, y in face]


def edges(c, which, colour):
    for (a, b) in which:
        c.line(a[0], a[1], b[0], b[1], colour)


def shaded(c, smooth):
    shades = {"top": LIGHT_BLUE, "front": BLUE, "right": DEEP_BLUE}
    for name in ("right", "top", "front"):
        base = shades[name]
        if smooth:
            c.polygon(area(FACES[name]),
                      lambda x, y, b=base: tuple(min(255, max(0, round(v * (1.25 - 0.05 * (x - 2))))) for v in b))
        else:
            c.polygon(area(FACES[name]), base)


def view_cell(mode):
    c = Cell(16, 16)
    if mode == "2d":
        c.frame(2, 3, 13, 12, BLACK)
        c.line(2, 12, 8, 3, BLACK)
        c.line(8, 3, 13, 12, BLACK)
    elif mode == "wire":
        edges(c, VISIBLE_EDGES + HIDDEN_EDGES, BLACK)
    elif mode == "hidden":
        edges(c, VISIBLE_EDGES, BLACK)
    elif mode in ("flat", "smooth", "flat-edges", "smooth-edges"):
        shaded(c, mode.startswith("smooth"))
        if mode.endswith("edges"):
            edges(c, VISIBLE_EDGES, BLACK)
    return c


def face_view(name):
    c = Cell(16, 16)
    c.polygon(area(FACES[name]), RED)
    edges(c, HIDDEN_EDGES, DARK_GREY)
    edges(c, VISIBLE_EDGES, BLACK)
    return c


def corner_view(corner):
    # A plan square with the corner the view looks from marked (north up).
    c = Cell(16, 16)
    c.frame(3, 3, 12, 12, DARK_GREY)
    x = 3 if "W" in corner else 12
    y = 12 if "S" in corner else 3
    c.line(x, y, 8 if x > 8 else 7, 8 if y > 8 else 7, RED)
    c.rect(x - 1, y - 1, x + 1, y + 1, RED)
    return c


# --- writing ---

def strip(cells):
    h = cells[0].h
    return [sum((cell.px[y] for cell in cells), []) for y in range(h)]


def write_xpm(path, name, rows):
    colours = sorted({c for row in rows for c in row})
    codes = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789"
    if len(colours) > len(codes):
        sys.exit("too many colours in " + path)
    code = {c: codes[i] for i, c in enumerate(colours)}
    lines = ["%d %d %d 1" % (len(rows[0]), len(rows), len(colours))]
    lines += ["%s c #%02X%02X%02X" % (code[c], c[0], c[1], c[2]) for c in colours]
    lines += ["".join(code[c] for c in row) for row in rows]
    with open(path, "w", encoding="ascii", newline="\n") as f:
        f.write("/* XPM */\n")
        f.write("/* Drawn by tools/toolbar-images.py; edit that script, then run it again. */\n")
        f.write("static const char* const %s[] = {\n" % name)
        f.write(",\n".join('"%s"' % s for s in lines))
        f.write("};\n")


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    field = [new_field(), recalculate(), save_picture(), pattern(), grid(), smooth(), iso()]
    write_xpm(os.path.join(root, "bridgesolver/res/TempFieldToolBar.xpm"), "temp_field_tool_bar_xpm", strip(field))
    view = [view_cell(m) for m in ("2d", "wire", "hidden", "flat", "smooth", "flat-edges", "smooth-edges")]
    view += [face_view(n) for n in ("top", "bottom", "left", "right", "front", "back")]
    view += [corner_view(k) for k in ("SW", "SE", "NE", "NW")]
    write_xpm(os.path.join(root, "viewer/res/C3DViewToolBar.xpm"), "c3d_view_tool_bar_xpm", strip(view))


if __name__ == "__main__":
    main()
