"""The kit the level layouts are built with (tools/levels/*.py), for tools/make_rooms.py.

A `Level` is one room of a level: a grid of 16-pixel cells over the whole room, the ground and
ledges drawn into it, and the placed things added with ids from the room's block (10000 times
its room number, one fixed slot each in the order they are added). The kit holds the values the
level tables fix, so a layout cannot get them wrong:

- `start` places the music player with the level's tune and its 300-unit clock, and the hero;
- `item_block` takes the room's next item-block code from the table (`finish` checks that every
  code of the room was placed, in the table's order);
- `pipe(..., to="subarea")`, `"bonus"`, `"back"` and `"level"` lead into the sub-area, into the
  secret bonus room, from the bonus room back to the start room, and from the sub-area back to
  the start room, with the stored entry points of the tables;
- `enemy_pipe` gives the next enemy pipe of the table.

Grid characters: `#` ground (a cell with open air above it gets the theme's surface look), `=` a
one-way ledge, `b` a brick, `?` a coin block, `w` water, `l` lava, `x` a solid block of the
theme's ground that never gets the surface look (walls, ceilings). Rows count from 0 at the
room's top; in a 480-pixel room the usual floor is row 27 (y 432).
"""

THEMES = {
    # theme: room colour, scenery (None for none), scenery y (None: tiled down the whole room)
    "grass": ("#5c94fc", "bg_grass", 240),
    "sand": ("#f8e0a8", "bg_sand", 240),
    "snow": ("#a8d0f8", "bg_snow", 240),
    "jungle": ("#70c0a0", "bg_jungle", 240),
    "cloud": ("#78b8f8", "bg_cloud", 0),
    "fortress": ("#181828", "bg_fortress", None),
    "cave": ("#100808", "bg_cave", None),
    "castle": ("#000000", "bg_castle", None),
    "water": ("#204880", None, None),
}

CELL = 16
FLOOR_ROW = 27


class LevelError(Exception):
    pass


class Tables:
    """The level tables of make_rooms: item-block codes by room key, enemy pipes by room key, the
    sub-area entry heights by level, the bonus rooms (level, room, entry point, return point)."""

    def __init__(self, sprouts, enemy_pipes, subarea_y, bonus):
        self.sprouts, self.enemy_pipes, self.subarea_y, self.bonus = sprouts, enemy_pipes, subarea_y, bonus


class Context:
    """What a layout function is given: the room's number and list, the class table, the level
    tables (from make_rooms) and the generated-file header."""

    def __init__(self, name, number, level, kind, tune, by_name, classes, tables, header):
        self.name, self.number, self.level, self.kind, self.tune = name, number, level, kind, tune
        self.by_name, self.classes, self.tables, self.header = by_name, classes, tables, header

    @property
    def sprout_key(self):
        if self.kind in ("level", "subarea"):
            return self.name[len("rmLevel"):]
        return self.name


class Level:
    def __init__(self, ctx, width, height=480, theme="grass"):
        if width % CELL or height % CELL:
            raise LevelError(f"{ctx.name}: the size must be a multiple of {CELL}")
        self.ctx = ctx
        self.width, self.height, self.theme = width, height, theme
        self.cols, self.rows = width // CELL, height // CELL
        self.grid = [["."] * self.cols for _ in range(self.rows)]
        self.places = []
        self.slot = 0
        self.codes = list(ctx.tables.sprouts.get(ctx.sprout_key, []))
        self.pipes = list(ctx.tables.enemy_pipes.get(ctx.sprout_key, []))
        self.backgrounds = []
        self.arrivals = []  # (x, y) where the hero must find ground

    # ---- terrain ------------------------------------------------------------------------

    def fill(self, c1, c2, r1, r2, ch):
        for r in range(max(0, r1), min(self.rows - 1, r2) + 1):
            for c in range(max(0, c1), min(self.cols - 1, c2) + 1):
                self.grid[r][c] = ch

    def ground(self, c1, c2, top=FLOOR_ROW):
        """Ground from row `top` down to the room's bottom, columns c1 to c2."""
        self.fill(c1, c2, top, self.rows - 1, "#")

    def pit(self, c1, c2, top=0):
        """Clears columns c1 to c2 from row `top` down: a gap to fall through."""
        self.fill(c1, c2, top, self.rows - 1, ".")

    def ledge(self, c1, c2, row):
        self.fill(c1, c2, row, row, "=")

    def bricks(self, c1, c2, row):
        self.fill(c1, c2, row, row, "b")

    def coin_blocks(self, c1, c2, row):
        self.fill(c1, c2, row, row, "?")

    def enclose(self, floor=FLOOR_ROW):
        """A closed room: a ceiling two cells thick and walls two cells wide down to the floor row
        (a cellar, a bonus room)."""
        self.fill(0, self.cols - 1, 0, 1, "x")
        self.fill(0, 1, 0, floor, "x")
        self.fill(self.cols - 2, self.cols - 1, 0, floor, "x")

    def stairs(self, c, height, up=True, floor=FLOOR_ROW):
        """A staircase of `height` steps standing on the floor row, rising to the right (or left)."""
        for i in range(height):
            col = c + i if up else c + height - 1 - i
            self.fill(col, col, floor - 1 - i, floor - 1, "#")

    def column_top(self, col):
        """The first row of ground in a column (the room's height in rows when there is none)."""
        for r in range(self.rows):
            if self.grid[r][col] in "#x":
                return r
        return self.rows

    def ground_below(self, col, row):
        """The first row of ground in a column below `row` (a ceiling above does not count)."""
        for r in range(row + 1, self.rows):
            if self.grid[r][col] in "#x":
                return r
        return self.rows

    # ---- placed things --------------------------------------------------------------------

    def place(self, cls, x, y, *fields):
        """Places a class at a pixel position with its fields; each call takes the next slot."""
        self.slot += 1
        if self.slot >= 9990:
            raise LevelError(f"{self.ctx.name}: more than 9989 placed things")
        if self.ctx.classes.placeable(cls, self.ctx.name):
            ident = self.ctx.number * 10000 + self.slot
            self.places.append(" ".join([f"place {ident} {cls} {fmt(x)} {fmt(y)}", *fields]))

    def at(self, cls, col, row, *fields):
        """Places a class at a cell's top-left corner."""
        self.place(cls, col * CELL, row * CELL, *fields)

    def enemy(self, cls, col, floor=FLOOR_ROW, *fields):
        """A walker standing on the floor row (a 16-pixel enemy in the cell above it)."""
        self.at(cls, col, floor - 1, *fields)

    def item_block(self, col, row, cls="block_sprout"):
        """An item block holding the room's next code of the table."""
        if not self.codes:
            raise LevelError(f"{self.ctx.name}: more item blocks than the table gives the room")
        self.at(cls, col, row, f"sprout={self.codes.pop(0)}")

    def plant_pipe(self, col, top, cls="gnashelplant", floor=None):
        """A pipe with a plant hiding in its mouth (the plant stands at the pipe's middle)."""
        self.pipe(col, top, floor)
        self.place(cls, (col + 1) * CELL, top * CELL)

    def hidden(self, col, row, n=1):
        """A row of `n` hidden coin blocks: each shows itself when the hero jumps into it from below."""
        for i in range(n):
            self.at("block_hidden", col + i, row)

    def firebar(self, col, row, cls="firebar", block="x"):
        """A fire bar turning round the cell (col, row) (its position is its middle); `block` fills
        the cell first (None leaves it as it is)."""
        if block:
            self.fill(col, col, row, row, block)
        self.place(cls, col * CELL + CELL // 2, row * CELL + CELL // 2)

    def coins(self, col, row, n, step=1):
        for i in range(n):
            self.at("coin", col + i * step, row)

    def start(self, col=3, floor=FLOOR_ROW):
        """The music player (the level's tune and clock) and the hero standing on the floor row."""
        self.place("musicplayer", 0, 0, f"levelmusic={self.ctx.tune}", "leveltime=300")
        self.at("velto", col, floor - 2)

    def checkpoint(self, col, floor=FLOOR_ROW):
        """The tape across the floor's cell a walking hero passes through; the post above it."""
        self.place("midwayline", col * CELL, (floor - 1) * CELL + 4)
        self.at("midwayspot", col, floor - 2)
        self.at("midwaypoint", col, floor - 3)

    def goal(self, col, floor=FLOOR_ROW):
        """The goal pole and the gate six cells after it."""
        self.place("flagpole", col * CELL, floor * CELL - 160)
        self.place("goalgate", (col + 6) * CELL, floor * CELL - 64)

    def pipe(self, col, top, floor=None, to=None):
        """A pipe two cells wide from row `top` down to row `floor` (the ground under it by
        default). `to`: None (a plain pipe), "subarea", "bonus", "back" (a bonus room's way back)
        or "level" (a sub-area's way back to the start room, stored at `back_point`)."""
        if floor is None:
            floor = min(self.ground_below(col, top), self.ground_below(col + 1, top))
        x, y = col * CELL, top * CELL
        self.place("solid", x, y, "sprite=spr_pipe_top")
        if floor - top > 1:
            self.place("solid", x, y + CELL, "sprite=spr_pipe", f"yscale={floor - top - 1}")
        else:
            self.slot += 1
        if to is None:
            self.slot += 2
            return
        target, point = self.pipe_target(to)
        self.place("warptop", x, y)
        self.place("warproom", x, y + CELL, f"myroom={target}", "postchange=1", f"postx={point[0]}",
                   f"posty={point[1]}", "posttype=0")

    def pipe_target(self, to):
        t, ctx = self.ctx.tables, self.ctx
        if to == "subarea":
            if ctx.level not in t.subarea_y:
                raise LevelError(f"{ctx.name}: level {ctx.level} has no sub-area")
            return ctx.by_name[f"rmLevel{ctx.level}b"], (48, t.subarea_y[ctx.level])
        if to == "bonus":
            row = next((b for b in t.bonus if b[0] == ctx.level), None)
            if not row:
                raise LevelError(f"{ctx.name}: level {ctx.level} has no bonus room")
            self.arrivals_in_bonus = row[2]
            return ctx.by_name[row[1]], row[2]
        if to == "back":
            row = next(b for b in t.bonus if b[1] == ctx.name)
            return ctx.by_name[f"rmLevel{row[0]}"], row[3]
        if isinstance(to, tuple):  # (room name, (x, y)): any other way, given whole
            return ctx.by_name[to[0]], to[1]
        raise LevelError(f"{ctx.name}: unknown pipe target {to!r}")

    def enemy_pipe(self, col, top, floor=None):
        """A plain pipe with the room's next enemy pipe of the table behind it: its walkers come
        out from behind the pipe's foot on the table's side (the left for side 0), walking away."""
        if not self.pipes:
            raise LevelError(f"{self.ctx.name}: more enemy pipes than the table gives the room")
        side, kind, first = self.pipes.pop(0)
        if floor is None:
            floor = min(self.ground_below(col, top), self.ground_below(col + 1, top))
        self.pipe(col, top, floor)
        # A walker starts 16 px below the generator, overlapping the pipe's outer column.
        self.place("pipeenemygenerator", col * CELL + (CELL if side == 1 else 0), (floor - 2) * CELL,
                   f"type={side}", f"enemy={kind}", f"alarm[0]={first}")

    def arrival(self, x, y):
        """The hero comes into this room standing at (x, y) (a stored entry point plus the pipe's
        16): `finish` checks there is ground under him."""
        self.arrivals.append((x, y))

    def background(self, name, y=None, layer=0):
        self.backgrounds.append((layer, name, y))

    # ---- the room -----------------------------------------------------------------------------

    def finish(self):
        ctx = self.ctx
        if self.codes:
            raise LevelError(f"{ctx.name}: the table's item-block codes {self.codes} were not placed")
        if self.pipes:
            raise LevelError(f"{ctx.name}: the table's enemy pipes {self.pipes} were not placed")
        for x, y in self.arrivals:
            row = (int(y) + 32) // CELL
            cols = {int(x) // CELL, (int(x) + 15) // CELL}
            if row >= self.rows or any(self.grid[row][c] not in "#x=b?" for c in cols):
                raise LevelError(f"{ctx.name}: no ground under the hero arriving at ({x}, {y})")
        colour, scenery, scenery_y = THEMES[self.theme]
        lines = [ctx.header, f"room {ctx.name}", f"size {self.width} {self.height}", f"color {colour}",
                 "view 120 80"]
        if scenery and not self.backgrounds:
            self.backgrounds.append((0, scenery, scenery_y))
        for layer, name, y in self.backgrounds:
            lines.append(f"background {layer} {name}" + (" vtile 1" if y is None else f" y {y}"))
        ground = "spr_ground_" + ("fortress" if self.theme == "water" else self.theme)
        lines += ["tiles 16 16 0 0", f"legend # solid sprite={ground}", f"legend T solid sprite={ground}_top",
                  f"legend x solid sprite={ground}", "legend = solidtop", "legend b brick", "legend ? block_coin",
                  "legend w fillwater", "legend l lava"]
        for r in range(self.rows):
            row = []
            for c in range(self.cols):
                ch = self.grid[r][c]
                if ch == "#" and (r == 0 or self.grid[r - 1][c] not in "#x"):
                    ch = "T"
                row.append(ch)
            lines.append(("row " + "".join(row)).rstrip(".").rstrip())
        return "\n".join(lines + self.places) + "\n"


def fmt(v):
    return str(int(v)) if float(v).is_integer() else str(v)
