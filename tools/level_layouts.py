"""The authored layouts of the first levels, for tools/make_rooms.py.

A layout is drawn on a grid of 16-pixel cells covering the lower 240 pixels of a 480-pixel room
(the floor stands at y 432); `Level` adds the placed things with ids from the room's block.
"""

TOP = 240          # y of the grid's first row
ROWS = 15
FLOOR_ROW = 12     # y 432


class Level:
    def __init__(self, name, number, width, tune, classes):
        self.name, self.number, self.width, self.tune = name, number, width, tune
        self.classes = classes
        self.cols = width // 16
        self.grid = [["."] * self.cols for _ in range(ROWS)]
        self.places = []
        self.slot = 0
        for r in range(FLOOR_ROW, ROWS):
            self.fill(0, self.cols - 1, r, "#")

    def fill(self, c1, c2, row, ch):
        for c in range(c1, c2 + 1):
            self.grid[row][c] = ch

    def pit(self, c1, c2):
        for r in range(FLOOR_ROW, ROWS):
            self.fill(c1, c2, r, ".")

    def stairs(self, c, height, up=True):
        for i in range(height):
            col = c + i if up else c + height - 1 - i
            for r in range(FLOOR_ROW - 1 - i, FLOOR_ROW):
                self.grid[r][col] = "#"

    def ledge(self, c1, c2, row):
        self.fill(c1, c2, row, "=")

    def place(self, cls, x, y, *fields):
        self.slot += 1
        if self.classes.placeable(cls, self.name):
            self.places.append(" ".join([f"place {self.number * 10000 + self.slot} {cls} {x} {y}", *fields]))

    def blocks(self, col, row, codes):
        for i, code in enumerate(codes):
            self.place("block_sprout", (col + 2 * i) * 16, TOP + row * 16, f"sprout={code}")

    def coins(self, col, row, n):
        for i in range(n):
            self.place("block_coin", (col + i) * 16, TOP + row * 16)

    def walker(self, cls, col, row=FLOOR_ROW - 1):
        self.place(cls, col * 16, TOP + row * 16)

    def pipe(self, col, height, target=None, post=None):
        """A pipe `height` cells tall standing on the floor; with a target it leads there."""
        y = TOP + (FLOOR_ROW - height) * 16
        self.place("solid", col * 16, y, "xscale=2", f"yscale={height}")
        if target is not None:
            self.place("warptop", col * 16, y)
            fields = [f"myroom={target}"]
            if post:
                fields += ["postchange=1", f"postx={post[0]}", f"posty={post[1]}", "posttype=0"]
            self.place("warproom", col * 16, y + 16, *fields)
        else:
            self.slot += 2

    def checkpoint(self, col):
        """The tape crosses the floor's last cell 12 px up, where a walking hero, small or big,
        passes through it; the 48-px post stands on the floor."""
        self.place("midwayline", col * 16, TOP + (FLOOR_ROW - 1) * 16 + 4)
        self.place("midwayspot", col * 16, TOP + (FLOOR_ROW - 2) * 16)
        self.place("midwaypoint", col * 16, TOP + (FLOOR_ROW - 3) * 16)

    def goal(self, col):
        self.place("flagpole", col * 16, TOP + FLOOR_ROW * 16 - 160)
        self.place("goalgate", (col + 6) * 16, TOP + FLOOR_ROW * 16 - 64)

    def text(self, header):
        lines = [header, f"room {self.name}", f"size {self.width} 480", "color #5c94fc", "view 120 80",
                 f"tiles 16 16 0 {TOP}", "legend # solid", "legend = solidtop"]
        lines += ["row " + "".join(r).rstrip(".") for r in self.grid]
        return "\n".join(lines + self.places) + "\n"


def start(level, tune):
    level.place("musicplayer", 0, 0, f"levelmusic={tune}", "leveltime=300")
    level.place("velto", 48, TOP + (FLOOR_ROW - 2) * 16)


def level1(classes, by_name, header):
    lv = Level("rmLevel1", by_name["rmLevel1"], 2560, 13, classes)
    start(lv, 13)
    lv.blocks(14, 8, [2])
    lv.coins(18, 8, 3)
    lv.blocks(22, 8, [2])
    lv.walker("grubbit", 30)
    lv.pipe(36, 2)
    lv.walker("grubbit", 44)
    lv.walker("grubbit", 46)
    lv.pit(52, 54)
    lv.stairs(58, 4)
    lv.ledge(66, 72, 7)
    lv.walker("waz", 68, 6)
    lv.checkpoint(80)
    lv.pipe(90, 3)
    lv.walker("grubbit", 96)
    lv.pit(104, 106)
    lv.walker("waz", 112)
    lv.coins(116, 7, 4)
    lv.stairs(140, 8)
    lv.goal(150)
    return lv.text(header)


def level2(classes, by_name, header):
    lv = Level("rmLevel2", by_name["rmLevel2"], 2240, 13, classes)
    start(lv, 13)
    lv.blocks(12, 8, [2, 2])
    lv.walker("grubbit", 26)
    lv.walker("grubbit", 28)
    lv.pipe(34, 2, by_name["rmLevelbonusdwa"], (48, 400))
    lv.pit(42, 44)
    lv.ledge(48, 54, 7)
    lv.blocks(50, 4, [15])
    lv.walker("waz", 60)
    lv.stairs(70, 3)
    lv.stairs(73, 3, up=False)
    lv.walker("grubbit", 84)
    # The bonus room sets the hero down at (2048, 288) on his way back, before the last pipe:
    # he arrives standing on this ledge.
    lv.ledge(126, 130, 5)
    lv.walker("waz", 110)
    lv.pipe(132, 2, by_name["rmLevel2b"], (48, 400))
    return lv.text(header)


def level2b(classes, by_name, header):
    lv = Level("rmLevel2b", by_name["rmLevel2b"], 1600, 13, classes)
    start(lv, 13)
    lv.blocks(10, 8, [2])
    lv.walker("grubbit", 22)
    lv.checkpoint(30)
    lv.pit(40, 43)
    lv.walker("waz", 52)
    lv.walker("grubbit", 60)
    lv.stairs(74, 6)
    lv.goal(88)
    return lv.text(header)


def level3(classes, by_name, header):
    lv = Level("rmLevel3", by_name["rmLevel3"], 2560, 13, classes)
    start(lv, 13)
    lv.blocks(12, 8, [15, 2])
    lv.walker("grubbit", 24)
    lv.ledge(30, 36, 8)
    lv.ledge(38, 44, 6)
    lv.blocks(40, 2, [22])  # clear of the status bar while the view stands on the floor
    lv.walker("waz", 34, 7)
    lv.pit(48, 51)
    lv.pit(56, 59)
    lv.walker("grubbit", 64)
    lv.walker("grubbit", 66)
    lv.checkpoint(76)
    lv.pipe(86, 2)
    lv.pipe(94, 3)
    lv.pipe(102, 4)
    lv.walker("waz", 98)
    lv.coins(110, 8, 5)
    lv.walker("grubbit", 120)
    lv.stairs(136, 8)
    lv.goal(150)
    return lv.text(header)


# The first layouts, drawn before the kit (tools/level_kit.py); a layout of tools/levels/ for the
# same room takes its place.
FIRST = {"rmLevel1": level1, "rmLevel2": level2, "rmLevel2b": level2b, "rmLevel3": level3}


def authored():
    """Every authored room's layout: room name -> function(Context) -> the room file's text. The
    layouts live in the modules of tools/levels/, each with a ROOMS table; a room may be laid out
    only once."""
    import importlib
    import os
    import pkgutil
    rooms = {name: (lambda f: lambda ctx: f(ctx.classes, ctx.by_name, ctx.header))(f) for name, f in FIRST.items()}
    taken = {}
    folder = os.path.join(os.path.dirname(os.path.abspath(__file__)), "levels")
    for mod in sorted(pkgutil.iter_modules([folder]), key=lambda m: m.name):
        module = importlib.import_module("levels." + mod.name)
        for name, layout in module.ROOMS.items():
            if name in taken:
                raise ValueError(f"{name} is laid out in both levels/{taken[name]}.py and levels/{mod.name}.py")
            taken[name] = mod.name
            rooms[name] = layout
    return rooms
