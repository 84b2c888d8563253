"""Level 1: the first walk through the grass. Walkers one at a time, then two; a first pit, the
first pipes to hop over, a raised ledge with coins, the checkpoint, wider pits with a stair
between them, and the stair up to the goal pole."""

from level_kit import FLOOR_ROW as F
from level_kit import Level


def level1(ctx):
    lv = Level(ctx, 3200, theme="grass")
    lv.ground(0, lv.cols - 1)
    lv.start(3)
    # Two item blocks with the table's contents, a row of coin blocks between them.
    lv.item_block(16, F - 5)
    lv.coin_blocks(20, 22, F - 5)
    lv.item_block(21, F - 9)
    lv.enemy("grubbit", 28)
    lv.pipe(34, F - 2)
    lv.enemy("grubbit", 40)
    lv.enemy("grubbit", 42)
    lv.pipe(48, F - 3)
    lv.pit(54, 56)
    lv.coins(54, F - 5, 3)
    lv.ledge(62, 70, F - 4)
    lv.coins(63, F - 6, 7)
    lv.enemy("waz", 66, F - 4)
    lv.bricks(76, 80, F - 5)
    lv.enemy("grubbit", 84)
    lv.checkpoint(96)
    lv.stairs(106, 3)
    lv.pit(109, 112)
    lv.stairs(113, 3, up=False)
    lv.enemy("waz", 122)
    lv.pipe(128, F - 4)
    lv.enemy("grubbit", 134)
    lv.enemy("grubbit", 137)
    lv.pit(144, 146)
    lv.coins(150, F - 4, 5)
    lv.stairs(172, 8)
    lv.ground(180, 181, F - 8)
    lv.goal(188)
    return lv.finish()


ROOMS = {"rmLevel1": level1}
