"""Small helpers for writing the game's text sprite files (see docs/art.md)."""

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


def write_sprite(path, name, frames, palette, origin=(0, 0), mask="box", comment=""):
    w, h = frames[0].w, frames[0].h
    out = []
    if comment:
        out.append("# " + comment)
    out += [f"sprite {name}", f"size {w} {h}", f"origin {origin[0]} {origin[1]}", f"mask {mask}", f"frames {len(frames)}"]
    for ch, rgb in palette.items():
        out.append(f"color {ch} {rgb}")
    out.append("frame")
    # Frames side by side, at most 8 to a block.
    for start in range(0, len(frames), 8):
        block = frames[start:start + 8]
        if start:
            out.append("frame")
        for y in range(h):
            out.append(" ".join(f.rows()[y] for f in block))
    with open(path, "w") as f:
        f.write("\n".join(out) + "\n")
