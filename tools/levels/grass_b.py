"""Levels 8 to 14 of the grass: the second half of the first green stretch.

8 the pipe field (plants in their pipes, then pipes that pour out walkers); 9 the shelled walkers
(a shell to kick, one that keeps to its ledge, one with wings); 10 the brick roads over the pits;
11 the high ground (one-way ledges, and a sub-area up in the tree tops); 12 the fire plants;
13 the hoppers and the winged walkers; 14 everything of the stretch together, with a secret room
behind a pipe on a ledge that only hidden blocks lead up to. Levels 8, 11 and 14 end in their
sub-areas, where the checkpoint stands.
"""

from level_kit import FLOOR_ROW as F
from level_kit import CELL, Level


# ---- placing the taller and centred figures ----------------------------------------------------

def shelled(lv, cls, col, floor=F):
    """A 24-pixel shelled walker (origin 8, 8) standing on the floor row."""
    lv.place(cls, col * CELL + 8, (floor - 1) * CELL)


def hopper(lv, cls, col, floor=F):
    """A 16-pixel figure centred on its cell (origin 8, 0) standing on the floor row."""
    lv.place(cls, col * CELL + 8, (floor - 1) * CELL)


def flyer(lv, cls, col, row):
    """A winged shelled walker in the air, its centre in the cell's."""
    lv.place(cls, col * CELL + 8, row * CELL + 8)


def plant(lv, col, top, cls="gnashelplant", floor=None):
    """A pipe with a plant hiding in its mouth."""
    lv.pipe(col, top, floor)
    lv.place(cls, (col + 1) * CELL, top * CELL)


def hidden(lv, col, row):
    """An invisible coin block: it shows itself when the hero jumps into it from below."""
    lv.at("block_hidden", col, row)


# ---- level 8: the pipe field -----------------------------------------------------------------

def level8(ctx):
    lv = Level(ctx, 3200, theme="grass")
    lv.ground(0, lv.cols - 1)
    lv.start(3)
    lv.bricks(12, 13, F - 5)
    lv.item_block(14, F - 5)
    lv.bricks(15, 16, F - 5)
    lv.pipe(22, F - 2)
    lv.enemy("grubbit", 27)
    plant(lv, 31, F - 3)
    lv.coins(31, F - 6, 2)
    lv.pipe(38, F - 2)
    # The first pipe that pours out walkers, towards the hero.
    lv.enemy_pipe(46, F - 3)
    lv.pit(53, 55)
    lv.coins(53, F - 5, 3)
    plant(lv, 58, F - 4)
    lv.pipe(64, F - 2)
    lv.enemy("grubbit", 68)
    lv.enemy("grubbit", 70)
    plant(lv, 74, F - 3)
    lv.coin_blocks(80, 82, F - 5)
    lv.item_block(81, F - 9)
    lv.pipe(88, F - 4)
    hidden(lv, 93, F - 4)
    lv.pit(96, 98)
    plant(lv, 99, F - 3)
    lv.pit(101, 103)
    lv.enemy("waz", 108)
    # The second walker pipe: its walkers go the hero's way, ahead of him.
    lv.enemy_pipe(114, F - 3)
    lv.enemy("grubbit", 124)
    plant(lv, 128, F - 2)
    plant(lv, 134, F - 4)
    lv.coins(140, F - 4, 4)
    lv.pit(146, 148)
    lv.stairs(152, 4)
    lv.ground(156, 157, F - 4)
    lv.stairs(158, 4, up=False)
    lv.enemy("grubbit", 166)
    lv.enemy("grubbit", 169)
    lv.coins(172, F - 4, 3)
    lv.pipe(180, F - 3, to="subarea")
    lv.ground(186, lv.cols - 1, F - 6)
    return lv.finish()


def level8b(ctx):
    """The pipe works: four pipes pouring walkers out both ways, the checkpoint, a last run of
    plants over the pits and the goal."""
    lv = Level(ctx, 2560, theme="grass")
    lv.ground(0, 9, 18)
    lv.arrival(64, 256)
    lv.start(4, floor=18)
    lv.coins(5, 15, 4)
    lv.ground(10, lv.cols - 1)
    lv.item_block(16, F - 5)
    for col in (24, 36, 50, 62):
        lv.enemy_pipe(col, F - 3)
    lv.coins(28, F - 5, 5)
    lv.coins(54, F - 5, 5)
    lv.checkpoint(76)
    lv.item_block(84, F - 5)
    plant(lv, 90, F - 3)
    lv.pit(95, 97)
    plant(lv, 98, F - 4)
    lv.pit(101, 103)
    lv.enemy("grubbit", 110)
    lv.enemy("waz", 113)
    lv.stairs(122, 8)
    lv.ground(130, 131, F - 8)
    lv.goal(140)
    return lv.finish()


# ---- level 9: the shelled walkers ------------------------------------------------------------

def level9(ctx):
    lv = Level(ctx, 3840, theme="grass")
    lv.ground(0, lv.cols - 1)
    lv.start(3)
    lv.coin_blocks(12, 14, F - 5)
    shelled(lv, "turtak", 20)
    # A shell kicked to the right takes the walkers behind it.
    lv.enemy("grubbit", 30)
    lv.enemy("grubbit", 32)
    lv.pipe(38, F - 2)
    # The red one turns at the ledge's edge.
    lv.ledge(44, 52, F - 4)
    shelled(lv, "turtak_red", 48, F - 4)
    lv.coins(45, F - 6, 7)
    lv.pit(56, 58)
    shelled(lv, "turtak", 64)
    lv.pipe(70, F - 3)
    lv.bricks(76, 80, F - 5)
    hidden(lv, 78, F - 9)
    shelled(lv, "turtak_red", 84)
    lv.enemy("grubbit", 88)
    lv.pit(94, 97)
    lv.coins(94, F - 5, 4)
    flyer(lv, "paraturtak", 104, F - 3)
    lv.stairs(110, 3)
    lv.pit(113, 115)
    lv.stairs(116, 3, up=False)
    lv.checkpoint(126)
    shelled(lv, "turtak", 134)
    shelled(lv, "turtak", 137)
    lv.pipe(142, F - 3)
    lv.ledge(148, 156, F - 4)
    lv.ledge(158, 164, F - 7)
    shelled(lv, "turtak_red", 152, F - 4)
    lv.coins(159, F - 9, 5)
    flyer(lv, "paraturtak", 166, F - 3)
    lv.pit(170, 173)
    lv.enemy("grubbit", 180)
    flyer(lv, "paraturtak", 186, F - 4)
    lv.pit(192, 195)
    shelled(lv, "turtak_red", 200)
    lv.stairs(210, 8)
    lv.ground(218, 219, F - 8)
    lv.goal(228)
    return lv.finish()


# ---- level 10: the brick roads ----------------------------------------------------------------

def level10(ctx):
    lv = Level(ctx, 4160, theme="grass")
    lv.ground(0, lv.cols - 1)
    lv.start(3)
    lv.bricks(14, 15, F - 5)
    lv.item_block(16, F - 5)
    lv.bricks(17, 18, F - 5)
    lv.enemy("grubbit", 24)
    # A brick road over the first pit: walk it or jump the pit.
    lv.pit(32, 36)
    lv.bricks(30, 38, F - 4)
    lv.coins(31, F - 6, 7)
    lv.enemy("waz", 42)
    lv.bricks(48, 56, F - 5)
    lv.bricks(52, 60, F - 9)
    lv.coins(53, F - 11, 7)
    lv.enemy("grubbit", 54, F - 5)
    lv.pit(66, 69)
    shelled(lv, "turtak", 72)
    lv.pipe(74, F - 3)
    lv.pit(80, 83)
    lv.bricks(79, 84, F - 5)
    lv.enemy("grubbit", 82, F - 5)
    # A secret: the second item block lies hidden over the road's end.
    lv.item_block(86, F - 8, cls="sproutblock_hidden")
    lv.enemy("waz", 92)
    lv.enemy("waz", 95)
    lv.checkpoint(104)
    lv.stairs(112, 4)
    lv.pit(116, 120)
    lv.bricks(116, 120, F - 4)
    lv.stairs(121, 4, up=False)
    shelled(lv, "turtak_red", 130)
    lv.bricks(136, 146, F - 5)
    lv.coins(137, F - 7, 10, 1)
    lv.enemy("grubbit", 140)
    lv.enemy("grubbit", 143)
    lv.pit(150, 153)
    lv.pipe(158, F - 2)
    lv.pit(162, 165)
    lv.bricks(166, 168, F - 4)
    lv.pit(170, 173)
    shelled(lv, "turtak", 180)
    lv.enemy("waz", 186)
    hidden(lv, 192, F - 4)
    lv.pit(196, 200)
    lv.bricks(195, 201, F - 5)
    lv.enemy("grubbit", 208)
    lv.enemy("grubbit", 211)
    lv.stairs(224, 8)
    lv.ground(232, 233, F - 8)
    lv.goal(244)
    return lv.finish()


# ---- level 11: the high ground ----------------------------------------------------------------

def level11(ctx):
    lv = Level(ctx, 3200, theme="grass")
    lv.ground(0, lv.cols - 1)
    lv.start(3)
    lv.item_block(14, F - 5)
    lv.ledge(20, 26, F - 4)
    lv.ledge(28, 34, F - 7)
    lv.coins(29, F - 9, 6)
    lv.enemy("grubbit", 24)
    lv.pit(38, 41)
    lv.ground(42, 50, F - 3)
    lv.enemy("waz", 47, F - 3)
    lv.pit(51, 54)
    lv.ground(55, 62, F - 5)
    lv.ledge(58, 64, F - 9)
    lv.coins(59, F - 11, 5)
    shelled(lv, "turtak_red", 59, F - 5)
    lv.pit(63, 67)
    lv.ground(68, 74, F - 2)
    lv.enemy("grubbit", 72, F - 2)
    lv.pit(75, 78)
    flyer(lv, "paraturtak", 84, F - 3)
    lv.pit(92, 110)
    lv.ledge(90, 96, F - 4)
    lv.ledge(98, 104, F - 7)
    lv.ledge(106, 112, F - 4)
    hidden(lv, 101, F - 11)
    lv.enemy("grubbit", 100, F - 7)
    lv.enemy("grubbit", 118)
    shelled(lv, "turtak", 124)
    lv.pit(130, 133)
    lv.stairs(136, 5)
    lv.ground(141, 146, F - 5)
    lv.pit(147, 150)
    lv.ground(151, 160, F - 3)
    lv.enemy("waz", 156, F - 3)
    lv.pipe(166, F - 3, to="subarea")
    lv.ground(172, lv.cols - 1, F - 6)
    return lv.finish()


def level11b(ctx):
    """The tree tops: columns of ground and one-way branches high over a long drop, the checkpoint
    on the widest crown, then down to the goal."""
    lv = Level(ctx, 2400, theme="grass")
    lv.ground(0, 10, 14)
    lv.arrival(64, 192)
    lv.start(4, floor=14)
    lv.coins(6, 11, 4)
    lv.ground(15, 21, 15)
    lv.item_block(18, 11)
    lv.ground(26, 30, 14)
    lv.ledge(34, 40, 14)
    lv.coins(35, 12, 6)
    lv.ground(44, 50, 16)
    lv.enemy("waz", 47, 16)
    lv.ground(54, 58, 13)
    lv.ledge(62, 68, 15)
    lv.ground(72, 86, 15)
    lv.checkpoint(78, floor=15)
    lv.enemy("grubbit", 84, 15)
    hidden(lv, 82, 11)
    lv.ground(90, 94, 17)
    lv.ledge(98, 104, 17)
    lv.enemy("grubbit", 101, 17)
    lv.ground(108, 112, 19)
    lv.ledge(116, 121, 21)
    lv.coins(116, 19, 6)
    lv.ground(125, lv.cols - 1, 23)
    lv.enemy("grubbit", 132, 23)
    lv.goal(140, floor=23)
    return lv.finish()


# ---- level 12: the fire plants ------------------------------------------------------------------

def level12(ctx):
    lv = Level(ctx, 4480, theme="grass")
    lv.ground(0, lv.cols - 1)
    lv.start(3)
    lv.bricks(12, 13, F - 5)
    lv.item_block(14, F - 5)
    lv.bricks(15, 16, F - 5)
    plant(lv, 24, F - 3)
    lv.enemy("grubbit", 30)
    # The first fire plant, on its own, with room to watch it.
    plant(lv, 40, F - 3, "firegnashel")
    lv.coins(46, F - 4, 3)
    lv.pit(52, 55)
    plant(lv, 58, F - 2, "firegnashel")
    lv.enemy("waz", 64)
    shelled(lv, "turtak", 68)
    lv.bricks(72, 78, F - 5)
    lv.coins(73, F - 7, 5)
    plant(lv, 82, F - 4, "firegnashel")
    lv.pit(86, 89)
    lv.enemy("grubbit", 94)
    lv.enemy("grubbit", 96)
    plant(lv, 102, F - 3)
    hidden(lv, 108, F - 5)
    lv.checkpoint(116)
    plant(lv, 124, F - 2, "firegnashel")
    lv.pit(128, 131)
    plant(lv, 133, F - 4, "firegnashel")
    lv.pit(136, 139)
    lv.item_block(144, F - 5)
    shelled(lv, "turtak_red", 150)
    lv.stairs(156, 3)
    lv.ground(159, 166, F - 3)
    plant(lv, 162, F - 6, "firegnashel")
    lv.stairs(167, 3, up=False)
    lv.enemy("grubbit", 176)
    lv.enemy("waz", 180)
    lv.pit(186, 190)
    lv.coins(186, F - 5, 5)
    plant(lv, 196, F - 3, "firegnashel")
    plant(lv, 202, F - 4, "firegnashel_red")
    lv.pit(209, 211)
    shelled(lv, "turtak", 218)
    lv.enemy("grubbit", 224)
    lv.stairs(240, 8)
    lv.ground(248, 249, F - 8)
    lv.goal(260)
    return lv.finish()


# ---- level 13: the hoppers and the winged walkers -------------------------------------------------

def level13(ctx):
    lv = Level(ctx, 4800, theme="grass")
    lv.ground(0, lv.cols - 1)
    lv.start(3)
    lv.item_block(14, F - 5)
    lv.coin_blocks(15, 17, F - 5)
    lv.enemy("paragrubbit", 26)
    lv.pipe(32, F - 2)
    lv.enemy("paragrubbit", 38)
    lv.enemy("grubbit", 41)
    lv.pit(48, 51)
    hopper(lv, "skippet_red", 58)
    lv.ledge(64, 72, F - 4)
    lv.coins(65, F - 6, 7)
    hopper(lv, "skippet_red", 76)
    lv.pit(82, 85)
    flyer(lv, "paraturtak", 92, F - 3)
    flyer(lv, "paraturtak", 98, F - 5)
    lv.pipe(104, F - 3)
    lv.enemy("paragrubbit", 110)
    hidden(lv, 114, F - 5)
    lv.checkpoint(124)
    lv.item_block(132, F - 5)
    lv.pit(138, 141)
    hopper(lv, "skippet_red", 148)
    hopper(lv, "skippet_red", 152)
    lv.stairs(158, 4)
    lv.pit(162, 165)
    lv.stairs(166, 4, up=False)
    flyer(lv, "paraturtak", 176, F - 4)
    lv.enemy("paragrubbit", 182)
    lv.bricks(188, 196, F - 5)
    lv.coins(189, F - 7, 7)
    shelled(lv, "turtak", 192)
    lv.pit(200, 203)
    hopper(lv, "skippet_red", 210)
    flyer(lv, "paraturtak", 216, F - 3)
    lv.enemy("paragrubbit", 222)
    lv.pit(228, 232)
    lv.coins(228, F - 5, 5)
    lv.enemy("grubbit", 240)
    lv.enemy("paragrubbit", 246)
    lv.stairs(260, 8)
    lv.ground(268, 269, F - 8)
    lv.goal(280)
    return lv.finish()


# ---- level 14: the whole stretch, and a secret room ----------------------------------------------

def level14(ctx):
    lv = Level(ctx, 3520, theme="grass")
    lv.ground(0, lv.cols - 1)
    lv.start(3)
    lv.bricks(12, 13, F - 5)
    lv.item_block(14, F - 5)
    lv.bricks(15, 16, F - 5)
    shelled(lv, "turtak", 24)
    plant(lv, 30, F - 3, "firegnashel")
    lv.pit(36, 39)
    hopper(lv, "skippet_red", 46)
    lv.enemy("paragrubbit", 52)
    # The secret: two hidden blocks to climb on, a ledge too high to reach from the ground, and
    # a pipe on it down into the bonus room. The way back sets the hero on the ledge further on.
    hidden(lv, 58, F - 4)
    hidden(lv, 59, F - 4)
    lv.ledge(62, 69, F - 7)
    lv.coins(63, F - 9, 3)
    lv.pipe(67, F - 9, floor=F - 7, to="bonus")
    lv.pit(72, 75)
    lv.ledge(80, 86, F - 4)
    lv.arrival(1328, 336)
    lv.item_block(83, F - 8)
    flyer(lv, "paraturtak", 90, F - 3)
    lv.pit(96, 99)
    shelled(lv, "turtak_red", 104)
    plant(lv, 110, F - 4, "firegnashel")
    lv.enemy("grubbit", 116)
    lv.enemy("grubbit", 118)
    lv.pit(124, 128)
    lv.bricks(124, 128, F - 5)
    hopper(lv, "skippet_red", 134)
    lv.stairs(140, 4)
    lv.pit(144, 147)
    lv.stairs(148, 4, up=False)
    lv.enemy("waz", 158)
    flyer(lv, "paraturtak", 164, F - 4)
    shelled(lv, "turtak", 170)
    lv.coins(176, F - 4, 4)
    lv.pipe(200, F - 3, to="subarea")
    lv.ground(206, lv.cols - 1, F - 6)
    return lv.finish()


def level14b(ctx):
    """The last stretch of the grass: fire plants over pits, hoppers and winged walkers, the
    checkpoint, then a climb to the goal."""
    lv = Level(ctx, 2880, theme="grass")
    lv.ground(0, 8, 25)
    lv.arrival(64, 368)
    lv.start(4, floor=25)
    lv.ground(9, lv.cols - 1)
    lv.item_block(14, F - 5)
    plant(lv, 20, F - 3, "firegnashel")
    lv.pit(25, 28)
    hopper(lv, "skippet_red", 34)
    flyer(lv, "paraturtak", 40, F - 4)
    lv.pit(48, 58)
    lv.ledge(46, 52, F - 4)
    lv.ledge(54, 60, F - 7)
    lv.coins(55, F - 9, 5)
    lv.enemy("paragrubbit", 64)
    shelled(lv, "turtak_red", 70)
    lv.checkpoint(80)
    lv.item_block(88, F - 5)
    plant(lv, 94, F - 4, "firegnashel_red")
    lv.pit(98, 101)
    plant(lv, 102, F - 3, "firegnashel")
    lv.pit(105, 108)
    hopper(lv, "skippet_red", 114)
    lv.enemy("grubbit", 118)
    flyer(lv, "paraturtak", 124, F - 3)
    lv.pit(130, 134)
    lv.coins(130, F - 5, 5)
    lv.enemy("paragrubbit", 140)
    lv.stairs(150, 8)
    lv.ground(158, 159, F - 8)
    lv.goal(168)
    return lv.finish()


def bonus14(ctx):
    """The secret room: a drop from the entry onto a floor of coins and coin blocks, and the pipe
    back up to the level."""
    lv = Level(ctx, 960, theme="grass")
    lv.ground(0, 8, 19)
    lv.arrival(64, 272)
    lv.start(4, floor=19)
    lv.ground(9, lv.cols - 1)
    lv.coins(11, F - 3, 12)
    lv.coins(11, F - 5, 12)
    lv.coin_blocks(14, 21, F - 8)
    lv.coins(25, F - 3, 8)
    lv.pipe(54, F - 2, to="back")
    return lv.finish()


ROOMS = {"rmLevel8": level8, "rmLevel8b": level8b, "rmLevel9": level9, "rmLevel10": level10,
         "rmLevel11": level11, "rmLevel11b": level11b, "rmLevel12": level12, "rmLevel13": level13,
         "rmLevel14": level14, "rmLevel14b": level14b, "rmLevelbonusczternascie": bonus14}
