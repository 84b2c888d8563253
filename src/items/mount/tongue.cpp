// The mount's tongue: out 24 pixels ahead of the mouth and back, catching one thing on the way
// out, which hangs at its tip in a display (`enemy_eaten`, `item_eaten`) until it is in. What it
// caught decides what follows: an enemy is swallowed, or becomes fire in a red mount's mouth; a
// held item or a grab brick stays in the mouth; a power-up is handed to the hero.
#include <algorithm>
#include <cmath>

#include "frame/refs.hpp"
#include "items/mount/mount.hpp"
#include "player/hero.hpp"

namespace velto {

namespace {
const rt::ClassRef cls_tounge{"tounge"};
const rt::ClassRef cls_enemy_eaten{"enemy_eaten"};
const rt::ClassRef cls_item_eaten{"item_eaten"};
const rt::ClassRef cls_drubofire{"drubofire"};
const rt::ClassRef cls_redbrick{"redbrick"};
const rt::ClassRef cls_redbrick_th{"redbrick_th"};
const rt::ClassRef cls_thrownbrick{"thrownbrick"};
const rt::ClassRef cls_key{"key"};
const rt::ClassRef cls_spring_timed{"spring_timed"};
const rt::ClassRef cls_spring_blue{"spring_blue"};
const rt::ClassRef cls_magiturtak2{"magiturtak2"};
const rt::ClassRef cls_vigilo = rt::ClassRef::pending("vigilo");
const rt::SpriteRef spr_tounge{"spr_tounge"};
const rt::SpriteRef spr_tumbelhead{"spr_tumbelhead"};
const rt::SpriteRef spr_tumbelshoe{"spr_tumbelshoe"};
const rt::SpriteRef spr_throwblock_th{"spr_throwblock_th"};
const rt::SoundRef snd_eat{"snd_eat"};

constexpr int kRoot = 17;
constexpr int kBelowMount = 20;
constexpr double kStep = 2;
constexpr double kReach2 = 8, kReach3 = 16, kReach4 = 24;
constexpr int kTooTall = 34;
constexpr int kTall = 18;
constexpr int kLift = 16;
constexpr int kWhite = 16777215;

// Null when no mount exists. The cast relies on `drubo` being registered with the Drubo type.
Drubo* the_mount() { return static_cast<Drubo*>(rt::first(cls::drubo)); }

// As the thing stands: a stretched sprite counts at its drawn height.
double sprite_height(const rt::Instance& thing) {
    const rt::SpriteDef* d = rt::sprite_def(thing.sprite);
    // A thing without a sprite counts as 0 high, so it passes the height limit. The absolute value
    // makes a mirrored thing, with yscale -1, as tall as an upright one.
    return d ? d->height * std::fabs(double(thing.yscale)) : 0;
}
int sprite_width(rt::SpriteId s) {
    const rt::SpriteDef* d = rt::sprite_def(s);
    return d ? d->width : 0;
}

// A thing that answers the tongue itself (a bubble pops) is not caught.
bool answers_tongue(const rt::Instance& thing) {
    const auto& partners = thing.def().collision_partners;
    return std::find(partners.begin(), partners.end(), cls_tounge.id()) != partners.end();
}
}  // namespace

// ---------------------------------------------------------------- the displays

struct EatenShow : rt::Instance {
    static constexpr int showtimer = 0;
    // The class settle creates when a power-up has been brought in; catch_powerup fills it after
    // the display exists.
    rt::ClassId powerup;
    int bam = 0;
    int fixup = 0;

    void create() {
        anim_speed = 0;
        visible = false;
        // take sets the look only after the display has been created, so showing and measuring it
        // wait for this alarm.
        alarm[showtimer] = 1;
    }
    void show_item() {
        visible = true;
        anim_speed = 0;
    }
    void show_enemy() {
        visible = true;
        if (const rt::SpriteDef* d = rt::sprite_def(sprite)) {
            // A box that starts more than 1 pixel right of the origin marks a sprite to be drawn
            // at x itself instead of centred. One that ends more than 18 below the origin is drawn
            // 16 higher: an end at 31 gives a lift of 16, an end at 15 gives none.
            bam = d->bbox_left - d->xorigin > 1 ? 1 : 0;
            fixup = d->bbox_bottom - d->yorigin > kTall ? kLift : 0;
        }
    }
    void draw_centred() {
        const int w = sprite_width(sprite);
        // Centres a sprite whose origin is at its left edge: at x 100 and width 16, 108 is rounded
        // and 16 taken off, so it spans 92 to 108.
        rt::draw_sprite_ext(sprite, frame, rt::round_half_up(x + w / 2.0) - w, y - fixup, 1, 1, 0, kWhite, 1);
    }
    void draw_enemy() {
        if (bam == 1) rt::draw_sprite_ext(sprite, frame, rt::round_half_up(x), y - fixup, 1, 1, 0, kWhite, 1);
        else draw_centred();
    }
};

// ---------------------------------------------------------------- the tongue

struct Tounge : rt::Instance {
    // Becomes 1 with the first catch and stays so; settle reads it to tell a full tongue from an
    // empty one.
    int hunger = 0;
    // Kept as an id and looked up at each use, because the display may be gone by then.
    rt::InstanceId food;
    int powerup = 0;
    // 0 on the way out, 1 on the way back.
    int ready = 0;
    // Distances of the two middle pieces and the tip from the root, in pixels before the facing is
    // applied.
    double t2 = 0, t3 = 0, t4 = 0;
    double tounge1x = 0, tounge2x = 0, tounge3x = 0;
    // Makes settle work once only: settle_tongues calls it and then destroys the tongue, which
    // brings it back through removed.
    bool settled = false;

    void create() { sprite = spr_tounge; }

    void end_step() {
        Drubo* m = the_mount();
        rt::Instance* v = hero::find();
        if (!v || !m) {
            // This way out sets no `tongueback` alarm, so the mount's licking is ended here.
            if (m) m->licking = 0;
            destroy();
            return;
        }
        const int d = hero::facing(*v);
        // Every position is rebuilt from the mount and the hero's facing each frame, so the tongue
        // follows both when they move or turn. The distances change afterwards and show on the
        // next frame.
        tounge1x = m->x + kRoot * d;
        y = m->y + kBelowMount;
        tounge2x = tounge1x + t2 * d;
        tounge3x = tounge1x + t3 * d;
        x = tounge1x + t4 * d;
        if (ready == 0) {
            // With no catch the tip takes 12 frames to reach 24, one to turn round and 12 to come
            // back; the frame after that removes the tongue.
            if (t4 >= kReach4) ready = 1;
            else {
                t2 = std::min(t2 + kStep, kReach2);
                t3 = std::min(t3 + kStep, kReach3);
                t4 = std::min(t4 + kStep, kReach4);
            }
        } else if (t4 <= 0) {
            // The alarm is set before the tongue goes. Destroying it runs removed, which settles
            // the catch.
            m->alarm[Drubo::tongueback] = Drubo::kLickFrames;
            destroy();
            return;
        } else {
            t2 = std::max(t2 - kStep, 0.0);
            t3 = std::max(t3 - kStep, 0.0);
            t4 = std::max(t4 - kStep, 0.0);
        }
        if (rt::Instance* f = rt::get(food)) {
            // Half a width ahead of the tip, so a centred display has its near edge on the tip:
            // tip at 100, width 16, facing right gives 108, drawn from 100 to 116.
            f->x = x + sprite_width(f->sprite) / 2.0 * d;
            f->y = y - 4;
        }
    }

    bool may_catch() const { return hunger == 0 && ready == 0; }

    // Caught: back at once from here, the partner shown on the tip and gone.
    rt::Instance* take(rt::Instance& thing, const rt::ClassRef& display, rt::SpriteId look, double look_frame) {
        // Both are set before anything else, so a second thing touched in the same frame is
        // refused by may_catch.
        hunger = 1;
        ready = 1;
        rt::Instance* f = rt::create(display, x, y);
        if (f) {
            f->sprite = look;
            f->frame = look_frame;
            food = f->id();
        }
        // The partner is destroyed here, so callers read its class and look before calling. The
        // result is null when no display was made.
        thing.destroy();
        return f;
    }

    void catch_enemy(rt::Instance& e) {
        // The limit is on drawn height: 33 still goes in, 34 does not, and a 16 pixel sprite
        // stretched to 2.5 counts as 40.
        if (!may_catch() || sprite_height(e) >= kTooTall || answers_tongue(e)) return;
        if (e.is(cls_magiturtak2)) return;
        rt::SpriteId look = e.sprite;
        if (look == spr_tumbelhead.id()) look = spr_tumbelshoe;
        take(e, cls_enemy_eaten, look, e.frame);
    }

    void catch_held(rt::Instance& item) {
        if (!may_catch() || sprite_height(item) >= kTooTall) return;
        if (item.is(cls_spring_timed) || item.is(cls_spring_blue)) return;
        Drubo* m = the_mount();
        if (!m) return;
        // The mouth is filled at the catch, not when the tongue is back. settle then finds it full
        // and neither swallows the item nor turns it into fire.
        m->fullmouth = 1;
        m->inmouth = item.class_id();
        m->shellsprite = item.sprite;
        // The class reference is a pending one, so it is asked whether it was found before it is
        // used. Catching a key makes the first such instance visible in a puff of smoke.
        if (item.is(cls_key) && cls_vigilo.found())
            if (rt::Instance* guard = rt::first(cls_vigilo)) {
                guard->visible = true;
                rt::create(cls::smoke, guard->x, guard->y);
            }
        take(item, cls_item_eaten, item.sprite, item.frame);
    }

    void catch_brick(rt::Instance& brick) {
        if (!may_catch() || sprite_height(brick) >= kTooTall) return;
        Drubo* m = the_mount();
        if (!m) return;
        m->fullmouth = 1;
        // The mouth holds the throwable class that goes with the brick, not the class of the brick
        // itself.
        m->inmouth = brick.is(cls_redbrick) ? cls_redbrick_th.id() : cls_thrownbrick.id();
        take(brick, cls_item_eaten, spr_throwblock_th, 0);
    }

    void catch_powerup(rt::Instance& p) {
        if (!may_catch()) return;
        // Has to be read before take destroys the power-up. The cast below holds because
        // `enemy_eaten` is registered with EatenShow.
        const rt::ClassId kind = p.class_id();
        powerup = 1;
        if (rt::Instance* f = take(p, cls_enemy_eaten, p.sprite, p.frame)) static_cast<EatenShow*>(f)->powerup = kind;
    }

    // What the catch comes to, with the mount (if it is still there) as it stands.
    void settle(Drubo* m) {
        // Both ways a tongue can end come through here. Without a mount the catch is lost and only
        // its display is removed.
        if (settled) return;
        settled = true;
        if (hunger == 0) return;
        rt::Instance* f = rt::get(food);
        if (m) {
            if (powerup == 1) {
                if (f) rt::create(static_cast<EatenShow*>(f)->powerup, m->x, m->y + 16);
            } else if (m->fullmouth == 0) {
                if (global.ycolor == MountColor::red) {
                    m->fullmouth = 1;
                    m->inmouth = cls_drubofire;
                } else {
                    rt::audio().play(snd_eat, 0, false);
                }
            }
        }
        // The display goes last, since the class of a power-up is read from it above.
        if (f) f->destroy();
    }

    void removed() { settle(the_mount()); }

    void draw() {
        rt::Instance* v = hero::find();
        const int d = v ? hero::facing(*v) : 1;
        rt::draw_sprite_ext(spr_tounge, 1, tounge1x, y, d, 1, 0, kWhite, 1);
        rt::draw_sprite_ext(spr_tounge, 1, tounge2x, y, d, 1, 0, kWhite, 1);
        rt::draw_sprite_ext(spr_tounge, 1, tounge3x, y, d, 1, 0, kWhite, 1);
        // The tip is drawn last, over the pieces, which lie on one another while the tongue is
        // short.
        rt::draw_sprite_ext(spr_tounge, 0, x, y, d, 1, 0, kWhite, 1);
    }
};

void settle_tongues(Drubo& mount) {
    for (rt::Instance* t : rt::all(cls_tounge)) {
        // Settles with the mount it was handed instead of looking one up, so the catch goes to
        // that one. The destroy that follows settles nothing more.
        static_cast<Tounge*>(t)->settle(&mount);
        t->destroy();
    }
}

namespace {
rt::Registration<Tounge> reg_tounge("tounge", "", [](auto& c) {
    c.field("hunger", &Tounge::hunger);
    c.field("food", &Tounge::food);
    c.field("powerup", &Tounge::powerup);
    c.field("ready", &Tounge::ready);
    c.field("t2", &Tounge::t2);
    c.field("t3", &Tounge::t3);
    c.field("t4", &Tounge::t4);
    c.field("tounge1x", &Tounge::tounge1x);
    c.field("tounge2x", &Tounge::tounge2x);
    c.field("tounge3x", &Tounge::tounge3x);
    c.on_create(&Tounge::create);
    c.on_end_step(&Tounge::end_step);
    c.on_destroy(&Tounge::removed);
    c.on_draw(&Tounge::draw);
    for (const char* enemy : {"parenemy", "parenemy2", "parenemyactive"}) c.on_collision(enemy, &Tounge::catch_enemy);
    c.on_collision("holdparent", &Tounge::catch_held);
    c.on_collision("bluebrick", &Tounge::catch_brick);
    for (const char* p : {"1up", "fireflower", "leaf", "star", "3upmoon"}) c.on_collision(p, &Tounge::catch_powerup);
});

rt::Registration<EatenShow> reg_enemy_eaten("enemy_eaten", "", [](auto& c) {
    c.field("powerup", &EatenShow::powerup);
    c.field("bam", &EatenShow::bam);
    c.field("fixup", &EatenShow::fixup);
    c.on_create(&EatenShow::create);
    c.on_alarm(EatenShow::showtimer, &EatenShow::show_enemy);
    c.on_draw(&EatenShow::draw_enemy);
});
// Held items and bricks are not measured, so `fixup` stays 0 and they are drawn centred at their
// own height.
rt::Registration<EatenShow> reg_item_eaten("item_eaten", "", [](auto& c) {
    c.on_create(&EatenShow::create);
    c.on_alarm(EatenShow::showtimer, &EatenShow::show_item);
    c.on_draw(&EatenShow::draw_centred);
});
}  // namespace

}  // namespace velto
