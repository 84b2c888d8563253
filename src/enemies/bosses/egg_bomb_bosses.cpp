// The two bosses whose own shots are the hero's weapon against them: `eggla` paces, hops and spits
// an egg the hero may ride, pluck and throw back; `skavvo` paces, hops and throws a bomb that lands
// fused, to be plucked and thrown back or left to blow up under the boss. The head of each is a
// top the hero can stand on and ride.
#include <cmath>

#include "enemies/bosses/boss.hpp"
#include "enemies/walkers/contract.hpp"
#include "frame/refs.hpp"
#include "player/hero.hpp"
#include "player/puller.hpp"
#include "stage/motion.hpp"
#include "stage/terrain.hpp"

namespace velto {

namespace {
const rt::SpriteRef spr_eggla{"spr_eggla"};
const rt::SpriteRef spr_eggla_shoot{"spr_eggla_shoot"};
const rt::SpriteRef spr_eggla_hurt{"spr_eggla_hurt"};
const rt::SpriteRef spr_skavvo{"spr_skavvo"};
const rt::SpriteRef spr_skavvo_hurt{"spr_skavvo_hurt"};
const rt::SpriteRef spr_grassbomb{"spr_grassbomb"};
const rt::SpriteRef spr_eggla_egg{"spr_eggla_egg"};
const rt::SpriteRef spr_skavvo_thrownbomb{"spr_skavvo_thrownbomb"};
const rt::SpriteRef spr_skavvo_bomb{"spr_skavvo_bomb"};
const rt::SoundRef snd_spit{"snd_spit"};
const rt::SoundRef snd_hammer{"snd_hammer"};
const rt::SoundRef snd_ya{"snd_ya"};
const rt::ClassRef cls_eggla{"eggla"};
const rt::ClassRef cls_eggla_egg{"eggla_egg"};
const rt::ClassRef cls_thrownbomb{"skavvo_thrownbomb"};
const rt::ClassRef cls_skavvo_bomb{"skavvo_bomb"};
const rt::ClassRef cls_vegenemy{"vegenemy"};
const rt::ClassRef cls_grassbomb{"grassbomb"};

// Equals the row's `wall_turn` of 0.5, so a boss turned by a wall keeps the same speed it paces
// with.
constexpr double kPace = 0.5;
constexpr double kHop = -3;
constexpr int kHopFirst = 15, kHopEvery = 60;
constexpr int kShotEvery = 200;
constexpr int kStun = 30;
constexpr double kAnim = 0.15;
constexpr double kHeadDx = -8;  // the head top stands 8 px left of the boss's x, at its y

// The hero's box against a rectangle.
bool hero_box_meets(const rt::Instance& v, double left, double top, double right, double bottom) {
    // Edges count as meeting, so boxes that share just one pixel column or row pass. When the hero
    // gives no box the answer is false.
    int l, t, r, b;
    return v.bbox(l, t, r, b) && l <= right && r >= left && t <= bottom && b >= top;
}

// He is carried along by `dx` unless a wall stands in the column at his x ± 9.
void carry_hero(rt::Instance& v, double dx, double from, double to) {
    // The probe looks at the column beside his present x, not where `dx` would take him. A `dx` of
    // 0 moves nothing, and its sign lets at most one of the two lines act.
    if (dx > 0 && !rt::collision_rect(v.x + 9, from, v.x + 9, to, cls::solid, false)) v.x += dx;
    if (dx < 0 && !rt::collision_rect(v.x - 9, from, v.x - 9, to, cls::solid, false)) v.x += dx;
}

// The unseen top that rides on a boss's head or an egg.
rt::InstanceId make_top(double x, double y) {
    // If the top can't be created an empty id comes back. The users look it up with `rt::get` and
    // skip a null, so the owner then simply goes without a top.
    rt::Instance* top = rt::create(cls::solidtop, x + kHeadDx, y);
    if (!top) return {};
    top->visible = false;
    return top->id();
}

// ---- the bosses with a head ----

struct HeadedBoss : HitBoss {
    rt::InstanceId mytop;
    double paces = 48;  // the stretch left of its start x

    void create_headed() {
        create_boss(-1);
        mytop = make_top(x, y);
    }
    // Pacing its stretch, always facing the hero.
    void pace() {
        // Asleep or stunned it neither turns nor walks, so the `hspeed` of 0 that `bosshit` sets
        // is not overwritten during the stun.
        if (moving != 1 || ready != 0) return;
        if (rt::Instance* v = hero::find()) {
            if (v->x > x) direct = 1;
            else if (v->x < x) direct = -1;
        }
        // Between the two limits the speed is left alone, which makes it walk to and fro. With
        // `xstart` 200 and `paces` 48 it turns left past 200 and right below 152. Outside that
        // stretch this overrides the turn a wall gave it earlier in the same step.
        if (x > xstart) hspeed = -kPace;
        else if (x < xstart - paces) hspeed = kPace;
    }
    void step() {
        walls_and_ground();
        pace();
        ceiling();
    }
    // The head follows, and a hero standing on the boss rides with it.
    void end_step() {
        if (rt::Instance* top = rt::get(mytop)) {
            top->x = x + kHeadDx;
            top->y = y;
        }
        rt::Instance* v = hero::find();
        if (!v || !hero::on_feet(*v)) return;
        int l, t, r, b;
        // The hero's feet are the strip from his y + 32 to y + 35, and it must overlap the boss's
        // box. A hero on the same floor as the boss has y + 32 at b + 1, just below the box, so he
        // is not lifted onto its head.
        if (!bbox(l, t, r, b) || !(v->x - 10 <= r && v->x + 11 >= l && v->y + 32 <= b && v->y + 35 >= t)) return;
        // His height is set before he is carried, because the wall probe is measured from it. With
        // the boss at y 100 he goes to 68, and the probe covers 73 to 99, ending just above the
        // head.
        v->y = y - 32;
        carry_hero(*v, hspeed, v->y + 5, v->y + 31);
    }
    // Static, since `BossRow` holds plain function pointers taking a `HitBoss&`. The cast down
    // holds only while this is put in the rows of bosses derived from `HeadedBoss`. `bosshit`
    // calls it before destroying the boss; otherwise the unseen top would stay behind in the air.
    static void lose_head(HitBoss& b) {
        if (rt::Instance* top = rt::get(static_cast<HeadedBoss&>(b).mytop)) top->destroy();
    }
};

// ---- eggla ----

struct Eggla : HeadedBoss {
    // These reuse the numbers of `HitBoss::stuntimer` and `walktimer`. That works because this
    // boss registers no handler for either of those; adding `count_walk` here would clash with the
    // hop.
    static constexpr int spittimer = 0;
    static constexpr int hoptimer = 1;

    void create() {
        create_headed();
        paces = 48;
    }
    // Runs for the first wake and again at the end of every stun, so it has to restore all that
    // `bosshit` changed: look, animation, `ready` and speed. Both timers restart too: a hit at
    // frame 0 wakes it at 30 and brings the next egg at 40.
    void wake() {
        anim_speed = kAnim;
        canjump = 1;
        sprite = spr_eggla;
        ready = 0;
        moving = 1;
        hspeed = -kPace;
        alarm[spittimer] = 10;
        alarm[hoptimer] = kHopFirst;
    }
    void hop() {
        if (shows_normal() && canjump == 1) {
            // `ground_below` tests the row right under the box. Lifting it one pixel first keeps
            // the next `walls_and_ground` from finding the floor and stopping the hop before it
            // starts.
            y -= 1;
            vspeed = kHop;
            // The walk holds still in the air; landing on a top restarts it through the row's
            // `landing_anim`.
            anim_speed = 0;
        }
        // Armed again even when no hop was made, so a hop missed while spitting or stunned is
        // skipped, not made up for.
        alarm[hoptimer] = kHopEvery;
    }
    void spit() {
        if (shows_normal()) {
            // With this look `shows_normal()` is false, which also holds back hops until
            // `animation_end` restores the walking look.
            sprite = spr_eggla_shoot;
            frame = 0;
            anim_speed = kAnim;
            rt::create(cls_eggla_egg, x, y + 6);
            rt::audio().play(snd_spit, 0, false);
        }
        alarm[spittimer] = kShotEvery;
    }
    void animation_end() {
        // The hurt look reaches its end too, but it must stay until `wake`, so only the spitting
        // look is replaced.
        if (shows(spr_eggla_shoot)) sprite = spr_eggla;
    }
    static void stun(HitBoss& b) { b.alarm[bosswake] = kStun; }
};

// ---- skavvo ----

constexpr int kBombFrame = 0, kThrownFrame = 2;
constexpr int kToggle = 7;

struct Skavvo : HeadedBoss {
    static constexpr int throwtimer = 0;
    static constexpr int toggletimer = 1;
    static constexpr int hoptimer = 2;
    static constexpr int handtimer = 3;

    void create() {
        create_headed();
        paces = 32;
        // The toggle re-arms itself from here on, through sleep and stun alike, so `wake` doesn't
        // need to start it.
        alarm[toggletimer] = kToggle;
    }
    void toggle() {
        bugfix = 1 - bugfix;
        alarm[toggletimer] = kToggle;
    }
    void wake() {
        sprite = spr_skavvo;
        // `frame` is this boss's state: 0 with the bomb in hand, 2 after the throw. The animation
        // speed must be 0, as the hurt look ran at 0.3 and would carry the frame on by itself.
        frame = kBombFrame;
        anim_speed = 0;
        canjump = 1;
        ready = 0;
        moving = 1;
        hspeed = -kPace;
        alarm[throwtimer] = 60;
        alarm[hoptimer] = kHopFirst;
    }
    void hop() {
        // No hop while its hand is empty.
        if (int(frame) == kBombFrame && canjump == 1) {
            y -= 1;
            vspeed = kHop;
            anim_speed = 0;
        }
        alarm[hoptimer] = kHopEvery;
    }
    // The bomb leaves from where it is drawn in its hand.
    double hand_x() const { return direct == 1 ? x - 16 : double(x); }
    void throw_bomb() {
        if (int(frame) == kBombFrame) {
            frame = kThrownFrame;
            if (rt::Instance* b = rt::create(cls_thrownbomb, hand_x(), y))
                b->hspeed = direct * (2 + rt::world().random().real(2));
            rt::audio().play(snd_hammer, 0, false);
            // The hand is refilled after 60 frames, well before the next throw at 200.
            alarm[handtimer] = 60;
        }
        alarm[throwtimer] = kShotEvery;
    }
    void bomb_in_hand() {
        if (int(frame) == kThrownFrame) frame = kBombFrame;
    }
    static void stun(HitBoss& b) {
        b.alarm[bosswake] = kStun;
        // `hop` checks the frame and not the look, so the hurt sprite on frame 0 would pass its
        // test. The timer is stopped here and `wake` arms it again.
        b.alarm[hoptimer] = 0;
    }
    static void cleanup(HitBoss& b) {
        lose_head(b);
        // Bombs in flight and bombs on the floor both go up in smoke, whichever skavvo threw them.
        // One already plucked has become a `grassbomb` and stays.
        for (const rt::ClassRef* c : {&cls_thrownbomb, &cls_skavvo_bomb})
            for (rt::Instance* bomb : rt::all(*c)) {
                rt::create(cls::smoke, bomb->x, bomb->y);
                bomb->destroy();
            }
    }
    void draw() {
        const double rx = std::round(double(x));
        // Here `frame` has to stay 0 as the state, so the two walking frames come from `bugfix`,
        // and the bomb is drawn over the body as a sprite of its own. Asleep, hurt or just after a
        // throw, `frame` itself is drawn.
        if (shows_normal() && int(frame) == kBombFrame && moving == 1) {
            rt::draw_sprite_ext(sprite, bugfix, rx, y, direct, 1, 0, 16777215, alpha);
            rt::draw_sprite(spr_grassbomb, 0, hand_x(), y);
            return;
        }
        rt::draw_sprite_ext(sprite, frame, rx, y, direct, 1, 0, 16777215, alpha);
    }
};

BossRow egg_boss_row(const char* normal, const char* hurt, double landing_anim, void (*stun)(HitBoss&),
                     void (*cleanup)(HitBoss&)) {
    BossRow r;
    r.normal = rt::SpriteRef(normal);
    r.hurt = rt::SpriteRef(hurt);
    r.hurt_speed = 0.3;
    r.death = rt::SpriteRef(hurt);
    r.wall_turn = 0.5;
    r.ceiling_half = 8;
    // Neither boss wants `HitBoss::draw` to use `bugfix`: eggla's walk is a real animation, and
    // skavvo picks its frames in its own `draw`.
    r.walk_frames = false;
    // Makes `touch_hero` return early for a hero above, so jumping on the boss neither hurts it
    // nor him.
    r.head = true;
    r.landing_anim = landing_anim;
    r.stun = stun;
    r.cleanup = cleanup;
    return r;
}

// ---- the egg ----

struct EgglaEgg : ContactEnemy {
    static constexpr int pulltimer = 0;

    rt::InstanceId mytop;

    void create() {
        sprite = spr_eggla_egg;
        anim_speed = 0;
        int facing = 1;
        // With no eggla left in the room the egg flies right.
        if (rt::Instance* e = rt::first(cls_eggla)) facing = static_cast<HitBoss*>(e)->direct;
        xscale = facing;
        hspeed = 2 * facing;
        mytop = make_top(x, y);
    }
    void end_step() {
        if (rt::Instance* top = rt::get(mytop)) {
            top->x = x + kHeadDx;
            top->y = y;
        }
        rt::Instance* v = hero::find();
        // Meeting the box is not enough; he must also be above. For an egg at y 100 his y must be
        // under 73: standing on it at 68 he rides, beside it at 84 he doesn't.
        if (!v || !hero_box_meets(*v, x - 8, y - 5, x + 15, y + 4) || !(v->y < y - 27) || !hero::on_feet(*v)) return;
        carry_hero(*v, hspeed, v->bbox_top(), v->y + 31);
        v->y = y - 32;
    }
    void step() {
        rt::Instance* v = hero::find();
        // `pull::start` is handed the alarm number whose handler is `plucked`, which finishes the
        // pull.
        if (v && hero_box_meets(*v, x - 7, y - 4, x + 6, y)) pull::start(*this, pulltimer, snd_ya, pull::kShort);
        const rt::View& view = rt::view();
        // The egg lives within a margin around the view: with `view.x` at 100, from x 84 to 436.
        if (x < view.x - 16 || x > view.x + 336 || y > view.y + 256 || y < view.y - 16) destroy();
    }
    void plucked() {
        rt::Instance* v = pull::finish();
        if (!v) return;
        // The thing he now holds takes over the egg's sprite and mirroring, so the swap doesn't
        // show. When `finish` gives no hero, the egg stays as it was.
        if (rt::Instance* veg = rt::create(cls_vegenemy, v->x, v->y + 11)) {
            veg->sprite = sprite.get();
            veg->xscale = xscale.get();
        }
        destroy();
    }
    // Bound to the destroy event, so the top goes with the egg whether it was plucked or left the
    // view.
    void removed() {
        if (rt::Instance* top = rt::get(mytop)) top->destroy();
    }
};

// ---- the bombs ----

constexpr double kBombGravity = 0.2;

// The bomb in flight. A slope or a top turns it into a `skavvo_bomb`, while the hero's touch sets
// it off at once.
struct ThrownBomb : rt::Instance {
    void create() {
        sprite = spr_skavvo_thrownbomb;
        anim_speed = 0;
        vspeed = -3;
        gravity = kBombGravity;
    }
    void step() {
        int l, t, r, b;
        if (!bbox(l, t, r, b)) return;
        const double h = hspeed;
        // Looks from the box's edge to one pixel past the next move: with r 110 and speed 3, from
        // 110 to 114. The rows at the very top and bottom are left out so that ceiling and floor
        // don't count as walls. Once stopped, it drops straight down.
        if (h > 0 && motion::solid_in(r, t + 3, r + 1 + h, b - 1)) hspeed = 0;
        if (h < 0 && motion::solid_in(l - 1 + h, t + 3, l, b - 1)) hspeed = 0;
        // The inner test reads the box afresh at each call, so it follows the bomb as it is pushed
        // down out of a ceiling.
        const int pushed = motion::push_out(*this, 0, 1, [this] {
            int l, t, r, b;
            return bbox(l, t, r, b) && motion::solid_in(l, t + 1, r, t + 1);
        });
        // Having met a ceiling it starts down at once instead of using up its upward speed against
        // it.
        if (pushed > 0) vspeed = 1;
        motion::cap_fall(*this);
    }
    void land() {
        rt::create(cls_skavvo_bomb, x, y);
        destroy();
    }
    void touch_slope(rt::Instance&) {
        // Touching the slope's box isn't landing yet; the bomb flies on until it has really
        // settled.
        if (motion::settle_on_slope(*this)) land();
    }
    void touch_top(rt::Instance& top) {
        if (motion::land_on_top(*this, top, 16)) land();
    }
    void touch_hero(rt::Instance&) {
        rt::create(cls::explosion, x, y);
        destroy();
    }
    // One that misses every floor is gone once it falls out of the room.
    void leave_room() {
        if (y > rt::room_height()) destroy();
    }
};

struct SkavvoBomb : rt::Instance {
    static constexpr int pulltimer = 0;
    static constexpr int flashtimer = 1;
    static constexpr int blasttimer = 2;
    // Used twice, for the still part and then for the flashing part, so an untouched bomb blows up
    // 200 frames after landing.
    static constexpr int kFuse = 100;

    void create() {
        sprite = spr_skavvo_bomb;
        anim_speed = 0;
        alarm[flashtimer] = kFuse;
    }
    void flash() {
        anim_speed = 0.3;
        alarm[blasttimer] = kFuse;
    }
    void blow_up() {
        rt::create(cls::explosion, x, y);
        destroy();
    }
    void touch_hero(rt::Instance&) { pull::start(*this, pulltimer, snd_ya, pull::kShort); }
    void plucked() {
        rt::Instance* v = pull::finish();
        if (!v) return;
        // The fuse ends with this instance, and the `grassbomb` takes its place.
        rt::create(cls_grassbomb, v->x - 8, v->y - 5);
        destroy();
    }
};

rt::Registration<Eggla> reg_eggla("eggla", std::string(enemy_parent("eggla")), [](auto& c) {
    // The cleanup is `lose_head` alone, so eggs already in flight outlive their boss, unlike
    // skavvo's bombs.
    hitboss_handlers(c, egg_boss_row("spr_eggla", "spr_eggla_hurt", kAnim, &Eggla::stun, &HeadedBoss::lose_head));
    c.on_create(&Eggla::create);
    c.on_alarm(Boss::bosswake, &Eggla::wake);
    c.on_alarm(Eggla::spittimer, &Eggla::spit);
    c.on_alarm(Eggla::hoptimer, &Eggla::hop);
    c.on_animation_end(&Eggla::animation_end);
    c.on_step(&HeadedBoss::step);
    c.on_end_step(&HeadedBoss::end_step);
});

rt::Registration<Skavvo> reg_skavvo("skavvo", std::string(enemy_parent("skavvo")), [](auto& c) {
    // A `landing_anim` of -1 leaves the animation alone on landing; a running one would move
    // `frame` off the state it stands for.
    hitboss_handlers(c, egg_boss_row("spr_skavvo", "spr_skavvo_hurt", -1, &Skavvo::stun, &Skavvo::cleanup));
    c.on_create(&Skavvo::create);
    c.on_alarm(Boss::bosswake, &Skavvo::wake);
    c.on_alarm(Skavvo::throwtimer, &Skavvo::throw_bomb);
    c.on_alarm(Skavvo::toggletimer, &Skavvo::toggle);
    c.on_alarm(Skavvo::hoptimer, &Skavvo::hop);
    c.on_alarm(Skavvo::handtimer, &Skavvo::bomb_in_hand);
    c.on_step(&HeadedBoss::step);
    c.on_end_step(&HeadedBoss::end_step);
    c.on_draw(&Skavvo::draw);
});

Contact egg_contact() {
    Contact c;
    c.rule = ContactRule::SideHurt;
    c.spin = Knockout::Absent;
    c.bump = Knockout::Absent;
    return c;
}

EnemyRegistration<EgglaEgg> reg_egg("eggla_egg", egg_contact(), [](auto& c) {
    c.on_create(&EgglaEgg::create);
    c.on_step(&EgglaEgg::step);
    c.on_end_step(&EgglaEgg::end_step);
    c.on_alarm(EgglaEgg::pulltimer, &EgglaEgg::plucked);
    c.on_destroy(&EgglaEgg::removed);
});

rt::Registration<ThrownBomb> reg_thrownbomb("skavvo_thrownbomb", std::string(enemy_parent("skavvo_thrownbomb")),
                                            [](auto& c) {
                                                c.on_create(&ThrownBomb::create);
                                                c.on_step(&ThrownBomb::step);
                                                // These two are the floors that end the flight;
                                                // walls and ceilings are dealt with in `step`.
                                                c.on_collision("slopeparent", &ThrownBomb::touch_slope);
                                                c.on_collision("solidtop", &ThrownBomb::touch_top);
                                                c.on_collision("velto", &ThrownBomb::touch_hero);
                                                c.on_outside_room(&ThrownBomb::leave_room);
                                            });

rt::Registration<SkavvoBomb> reg_skavvobomb("skavvo_bomb", std::string(enemy_parent("skavvo_bomb")), [](auto& c) {
    c.on_create(&SkavvoBomb::create);
    c.on_alarm(SkavvoBomb::pulltimer, &SkavvoBomb::plucked);
    c.on_alarm(SkavvoBomb::flashtimer, &SkavvoBomb::flash);
    c.on_alarm(SkavvoBomb::blasttimer, &SkavvoBomb::blow_up);
    c.on_collision("velto", &SkavvoBomb::touch_hero);
});

}  // namespace
}  // namespace velto
