// Item blocks with a twist: the spiked block that turns its spikes around its sides, the coin-chain
// block and the chain of coins it lets the player steer, the 32-pixel large blocks, and the
// roulette block that gives the item it shows.
#include <cmath>

#include "frame/camera.hpp"
#include "frame/codes.hpp"
#include "frame/fields.hpp"
#include "frame/globals.hpp"
#include "frame/keys.hpp"
#include "frame/refs.hpp"
#include "player/hero.hpp"
#include "stage/itemblocks.hpp"
#include "stage/terrain.hpp"

namespace velto {

namespace {
const rt::ClassRef cls_block_coin{"block_coin"};
const rt::ClassRef cls_block_sprout{"block_sprout"};
const rt::ClassRef cls_blockcoin{"blockcoin"};
const rt::ClassRef cls_coinchain{"coinchain"};
const rt::ClassRef cls_coin{"coin"};
const rt::ClassRef cls_brick{"brick"};
const rt::ClassRef cls_powerupsprout{"powerupsprout"};
const rt::ClassRef cls_leaf{"leaf"};
const rt::SpriteRef spr_block_spiked{"spr_block_spiked"};
const rt::SpriteRef spr_qblock_empty{"spr_qblock_empty"};
const rt::SpriteRef spr_qblock_large{"spr_qblock_large"};
const rt::SpriteRef spr_viewblock{"spr_viewblock"};
const rt::SpriteRef spr_viewblock_em{"spr_viewblock_em"};
const rt::SpriteRef spr_coin{"spr_coin"};
const rt::SpriteRef spr_brick{"spr_brick"};
const rt::SoundRef snd_sprout{"snd_sprout"};
const rt::SoundRef snd_crunge{"snd_crunge"};

constexpr double kCell = 16;

// Whether the hero stands on the 16-pixel top at (x, y): in the strip over it, high enough, on his
// feet.
bool stands_on(const rt::Instance& hero, double x, double y) {
    // The result must be this very hero, so finding nothing fails too. With the block at y 160 the
    // strip covers rows 155 to 164 and the hero's own y has to be less than 133.
    return rt::collision_rect(x, y - 5, x + 15, y + 4, cls::velto, false) == &hero && hero.y < y - 27 &&
           hero::on_feet(hero);
}

// ---------------------------------------------------------------- the spiked block

// Its frame says where the spikes are.
enum class Spikes : int { top, right, under, left };

// The block turns a quarter at a time, driven by two timers that start each other: 100 frames with
// the spikes on top, 16 on the right, 100 underneath, 16 on the left, 232 for a full round. Its
// step reads the frame to decide which side hurts and whether a hit from below opens it.
struct SpikedBlock : Piece {
    static constexpr int longtimer = 0;   // spikes on top or underneath
    static constexpr int shorttimer = 1;  // spikes on a side
    static constexpr int kLongFrames = 100;
    static constexpr int kShortFrames = 16;

    int sprout = 0;  // its sproutcode

    Spikes spikes() const { return static_cast<Spikes>(static_cast<int>(frame)); }

    void create() {
        sprite = spr_block_spiked;
        anim_speed = 0;
        frame = 0;
        alarm[longtimer] = kLongFrames;
    }
    void turn(int next_timer, int frames) {
        // The frame wraps from 3 to 0, so the cast in spikes() stays within the four enum values.
        frame = std::fmod(double(frame) + 1, 4);
        alarm[next_timer] = frames;
        rt::Instance* h = hero::find();
        // Each quarter turn throws off a hero standing on top, up and to the right, wherever the
        // spikes are going.
        if (h && stands_on(*h, x, y)) {
            h->hspeed = 1.5;
            h->vspeed = -4;
        }
    }
    void long_over() { turn(shorttimer, kShortFrames); }
    void short_over() { turn(longtimer, kLongFrames); }

    void step() {
        rt::Instance* h = hero::find();
        if (!h) return;
        const bool below = rt::collision_rect(x, y + 15, x + 15, y + 19, cls::velto, false) != nullptr;
        // Tested before invincibility, so an invincible hero can open the block as well. It needs
        // a rising hero and the spikes on top; the return matters because open() has destroyed the
        // block.
        if (below && h->vspeed < 0 && spikes() == Spikes::top) {
            open();
            return;
        }
        if (hero::invincible(*h)) return;
        bool hit = false;
        // Each test is a line one pixel outside the spiked side, since the block is solid and the
        // hero's box stops at its edge. For a block at x 32, which fills 32 to 47, the right side
        // tests column 48. Rows and columns leave out the corners, so brushing past one does not
        // hurt.
        switch (spikes()) {
            case Spikes::top:
                // In the shoe the hero can stand on the spikes; the other three sides hurt him
                // there too.
                hit = rt::collision_rect(x + 1, y - 1, x + 14, y - 1, cls::velto, false) && global.drubo != Mount::shoe;
                break;
            case Spikes::right: hit = rt::collision_rect(x + 16, y + 1, x + 16, y + 14, cls::velto, false); break;
            case Spikes::under: hit = rt::collision_rect(x + 1, y + 16, x + 14, y + 16, cls::velto, false); break;
            case Spikes::left: hit = rt::collision_rect(x - 1, y + 1, x - 1, y + 14, cls::velto, false); break;
        }
        if (hit) hero::hurt(*h);
    }
    // It becomes a coin block or a sprout block with its contents, already bumping.
    void open() {
        // A `sprout` of 0 means a coin. Otherwise the code goes to the new block by field name,
        // before its bump starts.
        rt::Instance* b = rt::create(sprout == 0 ? cls_block_coin : cls_block_sprout, x, y);
        if (b) {
            if (sprout != 0) set_number_field(*b, "sprout", sprout);
            static_cast<Block&>(*b).start_bump();
            // start_bump sets only the rise and its timer, not `bumpcoin`, so the coin of this
            // first hit is made here.
            if (sprout == 0) rt::create(cls_blockcoin, x, y);
        }
        destroy();
    }
};

// ---------------------------------------------------------------- the coin chain

struct ChainBlock : ItemBlock {
    // The chain starts in the block's own cell. Its `ready` stays 0 until it has risen out, so the
    // block does not end it as solid ground would.
    void ending() override {
        rt::audio().play(snd_sprout, 0, false);
        rt::create(cls_coinchain, x, y);
        use_up();
    }
};

bool timed_switch_on() {
    const Camera* cam = the_camera();
    // With no camera the switch counts as off, and the chain lays coins.
    return cam && cam->switchon == 1;
}

// Steered by the arrow keys, it moves a pixel a frame and lays a coin in every cell it enters, or a
// brick while the timed switch runs.
struct CoinChain : rt::Instance {
    static constexpr int celltimer = 0;
    static constexpr int lifetimer = 1;
    static constexpr int kCellFrames = 16;
    // One frame more than 32 cells of 16 frames: the last cell is laid at frame 512 and the chain
    // ends at 513, before another is due.
    static constexpr int kLifeFrames = 513;

    int ready = 0;  // 0 for its first cell
    double nextdir = 90;

    // The sprite doubles as the state: end_step sets it from the switch, and next_cell and step
    // read from it which kind is being laid.
    bool bricks() const { return sprite.get() == spr_brick.id(); }

    void create() {
        sprite = spr_coin;
        anim_speed = 0.15;
        vspeed = -1;
        nextdir = 90;
        alarm[celltimer] = kCellFrames;
        alarm[lifetimer] = kLifeFrames;
    }
    // A key only stores the direction; next_cell applies it at the next cell border, so the path
    // stays on the grid. The last key pressed within a cell counts, and of several in the same
    // frame the first in this order.
    void end_step() {
        sprite = timed_switch_on() ? rt::SpriteId(spr_brick) : rt::SpriteId(spr_coin);
        if (rt::key_pressed(rt::Key::Up)) nextdir = 90;
        else if (rt::key_pressed(rt::Key::Down)) nextdir = 270;
        else if (rt::key_pressed(rt::Key::Left)) nextdir = 180;
        else if (rt::key_pressed(rt::Key::Right)) nextdir = 0;
    }
    void next_cell() {
        ready = 1;
        // Snapping to the grid before the turn keeps small errors from adding up: an x of 95.9
        // becomes 96. The next 16 frames at one pixel each then end on a border again.
        x = std::round(x / kCell) * kCell;
        y = std::round(y / kCell) * kCell;
        alarm[celltimer] = kCellFrames;
        depth = -1;
        direction = nextdir;
        speed = 1;
        const rt::ClassId piece = bricks() ? rt::ClassId(cls_brick) : rt::ClassId(cls_coin);
        // Nothing is laid where the same kind already covers the middle of the cell, as when the
        // player steers back over the trail. The chain itself moves on.
        if (rt::collision_point(x + 8, y + 8, piece, false)) return;
        // The new piece takes over the chain's animation frame, so it starts in step with it.
        if (rt::Instance* p = rt::create(piece, x, y)) p->frame = frame;
    }
    void step() {
        // A slope ends the chain even in its first cell, while solid ground counts only once
        // `ready` is 1.
        if (rt::collision_rect(bbox_left(), bbox_top(), bbox_right(), bbox_bottom(), cls::slopeparent, false, this)) {
            destroy();
            return;
        }
        if (ready != 1) return;
        const bool ground = rt::collision_rect(bbox_left(), bbox_top(), bbox_right(), bbox_bottom(), cls::solidtop, false, this);
        if (!ground) return;
        // In brick form the chain may touch bricks it has laid itself, so ground is ignored for as
        // long as a brick is touched too.
        if (bricks() &&
            rt::collision_rect(bbox_left(), bbox_top(), bbox_right(), bbox_bottom(), cls_brick, false, this))
            return;
        destroy();
    }
};

// ---------------------------------------------------------------- the large blocks

struct LargeKind {
    rt::SpriteRef look;
    int count = 1;  // items given, 48 frames apart
};

// A hit from below starts the bump, ending() gives the first item, and `moretimer` calls give()
// for the rest. `given` is kept per block and the count comes from the class's row.
struct LargeBlock : ItemBlock {
    static constexpr int moretimer = 3;
    static constexpr int kMoreFrames = 48;

    int given = 0;

    void create() {
        ItemBlock::create();
        sprite = spr_qblock_large;
        anim_speed = 0;
        frame = 0;
        // The solid is looked up only after ItemBlock::create has run, and is doubled to cover 32
        // by 32 pixels.
        if (rt::Instance* s = rt::get(mysolid)) {
            s->xscale = 2;
            s->yscale = 2;
        }
    }
    void step() {
        // The hero has to reach the bottom row or the one below it, across the full 32 pixels.
        // start_bump sets `ready` to 1, so the hit counts once.
        if (ready != 0 || !rt::collision_rect(x, y + 31, x + 31, y + 32, cls::velto, false)) return;
        start_bump();
        rt::audio().play(snd_crunge, 0, false);
    }
    void give() {
        // The offset of 8 centres a 16-pixel item on the 32-pixel block.
        if (rt::Instance* s = rt::create(cls_powerupsprout, x + 8, y)) s->sprite = row<LargeKind>().look;
        ++given;
        // With a count of 3, items come at once, after 48 frames and after 96; then `given` is 3
        // and the timer is not set again.
        if (given < row<LargeKind>().count) alarm[moretimer] = kMoreFrames;
    }
    void ending() override {
        frame = 1;
        ready = 1;
        give();
    }
};

const LargeKind kLarge[] = {
    {"spr_hammersuit", 1},
    {"spr_ruffkosuit", 1},
    {"spr_frogsuit", 1},
    {"spr_1up", 3},
};
// In the order of `kLarge`, since a registration uses the same index for both. Both tables stand
// above the registrations because objects in one source file are initialised from top to bottom.
const char* const kLargeNames[] = {"largeblock_hammer", "largeblock_ruffko", "largeblock_frog", "largeblock_1ups"};

// All four classes share one C++ type; N gives each its own row, which row<LargeKind>() reads
// back.
template <int N>
void register_large(rt::ClassBuilder<LargeBlock>& c) {
    c.row(kLarge[N]);
    c.on_create(&LargeBlock::create);
    c.on_step(&LargeBlock::step);
    c.on_alarm(Block::bumptimer, &ItemBlock::rise_end);
    c.on_alarm(Block::bumpfall, &ItemBlock::sink_end);
    c.on_alarm(Block::bumpcoin, &ItemBlock::coin_due);
    c.on_alarm(LargeBlock::moretimer, &LargeBlock::give);
}
rt::Registration<LargeBlock> reg_large_hammer(kLargeNames[0], "parblock", register_large<0>);
rt::Registration<LargeBlock> reg_large_ruffko(kLargeNames[1], "parblock", register_large<1>);
rt::Registration<LargeBlock> reg_large_frog(kLargeNames[2], "parblock", register_large<2>);
rt::Registration<LargeBlock> reg_large_1ups(kLargeNames[3], "parblock", register_large<3>);

// ---------------------------------------------------------------- the roulette block

// The item of each of its 26 frames: a look for the emerging item, or the leaf made directly.
const rt::SpriteRef kViewLooks[] = {
    "spr_mushroom",   "spr_fireflower",  "spr_hammersuit", "spr_leaf",       "spr_ruffkosuit", "spr_frogsuit",
    "spr_bombshroom", "spr_iceflower",   "spr_superflower", "spr_carrot",    "spr_ninjasuit",  "spr_beeshroom",
    "spr_blueshell",  "spr_penguinsuit", "spr_hatch",      "spr_hatch_r",    "spr_hatch_y",    "spr_hatch_b",
    "spr_tumbelshoe", "spr_bliskshoe",   "spr_bashetshoe", "spr_cumbrashoe", "spr_1up",        "spr_star",
    "spr_poison",     "spr_3upmoon",
};
// The roulette wraps at the table's length, so the table has to follow the frames of
// `spr_viewblock` in number and order.
constexpr int kViewFrames = static_cast<int>(std::size(kViewLooks));
// The index of `spr_leaf` in the table; it has to move along with that entry.
constexpr int kLeafFrame = 3;

// The block shows each item for 16 frames, 416 for all 26. A bump sets `ready`, which stops the
// turning, so ending() gives the item that was showing when the block was hit.
struct ViewBlock : ItemBlock {
    static constexpr int turntimer = 3;
    static constexpr int kTurnFrames = 16;

    void create() {
        ItemBlock::create();
        sprite = spr_viewblock;
        anim_speed = 0;
        frame = 0;
        alarm[turntimer] = kTurnFrames;
    }
    void turn() {
        // Returning without setting the timer again stops the roulette.
        if (ready != 0) return;  // once bumped it shows what it gives
        frame = std::fmod(double(frame) + 1, kViewFrames);
        alarm[turntimer] = kTurnFrames;
    }
    void ending() override {
        // Read first, because the empty look below sets the frame back to 0.
        const int shown = static_cast<int>(frame);
        if (shown == kLeafFrame) {
            rt::create(cls_leaf, x, y);
        } else if (shown >= 0 && shown < kViewFrames) {
            if (rt::Instance* s = rt::create(cls_powerupsprout, x, y)) s->sprite = kViewLooks[shown];
        }
        sprite = spr_viewblock_em;
        frame = 0;
        ready = 1;
    }
};

rt::Registration<SpikedBlock> reg_spiked("block_spiked", "solid", [](auto& c) {
    c.field("sprout", &SpikedBlock::sprout);
    c.on_create(&SpikedBlock::create);
    c.on_alarm(SpikedBlock::longtimer, &SpikedBlock::long_over);
    c.on_alarm(SpikedBlock::shorttimer, &SpikedBlock::short_over);
    c.on_step(&SpikedBlock::step);
});

rt::Registration<ChainBlock> reg_chainblock("block_coinchain", "parblock", [](auto& c) { item_block_handlers(c); });

// The life timer, leaving the room, a slope or solid ground can end the chain; the pieces already
// laid are separate instances and stay.
rt::Registration<CoinChain> reg_coinchain("coinchain", "", [](auto& c) {
    c.field("ready", &CoinChain::ready);
    c.field("nextdir", &CoinChain::nextdir);
    c.on_create(&CoinChain::create);
    c.on_alarm(CoinChain::celltimer, &CoinChain::next_cell);
    c.on_alarm(CoinChain::lifetimer, [](CoinChain& s) { s.destroy(); });
    c.on_step(&CoinChain::step);
    c.on_end_step(&CoinChain::end_step);
    c.on_outside_room([](CoinChain& s) { s.destroy(); });
});

// The step and the three bump timers run the shared ItemBlock methods; the block adds its own
// create and the turn timer.
rt::Registration<ViewBlock> reg_view("block_view", "parblock", [](auto& c) {
    c.on_create(&ViewBlock::create);
    c.on_step(&ItemBlock::step);
    c.on_alarm(Block::bumptimer, &ItemBlock::rise_end);
    c.on_alarm(Block::bumpfall, &ItemBlock::sink_end);
    c.on_alarm(Block::bumpcoin, &ItemBlock::coin_due);
    c.on_alarm(ViewBlock::turntimer, &ViewBlock::turn);
});
}  // namespace

}  // namespace velto
