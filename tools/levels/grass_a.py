"""Levels 2 to 7 of the grass, their sub-areas and the secret bonus rooms of levels 2 and 7.

Each level brings one idea and then varies it; the group climbs from the gentle first walk
(grass_1.py) to level 7, which asks for everything learnt so far:
- 2: shells. A walker in a shell, kicked into the walkers after it; the sub-area is a run of
  shell alleys between pipes. The bonus pipe stands on a brick roof.
- 3: heights. Ledges in steps, winged walkers over them, a spring to the upper way.
- 4: pipe plants. Pipes of rising height, plants in most of them; the sub-area has plants in
  the floor and in the pipes over a pit.
- 5: the fortress before the first castle: lava pits with lava bubbles, fire bars over the way,
  spiked walkers under a ceiling.
- 6: red shells that keep to their ledges, round walkers, a pyramid of stairs over pits.
- 7: hopping walkers, pits, plants and shells mixed; the sub-area runs along the treetops.
"""

from level_kit import FLOOR_ROW as F
from level_kit import Level


def plant(lv, col, top):
    """A pipe plant in the mouth of the pipe whose top is at (col, top)."""
    lv.place("gnashelplant", col * 16 + 16, top * 16)


# ---- level 2 ------------------------------------------------------------------------------------

def level2(ctx):
    lv = Level(ctx, 2880, theme="grass")
    lv.ground(0, lv.cols - 1)
    lv.start(3)
    # The first shell: stomp it and kick it into the two walkers after it.
    lv.item_block(14, F - 5)
    lv.bricks(15, 17, F - 5)
    lv.item_block(18, F - 5)
    lv.enemy("turtak", 24)
    lv.enemy("grubbit", 34)
    lv.enemy("grubbit", 36)
    lv.pipe(42, F - 2)
    # A shell between two pipes: kicked, it rattles to and fro.
    lv.enemy("turtak", 50)
    lv.pipe(56, F - 3)
    lv.pit(62, 64)
    lv.coins(62, F - 6, 3)
    # The brick roof over the bonus pipe: the pipe stands on the roof, a hidden block helps up.
    lv.bricks(70, 78, F - 4)
    lv.at("block_hidden", 66, F - 4)
    lv.pipe(74, F - 6, floor=F - 4, to="bonus")
    lv.enemy("grubbit", 80)
    lv.enemy("turtak", 86)
    lv.stairs(94, 3)
    lv.pit(97, 100)
    lv.stairs(101, 3, up=False)
    lv.coins(97, F - 6, 4)
    lv.item_block(108, F - 5)
    lv.enemy("waz", 114)
    lv.enemy("grubbit", 117)
    # The bonus room's way back sets the hero down on this plateau, over the last stretch.
    lv.ground(126, 134, F - 7)
    lv.stairs(120, 6)
    lv.coins(127, F - 9, 7)
    lv.arrival(2048 + 16, 288)
    lv.enemy("turtak", 140)
    lv.enemy("grubbit", 146)
    lv.pipe(158, F - 2, to="subarea")
    lv.ground(162, lv.cols - 1, F - 3)
    return lv.finish()


def level2b(ctx):
    lv = Level(ctx, 2080, theme="grass")
    lv.ground(0, 11, F - 2)
    lv.ground(12, lv.cols - 1)
    lv.start(4, F - 2)
    lv.arrival(64, 368)
    lv.coins(6, F - 6, 4)
    lv.item_block(16, F - 5)
    # A shell alley: a shell and three walkers between two pipes.
    lv.pipe(22, F - 2)
    lv.enemy("turtak", 28)
    lv.enemy("grubbit", 34)
    lv.enemy("grubbit", 36)
    lv.enemy("grubbit", 38)
    lv.pipe(44, F - 3)
    lv.checkpoint(52)
    lv.pit(60, 63)
    lv.ledge(66, 72, F - 4)
    lv.enemy("turtak", 69, F - 4)
    lv.enemy("grubbit", 76)
    lv.pipe(82, F - 2)
    lv.enemy("turtak", 88)
    lv.enemy("waz", 94)
    lv.pipe(100, F - 4)
    lv.at("block_hidden", 104, F - 5)
    lv.stairs(110, 8)
    lv.ground(118, 119, F - 8)
    lv.goal(122)
    return lv.finish()


def bonus2(ctx):
    """A coin cellar: a floor of coins, coin blocks, and the pipe back up."""
    lv = Level(ctx, 640, theme="grass")
    lv.ground(0, lv.cols - 1, F - 2)
    lv.enclose()
    lv.start(4, F - 2)
    lv.arrival(64, 368)
    for row in (F - 4, F - 8):
        lv.coins(8, row, 20)
    lv.coin_blocks(10, 14, F - 11)
    lv.coin_blocks(20, 24, F - 11)
    lv.pipe(34, F - 4, floor=F - 2, to="back")
    return lv.finish()


# ---- level 3 ------------------------------------------------------------------------------------

def level3(ctx):
    lv = Level(ctx, 3520, theme="grass")
    lv.ground(0, lv.cols - 1)
    lv.start(3)
    lv.item_block(14, F - 5)
    lv.item_block(16, F - 5)
    lv.enemy("grubbit", 22)
    # Ledges in steps, the first winged walker hopping along them.
    lv.ledge(28, 34, F - 3)
    lv.ledge(36, 42, F - 6)
    lv.ledge(44, 50, F - 9)
    lv.coins(45, F - 11, 5)
    lv.at("paraturtak", 40, F - 8)
    lv.enemy("grubbit", 46)
    lv.pit(54, 57)
    lv.enemy("turtak", 62)
    # A ledge over a pit, a winged walker over both.
    lv.pit(68, 73)
    lv.ledge(69, 72, F - 3)
    lv.at("paraturtak", 76, F - 4)
    lv.enemy("waz", 82)
    lv.checkpoint(92)
    # The spring to the upper way; the lower way runs under it with its walkers.
    lv.at("spring", 100, F - 1)
    lv.ledge(104, 122, F - 10)
    lv.coins(106, F - 12, 14)
    lv.item_block(118, F - 5)
    lv.at("block_hidden", 86, F - 4)
    lv.enemy("grubbit", 108)
    lv.enemy("grubbit", 112)
    lv.enemy("turtak", 118)
    lv.pit(128, 131)
    lv.ledge(134, 138, F - 4)
    lv.pit(140, 143)
    lv.at("paraturtak", 146, F - 5)
    lv.at("paraturtak", 152, F - 3)
    lv.enemy("grubbit", 158)
    lv.enemy("waz", 162)
    lv.stairs(176, 8)
    lv.ground(184, 185, F - 8)
    lv.goal(192)
    return lv.finish()


# ---- level 4 ------------------------------------------------------------------------------------

def level4(ctx):
    lv = Level(ctx, 2720, theme="grass")
    lv.ground(0, lv.cols - 1)
    lv.start(3)
    lv.item_block(14, F - 5)
    lv.coin_blocks(15, 17, F - 5)
    lv.enemy("grubbit", 24)
    # The first plant, in a low pipe: wait for it to sink, then hop over.
    lv.pipe(30, F - 2)
    plant(lv, 30, F - 2)
    lv.enemy("grubbit", 38)
    lv.pipe(44, F - 3)
    lv.pipe(52, F - 4)
    plant(lv, 52, F - 4)
    lv.coins(47, F - 7, 4)
    lv.pit(58, 61)
    lv.enemy("turtak", 68)
    lv.item_block(74, F - 5)
    lv.bricks(72, 73, F - 5)
    lv.bricks(75, 76, F - 5)
    lv.at("block_hidden", 80, F - 9)
    # Three pipes in a row, plants in the first and last.
    lv.pipe(86, F - 3)
    plant(lv, 86, F - 3)
    lv.pipe(92, F - 2)
    lv.pipe(98, F - 4)
    plant(lv, 98, F - 4)
    lv.enemy("waz", 106)
    lv.enemy("grubbit", 110)
    lv.pit(116, 119)
    lv.enemy("grubbit", 126)
    lv.enemy("grubbit", 128)
    lv.pipe(160, F - 2, to="subarea")
    lv.ground(164, lv.cols - 1, F - 3)
    lv.coins(140, F - 5, 6)
    return lv.finish()


def level4b(ctx):
    lv = Level(ctx, 2240, theme="grass")
    lv.ground(0, 9, F - 6)
    lv.ground(10, lv.cols - 1)
    lv.start(4, F - 6)
    lv.arrival(64, 304)
    lv.item_block(16, F - 5)
    lv.enemy("grubbit", 20)
    lv.pipe(26, F - 3)
    plant(lv, 26, F - 3)
    lv.checkpoint(36)
    # Pipes over a pit, the plants in them taking turns.
    lv.pit(42, 62)
    lv.pipe(44, F - 3, floor=lv.rows)
    lv.pipe(50, F - 4, floor=lv.rows)
    plant(lv, 50, F - 4)
    lv.pipe(56, F - 3, floor=lv.rows)
    lv.ledge(60, 62, F - 3)
    lv.coins(50, F - 9, 2)
    lv.item_block(68, F - 5)
    lv.enemy("turtak", 74)
    lv.enemy("grubbit", 80)
    lv.pipe(86, F - 2)
    plant(lv, 86, F - 2)
    lv.pipe(92, F - 4)
    lv.enemy("waz", 98)
    lv.enemy("grubbit", 104)
    lv.stairs(112, 8)
    lv.ground(120, 121, F - 8)
    lv.goal(126)
    return lv.finish()


# ---- level 5: the fortress ------------------------------------------------------------------------

def lava_pit(lv, c1, c2, bubble=True):
    lv.pit(c1, c2)
    lv.fill(c1, c2, lv.rows - 2, lv.rows - 1, "l")
    if bubble:
        lv.at("fyrling", (c1 + c2) // 2, lv.rows - 2)




def level5(ctx):
    lv = Level(ctx, 3200, theme="fortress")
    lv.ground(0, lv.cols - 1)
    lv.fill(0, lv.cols - 1, 0, 3, "x")  # the ceiling
    lv.start(3)
    lv.item_block(14, F - 5)
    lv.enemy("grubbit", 20)
    # The first lava pit, its bubble leaping through the gap.
    lava_pit(lv, 26, 28)
    lv.enemy("thornet", 36)
    # The first fire bar, turning on a block over the floor.
    lv.firebar(44, F - 4, block=None)
    lava_pit(lv, 52, 55)
    lv.ledge(53, 54, F - 4)
    lv.enemy("thornet", 62)
    lv.enemy("grubbit", 66)
    # A low ceiling over a walker, a bar under the ceiling beyond it.
    lv.fill(72, 84, 4, F - 6, "x")
    lv.enemy("grubbit", 78)
    lv.fill(92, 92, 4, 12, "x")
    lv.checkpoint(98)
    lava_pit(lv, 106, 109)
    lv.fill(104, 105, F - 2, F - 1, "#")
    lv.fill(110, 111, F - 2, F - 1, "#")
    lv.item_block(114, F - 5)
    lv.enemy("thornet", 120)
    lv.firebar(128, F - 6, block=None)
    lava_pit(lv, 136, 138)
    lava_pit(lv, 142, 144)
    lv.fill(139, 141, F - 2, F - 1, "#")
    lv.at("block_hidden", 140, F - 6)
    lv.enemy("thornet", 152)
    lv.enemy("grubbit", 158)
    lv.firebar(166, F - 5, block=None)
    lv.stairs(176, 6)
    lv.ground(182, 183, F - 6)
    lv.goal(190)
    return lv.finish()


# ---- level 6 ------------------------------------------------------------------------------------

def level6(ctx):
    lv = Level(ctx, 3680, theme="grass")
    lv.ground(0, lv.cols - 1)
    lv.start(3)
    lv.item_block(14, F - 5)
    lv.bricks(12, 13, F - 5)
    lv.bricks(15, 16, F - 5)
    # Red shells keep to their ledges: the first pacing a low one.
    lv.ledge(22, 30, F - 4)
    lv.enemy("turtak_red", 26, F - 4)
    lv.coins(23, F - 6, 7)
    lv.enemy("roundgrubbit", 36)
    lv.pit(42, 45)
    lv.ledge(48, 54, F - 4)
    lv.ledge(56, 62, F - 7)
    lv.enemy("turtak_red", 51, F - 4)
    lv.enemy("turtak_red", 59, F - 7)
    lv.enemy("grubbit", 58)
    # A pyramid of stairs over two pits.
    lv.stairs(68, 4)
    lv.pit(72, 74)
    lv.ground(75, 80, F - 4)
    lv.enemy("turtak_red", 77, F - 4)
    lv.pit(81, 83)
    lv.stairs(84, 4, up=False)
    lv.checkpoint(96)
    lv.enemy("roundgrubbit", 104)
    lv.enemy("roundgrubbit", 108)
    lv.item_block(114, F - 5)
    lv.at("block_hidden", 118, F - 9)
    lv.pipe(122, F - 3)
    lv.pit(128, 131)
    lv.ledge(134, 142, F - 4)
    lv.enemy("turtak_red", 138, F - 4)
    lv.pit(144, 147)
    lv.ledge(149, 155, F - 5)
    lv.enemy("turtak_red", 152, F - 5)
    lv.coins(150, F - 7, 5)
    lv.enemy("grubbit", 162)
    lv.enemy("roundgrubbit", 168)
    lv.enemy("turtak", 174)
    lv.pipe(180, F - 4)
    lv.enemy("waz", 186)
    lv.stairs(200, 8)
    lv.ground(208, 209, F - 8)
    lv.goal(216)
    return lv.finish()


# ---- level 7 ------------------------------------------------------------------------------------

def level7(ctx):
    lv = Level(ctx, 2720, theme="grass")
    lv.ground(0, lv.cols - 1)
    lv.start(3)
    lv.item_block(14, F - 5)
    lv.enemy("paragrubbit", 22)
    lv.pit(28, 31)
    lv.enemy("paragrubbit", 36)
    lv.pipe(42, F - 3)
    plant(lv, 42, F - 3)
    lv.enemy("turtak", 50)
    lv.enemy("grubbit", 54)
    lv.pit(60, 63)
    lv.ledge(66, 70, F - 4)
    lv.enemy("paragrubbit", 68, F - 4)
    lv.pit(72, 75)
    lv.item_block(80, F - 5)
    # The bonus pipe on a high ledge, reached by a hidden block; the way back lands the hero on
    # the plateau after it.
    lv.at("block_hidden", 86, F - 5)
    lv.ledge(88, 96, F - 8)
    lv.pipe(94, F - 10, floor=F - 8, to="bonus")
    lv.enemy("turtak_red", 90, F - 8)
    lv.enemy("roundgrubbit", 92)
    lv.enemy("paragrubbit", 100)
    lv.ledge(106, 114, F - 9)
    lv.arrival(1728 + 16, 256)
    lv.coins(107, F - 11, 7)
    lv.enemy("grubbit", 122)
    lv.enemy("paragrubbit", 130)
    lv.pipe(136, F - 4)
    plant(lv, 136, F - 4)
    lv.enemy("turtak", 144)
    lv.pipe(160, F - 2, to="subarea")
    lv.ground(164, lv.cols - 1, F - 3)
    return lv.finish()


def level7b(ctx):
    """Along the treetops: the hero comes in high, on the first tree."""
    lv = Level(ctx, 2400, theme="grass")
    lv.ground(0, 8, F - 13)
    lv.start(4, F - 13)
    lv.arrival(64, 192)
    lv.coins(10, F - 16, 3)
    lv.ground(12, 20, F - 11)
    lv.item_block(16, F - 15)
    lv.enemy("grubbit", 18, F - 11)
    lv.ground(24, 30, F - 9)
    lv.enemy("paragrubbit", 27, F - 9)
    lv.ground(34, 46, F - 8)
    lv.checkpoint(40, F - 8)
    lv.ground(50, 56, F - 9)
    lv.enemy("turtak_red", 53, F - 9)
    lv.ground(60, 64, F - 7)
    lv.item_block(62, F - 11)
    lv.ground(68, 76, F - 6)
    lv.enemy("paragrubbit", 72, F - 6)
    lv.ground(80, 84, F - 8)
    lv.at("block_hidden", 82, F - 12)
    lv.ground(88, 98, F - 6)
    lv.enemy("turtak", 94, F - 6)
    lv.ground(102, lv.cols - 1)
    lv.stairs(104, 6)
    lv.enemy("grubbit", 114)
    lv.stairs(122, 8)
    lv.ground(130, 131, F - 8)
    lv.goal(138)
    return lv.finish()


def bonus7(ctx):
    """A high hall of coins over one item block; the pipe back at its far end."""
    lv = Level(ctx, 640, theme="grass")
    lv.ground(0, lv.cols - 1, F - 2)
    lv.enclose()
    lv.start(4, F - 2)
    lv.arrival(64, 368)
    lv.item_block(12, F - 6)
    lv.ledge(16, 30, F - 6)
    lv.coins(16, F - 8, 15)
    lv.coins(8, F - 4, 22)
    lv.coins(18, F - 11, 11)
    lv.pipe(34, F - 4, floor=F - 2, to="back")
    return lv.finish()


ROOMS = {
    "rmLevel2": level2, "rmLevel2b": level2b, "rmLevelbonusdwa": bonus2,
    "rmLevel3": level3,
    "rmLevel4": level4, "rmLevel4b": level4b,
    "rmLevel5": level5,
    "rmLevel6": level6,
    "rmLevel7": level7, "rmLevel7b": level7b, "rmLevelbonussiedem": bonus7,
}
