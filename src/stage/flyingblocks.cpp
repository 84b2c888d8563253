// The flying item blocks: `block_winged` steered by the markers, and the two zigzag blocks that
// travel their paths as well. Each is a landable top that carries the hero; hit from below it
// becomes the item block it holds, bumping where it was hit.
#include "frame/fields.hpp"
#include "frame/looks.hpp"
#include "frame/refs.hpp"
#include "levels/level_paths.hpp"
#include "player/hero.hpp"
#include "stage/carrier.hpp"
#include "stage/itemblocks.hpp"

namespace velto {

namespace {
const rt::ClassRef cls_block_coin{"block_coin"};
const rt::ClassRef cls_block_sprout{"block_sprout"};
const rt::SpriteRef spr_qblock_winged{"spr_qblock_winged"};

constexpr int kWidth = 16;
constexpr double kPathSpeed = 0.5;

// The path a block travels besides its marker steering, if any.
struct FlyingPath {
    const rt::PathRef* path = nullptr;
};

struct FlyingBlock : rt::Instance {
    int sprout = 0;  // its sproutcode: 0 a coin
    int type = 0;

    void create() {
        take_own_look(*this);
        anim_speed = 0.15;
        type = carrier::start_on_circle(*this);
        if (const rt::PathRef* p = row<FlyingPath>().path) path_start(*p, kPathSpeed, rt::PathEnd::Reverse, false);
    }
    void step() {
        // On a path the runtime moves it by the path alone; its own speed carries the path along.
        if (row<FlyingPath>().path) {
            path.xorigin += hspeed;
            path.yorigin += vspeed;
        }
        rt::Instance* h = hero::find();
        if (h && h->vspeed < 0 && carrier::hero_in(*h, x, y + 15, x + 15, y + 19)) open();
    }
    // The path does not take the rider sideways: only its own speed does.
    void end_step() {
        if (rt::Instance* h = hero::find()) {
            carrier::carry(*this, *h, kWidth);
            carrier::side_push(*this, *h, kWidth, y + 15);
        }
        carrier::steer(*this, type);
    }
    void open() {
        const bool coin = sprout == 0;
        rt::Instance* b = rt::create(coin ? cls_block_coin : cls_block_sprout, x, y);
        if (b) {
            if (!coin) set_number_field(*b, "sprout", sprout);
            b->sprite = spr_qblock_winged;
            static_cast<ItemBlock&>(*b).hit();
        }
        destroy();
    }
};

const FlyingPath kNoPath{};
const FlyingPath kNine{&paths::szlaczki_nine};
const FlyingPath kFour{&paths::szlaczki_four};

const auto flying = [](const FlyingPath& p) {
    return [&p](auto& c) {
        named_look(c);
        c.kind("solidtop");
        c.row(p);
        c.field("sprout", &FlyingBlock::sprout);
        c.field("type", &FlyingBlock::type);
        c.on_create(&FlyingBlock::create);
        c.on_step(&FlyingBlock::step);
        c.on_end_step(&FlyingBlock::end_step);
    };
};

rt::Registration<FlyingBlock> reg_winged("block_winged", "", flying(kNoPath));
rt::Registration<FlyingBlock> reg_nine("szlaczki_nine", "", flying(kNine));
rt::Registration<FlyingBlock> reg_four("szlaczki_four", "", flying(kFour));

}  // namespace
}  // namespace velto
