// The item blocks `block_coin`, `block_multicoin`, `block_multicoin_shroom` and `block_sprout`,
// the coin that pops out of them (`blockcoin`), and the table of a sprout block's contents.
#include "stage/itemblocks.hpp"

#include <iterator>

#include "frame/globals.hpp"
#include "frame/refs.hpp"
#include "items/item_codes.hpp"
#include "stage/terrain.hpp"

namespace velto {

namespace {
const rt::ClassRef cls_blockcoin{"blockcoin"};
const rt::ClassRef cls_powerupsprout{"powerupsprout"};
const rt::ClassRef cls_leaf{"leaf"};
const rt::ClassRef cls_100pts{"100pts"};
const rt::ClassRef cls_sparkletrail{"sparkletrail"};
const rt::SpriteRef spr_qblock{"spr_qblock"};
const rt::SpriteRef spr_qblock_empty{"spr_qblock_empty"};
const rt::SpriteRef spr_blockcoin{"spr_blockcoin"};
const rt::SpriteRef spr_mushroom{"spr_mushroom"};
const rt::SoundRef snd_coin{"snd_coin"};

constexpr double kAnimSpeed = 0.15;
}  // namespace

// ---------------------------------------------------------------- the shared bump

void ItemBlock::create() {
    if (rt::Instance* s = rt::create(cls::solid, x, y)) {
        s->visible = false;  // the block draws itself
        mysolid = s->id();
    }
    sprite = spr_qblock;
    anim_speed = kAnimSpeed;
}

// Only the hero himself bumps a block, by reaching the strip of its bottom row and the row under
// it; his own ceiling rule holds him there.
void ItemBlock::step() {
    if (ready == 0 && rt::collision_rect(x, y + 15, x + 15, y + 16, cls::velto, false)) hit();
}

void ItemBlock::rise_end() {
    vspeed = kBumpSpeed;
    alarm[bumpfall] = kBumpFrames;
}

void ItemBlock::sink_end() {
    vspeed = 0;
    y = ystart;
    ending();
}

void ItemBlock::coin_due() { pay_coin(); }

void ItemBlock::use_up() {
    sprite = spr_qblock_empty;
    ready = 1;
}

namespace {

void pop_coin(const rt::Instance& block) { rt::create(cls_blockcoin, block.x, block.y); }

// ---------------------------------------------------------------- one coin

struct CoinBlock : ItemBlock {
    void hit() override {
        start_bump();
        pop_coin(*this);
    }
    void pay_coin() override { pop_coin(*this); }  // a bump from the side pays at the top
    void ending() override { use_up(); }
};

// ---------------------------------------------------------------- coins for 200 frames

// Which of the two coin blocks a class is.
struct MultiCoinKind {
    bool mushroom = false;  // the hit after the window asks for a mushroom
};

// The first coin opens a 200-frame window; every hit inside it pays a coin, and the bump during
// which it closes, or the first one after, leaves the block used.
struct MultiCoinBlock : ItemBlock {
    static constexpr int window_timer = 3;
    static constexpr int kWindowFrames = 200;

    int cointime = 0;  // 0 before the first coin, 1 while the window runs, 2 after it has closed
    int mush = 0;      // the mushroom block: 1 once the hit after the window asked for it

    bool gives_mushroom() const { return row<MultiCoinKind>().mushroom; }

    void hit() override {
        start_bump();
        alarm[bumpcoin] = 1;
    }
    void pay_coin() override {
        if (gives_mushroom() && cointime == 2) {
            mush = 1;
            return;
        }
        if (cointime == 0) {
            cointime = 1;
            alarm[window_timer] = kWindowFrames;
        }
        pop_coin(*this);
    }
    void window_closed() { cointime = 2; }
    void ending() override {
        if (gives_mushroom()) {
            if (mush == 1) {
                use_up();
                if (rt::Instance* s = rt::create(cls_powerupsprout, x, y)) s->sprite = spr_mushroom;
            } else {
                ready = 0;
            }
        } else if (cointime == 2) {
            use_up();
        } else {
            ready = 0;
        }
    }
};

// ---------------------------------------------------------------- a power-up or another thing

struct SproutBlock : ItemBlock {
    int sprout = 0;  // its sproutcode

    void ending() override {
        const SproutContent content = sprout_content(sprout, global.state);
        rt::Instance* s = rt::create(cls_powerupsprout, x, y);
        if (s && content.look) s->sprite = content.look;
        if (content.leaf) rt::create(cls_leaf, x, y);
        use_up();
    }
};

// ---------------------------------------------------------------- the popped coin

struct BlockCoin : rt::Instance {
    void create() {
        global.coins += 1;
        rt::audio().play(snd_coin, 0, false);
        sprite = spr_blockcoin;
        anim_speed = kAnimSpeed;
        vspeed = -4;
        gravity = 0.125;
    }
    // Back down to 16 pixels above where it started, it turns into its points.
    void step() {
        if (vspeed > 0 && y > ystart - 16) {
            rt::create(cls_100pts, x, ystart - 16);
            rt::create(cls_sparkletrail, x + 8, ystart - 24);
            destroy();
        }
    }
};

rt::Registration<CoinBlock> reg_coin("block_coin", "parblock", [](auto& c) { item_block_handlers(c); });

rt::Registration<MultiCoinBlock> reg_multicoin("block_multicoin", "parblock", [](auto& c) {
    item_block_handlers(c);
    c.field("cointime", &MultiCoinBlock::cointime);
    c.on_alarm(MultiCoinBlock::window_timer, &MultiCoinBlock::window_closed);
});

rt::Registration<MultiCoinBlock> reg_multicoin_shroom("block_multicoin_shroom", "parblock", [](auto& c) {
    c.row(MultiCoinKind{true});
    item_block_handlers(c);
    c.field("cointime", &MultiCoinBlock::cointime);
    c.field("mush", &MultiCoinBlock::mush);
    c.on_alarm(MultiCoinBlock::window_timer, &MultiCoinBlock::window_closed);
});

rt::Registration<SproutBlock> reg_sprout("block_sprout", "parblock", [](auto& c) {
    item_block_handlers(c);
    c.field("sprout", &SproutBlock::sprout);
});

rt::Registration<BlockCoin> reg_blockcoin("blockcoin", "", [](auto& c) {
    c.on_create(&BlockCoin::create);
    c.on_step(&BlockCoin::step);
});

// ---------------------------------------------------------------- the sproutcode table

// Codes 14 to 30 are the same for every hero. Below 14 a small hero gets the growth item and a
// powered one the item of `formcode` code + 1 (1 fire to 13 penguin), or nothing for code 0.
const rt::SpriteRef kSameForAll[] = {
    "spr_hatch",  "spr_hatch_r", "spr_hatch_y",  "spr_hatch_b", "spr_tumbelshoe",   "spr_bliskshoe",
    "spr_bashetshoe", "spr_cumbrashoe", "spr_1up", "spr_3upmoon", "spr_poison",     "spr_star",
    "spr_key",    "spr_spring",  "spr_spring_super", "spr_pswitch", "spr_eswitch",
};
constexpr int kFirstSameForAll = 14;
constexpr int kLastCode = kFirstSameForAll + static_cast<int>(std::size(kSameForAll)) - 1;
static_assert(kLastCode == 30);
}  // namespace

SproutContent sprout_content(int code, int form) {
    if (code < kFirstSameForAll) {
        if (form == to_int(Form::small)) return {item_look(kGrowthItem)};
        const ItemCode* item = item_code(code + 1);
        if (!item || code < 1) return {};
        if (item->kind == ItemKind::Drifting) return {rt::SpriteId(), true};
        return {item->look};
    }
    if (code > kLastCode) return {};
    return {kSameForAll[code - kFirstSameForAll]};
}

}  // namespace velto
