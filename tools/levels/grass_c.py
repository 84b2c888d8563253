"""Levels 15 to 20: the end of the grass, into the first castle.

15 pipe plants, and a key up on a hidden ledge for the keyhole past the last pipe (the secret exit);
16 the enemy pipes that never stop releasing walkers; 17 winged walkers over pits; 18 moving
platforms over long drops; 19 a fortress of fire bars and lava bubbles, with its coin room; 20 the
first castle: fire bars, bubbles, fire statues, a platform over lava, and the spinning boss."""

from level_kit import FLOOR_ROW as F
from level_kit import CELL, Level






def moving_platform(lv, c1, c2, row):
    """A platform swinging between columns c1 and c2 (its left edge) on a row of cells."""
    lv.at("right", c1, row)
    lv.at("left", c2, row)
    lv.at("platform_moving", c1, row)




# ---------------------------------------------------------------------------------------- 15


def level15(ctx):
    lv = Level(ctx, 3520, theme="grass")
    lv.ground(0, lv.cols - 1)
    lv.start(3)
    lv.item_block(14, F - 4)
    lv.coin_blocks(15, 16, F - 4)
    # The plants: one low pipe alone, then a walker between two, then a taller pair.
    lv.plant_pipe(24, F - 2)
    lv.enemy("grubbit", 31)
    lv.plant_pipe(36, F - 3)
    lv.item_block(42, F - 4)
    lv.pit(46, 49)
    lv.coins(46, F - 6, 4)
    lv.ledge(53, 60, F - 4)
    lv.enemy("turtak", 57, F - 4)
    lv.enemy("grubbit", 66)
    lv.enemy("grubbit", 68)
    lv.plant_pipe(76, F - 3)
    lv.plant_pipe(84, F - 5, "gnashelplant_red")
    # The secret: a hidden block over the gap between the pipes lifts the hero to a high ledge
    # with the key. Carried down and past the last pipe, it opens the keyhole.
    lv.hidden(90, F - 5)
    lv.ledge(92, 103, F - 9)
    lv.coins(93, F - 10, 6)
    lv.at("key", 101, F - 10)
    lv.pit(106, 110)
    lv.stairs(111, 3, up=False)
    lv.enemy("turtak", 120)
    lv.plant_pipe(126, F - 2)
    lv.plant_pipe(134, F - 4, "gnashelplant_red")
    lv.bricks(140, 146, F - 5)
    lv.coins(141, F - 6, 5)
    lv.enemy("grubbit", 150)
    lv.enemy("grubbit", 153)
    lv.pit(158, 162)
    lv.plant_pipe(168, F - 3)
    lv.enemy("turtak", 176)
    lv.stairs(182, 4)
    lv.ground(186, 189, F - 4)
    lv.pit(190, 192)
    lv.stairs(193, 4, up=False)
    lv.pipe(200, F - 2, to="subarea")
    # Past the way on: the keyhole at the end of a short walk under a ledge.
    lv.ledge(206, 214, F - 5)
    lv.at("keyhole", 212, F - 2)
    lv.fill(lv.cols - 2, lv.cols - 1, 0, F - 1, "x")
    return lv.finish()


def level15b(ctx):
    lv = Level(ctx, 2560, theme="grass")
    # The hero comes out of the pipe onto a raised bank and goes down into the plant garden.
    lv.ground(0, lv.cols - 1)
    lv.ground(0, 9, 18)
    lv.stairs(10, 8, up=False)
    lv.start(4, floor=18)
    lv.arrival(64, ctx.tables.subarea_y[ctx.level])
    lv.item_block(24, F - 4)
    lv.enemy("turtak", 28)
    lv.plant_pipe(34, F - 3)
    lv.plant_pipe(42, F - 3, "gnashelplant_red")
    lv.checkpoint(52)
    lv.pit(60, 64)
    lv.ledge(66, 72, F - 4)
    lv.plant_pipe(74, F - 4)
    lv.enemy("paraturtak", 80, F - 3)
    lv.item_block(86, F - 5)
    lv.enemy("grubbit", 92)
    lv.enemy("grubbit", 94)
    lv.pit(100, 103)
    lv.plant_pipe(108, F - 5, "gnashelplant_red")
    lv.coins(114, F - 4, 5)
    lv.stairs(130, 8)
    lv.ground(138, 139, F - 8)
    lv.goal(146)
    return lv.finish()


# ---------------------------------------------------------------------------------------- 16


def level16(ctx):
    """Three pipes that send walkers out to the right for as long as the hero is near."""
    lv = Level(ctx, 3360, theme="grass")
    lv.ground(0, lv.cols - 1)
    lv.start(3)
    lv.item_block(12, F - 4)
    lv.enemy("grubbit", 20)
    # The first pipe: the walkers it sends meet a pit at once; a ledge lets the hero pass over.
    lv.enemy_pipe(30, F - 2)
    lv.ledge(34, 40, F - 5)
    lv.coins(35, F - 6, 5)
    lv.pit(44, 47)
    lv.enemy("turtak", 54)
    lv.bricks(58, 62, F - 4)
    lv.item_block(60, F - 8)
    lv.enemy("grubbit", 66)
    # The second pipe stands in a dip, its walkers heading for the checkpoint.
    lv.pit(72, 84)
    lv.ground(72, 84, F + 1)
    lv.enemy_pipe(74, F - 1)
    lv.checkpoint(96)
    lv.enemy("turtak", 104)
    lv.pit(110, 113)
    lv.ledge(116, 121, F - 4)
    lv.enemy("grubbit", 119, F - 4)
    # The third pipe is tall and its walkers fall from it onto a row of steps.
    lv.enemy_pipe(130, F - 5)
    lv.stairs(136, 3, up=False)
    lv.pit(142, 145)
    lv.coins(142, F - 5, 4)
    lv.enemy("turtak", 152)
    lv.enemy("grubbit", 158)
    lv.enemy("grubbit", 161)
    lv.hidden(164, F - 4)
    lv.pit(168, 170)
    lv.stairs(176, 8)
    lv.ground(184, 185, F - 8)
    lv.goal(192)
    return lv.finish()


# ---------------------------------------------------------------------------------------- 17


def level17(ctx):
    """Winged walkers over pits: first one that only hops, then ones that fly over the gaps."""
    lv = Level(ctx, 3200, theme="grass")
    lv.ground(0, lv.cols - 1)
    lv.start(3)
    lv.item_block(12, F - 4)
    lv.enemy("paraturtak", 22)
    lv.pit(30, 32)
    lv.enemy("turtak", 38)
    lv.item_block(44, F - 4)
    lv.coin_blocks(45, 46, F - 4)
    lv.pit(52, 55)
    lv.at("paraturtak", 53, F - 6)
    lv.ledge(60, 66, F - 4)
    lv.hidden(63, F - 8)
    lv.enemy("grubbit", 70)
    lv.pit(76, 80)
    lv.at("paraturtak", 78, F - 7)
    lv.stairs(84, 3)
    lv.ground(87, 92, F - 3)
    lv.item_block(90, F - 7)
    lv.pit(93, 97)
    lv.at("paraturtak", 95, F - 6)
    lv.stairs(98, 3, up=False)
    lv.enemy("turtak", 106)
    lv.enemy("paraturtak", 112)
    lv.pit(118, 121)
    lv.coins(117, F - 6, 6)
    lv.plant_pipe(128, F - 3)
    lv.enemy("grubbit", 136)
    lv.enemy("grubbit", 138)
    lv.pit(144, 148)
    lv.at("paraturtak", 146, F - 6)
    lv.pipe(156, F - 2, to="subarea")
    lv.fill(lv.cols - 2, lv.cols - 1, 0, F - 1, "x")
    return lv.finish()


def level17b(ctx):
    lv = Level(ctx, 2400, theme="grass")
    lv.ground(0, lv.cols - 1)
    lv.ground(0, 11, F - 2)
    lv.stairs(12, 2, up=False)
    lv.start(4, floor=F - 2)
    lv.arrival(64, ctx.tables.subarea_y[ctx.level])
    lv.checkpoint(24)
    lv.item_block(30, F - 4)
    lv.pit(36, 39)
    lv.at("paraturtak", 37, F - 6)
    lv.enemy("turtak", 46)
    lv.pit(52, 56)
    lv.ledge(53, 55, F - 5)
    lv.at("paraturtak_red", 58, F - 6)
    lv.enemy("paraturtak", 66)
    lv.enemy("paraturtak", 70)
    lv.pit(76, 80)
    lv.coins(76, F - 5, 5)
    lv.hidden(84, F - 4, 3)
    lv.enemy("grubbit", 88)
    lv.stairs(120, 8)
    lv.ground(128, 129, F - 8)
    lv.goal(136)
    return lv.finish()


# ---------------------------------------------------------------------------------------- 18


def level18(ctx):
    """Moving platforms over long drops: one ferrying the hero over a short gap, then one over a
    wider pit between raised banks, then two in a row with a pillar between them."""
    lv = Level(ctx, 3520, theme="grass")
    lv.ground(0, lv.cols - 1)
    lv.start(3)
    lv.item_block(14, F - 4)
    lv.enemy("grubbit", 22)
    lv.pit(30, 39)
    moving_platform(lv, 30, 37, F - 1)
    lv.coins(31, F - 4, 7)
    lv.enemy("turtak", 48)
    lv.stairs(54, 3)
    lv.ground(57, 60, F - 3)
    lv.pit(61, 75)
    moving_platform(lv, 61, 73, F - 3)
    lv.coins(64, F - 7, 6)
    lv.ground(76, 80, F - 3)
    lv.stairs(81, 3, up=False)
    lv.enemy("paraturtak", 90)
    lv.checkpoint(100)
    lv.plant_pipe(108, F - 3)
    lv.pit(114, 140)
    moving_platform(lv, 114, 125, F - 1)
    lv.ground(128, 129, F - 3)
    moving_platform(lv, 130, 138, F - 3)
    lv.ground(141, 145, F - 2)
    lv.enemy("grubbit", 150)
    lv.enemy("grubbit", 153)
    lv.pit(160, 163)
    lv.at("paraturtak", 161, F - 6)
    lv.enemy("turtak", 170)
    lv.hidden(176, F - 4, 2)
    lv.stairs(186, 8)
    lv.ground(194, 195, F - 8)
    lv.goal(202)
    return lv.finish()


# ---------------------------------------------------------------------------------------- 19

CEIL = 15  # the fortress's ceiling reaches down to this row


def fortress(lv):
    lv.fill(0, lv.cols - 1, 0, CEIL, "x")


def level19(ctx):
    """A fortress: fire bars to duck and time, lava pits with bubbles, spiked walkers, and a pipe
    to the coin room that brings the hero back onto a ledge over the first lava."""
    lv = Level(ctx, 2880, theme="fortress")
    fortress(lv)
    lv.ground(0, lv.cols - 1)
    lv.start(3)
    lv.item_block(12, F - 4)
    lv.firebar(22, F - 4)
    lv.enemy("thornet", 30)
    lv.pit(36, 39, CEIL + 1)
    lv.fill(36, 39, F + 1, lv.rows - 1, "l")
    lv.at("fyrling", 37, F + 1)
    lv.firebar(46, F - 5)
    lv.item_block(52, F - 4)
    # The pipe into the coin room, on a step.
    lv.pipe(62, F - 3, to="bonus")
    lv.enemy("thornet", 70)
    # The way back from the coin room sets the hero on this ledge, between cells.
    rx, ry = next(b[3] for b in ctx.tables.bonus if b[1] == "rmLevelbonusdziewietnascie")
    lv.place("solid", rx - 8, ry + 32, "sprite=spr_ground_fortress", "xscale=4")
    lv.pit(78, 88, CEIL + 1)
    lv.fill(78, 88, F + 1, lv.rows - 1, "l")
    lv.at("fyrling", 79, F + 1)
    lv.at("fyrling", 87, F + 1)
    lv.ground(84, 85, F - 2)
    lv.firebar(96, F - 3)
    lv.enemy("thornet", 104)
    lv.enemy("thornet", 108)
    lv.stairs(114, 3)
    lv.ground(117, 120, F - 3)
    lv.pit(121, 126, CEIL + 1)
    lv.fill(121, 126, F + 1, lv.rows - 1, "l")
    lv.at("fyrling", 123, F + 1)
    lv.stairs(127, 3, up=False)
    lv.firebar(136, F - 4)
    lv.hidden(140, F - 4)
    lv.enemy("thornet", 146)
    lv.pipe(160, F - 2, to="subarea")
    lv.fill(lv.cols - 2, lv.cols - 1, CEIL, F - 1, "x")
    return lv.finish()


def level19b(ctx):
    lv = Level(ctx, 2400, theme="fortress")
    fortress(lv)
    lv.ground(0, lv.cols - 1)
    lv.start(4)
    lv.arrival(64, ctx.tables.subarea_y[ctx.level])
    lv.checkpoint(14)
    lv.firebar(24, F - 4)
    lv.firebar(30, F - 4)
    lv.item_block(36, F - 4)
    lv.pit(42, 47, CEIL + 1)
    lv.fill(42, 47, F + 1, lv.rows - 1, "l")
    lv.at("fyrling", 44, F + 1)
    lv.enemy("thornet", 54)
    lv.ledge(60, 66, F - 4)
    lv.firebar(63, F - 8)
    lv.enemy("thornet", 70)
    lv.pit(76, 88, CEIL + 1)
    lv.fill(76, 88, F + 1, lv.rows - 1, "l")
    moving_platform(lv, 77, 85, F - 2)
    lv.at("fyrling", 82, F + 1)
    lv.enemy("thornet", 96)
    lv.stairs(110, 6)
    lv.ground(116, 117, F - 6)
    lv.goal(124)
    return lv.finish()


def bonus19(ctx):
    """The coin room: a floor of coins under brick rows, and the pipe back."""
    lv = Level(ctx, 640, theme="fortress")
    lv.fill(0, lv.cols - 1, 0, CEIL, "x")
    lv.ground(0, lv.cols - 1)
    lv.ground(0, 6, F - 2)
    ex, ey = next(b[2] for b in ctx.tables.bonus if b[1] == ctx.name)
    lv.start(4, floor=F - 2)
    lv.arrival(ex + 16, ey)
    for r in (F - 6, F - 4):
        lv.coins(9, r, 22)
    lv.bricks(9, 30, F - 8)
    lv.coins(10, F - 9, 20)
    lv.pipe(34, F - 2, to="back")
    lv.fill(lv.cols - 2, lv.cols - 1, CEIL, F - 1, "x")
    return lv.finish()


# ---------------------------------------------------------------------------------------- 20

CF = 13  # the castle's floor row, in a room 240 pixels high


def level20(ctx):
    """The first castle: fire bars in the hall, lava pits with bubbles, fire statues, spiked
    walkers, a moving platform over a lava lake, then the boss's door and its arena."""
    lv = Level(ctx, 3584, height=240, theme="castle")
    lv.fill(0, lv.cols - 1, 0, 0, "x")
    lv.ground(0, lv.cols - 1, CF)
    lv.start(3, floor=CF)
    lv.firebar(16, CF - 4)
    lv.pit(24, 27, CF)
    lv.fill(24, 27, CF + 1, lv.rows - 1, "l")
    lv.at("fyrling", 25, CF + 1)
    lv.at("grakorstatue", 34, CF - 2)
    lv.enemy("thornet", 42, CF)
    lv.firebar(50, CF - 5)
    lv.item_block(56, CF - 4)
    lv.pit(62, 67, CF)
    lv.fill(62, 67, CF + 1, lv.rows - 1, "l")
    lv.at("fyrling", 64, CF + 1)
    lv.fill(72, 75, 1, CF - 4, "x")
    lv.firebar(80, CF - 3)
    lv.enemy("thornet", 88, CF)
    lv.checkpoint(100, floor=CF)
    # The lava lake: a platform carries the hero over it while bubbles leap.
    lv.pit(110, 125, CF)
    lv.fill(110, 125, CF + 1, lv.rows - 1, "l")
    moving_platform(lv, 110, 123, CF - 1)
    lv.at("fyrling", 118, CF + 1)
    lv.fill(136, 137, CF - 2, CF - 1, "x")
    lv.at("grakorstatue", 136, CF - 4)
    lv.enemy("thornet", 144, CF)
    lv.firebar(150, CF - 4)
    lv.firebar(158, CF - 4)
    lv.pit(164, 168, CF)
    lv.fill(164, 168, CF + 1, lv.rows - 1, "l")
    lv.at("fyrling", 166, CF + 1)
    lv.enemy("thornet", 176, CF)
    lv.enemy("thornet", 180, CF)
    lv.at("grakorstatue", 190, CF - 2)
    # The arena: the door at the hall's end, the view comes to rest on the 320 pixels past it, and
    # the goal waits under the ceiling until the boss is beaten.
    door = 200
    lv.fill(door, door, 0, CF - 5, "x")
    lv.fill(door + 21, lv.cols - 1, 0, CF - 1, "x")
    lv.at("bossdoor", door, CF - 4)
    arena = (door + 2) * CELL
    lv.place("stopmarker", arena + 216, 0, "yscale=15")
    lv.place("thrashet", arena + 224, (CF - 2) * CELL)
    lv.place("endboss", arena + 136, 48)
    return lv.finish()


ROOMS = {
    "rmLevel15": level15,
    "rmLevel15b": level15b,
    "rmLevel16": level16,
    "rmLevel17": level17,
    "rmLevel17b": level17b,
    "rmLevel18": level18,
    "rmLevel19": level19,
    "rmLevel19b": level19b,
    "rmLevelbonusdziewietnascie": bonus19,
    "rmLevel20": level20,
}
