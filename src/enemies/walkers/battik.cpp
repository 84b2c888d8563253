// The swooping bat `battik` and the brick-throwing beetle `busterbeetle`. The bat hangs under a
// block, drops on the hero every 200 frames in a swoop that curves back up, and hangs again under
// whatever block it meets from below. The beetle walks like a walker; when a grab brick stands in
// its way it stops, has the brick lifted onto its head (`busterpickup`) and throws it at the hero
// once he is not high above. Shots fizzle on the beetle. Both are placed by their centre.
#include <cmath>

#include "enemies/walkers/contract.hpp"
#include "frame/fields.hpp"
#include "frame/refs.hpp"
#include "items/projectile.hpp"
#include "player/hero.hpp"
#include "stage/terrain.hpp"

namespace velto {

namespace {

using motion::kGravity;
constexpr double kAnimSpeed = 0.15;
constexpr int kWhite = 0xffffff;
// Both creatures have x at their middle, so an effect placed by its left edge has to start 8
// pixels further left.
constexpr Offset kLeftOfCentre{-8, 0};

// ---------------------------------------------------------------- the bat

constexpr int kSwoopEvery = 200;
constexpr int kChaseAfter = 2;
constexpr double kSwoopDrop = 7;
constexpr double kRiseCap = -4;
constexpr double kUp = 90;

const rt::SpriteRef spr_battik{"spr_battik"};
const rt::SpriteRef spr_battik_fly{"spr_battik_fly"};
const rt::SoundRef snd_battik{"snd_battik"};

// No flag says whether the bat hangs or flies: step() reads it anew from the solids just above.
// Its gravity points up, so one downward push from swoop() is enough; the pull slows the drop,
// reverses it and presses the bat against the next ceiling.
struct Battik : ContactEnemy {
    static constexpr int swooptimer = 1;
    static constexpr int chasetimer = 2;

    void create() {
        sprite = spr_battik;
        gravity = kGravity;
        gravity_direction = kUp;
        anim_speed = kAnimSpeed;
        direct = -1;
        alarm[swooptimer] = kSwoopEvery;
    }
    void swoop() {
        // Rearmed before the hero is looked for, so a frame without him skips one swoop and not
        // all later ones.
        alarm[swooptimer] = kSwoopEvery;
        if (!hero::find()) return;
        // The sideways speed has to wait for chase(): step() clears hspeed while a solid lies
        // within 2 pixels above, and two frames of dropping carry the bat clear of its block.
        alarm[chasetimer] = kChaseAfter;
        vspeed = kSwoopDrop;
        rt::audio().play(snd_battik, 0, false);
    }
    void chase() {
        rt::Instance* v = hero::find();
        if (!v) {
            alarm[swooptimer] = kSwoopEvery;
            return;
        }
        hspeed = v->x > x ? 1 : -1;
    }
    bool solid_band(double top, double bottom) const {
        return rt::collision_rect(x - 8, top, x + 8, bottom, cls::solid, false, this) != nullptr;
    }
    void step() {
        turn_at_enemies(0.5);
        turn_at_walls(0.5);
        if (solid_band(y, y)) {
            gravity = 0;
            // Only a rise is stopped. Clearing a positive vspeed as well would cancel the swoop
            // while the bat still touches its block.
            if (!(vspeed > 0)) vspeed = 0;
        } else {
            gravity = kGravity;
        }
        // The upward pull adds speed on each frame of free flight, so the climb is held to 4
        // pixels a frame.
        if (vspeed < kRiseCap) vspeed = kRiseCap;
        // This band reaches 2 pixels higher than the first because hang() leaves y one pixel under
        // the block. With a block bottom of 63 the bat rests at 64, and rows 62 to 64 still find
        // the block.
        if (solid_band(y - 2, y)) {
            if (rt::Instance* v = hero::find()) {
                // With the hero exactly level in x neither branch runs and the bat keeps its last
                // facing.
                if (v->x > x) direct = 1;
                else if (v->x < x) direct = -1;
            }
            hspeed = 0;
            sprite = spr_battik;
        } else {
            face();
            sprite = spr_battik_fly;
        }
        // Looks ahead over the rows the lower edge will cross this frame: at y 100 and vspeed 7,
        // rows 115 to 122. Ground found there turns the drop into a slow rise before the bat sinks
        // in.
        const double low = y + 15, reach = y + 15 + double(vspeed);
        if (rt::collision_rect(x - 8, low, x + 8, reach, cls::solidtop, false, this) ||
            rt::collision_rect(x - 8, low, x + 8, reach, cls::slopeparent, true, this))
            vspeed = -1;
        xscale = direct;  // its facing, for what it leaves
    }
    // Met from below while not dropping: it hangs under that block.
    void hang(rt::Instance& block) {
        int l, t, r, b;
        if (!block.bbox(l, t, r, b)) return;
        if (!(y > b - 5) || vspeed > 0) return;
        y = b + 1;
        hspeed = 0;
        vspeed = 0;
        gravity = 0;
    }
    void leave_room() { destroy(); }
};

// ---------------------------------------------------------------- the beetle and its brick

constexpr int kRiseFrames = 16;
constexpr int kThrowWait = 5;
constexpr double kThrowReach = 48;
constexpr double kThrowUp = -3;
constexpr double kThrowSpeed = 3;

const rt::SpriteRef spr_busterbeetle{"spr_busterbeetle"};
const rt::SpriteRef spr_busterbeetle_throw{"spr_busterbeetle_throw"};
const rt::SpriteRef spr_bluebrick{"spr_bluebrick"};
const rt::SpriteRef spr_redbrick_th{"spr_redbrick_th"};
const rt::ClassRef cls_busterpickup{"busterpickup"};
const rt::ClassRef cls_bluebrick{"bluebrick"};
const rt::ClassRef cls_redbrick{"redbrick"};
const rt::ClassRef cls_thrownbrick{"thrownbrick"};
const rt::ClassRef cls_redbrick_th{"redbrick_th"};

// While noturns is 0 the beetle walks and looks for bricks. start_lifting() sets it to 1 and hands
// control to a BusterPickup, whose try_throw() gives it back through resume_walking().
struct BusterBeetle : ContactEnemy {
    int noturns = 0;  // 1 while a brick is lifted and held

    void create() {
        sprite = spr_busterbeetle;
        gravity = kGravity;
        anim_speed = kAnimSpeed;
        alarm[facetimer] = 2;
    }
    // Probes a single column half a pixel beyond the leading side, shifted by this frame's
    // movement: facing right with r 107 and hspeed 0.5, column 108. The lowest row is left out. A
    // direct of 0 would probe the left side, so callers rule it out first.
    bool brick_ahead() const {
        int l, t, r, b;
        if (!bbox(l, t, r, b)) return false;
        const double column = direct == 1 ? r + 0.5 + hspeed : l - 0.5 + hspeed;
        return rt::collision_rect(column, t, column, b - 1, cls_bluebrick, false, this) != nullptr;
    }
    void start_lifting();
    // It walks on toward where it threw.
    void resume_walking() {
        sprite = spr_busterbeetle;
        // Dividing by 2.0 keeps the half pixel; integer division would give 0. The speed is set
        // before brick_ahead(), which adds it to its column.
        hspeed = direct / 2.0;
        // Cleared before the brick test, since start_lifting() sets it again when another brick is
        // already in the way.
        noturns = 0;
        if (direct != 0 && brick_ahead()) start_lifting();
    }
    void step() {
        if (direct != 0 && noturns == 0 && brick_ahead()) start_lifting();
        // Tested afresh because start_lifting() may have set it just above; a beetle that is
        // lifting must not turn.
        if (noturns == 0) {
            turn_at_enemies(0.5);
            turn_at_walls(0.5);
        }
        if (ground_below()) motion::stop_fall(*this);
        else gravity = kGravity;
        motion::cap_fall(*this, motion::kFallCap);
        face();
        motion::climb_out_of_slopes(*this);
    }
    void shrug_off(rt::Instance& shot) { rt::user_event(&shot, Projectile::fizzle_event); }
    void leave_room() { destroy(); }
    void draw() { rt::draw_sprite_ext(sprite, frame, std::round(double(x)), y, direct, 1, 0, kWhite, 1); }
};

// The brick on its way up and on the beetle's head. It runs on two alarms: stop() after the rise,
// then try_throw(), which repeats each frame until the throw is possible.
struct BusterPickup : rt::Instance {
    static constexpr int stoptimer = 0;
    static constexpr int throwtimer = 1;

    // Held as an id and looked up at the throw, so a beetle that has died meanwhile shows up as
    // null and not as a dangling pointer.
    rt::InstanceId parent;
    int killbricks = 0;
    rt::InstanceId myblock;

    void create() {
        sprite = spr_bluebrick;
        anim_speed = 0.5;
        vspeed = -1;
        // At one pixel a frame this lifts the brick 16 pixels, while the hspeed from
        // start_lifting() moves it 16 pixels back over the beetle.
        alarm[stoptimer] = kRiseFrames;
    }
    // It starts on the brick and takes it at once.
    void take_brick(rt::Instance& brick) {
        // One brick per pickup: others it brushes against while rising stay in place.
        if (killbricks != 0) return;
        killbricks = 1;
        // The real brick is destroyed next, so the sprite is the only record of its colour;
        // try_throw() reads it back to choose what to throw.
        if (brick.is(cls_redbrick)) sprite = spr_redbrick_th;
        brick.destroy();
    }
    void stop() {
        hspeed = 0;
        vspeed = 0;
        alarm[throwtimer] = kThrowWait;
    }
    void try_throw() {
        rt::Instance* b = rt::world().get(parent);
        // A sleeping beetle is woken so that it can walk on once its brick is gone.
        if (b && !b->awake()) rt::world().wake(b);
        if (!b) {
            rt::create(cls::smoke, x, y);
            destroy();
            return;
        }
        rt::Instance* v = hero::find();
        // Waits while the hero is missing or 48 pixels or more above the brick: with the brick at
        // y 100, a hero at 52 holds the throw back and one at 53 lets it go.
        if (!v || !(v->y > y - kThrowReach)) {
            alarm[throwtimer] = 1;
            return;
        }
        const double toward = v->x > x ? kThrowSpeed : -kThrowSpeed;
        const bool red = sprite == spr_redbrick_th.id();
        if (rt::Instance* t = rt::create(red ? cls_redbrick_th : cls_thrownbrick, x, y)) {
            t->vspeed = kThrowUp;
            t->hspeed = toward;
            set_number_field(*t, "harmvelto", 1);  // it hurts him, and is never his to take
            myblock = t->id();
        }
        // The unchecked cast relies on parent being the id of a BusterBeetle, as start_lifting()
        // stores it.
        auto* beetle = static_cast<BusterBeetle*>(b);
        // Must come before resume_walking(), which takes both its speed and its brick test from
        // direct.
        beetle->direct = toward > 0 ? 1 : -1;
        beetle->resume_walking();
        destroy();
    }
};

// Defined down here because it needs the complete BusterPickup.
void BusterBeetle::start_lifting() {
    noturns = 1;
    hspeed = 0;
    // The brick starts one cell ahead and slides back onto the head: a beetle at x 100 facing
    // right creates it at 108, and 16 frames at -1 bring it to 92, centred above.
    if (auto* p = static_cast<BusterPickup*>(rt::create(cls_busterpickup, x + 16 * direct - 8, y))) {
        p->hspeed = -direct;
        p->parent = id();
    }
    sprite = spr_busterbeetle_throw;
}

Contact stompable_centred() {
    Contact c;
    c.puff = kLeftOfCentre;
    c.popup = kLeftOfCentre;
    c.stomp = knocked_off();
    return c;
}

Contact bat_contact() {
    Contact c = stompable_centred();
    c.stomp.mirrored = true;
    return c;
}

EnemyRegistration<Battik> reg_battik("battik", bat_contact(), [](auto& c) {
    c.field("direct", static_cast<int Battik::*>(&Battik::direct));
    c.on_create(&Battik::create);
    c.on_alarm(Battik::swooptimer, &Battik::swoop);
    c.on_alarm(Battik::chasetimer, &Battik::chase);
    c.on_step(&Battik::step);
    c.on_collision("solid", &Battik::hang);
    c.on_outside_room(&Battik::leave_room);
});

EnemyRegistration<BusterBeetle> reg_beetle("busterbeetle", stompable_centred(), [](auto& c) {
    c.field("direct", static_cast<int BusterBeetle::*>(&BusterBeetle::direct));
    c.field("noturns", &BusterBeetle::noturns);
    c.on_create(&BusterBeetle::create);
    c.on_alarm(ContactEnemy::facetimer, &BusterBeetle::face_always);
    c.on_step(&BusterBeetle::step);
    c.on_collision("solidtop", &BusterBeetle::land16);
    c.on_collision("parprojectile", &BusterBeetle::shrug_off);
    c.on_outside_room(&BusterBeetle::leave_room);
    c.on_draw(&BusterBeetle::draw);
});

rt::Registration<BusterPickup> reg_pickup("busterpickup", std::string(enemy_parent("busterpickup")), [](auto& c) {
    c.field("parent", &BusterPickup::parent);
    c.field("killbricks", &BusterPickup::killbricks);
    c.field("myblock", &BusterPickup::myblock);
    c.on_create(&BusterPickup::create);
    c.on_alarm(BusterPickup::stoptimer, &BusterPickup::stop);
    c.on_alarm(BusterPickup::throwtimer, &BusterPickup::try_throw);
    c.on_collision("bluebrick", &BusterPickup::take_brick);
});

}  // namespace
}  // namespace velto
