// The bridge boss `classicgrakor`: it paces a bridge over lava, hops and breathes the statue's
// fire, and nothing the hero throws hurts it. Beyond it hangs the axe: touched, it stops the tune
// and the clock, the bridge breaks away from its right end one segment every 7 frames, the boss
// falls into the lava and sinks, and the goal comes 128 frames after the touch in any case.
#include "enemies/bosses/boss.hpp"
#include "enemies/hazards/lava_statues.hpp"
#include "enemies/walkers/contract.hpp"
#include "frame/looks.hpp"
#include "frame/musicplayer.hpp"
#include "frame/refs.hpp"
#include "frame/scripts.hpp"
#include "items/projectile.hpp"
#include "player/hero.hpp"
#include "runtime/mathutil.hpp"
#include "stage/motion.hpp"

namespace velto {

namespace {
const rt::SpriteRef spr_classicgrakor{"spr_classicgrakor"};
const rt::SpriteRef spr_grakorfire{"spr_grakorfire"};
const rt::SoundRef snd_fyrling{"snd_fyrling"};
const rt::SoundRef snd_grakorfall{"snd_grakorfall"};
const rt::SoundRef snd_crunge{"snd_crunge"};
const rt::SoundRef snd_break{"snd_break"};
const rt::ClassRef cls_bridge{"bridge"};
const rt::ClassRef cls_grakorstatue_fire{"grakorstatue_fire"};

constexpr int kSegment = 16;
constexpr int kBreakEvery = 7;
constexpr int kGoalAfterAxe = 128;

// ---------------------------------------------------------------- the bridge and the axe

struct Bridge : Piece {
    static constexpr int breaktimer = 0;

    // It passes the break on to the segment on its left.
    void collapse() {
        rt::audio().play(snd_break, 0, false);
        if (rt::Instance* next = rt::collision_point(x - 8, y + 8, cls_bridge, false, this))
            next->alarm[breaktimer] = kBreakEvery;
        rt::create(cls::smoke, x, y);
        destroy();
    }
};

rt::Registration<Bridge> reg_bridge("bridge", "solidtop", [](auto& c) {
    named_look(c);
    c.on_alarm(Bridge::breaktimer, &Bridge::collapse);
});

struct Axe : rt::Instance {
    rt::InstanceId breakfeast;  // the segment the collapse starts from

    void create() { take_own_look(*this); }
    // The rightmost segment of the bridge nearest to it, whichever was placed first.
    void room_start() {
        rt::Instance* seg = nullptr;
        double best = 0;
        for (rt::Instance* b : rt::all(cls_bridge)) {
            const double d = rt::point_distance(x, y, b->x, b->y);
            if (!seg || d < best) {
                seg = b;
                best = d;
            }
        }
        while (seg) {
            rt::Instance* next = rt::collision_point(seg->x + kSegment, seg->y + 8, cls_bridge, false, seg);
            if (!next) break;
            seg = next;
        }
        breakfeast = seg ? seg->id() : rt::InstanceId();
    }
    void touch(rt::Instance&) {
        if (rt::Instance* seg = rt::get(breakfeast)) seg->alarm[Bridge::breaktimer] = kBreakEvery;
        if (MusicPlayer* m = the_musicplayer()) {
            m->alarm[MusicPlayer::musicstop] = 1;
            m->alarm[MusicPlayer::clocktick] = 0;
        }
        bring_out_goal(kGoalAfterAxe);
        rt::audio().play(snd_crunge, 0, false);
        rt::create(cls::smoke, x, y);
        destroy();
    }
};

rt::Registration<Axe> reg_axe("axe", "", [](auto& c) {
    named_look(c);
    c.field("breakfeast", &Axe::breakfeast);
    c.on_create(&Axe::create);
    c.on_room_start(&Axe::room_start);
    c.on_collision("velto", &Axe::touch);
});

// ---------------------------------------------------------------- the bridge boss

struct ClassicGrakor : ContactEnemy {
    static constexpr int firetimer = 0;
    static constexpr int hoptimer = 1;
    static constexpr int walktimer = 2;
    static constexpr int posetimer = 3;
    static constexpr double kPace = 0.5;
    static constexpr double kPaceRange = 48;

    int ready = 0;   // 1 once in the lava
    int firing = 0;  // 2 in its fire pose
    int bugfix = 0;  // the walking frame, 0 or 1
    double xmin = 0;
    double startx = 0, starty = 0;

    void create() {
        sprite = spr_classicgrakor;
        anim_speed = 0;
        gravity = motion::kGravity;
        hspeed = -kPace;
        startx = x;
        starty = y;
        alarm[firetimer] = 10;
        alarm[hoptimer] = 15;
        alarm[walktimer] = 7;
    }
    void step() {
        turn_at_walls(kPace);
        // Sinking, no floor under the lava holds it.
        if (ready == 0) {
            if (ground_below()) motion::stop_fall(*this);
            else gravity = motion::kGravity;
        }
        motion::cap_fall(*this);
        if (ready == 0) {
            motion::climb_out_of_slopes(*this);
            if (x > startx) hspeed = -kPace;
            else if (x < startx - kPaceRange) hspeed = kPace;
        }
        if (vspeed < 0 && motion::solid_in(x - 8, y - 1, x + 7, y - 1, false)) vspeed = 1;
    }
    void hop() {
        if (ready != 0) return;
        if (gravity == 0) {
            y -= 1;
            vspeed = -3;
        }
        alarm[hoptimer] = 60;
    }
    void breathe() {
        if (ready != 0) return;
        alarm[firetimer] = 128;
        rt::Instance* v = hero::find();
        if (!v) return;
        firing = 2;
        bugfix = 0;
        alarm[walktimer] = 7;
        alarm[posetimer] = 14;
        if (!(v->x > xmin)) return;
        const rt::View& view = rt::view();
        rt::Instance* fire = nullptr;
        if (x < view.x + 336) {
            fire = rt::create(cls_grakorstatue_fire, x, y + 8);
        } else {
            const double height = starty - 32 + kSegment * double(rt::world().random().integer(4));
            fire = rt::create(cls_grakorstatue_fire, view.x + 327, height);
        }
        if (fire) {
            fire->sprite = spr_grakorfire;
            fire->xscale = -1;
        }
        rt::audio().play(snd_fyrling, 0, false);
    }
    void walk_frame() {
        bugfix = 1 - bugfix;
        alarm[walktimer] = 7;
    }
    void end_pose() { firing = 0; }
    void touch_lava(rt::Instance&) {
        if (ready != 0) return;
        depth = 10;
        hspeed = 0;
        vspeed = 0.5;
        ready = 1;
        firing = 0;
        frame = 4;
        rt::audio().play(snd_grakorfall, 0, false);
    }
    void land(rt::Instance& top) {
        if (ready == 0) land48(top);
    }
    // Below the room it is gone, whatever it was doing.
    void leave_room() {
        if (below_room(*this)) destroy();
    }
    void draw() {
        const double f = (gravity == 0 || firing == 2) ? bugfix + firing : double(frame);
        rt::draw_sprite_ext(sprite, f, rt::round_half_up(x), y, 1, 1, 0, 0xffffff, 1);
    }
};

// Only a spin jump from above bounces off; a plain stomp burns, star or not.
Contact castle_boss_contact() {
    Contact c;
    c.rule = ContactRule::Spiky;
    c.margin = 19;
    c.moving = true;
    c.star_check = false;
    c.spin = Knockout::Absent;
    c.bump = Knockout::Absent;
    return c;
}

EnemyRegistration<ClassicGrakor> reg_classicgrakor("classicgrakor", castle_boss_contact(), [](auto& c) {
    c.field("ready", &ClassicGrakor::ready);
    c.field("firing", &ClassicGrakor::firing);
    c.field("bugfix", &ClassicGrakor::bugfix);
    c.field("xmin", &ClassicGrakor::xmin);
    c.on_create(&ClassicGrakor::create);
    c.on_step(&ClassicGrakor::step);
    c.on_alarm(ClassicGrakor::firetimer, &ClassicGrakor::breathe);
    c.on_alarm(ClassicGrakor::hoptimer, &ClassicGrakor::hop);
    c.on_alarm(ClassicGrakor::walktimer, &ClassicGrakor::walk_frame);
    c.on_alarm(ClassicGrakor::posetimer, &ClassicGrakor::end_pose);
    c.on_collision("lava", &ClassicGrakor::touch_lava);
    c.on_collision("solidtop", &ClassicGrakor::land);
    c.on_collision("parprojectile", [](ClassicGrakor&, rt::Instance& shot) {
        rt::user_event(&shot, Projectile::fizzle_event);
    });
    c.on_outside_room(&ClassicGrakor::leave_room);
    c.on_draw(&ClassicGrakor::draw);
});

}  // namespace
}  // namespace velto
