// Platforms with a mechanism of their own: the spinning platform, the arrow-lift spawner and its
// lift, the block train, the bouncing pad, the expanding platforms, the conveyor belts and the
// skull raft on the lava.
#include <cmath>

#include "frame/camera.hpp"
#include "frame/keys.hpp"
#include "frame/looks.hpp"
#include "frame/refs.hpp"
#include "player/hero.hpp"
#include "stage/carrier.hpp"
#include "stage/markers.hpp"
#include "stage/motion.hpp"

namespace velto {

namespace {
const rt::ClassRef cls_spinmask{"spinmask"};
const rt::ClassRef cls_arrowplatform_move{"arrowplatform_move"};
const rt::ClassRef cls_blocktrain_front{"blocktrain_front"};
const rt::ClassRef cls_blocktrain_back{"blocktrain_back"};
const rt::ClassRef cls_blocktrain_middle{"blocktrain_middle"};
const rt::ClassRef cls_blocktrain_killer{"blocktrain_killer"};
const rt::ClassRef cls_expandplatblock{"expandplatblock"};
const rt::ClassRef cls_skullraft{"skullraft"};
const rt::ClassRef cls_right{"right"};
const rt::ClassRef cls_up{"up"};
const rt::ClassRef cls_down{"down"};
const rt::ClassRef cls_left{"left"};
const rt::ClassRef cls_stopmarker{"stopmarker"};
const rt::SoundRef snd_move{"snd_move"};
const rt::SoundRef snd_bump{"snd_bump"};
const rt::SoundRef snd_engine{"snd_engine"};
const rt::SoundRef snd_spring{"snd_spring"};

// Measured from the hero's y, which is 32 above a top he stands on (the raft below seats him at
// top - 32). Being more than 27 above therefore means his feet are less than 5 pixels below the
// top, the same depth as motion::kLandingDepth.
constexpr double kRiderAbove = 27;

// A null `kind` gives the class its look alone. Classes that the hero should stand on or bump into
// pass "solidtop" or "solid" here.
template <class T>
void with_look(rt::ClassBuilder<T>& c, const char* kind = nullptr) {
    named_look(c);
    if (kind) c.kind(kind);
}

void puff_and_bump(const rt::Instance& at) {
    rt::audio().play(snd_bump, 0, false);
    rt::create(cls::smoke, at.x + 8, at.y);
}

// Rounds to the nearest multiple of 16, halves going up: 23 gives 16, 24 gives 32 and -8 gives 0.
double to_grid(double v) { return std::floor(v / 16 + 0.5) * 16; }

// ---------------------------------------------------------------- spinning platform

struct SpinMask : rt::Instance {
    void create() {
        take_own_look(*this);
        visible = false;  // the platform shows itself
    }
};

// The mask carries the "solidtop" kind and the visible platform registers none, so the platform
// can be stood on only while a mask exists.
rt::Registration<SpinMask> reg_spinmask("spinmask", "", [](auto& c) {
    with_look(c, "solidtop");
    c.on_create(&SpinMask::create);
});

// Rests 100 frames on its top, then spins 10 loops throwing back whoever touches it.
struct SpinPlatform : rt::Instance {
    static constexpr int resttimer = 0;
    static constexpr int kRestFrames = 100;
    static constexpr int kLoops = 9;  // after the first
    static constexpr double kSpin = 0.5;

    // The mask of the current rest; cleared while the platform spins.
    rt::InstanceId myspin;
    int spintimes = kLoops;

    void create() {
        take_own_look(*this);
        rest();
    }
    // Runs at creation and after the last loop. It makes a fresh mask because spin() destroyed the
    // previous one, and refills spintimes for the next round. Setting anim_speed to 0 is also what
    // makes spinning() false.
    void rest() {
        if (rt::Instance* m = rt::create(cls_spinmask, x, y)) myspin = m->id();
        anim_speed = 0;
        frame = 0;
        alarm[resttimer] = kRestFrames;
        spintimes = kLoops;
    }
    bool spinning() const { return anim_speed != 0; }
    // Taking the mask away first leaves the hero nothing to stand on, so from here on a touch
    // throws him back instead.
    void spin() {
        if (rt::Instance* m = rt::get(myspin)) m->destroy();
        myspin = rt::InstanceId();
        anim_speed = kSpin;
    }
    // An animation end counts only while spinning. The first nine ends take spintimes from 9 to 0
    // and the tenth finds 0 and rests, which makes ten loops.
    void loop_done() {
        if (!spinning()) return;
        if (spintimes == 0) rest();
        else spintimes -= 1;
    }
    void touch_hero(rt::Instance& hero) {
        // Both speeds change sign: a hero moving at 2 to the right and falling at 3 leaves at 2 to
        // the left and rising at 3. At rest, touching the platform does nothing.
        if (spinning()) hero::launch(hero, -hero.hspeed, -hero.vspeed);
    }
};

rt::Registration<SpinPlatform> reg_platformspin("platformspin", "", [](auto& c) {
    with_look(c);
    c.field("myspin", &SpinPlatform::myspin);
    c.field("spintimes", &SpinPlatform::spintimes);
    c.on_create(&SpinPlatform::create);
    c.on_alarm(SpinPlatform::resttimer, &SpinPlatform::spin);
    c.on_animation_end(&SpinPlatform::loop_done);
    c.on_collision("velto", &SpinPlatform::touch_hero);
});

// ---------------------------------------------------------------- arrow lift and its spawner

// Rises from where it was spawned and turns each time the hero lands on it again: first the way
// he faces, then up, then the other way, up, and so on.
struct ArrowLift : rt::Instance {
    static constexpr int kWidth = 32;
    static constexpr int turntimer = 0;
    static constexpr int blinktimer = 1;
    static constexpr int lifetimer = 2;
    static constexpr int kTurnFrames = 4;
    static constexpr int kBlinkAfter = 1300;
    static constexpr int kBlinkFrames = 4;
    static constexpr int kLife = 1500;
    static constexpr double kSpeed = 0.5;

    enum Frame : int { pressed = 1, arrow_up = 2, arrow_left = 3, arrow_right = 4 };

    int dir = 0;    // 0 before its first turn, then 1 to 4: up, left, up, right
    // Starts at 1 because the lift appears where the hero has just landed on the spawner. He has
    // to leave it once before a landing can turn it.
    int ready = 1;  // 1 while the hero is on it or just off it

    void create() {
        take_own_look(*this);
        anim_speed = 0;
        frame = arrow_up;
        vspeed = -kSpeed;
        alarm[blinktimer] = kBlinkAfter;
        alarm[lifetimer] = kLife;
    }
    // Reached both from the collision event and from end_step(), so one landing may arrive here
    // twice; setting `ready` to 1 lets only the first count. The lift keeps its course while the
    // pressed frame shows, and turn() changes it 4 frames later.
    void touch_hero(rt::Instance& hero) {
        if (ready != 0 || !(hero.y < y - kRiderAbove)) return;
        ready = 1;
        rt::audio().play(snd_move, 0, false);
        frame = pressed;
        alarm[turntimer] = kTurnFrames;
        // Chooses the value just before the wanted one, because turn() steps on by one: facing
        // left, 1 becomes 2 (left); otherwise 3 becomes 4 (right).
        if (dir == 0) dir = hero::facing(hero) == -1 ? 1 : 3;
    }
    void turn() {
        // Cycles through 1 to 4: 3 goes to 4, and 4 goes back to 1. Odd values are up, so each
        // sideways leg is followed by a climb.
        dir = dir % 4 + 1;
        speed = kSpeed;
        if (dir == 2) {
            direction = 180;
            frame = arrow_left;
        } else if (dir == 4) {
            direction = 0;
            frame = arrow_right;
        } else {
            direction = 90;
            frame = arrow_up;
        }
    }
    // Runs after the frame's movement, and the landing test comes before the carrying. `ready`
    // drops to 0 only when the hero is not carried and is also clear of a strip from 2 pixels
    // above the top to 4 below it, so small gaps between his feet and the lift don't count as
    // leaving.
    void end_step() {
        rt::Instance* h = hero::find();
        if (!h) return;
        // Standing on it counts as landing: his own landing may have lifted him out of it already.
        if (carrier::rides(*this, *h, kWidth)) touch_hero(*h);
        if (carrier::carry(*this, *h, kWidth)) {
            // Lifted into a ceiling, it breaks.
            if (vspeed < 0 && motion::solid_in(h->bbox_left(), h->bbox_top() - 1, h->bbox_right(), h->bbox_top())) {
                puff_and_bump(*this);
                destroy();
            }
        } else if (ready == 1 && !carrier::hero_in(*h, x, y - 2, x + kWidth - 1, y + 4)) {
            ready = 0;
        }
    }
    // Starts at frame 1300 and rearms itself every 4 frames, so the lift flickers through the last
    // 200 frames of its 1500.
    void blink() {
        visible = !visible;
        alarm[blinktimer] = kBlinkFrames;
    }
    void expire() {
        // Out of view it goes without sound or smoke.
        if (carrier::near_view(x, y)) puff_and_bump(*this);
        destroy();
    }
};

rt::Registration<ArrowLift> reg_arrowplatform_move("arrowplatform_move", "", [](auto& c) {
    with_look(c, "solidtop");
    c.field("dir", &ArrowLift::dir);
    c.field("ready", &ArrowLift::ready);
    c.on_create(&ArrowLift::create);
    c.on_collision("velto", &ArrowLift::touch_hero);
    c.on_alarm(ArrowLift::turntimer, &ArrowLift::turn);
    c.on_alarm(ArrowLift::blinktimer, &ArrowLift::blink);
    c.on_alarm(ArrowLift::lifetimer, &ArrowLift::expire);
    c.on_end_step(&ArrowLift::end_step);
});

// Landed on, it spawns a new lift in place of its last one.
struct ArrowSpawner : rt::Instance {
    static constexpr int kWidth = 32;
    static constexpr int readytimer = 0;
    static constexpr int kReadyFrames = 15;

    // 0 means a landing will spawn a lift; 1 means the spawner is waiting out readytimer.
    int ready = 0;
    rt::InstanceId mylift;

    void create() {
        take_own_look(*this);
        anim_speed = 0;
    }
    void touch_hero(rt::Instance& hero) {
        // Like the lift, this is called from the collision event and from end_step(), and `ready`
        // keeps one landing from spawning two lifts. The pause lasts 15 frames, in which the new
        // lift, rising half a pixel a frame, climbs about 7 pixels.
        if (ready != 0 || !(hero.y < y - kRiderAbove)) return;
        ready = 1;
        // Each spawner keeps at most one lift: the old one goes before its id is overwritten,
        // wherever it has travelled.
        if (rt::Instance* old = rt::get(mylift)) old->destroy();
        if (rt::Instance* lift = rt::create(cls_arrowplatform_move, x, y)) mylift = lift->id();
        alarm[readytimer] = kReadyFrames;
    }
    void again() { ready = 0; }
    void end_step() {
        rt::Instance* h = hero::find();
        if (h && carrier::rides(*this, *h, kWidth)) touch_hero(*h);
    }
};

rt::Registration<ArrowSpawner> reg_arrowplatform("arrowplatform", "", [](auto& c) {
    with_look(c, "solidtop");
    c.field("ready", &ArrowSpawner::ready);
    c.field("mylift", &ArrowSpawner::mylift);
    c.on_create(&ArrowSpawner::create);
    c.on_collision("velto", &ArrowSpawner::touch_hero);
    c.on_alarm(ArrowSpawner::readytimer, &ArrowSpawner::again);
    c.on_end_step(&ArrowSpawner::end_step);
});

// ---------------------------------------------------------------- block train

// A train end: it crawls a cell per 15 frames and takes each direction marker once, on the grid.
struct TrainEnd : rt::Instance {
    // The shared part of both ends. Speed 1 for 15 frames covers about 15 of a cell's 16 pixels,
    // and the snap in each cell() makes up the rest: an end that left 112 and reached 127 is put
    // on 128.
    static constexpr int celltimer = 0;
    static constexpr int kCellFrames = 15;

    // Without it the end would take the same marker again every frame, and snap() would undo each
    // pixel of travel, holding it there.
    rt::InstanceId lastmarker;  // the direction marker it took last

    void start() {
        take_own_look(*this);
        speed = 1;
        direction = 0;
        alarm[celltimer] = kCellFrames;
    }
    void snap() {
        x = to_grid(x);
        y = to_grid(y);
    }
    // A marker counts once its middle is under the end's middle.
    rt::Instance* marker_at_middle(const rt::ClassRef& k) const { return rt::collision_point(x + 8, y + 8, k, false); }
    void follow_markers() {
        const rt::ClassRef* const marks[] = {&cls_right, &cls_up, &cls_down, &cls_left};
        for (const rt::ClassRef* k : marks) {
            rt::Instance* m = marker_at_middle(*k);
            if (!m || m->id() == lastmarker) continue;
            lastmarker = m->id();
            // The dereference relies on marker_heading() having an answer for each of the four
            // classes in `marks`; a class added there needs a heading too.
            direction = *marker_heading(*m);
            snap();
        }
    }
    // Riding: an end heading the way `vs` says lifts whoever stands on it onto its top.
    bool lift_rider(rt::Instance& h, double vs) {
        // The front passes -1 and the back passes 1, so the front lifts him only while it climbs
        // and the back only while it descends. The strip reaches from 5 pixels above the top to 4
        // below, over the end's 16 pixels.
        if (vspeed != vs || !hero::on_feet(h) || !carrier::hero_in(h, x, y - 5, x + 15, y + 4)) return false;
        carrier::set_on_top(*this, h);
        return true;
    }
};

// The body never moves. The front lays a new middle block in each cell it reaches, while the back
// erases one in each cell it reaches, so the train seems to crawl.
struct TrainFront : TrainEnd {
    rt::InstanceId myback;  // the train's back end

    void create() {
        start();
        rt::create(cls_blocktrain_middle, x, y);
        rt::audio().play(snd_engine, 0, false);
    }
    void step() {
        follow_markers();
        // The stop is final: nothing here sets the speed again. The back is stopped through
        // `myback`, since it does not look for stop markers itself.
        if (speed != 0 && marker_at_middle(cls_stopmarker)) {
            speed = 0;
            snap();
            if (rt::Instance* b = rt::get(myback)) b->speed = 0;
        }
    }
    void cell() {
        // Returning without rearming the alarm ends the laying of blocks once the front has
        // stopped.
        if (speed != 1) return;
        snap();
        rt::create(cls_blocktrain_middle, x, y);
        if (carrier::near_view(x, y)) rt::audio().play(snd_engine, 0, false);
        alarm[celltimer] = kCellFrames;
    }
    void end_step() {
        rt::Instance* h = hero::find();
        if (!h) return;
        lift_rider(*h, -1);
        carrier::side_push(*this, *h, 16, y + 15);
    }
};

struct TrainBack : TrainEnd {
    void create() { start(); }
    void step() { follow_markers(); }
    // Also when stopped: it erases the body block under itself.
    void cell() {
        // Snapped before the killer is made, so that the killer sits on the same grid cell as the
        // block the front laid there.
        snap();
        rt::create(cls_blocktrain_killer, x, y);
        alarm[celltimer] = kCellFrames;
    }
    void end_step() {
        if (rt::Instance* h = hero::find()) lift_rider(*h, 1);
    }
};

// Where the train waits: it sets off when the hero steps on it.
struct TrainTrigger : rt::Instance {
    static constexpr int kLength = 128;

    void create() { take_own_look(*this); }
    // The strip spans all 128 pixels of the waiting train, from 2 pixels above its top to 4 below.
    // Destroying itself at the end makes the trigger fire once.
    void step() {
        rt::Instance* h = hero::find();
        if (!h || !carrier::hero_in(*h, x, y - 2, x + kLength - 1, y + 4)) return;
        rt::Instance* back = rt::create(cls_blocktrain_back, x, y);
        // Six body blocks, at 16 to 96. With the back at 0 and the front at 112, which lays a
        // block under itself, they fill the 8 cells of kLength.
        for (double bx = x + 16; bx <= x + 96; bx += 16) rt::create(cls_blocktrain_middle, bx, y);
        auto* front = rt::create_as<TrainFront>(cls_blocktrain_front, x + 112, y);
        // The front needs this link to halt the back at a stop marker; the back is made first so
        // that its id is ready.
        if (front && back) front->myback = back->id();
        destroy();
    }
};

struct TrainMiddle : rt::Instance {
    void create() { take_own_look(*this); }
};

struct TrainKiller : rt::Instance {
    static constexpr int lifetimer = 0;
    void create() {
        take_own_look(*this);
        visible = false;
        // It has to outlive its creation long enough for the collision event to reach the middle
        // block; then it goes, so that it erases nothing laid there later.
        alarm[lifetimer] = 2;
    }
    void erase(rt::Instance& block) { block.destroy(); }
};

rt::Registration<TrainTrigger> reg_blocktrain("blocktrain", "", [](auto& c) {
    with_look(c, "solidtop");
    c.on_create(&TrainTrigger::create);
    c.on_step(&TrainTrigger::step);
});

rt::Registration<TrainFront> reg_blocktrain_front("blocktrain_front", "", [](auto& c) {
    with_look(c, "solidtop");
    c.field("myback", &TrainFront::myback);
    c.on_create(&TrainFront::create);
    c.on_step(&TrainFront::step);
    c.on_alarm(TrainEnd::celltimer, &TrainFront::cell);
    c.on_end_step(&TrainFront::end_step);
});

rt::Registration<TrainBack> reg_blocktrain_back("blocktrain_back", "", [](auto& c) {
    with_look(c, "solidtop");
    c.on_create(&TrainBack::create);
    c.on_step(&TrainBack::step);
    c.on_alarm(TrainEnd::celltimer, &TrainBack::cell);
    c.on_end_step(&TrainBack::end_step);
});

rt::Registration<TrainMiddle> reg_blocktrain_middle("blocktrain_middle", "", [](auto& c) {
    // Only the body is "solid"; the two ends are "solidtop", which can be entered from the side,
    // so the front has to push the hero aside itself.
    with_look(c, "solid");
    c.on_create(&TrainMiddle::create);
});

rt::Registration<TrainKiller> reg_blocktrain_killer("blocktrain_killer", "", [](auto& c) {
    with_look(c);
    c.on_create(&TrainKiller::create);
    c.on_alarm(TrainKiller::lifetimer, [](TrainKiller& k) { k.destroy(); });
    c.on_collision("blocktrain_middle", &TrainKiller::erase);
});

// ---------------------------------------------------------------- bouncer

struct Bouncer : rt::Instance {
    static constexpr double kSpeed = 0.5;

    void create() {
        take_own_look(*this);
        anim_speed = 0;
        // Looks for a wall 25 pixels to the left and mirrors the pad if there is one. This is
        // decided once, so a solid that appears later does not turn it.
        if (rt::collision_point(x - 25, y + 8, cls::solid, false)) xscale = -1;
    }
    void touch_hero(rt::Instance& hero) {
        // He must be falling, with his y strictly between 25 and 20 above the pad's: for a pad at
        // 100, between 75 and 80. The launch turns vspeed negative, so the next frame's touch does
        // not bounce him again.
        if (!(hero.vspeed > 0) || !(hero.y > y - 25 && hero.y < y - 20)) return;
        rt::audio().play(snd_spring, 0, false);
        frame = 0;
        anim_speed = kSpeed;
        hero::launch(hero, hero.hspeed, rt::key_held(jumpkey) ? -9 : -5);
    }
    void loop_done() {
        anim_speed = 0;
        frame = 0;
    }
};

rt::Registration<Bouncer> reg_bouncer("bouncer", "", [](auto& c) {
    with_look(c);
    c.on_create(&Bouncer::create);
    c.on_collision("velto", &Bouncer::touch_hero);
    c.on_animation_end(&Bouncer::loop_done);
});

// ---------------------------------------------------------------- expanding platforms

struct ExpandBlock : rt::Instance {
    static constexpr int kWidth = 16;

    void create() { take_own_look(*this); }
    // It lifts and lowers its rider but never takes him sideways; only the outer blocks push.
    void end_step() {
        rt::Instance* h = hero::find();
        if (!h) return;
        // Whole speeds pass (0, 1 and -1) and the inner blocks' 0.5 and -0.5 do not. In a vertical
        // move only the two outer blocks set the rider's height; at rest, or in a horizontal move,
        // any block he stands on does.
        if (vspeed == std::floor(vspeed) && carrier::rides(*this, *h, kWidth)) carrier::set_on_top(*this, *h);
        if (std::abs(hspeed) == 1) carrier::side_push(*this, *h, kWidth, y + 15);
    }
};

rt::Registration<ExpandBlock> reg_expandplatblock("expandplatblock", "", [](auto& c) {
    with_look(c, "solidtop");
    c.on_create(&ExpandBlock::create);
    c.on_end_step(&ExpandBlock::end_step);
});

// One move of the four blocks: along y or x, and either apart or back together at the controller.
struct ExpandMove {
    bool vertical;
    bool spread;
};
constexpr ExpandMove kH[] = {{false, true}, {false, false}};
constexpr ExpandMove kV[] = {{true, true}, {true, false}};
constexpr ExpandMove kHV[] = {{false, true}, {false, false}, {true, true}, {true, false}};

// Which moves a controller runs, in its ring; each is followed by a rest.
struct ExpandRing {
    const ExpandMove* moves = kH;
    int count = 2;
};

// Indexed by block, and tied to the offsets below and to kMoveFrames: 0.5 for 32 frames is 16
// pixels, and 1 for 32 frames is 32. Change one and the others must follow, or end_move() will
// make the blocks jump.
constexpr double kSpreadSpeed[4] = {0.5, -0.5, 1, -1};
constexpr double kSpreadOffset[4] = {16, -16, 32, -32};

// An unseen controller that stays put; its own x and y are the home the blocks spread from and
// return to. A single alarm alternates between a rest of 60 frames and a move of 32.
struct ExpandPlatform : rt::Instance {
    static constexpr int phasetimer = 0;
    static constexpr int kMoveFrames = 32;
    static constexpr int kRestFrames = 60;

    rt::InstanceId myblock1, myblock2, myblock3, myblock4;
    int phase = 0;   // the next move in the ring
    int moving = 0;  // 1 during a move

    rt::Instance* block(int i) const {
        const rt::InstanceId ids[4] = {myblock1, myblock2, myblock3, myblock4};
        return rt::get(ids[i]);
    }
    void create() {
        take_own_look(*this);
        visible = false;
        rt::InstanceId* ids[4] = {&myblock1, &myblock2, &myblock3, &myblock4};
        for (rt::InstanceId* id : ids)
            if (rt::Instance* b = rt::create(cls_expandplatblock, x, y)) *id = b->id();
        alarm[phasetimer] = kRestFrames;
    }
    // next_phase() has already advanced `phase`, so the running move is the one before it. Adding
    // count - 1 avoids a negative index: in a ring of 4, phase 0 gives move 3, the last.
    const ExpandMove& current() const {
        const ExpandRing& r = row<ExpandRing>();
        return r.moves[(phase + r.count - 1) % r.count];
    }
    // The alarm lands here at the end of a rest and at the end of a move, and `moving` tells
    // which. The first call takes phase from 0 to 1, so current() gives move 0.
    void next_phase() {
        if (moving == 1) {
            end_move();
            return;
        }
        const ExpandRing& r = row<ExpandRing>();
        phase = (phase + 1) % r.count;
        const ExpandMove& m = current();
        for (int i = 0; i < 4; ++i)
            if (rt::Instance* b = block(i)) {
                const double s = m.spread ? kSpreadSpeed[i] : -kSpreadSpeed[i];
                if (m.vertical) b->vspeed = s;
                else b->hspeed = s;
            }
        moving = 1;
        alarm[phasetimer] = kMoveFrames;
    }
    // Places each block from the controller's position rather than trusting the distance
    // travelled, so no error builds up over many rounds. For a controller at x 100, a horizontal
    // spread ends at 116, 84, 132 and 68, and a return puts all four at 100.
    void end_move() {
        const ExpandMove& m = current();
        for (int i = 0; i < 4; ++i)
            if (rt::Instance* b = block(i)) {
                b->speed = 0;
                const double off = m.spread ? kSpreadOffset[i] : 0;
                b->x = m.vertical ? x : x + off;
                b->y = m.vertical ? y + off : y;
            }
        moving = 0;
        alarm[phasetimer] = kRestFrames;
    }
};

const auto expand = [](ExpandRing ring) {
    // The ring is captured by value because the returned lambda outlives this call's parameter.
    return [ring](auto& c) {
        with_look(c);
        c.row(ring);
        c.field("myblock1", &ExpandPlatform::myblock1);
        c.field("myblock2", &ExpandPlatform::myblock2);
        c.field("myblock3", &ExpandPlatform::myblock3);
        c.field("myblock4", &ExpandPlatform::myblock4);
        c.on_create(&ExpandPlatform::create);
        c.on_alarm(ExpandPlatform::phasetimer, &ExpandPlatform::next_phase);
    };
};

rt::Registration<ExpandPlatform> reg_expand_h("expandplatform_h", "", expand({kH, 2}));
rt::Registration<ExpandPlatform> reg_expand_v("expandplatform_v", "", expand({kV, 2}));
rt::Registration<ExpandPlatform> reg_expand_hv("expandplatform_hv", "", expand({kHV, 4}));

// ---------------------------------------------------------------- conveyors

// Which way a belt takes whoever stands on it.
struct Belt {
    // Pixels added to the hero's x each frame; negative is left.
    double push = 0;
};

// A belt runs at 0.75 frames a frame; the timed switch stops it while it runs.
struct Conveyor : rt::Instance {
    static constexpr double kRunning = 0.75;
    static constexpr double kCarry = 0.5;

    void create() {
        take_own_look(*this);
        anim_speed = kRunning;
    }
    void step() {
        const Camera* cam = the_camera();
        // Without a camera the belt runs. The speed is worked out anew each frame, so the belt
        // starts again by itself once the switch is off.
        anim_speed = cam && cam->switchon == 1 ? 0 : kRunning;
        if (anim_speed != kRunning) return;
        rt::Instance* h = hero::find();
        // Touching the one-pixel strip above the belt's top is enough. His x is moved directly and
        // his hspeed is left alone, so walking adds to the push or works against it.
        if (h && carrier::hero_in(*h, x, y - 1, bbox_right(), y)) h->x += row<Belt>().push;
    }
};

const auto conveyor = [](double push) {
    return [push](auto& c) {
        with_look(c, "solid");
        c.row(Belt{push});
        c.on_create(&Conveyor::create);
        c.on_step(&Conveyor::step);
    };
};

rt::Registration<Conveyor> reg_conveyor_left("conveyor_left", "", conveyor(-Conveyor::kCarry));
rt::Registration<Conveyor> reg_conveyor_right("conveyor_right", "", conveyor(Conveyor::kCarry));

// ---------------------------------------------------------------- skull raft

// One piece of a raft of pieces side by side. It floats on lava; the rightmost piece, the head,
// sets the raft sailing right once the hero is on it, until it meets a wall for good.
struct SkullRaft : rt::Instance {
    static constexpr int kWidth = 16;

    rt::InstanceId myleft, myright;
    int type = 0;    // 0 the head, 1 any other
    int length = 0;  // the head: 16 for each piece to its left
    // 1 while this frame's sideways ride is still to be given. step() restores it for each piece,
    // and end_step() clears it for all of them.
    int permission = 1;

    SkullRaft* left() const { return rt::get_as<SkullRaft>(myleft); }
    rt::Instance* piece_at(double px, double py) const { return rt::collision_point(px, py, cls_skullraft, false, this); }

    void create() {
        take_own_look(*this);
        anim_speed = 0.15;
        // Lowered before the probes below. At y + 8 they still meet a neighbour on the same row
        // whether or not it has been lowered yet: 8 pixels under its top if it has, 12 if not.
        y = y + 4;
        if (rt::Instance* l = piece_at(x - 8, y + 8)) myleft = l->id();
        if (rt::Instance* r = piece_at(x + 24, y + 8)) myright = r->id();
        // The piece with no neighbour to its right is the head, and it alone measures the raft and
        // steers it.
        type = myright ? 1 : 0;
        if (type == 0)
            while (piece_at(x - 8 - length, y + 8)) length += 16;
    }
    // `permission` is restored here, ahead of the end steps that use it up.
    void step() {
        float_on_lava();
        permission = 1;
        if (type == 0) steer_raft();
    }
    // It floats with its bottom 4 pixels in the lava.
    void float_on_lava() {
        auto in_lava = [this](int above) {
            return rt::collision_rect(bbox_left(), bbox_top(), bbox_right(), bbox_bottom() - above, cls::lava, true) != nullptr;
        };
        // The two depths differ by one row so that a settled piece stays settled. With lava from
        // row 200 down and the piece's bottom at 206, row 203 is in lava, so it is pushed up until
        // row bottom - 4 is clear, at bottom 203. There the test with 3 still holds, and gravity
        // stays off.
        if (in_lava(3)) {
            motion::push_out(*this, 0, -1, [&] { return in_lava(4); });
            motion::stop_fall(*this);
        } else {
            gravity = motion::kGravity;
            motion::cap_fall(*this);
        }
    }
    void steer_raft() {
        if (hspeed == 0) {
            rt::Instance* h = hero::find();
            // The strip covers the whole raft, not just the head: with two pieces to the left,
            // `length` is 32 and a head at 100 watches from 68 to 115. All pieces get their speed
            // in the same step, so none falls behind.
            if (h && carrier::hero_in(*h, x - length, y - 2, x + 15, y + 4))
                for (SkullRaft* p = this; p; p = p->left()) p->hspeed = 1;
            return;
        }
        if (hspeed != 1) return;
        // The piece leaves itself out of the search, being registered as "solid" too.
        rt::Instance* wall = rt::collision_rect(x + 15, y, x + 15, y + 15, cls::solid, false, this);
        if (!wall) return;
        // No longer the head, it never calls steer_raft() again, so the raft stays at the wall
        // even if the hero steps on once more.
        type = 1;
        x = wall->x - 16;
        // Goes from the head leftwards, because each piece is placed against a neighbour already
        // in its final place: with the wall at 320 the head stands at 304, the next at 288.
        for (SkullRaft* p = this; p; p = p->left()) {
            p->hspeed = 0;
            if (SkullRaft* l = p->left()) l->x = p->x - 16;
        }
    }
    // However many pieces he stands on, he moves once a frame.
    void end_step() {
        rt::Instance* h = hero::find();
        if (hspeed == 0 || !h || !carrier::rides(*this, *h, kWidth)) return;
        // The probe is the column just right of his box and ends at y + 30, above his feet at y +
        // 32, so the raft under him does not count as a wall.
        if (permission == 1 && !motion::solid_in(h->bbox_right() + 1, h->bbox_top(), h->bbox_right() + 1, h->y + 30)) {
            h->x += double(hspeed);
            // Clears every piece's turn, or a hero standing across two pieces would be moved twice
            // in this frame.
            for (rt::Instance* p : rt::all(cls_skullraft)) static_cast<SkullRaft*>(p)->permission = 0;
        }
        const rt::Instance* under =
            rt::collision_rect(h->bbox_left(), h->y + 32, h->bbox_right(), h->y + 35, cls_skullraft, false, this);
        // Pieces float separately and may differ in height, so he stands on the higher of this one
        // and another under his feet. Rounding up keeps his y whole: a top at 100.5 gives 69.
        const double top = under && under->y < y ? double(under->y) : double(y);
        h->y = std::ceil(top - 32);
    }
};

rt::Registration<SkullRaft> reg_skullraft("skullraft", "", [](auto& c) {
    with_look(c, "solid");
    c.field("myleft", &SkullRaft::myleft);
    c.field("myright", &SkullRaft::myright);
    c.field("type", &SkullRaft::type);
    c.field("length", &SkullRaft::length);
    c.field("permission", &SkullRaft::permission);
    c.on_create(&SkullRaft::create);
    c.on_step(&SkullRaft::step);
    c.on_end_step(&SkullRaft::end_step);
    c.on_outside_room([](SkullRaft& r) { r.destroy(); });
});

}  // namespace
}  // namespace velto
