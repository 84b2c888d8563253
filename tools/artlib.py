"""Small helpers for drawing the game's text sprite files (see docs/art.md), and the one writer
every art generator uses."""

import argparse
import os

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
DATA = os.path.join(ROOT, "data")

FONT5x7 = {
    "A": ["01110", "10001", "10001", "11111", "10001", "10001", "10001"],
    "B": ["11110", "10001", "10001", "11110", "10001", "10001", "11110"],
    "C": ["01110", "10001", "10000", "10000", "10000", "10001", "01110"],
    "D": ["11110", "10001", "10001", "10001", "10001", "10001", "11110"],
    "E": ["11111", "10000", "10000", "11110", "10000", "10000", "11111"],
    "G": ["01110", "10001", "10000", "10111", "10001", "10001", "01111"],
    "I": ["01110", "00100", "00100", "00100", "00100", "00100", "01110"],
    "L": ["10000", "10000", "10000", "10000", "10000", "10000", "11111"],
    "M": ["10001", "11011", "10101", "10101", "10001", "10001", "10001"],
    "O": ["01110", "10001", "10001", "10001", "10001", "10001", "01110"],
    "P": ["11110", "10001", "10001", "11110", "10000", "10000", "10000"],
    "R": ["11110", "10001", "10001", "11110", "10100", "10010", "10001"],
    "S": ["01111", "10000", "10000", "01110", "00001", "00001", "11110"],
    "T": ["11111", "00100", "00100", "00100", "00100", "00100", "00100"],
    "V": ["10001", "10001", "10001", "10001", "10001", "01010", "00100"],
    "W": ["10001", "10001", "10001", "10101", "10101", "10101", "01010"],
    "X": ["00000", "10001", "01010", "00100", "01010", "10001", "00000"],
    "Y": ["10001", "10001", "01010", "00100", "00100", "00100", "00100"],
    "!": ["00100", "00100", "00100", "00100", "00100", "00000", "00100"],
    " ": ["00000"] * 7,
    "0": ["01110", "10001", "10011", "10101", "11001", "10001", "01110"],
    "1": ["00100", "01100", "00100", "00100", "00100", "00100", "01110"],
    "2": ["01110", "10001", "00001", "00010", "00100", "01000", "11111"],
    "3": ["11110", "00001", "00001", "01110", "00001", "00001", "11110"],
    "4": ["00010", "00110", "01010", "10010", "11111", "00010", "00010"],
    "5": ["11111", "10000", "11110", "00001", "00001", "10001", "01110"],
    "6": ["00110", "01000", "10000", "11110", "10001", "10001", "01110"],
    "7": ["11111", "00001", "00010", "00100", "01000", "01000", "01000"],
    "8": ["01110", "10001", "10001", "01110", "10001", "10001", "01110"],
    "9": ["01110", "10001", "10001", "01111", "00001", "00010", "01100"],
}


class Canvas:
    def __init__(self, w, h):
        self.w, self.h = w, h
        self.px = [["."] * w for _ in range(h)]

    def set(self, x, y, c):
        if 0 <= x < self.w and 0 <= y < self.h:
            self.px[y][x] = c

    def get(self, x, y):
        return self.px[y][x] if 0 <= x < self.w and 0 <= y < self.h else "."

    def rect(self, x1, y1, x2, y2, c):
        for y in range(y1, y2 + 1):
            for x in range(x1, x2 + 1):
                self.set(x, y, c)

    def frame_rect(self, x1, y1, x2, y2, c):
        for x in range(x1, x2 + 1):
            self.set(x, y1, c)
            self.set(x, y2, c)
        for y in range(y1, y2 + 1):
            self.set(x1, y, c)
            self.set(x2, y, c)

    def text(self, x, y, s, c, scale=1):
        for ch in s:
            g = FONT5x7[ch]
            for gy, row in enumerate(g):
                for gx, bit in enumerate(row):
                    if bit == "1":
                        self.rect(x + gx * scale, y + gy * scale, x + gx * scale + scale - 1, y + gy * scale + scale - 1, c)
            x += 6 * scale

    def outline(self, c, over=None):
        """Draws colour c around every pixel that is not transparent (and not c)."""
        solid = [(x, y) for y in range(self.h) for x in range(self.w) if self.px[y][x] not in (".", c)]
        for x, y in solid:
            for dx in (-1, 0, 1):
                for dy in (-1, 0, 1):
                    if self.get(x + dx, y + dy) == ".":
                        self.set(x + dx, y + dy, c)

    def rows(self):
        return ["".join(r) for r in self.px]


def parse_args(doc, extra=None):
    """The options every art generator takes: --data-dir DIR writes into DIR/sprites/ instead of
    the tree's data/sprites/ (the generator test compares the two). `extra` adds a script's own."""
    ap = argparse.ArgumentParser(description=doc.strip().splitlines()[0])
    ap.add_argument("--data-dir", default=DATA, help="the data folder to write into (default: data/)")
    if extra:
        extra(ap)
    return ap.parse_args()


def sprites_folder(args, sub):
    return os.path.join(os.path.normpath(args.data_dir), "sprites", sub)


def rows_of(frame):
    """A frame's rows as strings: from a Canvas, a list of strings or a list of lists."""
    return frame.rows() if hasattr(frame, "rows") else ["".join(r) for r in frame]


def colour(c):
    return c if isinstance(c, str) else "#%02x%02x%02x" % tuple(c)


def sprite_text(name, frames, palette, origin=(0, 0), mask="box", box=None, comments=(), order=("frames", "box")):
    """One sprite file's text. `box` is None, "full" or (x1, y1, x2, y2); `order` names the optional
    header lines in the order they are written ("frames", the count, and "box" when a box is given;
    some files keep the box first, the hero's masks give no count). Frames stand side by side, at
    most 8 to a block; palette colours are "#rrggbb" texts or (r, g, b)."""
    rows = [rows_of(f) for f in frames]
    w, h = len(rows[0][0]), len(rows[0])
    if box == "full":
        box = (0, 0, w - 1, h - 1)
    header = {"frames": f"frames {len(frames)}", "box": box and "box %d %d %d %d" % tuple(box)}
    out = ["# " + c for c in comments]
    out += [f"sprite {name}", f"size {w} {h}", f"origin {origin[0]} {origin[1]}", f"mask {mask}"]
    out += [header[k] for k in order if header[k]]
    out += [f"color {ch} {colour(c)}" for ch, c in palette.items()]
    for start in range(0, len(rows), 8):
        block = rows[start:start + 8]
        out.append("frame")
        out += [" ".join(f[y] for f in block) for y in range(h)]
    return "\n".join(out) + "\n"


def write_sprite(folder, name, frames, palette, comment=(), **layout):
    """Writes folder/name.art. `comment` is a line or a list of lines (an empty one is left out);
    see sprite_text for the rest."""
    comments = [comment] if isinstance(comment, str) else list(comment)
    text = sprite_text(name, frames, palette, comments=[c for c in comments if c], **layout)
    write_text(os.path.join(folder, name + ".art"), text)


def write_text(path, text):
    """The one way a generator writes a file: its folder made, UTF-8, "\\n" line ends."""
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write(text)
