"""The world map's layout, for tools/make_rooms.py.

The map hero stands on the points of a 32-pixel grid. Between two neighbouring points lies one
16-pixel link cell: open where a path joins them, a border tile everywhere else, so every way that
is not a path is closed. The route winds in rows from the start spot through the 101 level panels;
a castle panel, with a save spot under it, ends each boss level. Locked shortcuts join a few rows.

Short side branches lead one point down from a panel to a spot with a save spot under it: the
item houses, the roulettes, the map enemies, a pair of map pipes and the switch palaces beside the
first four castles. By the way-back rule a branch opens only once its panel is beaten.
"""

from classtable import placer

GRID = 32
COLS = 18                      # route points per row
BOSS = {20, 26, 40, 48, 60, 70, 81, 91, 101}
# The regions of the groups of levels: the last level of the group, its grid character, its
# ground look (None: the border's own grass).
REGIONS = [(20, "#", None), (40, "s", "spr_mapborder_sand"), (60, "w", "spr_mapborder_snow"),
           (81, "j", "spr_mapborder_jungle"), (101, "c", "spr_mapborder_cloud")]
# Locked shortcuts: from the panel of this level straight down to the row below.
SHORTCUTS = [15, 53]

# Id slots in the map's block (10000 times its room number).
HERO, START, PANEL0, SAVER0, LOCK0 = 1, 2, 100, 300, 500
HOUSE0, ROULETTE0, VAK0, PIPE0, PALACE0, SIDESAVER0 = 700, 720, 740, 760, 780, 800

EXTRA_LIFE = 15   # the prize code of an extra life
# The side spots: (the level whose panel the branch leaves, the class, its fields). A house offers
# up to three prizecodes; a map enemy fights one battle kind (0 hammer, 1 fire, 2 boomerang,
# 3 sledge) for one prize. One house per group of levels, the first with only a first prize.
HOUSES = [(3, (1, 0, 0)), (23, (2, 4, 1)), (43, (4, 3, EXTRA_LIFE)), (63, (6, 5, 8)), (83, (9, 11, 14))]
ROULETTES = [12, 62]
MAP_ENEMIES = [(30, 0, 3), (50, 1, 2), (77, 2, EXTRA_LIFE), (95, 3, 9)]
PIPES = (8, 44)       # the two ends of the passage under the map: pipetype 0 and 1
PALACES = [(20, "palace_red"), (26, "palace_blue"), (40, "palace_yellow"), (48, "palace_green")]


def route():
    """The route's points in order, as grid coordinates: rows two points apart, joined at their
    ends by one point between them."""
    points = []
    gy, row = 1, 0
    while len(points) < 102:
        cols = range(1, COLS + 1) if row % 2 == 0 else range(COLS, 0, -1)
        points += [(gx, gy) for gx in cols]
        points.append((points[-1][0], gy + 1))
        gy += 2
        row += 1
    return points[:102]


def map_room(number, by_name, classes, header):
    base = number * 10000
    points = route()
    at = {p: i for i, p in enumerate(points)}   # 0 the start spot, n level n
    width = (COLS + 2) * GRID
    height = (points[-1][1] + 2) * GRID
    cols, rows = width // 16, height // 16
    open_cells = set()
    for a, b in zip(points, points[1:]):
        open_cells.add((a[0] * 2, a[1] * 2))
        open_cells.add((a[0] + b[0], a[1] + b[1]))      # the link cell between them
    open_cells.add((points[-1][0] * 2, points[-1][1] * 2))
    locks = []
    for level in SHORTCUTS:
        gx, gy = points[level]
        below = at[(gx, gy + 2)]
        assert below > level + 1, level
        open_cells |= {(gx * 2, gy * 2 + 1), (gx * 2, gy * 2 + 2), (gx * 2, gy * 2 + 3)}
        locks.append((gx * GRID, gy * GRID + 16))

    side = side_points(points, locks)
    for gx, gy in side.values():
        open_cells.add((gx * 2, gy * 2 - 1))   # the link up to its panel
        open_cells.add((gx * 2, gy * 2))
    # Each group of levels is a region of its own ground: a cell beside the paths takes the look of
    # the group whose route point is nearest (the earlier one on a tie).
    def region(cx, cy):
        near = min(range(1, len(points)), key=lambda i: (abs(points[i][0] * 2 - cx) + abs(points[i][1] * 2 - cy), i))
        return next(ch for last, ch, _ in REGIONS if near <= last)

    lines = [header,
             "# The world map: the start spot, the 101 level panels along their paths, a save spot",
             "# under every panel (the game offers to save after each clear), the locked shortcuts and the side",
             "# branches to the item houses, roulettes, map enemies, map pipes and palaces; each group of",
             "# levels has a ground of its own.",
             "room rmMapScreen", f"size {width} {height}", "color #48a048",
             "view 120 80 follow mapvelto", "tiles 16 16 0 0", "legend = mappath"]
    lines += [f"legend {ch} mapborder" + (f" sprite={look}" if look else "") for _, ch, look in REGIONS]
    for cy in range(rows):
        lines.append("row " + "".join("=" if (cx, cy) in open_cells else region(cx, cy) for cx in range(cols)))
    place_at = placer(lines, classes, "rmMapScreen", base)
    place = lambda slot, cls, p, *fields: place_at(slot, cls, p[0], p[1], *fields)
    px = lambda i: (points[i][0] * GRID, points[i][1] * GRID)
    place(START, "start", px(0))
    for n in range(1, 102):
        place(SAVER0 + n, "saver", px(n))
    for n in range(1, 102):
        start = by_name[f"rmLevel{n}"]
        sub = by_name.get(f"rmLevel{n}b")
        midway = sub if sub is not None and n != 57 else start
        name = f'levelname="Level {n}"'
        rooms = (f"myroom={start}", f"midwayroom={midway}")
        if n in BOSS:
            place(PANEL0 + n, "levelcastle", px(n), name, *rooms)
        else:
            place(PANEL0 + n, "levelpanel", px(n), f"levelnumb={n}", name, *rooms)
    for i, p in enumerate(locks):
        place(LOCK0 + i + 1, "lock", p)
    side_spots(place_at, side)
    place(HERO, "mapvelto", px(0))
    # The status panel and the touch arrow back to the title.
    place(3, "mapboxdrawer", (0, 0))
    place(4, "strzalka_mapa", (0, 0))
    return "\n".join(lines) + "\n"


def side_points(points, locks):
    """The grid point of each side branch, by the level it leaves: one point down from the panel,
    where no route point, other branch or locked shortcut is."""
    taken = set(points) | {(x // GRID, (y - 16) // GRID + 1) for x, y in locks}
    levels = [n for n, _ in HOUSES] + ROULETTES + [n for n, _, _ in MAP_ENEMIES] + list(PIPES)
    levels += [n for n, _ in PALACES]
    out = {}
    for n in levels:
        gx, gy = points[n]
        p = (gx, gy + 1)
        assert n not in out and p not in taken, f"the branch off level {n} has no room"
        taken.add(p)
        out[n] = p
    return out


def check(value, lo, hi, what):
    assert lo <= value <= hi, f"{what}={value} is out of range ({lo} to {hi})"


def side_spots(place_at, side):
    px = lambda n: (side[n][0] * GRID, side[n][1] * GRID)
    savers = []

    def spot(slot, cls, n, *fields):
        x, y = px(n)
        place_at(slot, cls, x, y, *fields)
        savers.append((x, y))

    for i, (n, codes) in enumerate(HOUSES):
        check(codes[0], 1, EXTRA_LIFE, "powerup1")
        for k in (1, 2):
            check(codes[k], 0, EXTRA_LIFE, f"powerup{k + 1}")
        spot(HOUSE0 + i + 1, "mushhouse", n, *(f"powerup{k + 1}={c}" for k, c in enumerate(codes)))
    for i, n in enumerate(ROULETTES):
        spot(ROULETTE0 + i + 1, "roulettelevel", n)
    for i, (n, kind, prize) in enumerate(MAP_ENEMIES):
        check(kind, 0, 3, "type")
        check(prize, 1, EXTRA_LIFE, "powerup")
        spot(VAK0 + i + 1, "mapvak", n, f"type={kind}", f"powerup={prize}")
    for kind, (n, other) in enumerate((PIPES, PIPES[::-1])):
        dx, dy = px(other)
        spot(PIPE0 + kind + 1, "mappipe", n, f"pipetype={kind}", f"destx={dx}", f"desty={dy}")
    for i, (n, cls) in enumerate(PALACES):
        spot(PALACE0 + i + 1, cls, n)
    for i, (x, y) in enumerate(savers):
        place_at(SIDESAVER0 + i + 1, "saver", x, y)
