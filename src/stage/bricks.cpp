// Bricks in their four colours, the flip block and its turn, and the grab bricks the hero lifts out
// of the terrain with the run key.
//
// A brick bumps under a small hero (up 4 frames, down 4) and shatters under a powered one at the
// top of its rise; a powered spin jump coming down on it breaks it the next frame, and a bump from
// the side breaks it whatever the hero's form. The colours differ only in their debris, and each is
// a class of its own beside `brick`, not a kind of it: the timed switch turns every `brick` into a
// coin and back into a `brick`, which must not catch the coloured ones.
#include "frame/effects.hpp"
#include "frame/globals.hpp"
#include "frame/keys.hpp"
#include "frame/looks.hpp"
#include "frame/refs.hpp"
#include "player/hero.hpp"
#include "stage/blockparent.hpp"
#include "stage/terrain.hpp"

namespace velto {

namespace {
const rt::SoundRef snd_break{"snd_break"};
const rt::ClassRef cls_shard{"shard"};
const rt::ClassRef cls_flipblock{"flipblock"};
const rt::ClassRef cls_flipblock_flip{"flipblock_flip"};
const rt::ClassRef cls_bluebrick{"bluebrick"};
const rt::ClassRef cls_statue{"statue"};
const rt::SpriteRef spr_shard_y{"spr_shard_y"};

constexpr double kAnimSpeed = 0.15;
constexpr double kShardSpeed = 3;
constexpr int kFlips = 8;

// The usual burst of a breaking block with the right-moving pair from (x + right, y), and a look of
// its own when given: the hit from below starts every piece at the brick's corner.
void burst(rt::ClassId piece, double x, double y, double right, rt::SpriteId look = rt::SpriteId()) {
    struct Piece {
        double dx, direction;
    };
    for (const Piece& p : {Piece{right, 45}, Piece{right, 60}, Piece{0, 120}, Piece{0, 135}})
        if (rt::Instance* s = rt::create(piece, x + p.dx, y)) {
            s->direction = p.direction;
            s->speed = kShardSpeed;
            if (look) s->sprite = look;
        }
}

// The hero reaching the block's bottom row and the row under it, as for the item blocks.
bool hit_from_below(const rt::Instance& block) {
    return rt::collision_rect(block.x, block.y + 15, block.x + 15, block.y + 16, cls::velto, false) != nullptr;
}

// A powered hero on foot coming down in a spin jump onto the four rows above the block or its top.
bool spin_break(const rt::Instance& block, const rt::Instance& v) {
    return rt::collision_rect(block.x, block.y - 4, block.x + 15, block.y, cls::velto, false) && v.vspeed > 0 &&
           hero::spinning(v) && global.state > Form::small && global.drubo == Mount::none;
}

void make_own_solid(Block& b) {
    if (rt::Instance* s = rt::create(cls::solid, b.x, b.y)) {
        s->visible = false;  // the block draws itself
        b.mysolid = s->id();
    }
}

// ---------------------------------------------------------------- bricks

// What a brick breaks into.
struct BrickKind {
    const char* cls;
    rt::ClassRef shard;
};

struct Brick : Block {
    static constexpr int risetimer = 3;  // the rise of a hit from below

    void create() {
        make_own_solid(*this);
        take_own_look(*this);
        anim_speed = kAnimSpeed;
    }
    void step() {
        rt::Instance* v = hero::find();
        if (!v) return;
        // Not the parent's bump: a brick's `bumptimer` is its break, so the rise has a timer of its own.
        if (ready == 0 && hit_from_below(*this)) {
            ready = 1;
            vspeed = -kBumpSpeed;
            alarm[risetimer] = kBumpFrames;
        }
        if (spin_break(*this, *v)) {
            alarm[bumptimer] = 1;
            hero::bounce(*v);
        }
    }
    // At the top of the rise a powered hero's hit breaks it there, every piece from its corner.
    void rise_end() {
        if (global.state > Form::small) {
            rt::audio().play(snd_break, 0, false);
            burst(row<BrickKind>().shard, x, y, 0);
            destroy();
            return;
        }
        vspeed = kBumpSpeed;
        alarm[bumpfall] = kBumpFrames;
    }
    void home() {
        vspeed = 0;
        y = ystart;
        ready = 0;
    }
    void shatter() {
        rt::audio().play(snd_break, 0, false);
        shard_burst(row<BrickKind>().shard, x, y);
        destroy();
    }
};

const BrickKind kBricks[] = {
    {"brick", "shard"},
    {"brick_blue", "shard_blue"},
    {"brick_desert", "shard_desert"},
    {"brick_snieg", "shard_snieg"},
};

rt::TableRegistration<Brick> reg_bricks(kBricks, "parblock", [](auto& c) {
    named_look(c);
    c.on_create(&Brick::create);
    c.on_step(&Brick::step);
    c.on_alarm(Block::bumptimer, &Brick::shatter);
    c.on_alarm(Brick::risetimer, &Brick::rise_end);
    c.on_alarm(Block::bumpfall, &Brick::home);
});

// ---------------------------------------------------------------- flip blocks

// Bumped from below or from the side, it turns into a spinning block the hero passes through.
struct FlipBlock : Block {
    void create() {
        make_own_solid(*this);
        take_own_look(*this);
        anim_speed = 0;
    }
    void step() {
        rt::Instance* v = hero::find();
        if (!v) return;
        if (ready == 0 && hit_from_below(*this)) start_bump();
        if (spin_break(*this, *v)) {
            hero::bounce(*v);
            rt::audio().play(snd_break, 0, false);
            burst(cls_shard, x, y, 8, spr_shard_y);
            destroy();
        }
    }
    void rise_end() {
        vspeed = kBumpSpeed;
        alarm[bumpfall] = kBumpFrames;
    }
    void home() {
        vspeed = 0;
        y = ystart;
        rt::create(cls_flipblock_flip, x, y);
        destroy();
    }
};

// Open for 8 turns of its animation, and after them until a turn ends with the hero out of it.
struct FlipBlockFlip : rt::Instance {
    int flips = kFlips;  // turns still to run

    void create() {
        take_own_look(*this);
        anim_speed = kAnimSpeed;
    }
    void turned() {
        if (flips > 0) flips -= 1;
        if (flips > 0 || rt::collision_rect(x, y, x + 15, y + 15, cls::velto, false)) return;
        rt::create(cls_flipblock, x, y);
        destroy();
    }
};

rt::Registration<FlipBlock> reg_flipblock("flipblock", "parblock", [](auto& c) {
    named_look(c);
    c.on_create(&FlipBlock::create);
    c.on_step(&FlipBlock::step);
    c.on_alarm(Block::bumptimer, &FlipBlock::rise_end);
    c.on_alarm(Block::bumpfall, &FlipBlock::home);
});

rt::Registration<FlipBlockFlip> reg_flipblock_flip("flipblock_flip", "", [](auto& c) {
    named_look(c);
    c.field("flips", &FlipBlockFlip::flips);
    c.on_create(&FlipBlockFlip::create);
    c.on_animation_end(&FlipBlockFlip::turned);
});

// ---------------------------------------------------------------- grab bricks

// What a grab brick becomes in the hero's hands.
struct GrabKind {
    rt::ClassRef lifted;
};

// Terrain to the hero until he lifts it: touching it from above or from the side with the run
// key held and his hands empty.
struct GrabBrick : Piece {
    static constexpr int readytimer = 0;

    int ready = 0;  // 1 for the frame after any grab brick was lifted

    void create() {
        Piece::create();
        anim_speed = kAnimSpeed;
    }
    void step() {
        rt::Instance* v = hero::find();
        if (!v || ready != 0 || !hero::hands_empty(*v) || !rt::key_held(runkey) || hero::ducking(*v) ||
            hero::climbing(*v) || rt::exists(cls_statue) || rt::exists(cls::slider))
            return;
        if (!rt::collision_rect(x - 2, y - 1, x + 17, y + 13, cls::velto, false)) return;
        rt::create(row<GrabKind>().lifted, v->x, v->y + 16);  // it takes itself into his hands
        for (rt::Instance* g : rt::all(cls_bluebrick)) {
            auto& other = static_cast<GrabBrick&>(*g);
            other.ready = 1;
            other.alarm[readytimer] = 1;
        }
        destroy();
    }
    void rested() { ready = 0; }
};

rt::Registration<GrabBrick> reg_bluebrick("bluebrick", "solid", [](auto& c) {
    named_look(c);
    c.row(GrabKind{"thrownbrick"});
    c.field("ready", &GrabBrick::ready);
    c.on_create(&GrabBrick::create);
    c.on_step(&GrabBrick::step);
    c.on_alarm(GrabBrick::readytimer, &GrabBrick::rested);
});
rt::Registration<GrabBrick> reg_redbrick("redbrick", "bluebrick", [](auto& c) {
    named_look(c);
    c.row(GrabKind{"redbrick_th"});
});

}  // namespace
}  // namespace velto
