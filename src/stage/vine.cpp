// The vine block and its vine: a bumped `block_vine` grows a `viner` that climbs a pixel a frame and
// lays a 16-pixel `vine` (something to climb) at every grid cell. A ceiling stops it; leaving the
// top of the room above a room-change marker it leaves a `vinewarp` there, which takes a climbing
// hero to the marker's room.
#include <cmath>

#include "frame/looks.hpp"
#include "frame/refs.hpp"
#include "player/hero.hpp"
#include "stage/itemblocks.hpp"
#include "stage/roomchange.hpp"
#include "stage/terrain.hpp"

namespace velto {

namespace {
const rt::ClassRef cls_viner{"viner"};
const rt::ClassRef cls_vine{"vine"};
const rt::ClassRef cls_vinewarp{"vinewarp"};
const rt::SpriteRef spr_qblock_empty{"spr_qblock_empty"};
const rt::SoundRef snd_sprout{"snd_sprout"};

constexpr double kGrowSpeed = -1;
constexpr int kLayFrames = 4;  // between a laid piece and the next chance to lay one
constexpr double kCell = 16;

struct VineBlock : ItemBlock {
    void ending() override {
        rt::audio().play(snd_sprout, 0, false);
        rt::create(cls_viner, x, y);
        use_up();
    }
};

struct Viner : rt::Instance {
    static constexpr int readytimer = 0;

    int ready = 1;  // 1 for a few frames after laying a piece
    int warp = 0;   // 1: it leads to room `myroom`
    int myroom = 0;

    void create() {
        take_own_look(*this);
        anim_speed = 0.15;
        vspeed = kGrowSpeed;
        ready = 1;
        alarm[readytimer] = kLayFrames;
        if (auto* m = static_cast<RoomChangeMarker*>(rt::collision_point(x + 8, y + 8, cls::warproom, false))) {
            myroom = m->myroom;
            warp = 1;
        } else if (rt::collision_point(x + 8, y + 8, cls::warpnextroom, false)) {
            myroom = rt::room() + 1;
            warp = 1;
        } else {
            warp = 0;
        }
    }
    void rearm() { ready = 0; }
    void step() {
        if (ready != 0 || std::fmod(double(y), kCell) != 0) return;
        rt::create(cls_vine, x, y);
        ready = 1;
        alarm[readytimer] = kLayFrames;
    }
    // Its own block's solid lies at its start height; any other is a ceiling.
    void touch_solid(rt::Instance& solid) {
        if (solid.y != ystart) destroy();
    }
    // Only the way out at the top ends it: a vine that starts below the room (the level entry's)
    // grows into it.
    void outside() {
        if (!(y < 0)) return;
        if (warp == 1) {
            if (rt::Instance* w = rt::create(cls_vinewarp, x, -kCell)) set_room(*w);
        }
        destroy();
    }
    void set_room(rt::Instance& w);
};

struct VineWarp : rt::Instance {
    int myroom = 0;

    void create() {
        take_own_look(*this);
        visible = false;
    }
    void touch_hero(rt::Instance& hero) {
        if (hero::climbing(hero) && hero.bbox_bottom() < 1) rt::goto_room(myroom);
    }
};

void Viner::set_room(rt::Instance& w) { static_cast<VineWarp&>(w).myroom = myroom; }

struct Vine : Piece {
    void create() { take_own_look(*this); }
};

rt::Registration<VineBlock> reg_block_vine("block_vine", "parblock", [](auto& c) { item_block_handlers(c); });

rt::Registration<Viner> reg_viner("viner", "", [](auto& c) {
    named_look(c);
    c.field("ready", &Viner::ready);
    c.field("warp", &Viner::warp);
    c.field("myroom", &Viner::myroom).room_number("myroom");
    c.on_create(&Viner::create);
    c.on_alarm(Viner::readytimer, &Viner::rearm);
    c.on_step(&Viner::step);
    c.on_collision("solid", &Viner::touch_solid);
    c.on_outside_room(&Viner::outside);
});

rt::Registration<VineWarp> reg_vinewarp("vinewarp", "", [](auto& c) {
    named_look(c);
    c.field("myroom", &VineWarp::myroom).room_number("myroom");
    c.on_create(&VineWarp::create);
    c.on_collision("velto", &VineWarp::touch_hero);
});

rt::Registration<Vine> reg_vine("vine", "climb", [](auto& c) {
    named_look(c);
    c.on_create(&Vine::create);
});
}  // namespace

}  // namespace velto
