"""The world map's layout, for tools/make_rooms.py.

The map hero stands on the points of a 32-pixel grid. Between two neighbouring points lies one
16-pixel link cell: open where a path joins them, a border tile everywhere else, so every way that
is not a path is closed. The route winds in rows from the start spot through the 101 level panels;
a castle panel, with a save spot under it, ends each boss level. Locked shortcuts join a few rows.
"""

from classtable import placer

GRID = 32
COLS = 18                      # route points per row
BOSS = {20, 26, 40, 48, 60, 70, 81, 91, 101}
# Locked shortcuts: from the panel of this level straight down to the row below.
SHORTCUTS = [15, 53]

# Id slots in the map's block (10000 times its room number).
HERO, START, PANEL0, SAVER0, LOCK0 = 1, 2, 100, 300, 500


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

    lines = [header,
             "# The world map: the start spot, the 101 level panels along their paths, a save spot",
             "# under every panel (the game offers to save after each clear) and the locked shortcuts.",
             "room rmMapScreen", f"size {width} {height}", "color #48a048",
             "view 120 80 follow mapvelto", "tiles 16 16 0 0", "legend # mapborder", "legend = mappath"]
    for cy in range(rows):
        lines.append("row " + "".join("=" if (cx, cy) in open_cells else "#" for cx in range(cols)))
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
    place(HERO, "mapvelto", px(0))
    # The status panel and the touch arrow back to the title.
    place(3, "mapboxdrawer", (0, 0))
    place(4, "strzalka_mapa", (0, 0))
    return "\n".join(lines) + "\n"
