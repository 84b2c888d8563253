// The ridden mount. It stands where the hero stands, hides him and draws him on its back; its
// tongue catches things, its mouth keeps one, and its colour breathes fire, shakes the ground on
// landing or flies. The egg, the runaway and the abandoned mount give way to it when the hero
// climbs on.
#include <cmath>

#include "frame/camera.hpp"
#include "frame/fields.hpp"
#include "frame/keys.hpp"
#include "frame/refs.hpp"
#include "items/mount/mount.hpp"
#include "player/hero.hpp"
#include "stage/terrain.hpp"

namespace velto {

namespace {
const rt::ClassRef cls_tounge{"tounge"};
const rt::ClassRef cls_drubofire{"drubofire"};
const rt::ClassRef cls_drubo_abandon{"drubo_abandon"};
const rt::ClassRef cls_stomp{"stomp"};
const rt::ClassRef cls_wickle_hold{"wickle_hold"};
const rt::ClassRef cls_getshoe{"getshoe"};
const rt::ClassRef cls_thrownbrick{"thrownbrick"};
const rt::ClassRef cls_redbrick_th{"redbrick_th"};
const rt::SpriteRef spr_wing{"spr_wing"};
const rt::SoundRef snd_lick{"snd_lick"};
const rt::SoundRef snd_spit{"snd_spit"};
const rt::SoundRef snd_flames{"snd_flames"};
const rt::SoundRef snd_drubo{"snd_drubo"};
const rt::SoundRef snd_drubo_happy{"snd_drubo_happy"};

// Rows are picked by the number of the MountColor, so they must keep that enum's order; row 0 also
// serves a number out of range.
const std::array<MountLooks, 4> kLooks = {{
    {rt::SpriteRef{"spr_hatch"}, rt::SpriteRef{"spr_drubo_walk"}, rt::SpriteRef{"spr_drubo_jump"},
     rt::SpriteRef{"spr_drubo_lick"}, rt::SpriteRef{"spr_drubo_hold"}},
    {rt::SpriteRef{"spr_hatch_r"}, rt::SpriteRef{"spr_drubo_walk_r"}, rt::SpriteRef{"spr_drubo_jump_r"},
     rt::SpriteRef{"spr_drubo_lick_r"}, rt::SpriteRef{"spr_drubo_hold_r"}},
    {rt::SpriteRef{"spr_hatch_y"}, rt::SpriteRef{"spr_drubo_walk_y"}, rt::SpriteRef{"spr_drubo_jump_y"},
     rt::SpriteRef{"spr_drubo_lick_y"}, rt::SpriteRef{"spr_drubo_hold_y"}},
    {rt::SpriteRef{"spr_hatch_b"}, rt::SpriteRef{"spr_drubo_walk_b"}, rt::SpriteRef{"spr_drubo_jump_b"},
     rt::SpriteRef{"spr_drubo_lick_b"}, rt::SpriteRef{"spr_drubo_hold_b"}},
}};

// The rider for each form, small to penguin.
const std::array<rt::SpriteRef, kFormCount> kRiders = {
    rt::SpriteRef{"spr_drubo_rider_small"},  rt::SpriteRef{"spr_drubo_rider_big"},
    rt::SpriteRef{"spr_drubo_rider_fire"},   rt::SpriteRef{"spr_drubo_rider_hammer"},
    rt::SpriteRef{"spr_drubo_rider_leaf"},   rt::SpriteRef{"spr_drubo_rider_ruffko"},
    rt::SpriteRef{"spr_drubo_rider_frog"},   rt::SpriteRef{"spr_drubo_rider_bomb"},
    rt::SpriteRef{"spr_drubo_rider_ice"},    rt::SpriteRef{"spr_drubo_rider_super"},
    rt::SpriteRef{"spr_drubo_rider_carrot"}, rt::SpriteRef{"spr_drubo_rider_ninja"},
    rt::SpriteRef{"spr_drubo_rider_bee"},    rt::SpriteRef{"spr_drubo_rider_shell"},
    rt::SpriteRef{"spr_drubo_rider_penguin"},
};

constexpr int kRiderDx = 5, kRiderDy = 9;
constexpr int kWingDx = 6, kWingDy = 6;
constexpr double kFlameSpeed = 3;
constexpr double kOtherSpit = 1.5;
constexpr double kFlight = -2;
constexpr double kWalkAnim = 0.15;

// The things whose look travels with them in the mouth.
bool keeps_look(rt::ClassId c) { return c == cls::shell || c == cls_wickle_hold || c == cls_getshoe; }

int hero_direct(rt::Instance* v) { return v ? hero::facing(*v) : 1; }
}  // namespace

const MountLooks& mount_looks(MountColor c) {
    int i = to_int(c);
    return kLooks[i >= 0 && i < 4 ? i : 0];
}

// Only the walk and hold looks are recognised, so a thing the hero climbs onto must show one of
// them by then; any other look mounts as plain.
MountColor colour_of_look(rt::SpriteId look) {
    for (int i = 0; i < 4; ++i)
        if (look == kLooks[i].walk.id() || look == kLooks[i].hold.id()) return static_cast<MountColor>(i);
    return MountColor::plain;
}

// y grows downwards, so a positive vspeed means he is falling: walking or jumping up into a mount
// does not seat him.
bool may_mount(const rt::Instance& v) { return v.vspeed > 0 && hero::hands_empty(v) && v.visible; }

bool mount_from(rt::Instance& from, rt::Instance& v) {
    v.x = from.x;
    v.y = from.y;
    // The colour has to be set before the mount is created, because Drubo::create reads
    // global.ycolor.
    global.ycolor = colour_of_look(from.sprite);
    rt::create(cls::drubo, from.x, from.y);
    rt::audio().play(snd_drubo, 0, false);
    rt::audio().play(snd_drubo_happy, 0, false);
    from.destroy();
    return true;
}

void Drubo::create() {
    if (rt::Instance* v = hero::find()) hero::seat_on_mount(*v);
    global.drubo = Mount::drubo;
    refresh_rider();
    sprite = mount_looks().walk;
    licking = ttttt = fullmouth = stateprev = 0;
    inmouth = rt::ClassId();
    if (global.ycolor == MountColor::blue) {
        flying = 0;
        flyanim = 1;
    }
    // Takes back what room_end stored when the last room closed. The globals are cleared once
    // read, so a later mount does not start with the same thing in its mouth.
    if (global.carrieditem) {
        fullmouth = 1;
        inmouth = global.carrieditem;
        global.carrieditem = rt::ClassId();
        if (keeps_look(inmouth)) {
            shellsprite = global.carriedsprite;
            global.carriedsprite = rt::SpriteId();
        }
    }
}

void Drubo::refresh_rider() {
    int f = to_int(global.state.get());
    myvelto = kRiders[f >= 0 && f < kFormCount ? f : 0];
}

void Drubo::end_step() {
    if (rt::Instance* v = hero::find()) follow_hero(*v);
    if (rt::exists(cls::deadvelto)) {
        // Set before destroy, since removed reads it: with none here, a full mouth and the hero
        // still present, the thing in the mouth is spat out.
        global.drubo = Mount::none;
        destroy();
        return;
    }
    // While goalvelto exists, or in the loop below warpnoteblock or jumpspawn, the mount takes
    // that figure's place and hides it; draw then shows mount and rider there instead.
    if (rt::Instance* g = rt::first(cls::goalvelto)) {
        x = g->x;
        y = g->y;
        sprite = mount_looks().walk;
        anim_speed = g->hspeed != 0 ? kWalkAnim : 0;
        g->visible = false;
    }
    for (const rt::ClassRef* figure : {&cls::warpnoteblock, &cls::jumpspawn}) {
        if (rt::Instance* f = rt::first(*figure)) {
            x = f->x;
            y = f->y;
            sprite = mount_looks().air;
            anim_speed = 0;
            frame = 0;
            f->visible = false;
        }
    }
}

void Drubo::follow_hero(rt::Instance& v) {
    x = v.x;
    y = v.y;
    hero::seat_on_mount(v);
    // The form is read again only while he is invincible; at other times the rider keeps the look
    // chosen last.
    if (hero::invincible(v)) refresh_rider();
    const MountLooks& looks = mount_looks();
    switch (hero::state(v)) {
        case HeroState::standing:
            sprite = looks.walk;
            anim_speed = 0;
            frame = 0;
            break;
        case HeroState::walking:
            sprite = looks.walk;
            anim_speed = kWalkAnim;
            break;
        case HeroState::in_air:
            sprite = looks.air;
            anim_speed = 0;
            // With a full mouth frame 1 shows all through the jump; with an empty one, frame 0
            // while rising and 1 while falling.
            frame = fullmouth == 1 || v.vspeed > 0 ? 1 : 0;
            break;
        default:
            break;
    }
    if (global.ycolor == MountColor::yellow) quake(v);
    if (global.ycolor == MountColor::blue) fly(v);
}

// Kept up to date in every end step, so that a mouth filled on the ground does not count as a
// landing.
void Drubo::quake(rt::Instance& v) {
    const int now = to_int(hero::state(v));
    if (fullmouth == 1 && stateprev == to_int(HeroState::in_air) && now != to_int(HeroState::in_air))
        rt::create(cls_stomp, x, y + 16);
    stateprev = now;
}

// Flight needs the jump key held, a full mouth and a hero who is not swimming. It starts only once
// he is falling, so an ordinary jump finishes its rise first. From then on each end step sets
// vspeed back to -2, which keeps him rising until a condition fails.
void Drubo::fly(rt::Instance& v) {
    const rt::Instance* cam = rt::first(cls::camera);
    const double weird = cam ? static_cast<const Camera*>(cam)->weird : 0;
    int left = 0, top = 0, right = 0, bottom = 0;
    v.bbox(left, top, right, bottom);
    // A strip 3 high just above his box. With a solid in it vspeed is left alone, so he is not
    // driven into the ceiling, yet flying stays 1 and the lift resumes once the way is clear.
    auto overhead = [&] { return rt::collision_rect(left, top - 3, right, top, cls::solid, true) != nullptr; };
    if (rt::key_held(jumpkey) && !hero::swimming(v) && fullmouth == 1) {
        if (flying == 0 && v.vspeed > 0) {
            flying = 1;
            alarm[wingflap] = 1;
            if (!overhead()) v.vspeed = kFlight;
            flyanim = weird;
        } else if (flying == 1 && !overhead()) {
            v.vspeed = kFlight;
            flyanim = weird;
        }
    } else {
        flying = 0;
        flyanim = 1;
    }
}

void Drubo::wing_flap() {
    // fly starts this with an alarm of 1 and it then rearms itself; once flying is 0, the next
    // alarm ends the chain.
    if (flying != 1) return;
    rt::audio().play(snd_lick, 0, false);
    alarm[wingflap] = kWingFrames;
}

// With an empty mouth the key starts a lick, and tonguetimer later sends the tongue out; with a
// full one it spits. A second press during a lick with an empty mouth fails the first test and
// returns at the next.
void Drubo::key_pressed(rt::Key k) {
    if (k != firekey) return;
    rt::Instance* v = hero::find();
    if (!v || global.drubo != Mount::drubo) return;
    if (licking == 0 && fullmouth == 0) {
        rt::audio().play(snd_lick, 0, false);
        licking = 1;
        ttttt = 0;
        alarm[tonguetimer] = kLickFrames;
        return;
    }
    if (rt::exists(cls_tounge) || fullmouth == 0) return;
    if (inmouth == cls_drubofire.id()) {
        rt::audio().play(snd_flames, 0, false);
        const int d = hero::facing(*v);
        for (double vs : {-1.0, 1.0, 0.0})
            if (rt::Instance* f = rt::create(cls_drubofire, x, y)) {
                f->hspeed = kFlameSpeed * d;
                f->vspeed = vs;
            }
        fullmouth = 0;
    } else {
        spit(kFireSpit);
    }
    // The lick look also serves for the spit, at frame 0; until lickend clears licking, no new
    // lick can start.
    licking = 1;
    ttttt = 0;
    alarm[lickend] = kLickFrames;
}

// The mouth is emptied first, even when inmouth names no class and nothing comes out. The hero's
// own speed is added to the throw: at hspeed 2 facing right, a thing that is neither shell nor
// thrown brick leaves at 2 + 1.5 = 3.5; standing and facing left, at -1.5.
void Drubo::spit(double speed) {
    fullmouth = 0;
    if (!rt::class_def(inmouth)) return;
    rt::audio().play(snd_spit, 0, false);
    rt::Instance* v = hero::find();
    const int d = hero_direct(v);
    const double hs = v ? double(v->hspeed) : 0;
    // From a mount at x 100 the thing starts at 92, and the later shift of 2 puts it at 94 facing
    // right or 90 facing left.
    if (rt::Instance* s = rt::create(inmouth, x - 8, y)) {
        if (keeps_look(inmouth)) {
            if (shellsprite) s->sprite = shellsprite;
            set_number_field(*s, "bam", 1);
        }
        const bool brick_or_shell = s->is(cls_thrownbrick) || s->is(cls::shell);
        s->hspeed = hs + (brick_or_shell ? speed : kOtherSpit) * d;
        s->x += 2 * d;
        s->vspeed = -1;
    }
}

// ttttt is the frame draw_at picks from the lick look: 1 while the tongue is out, 0 before and
// after.
void Drubo::tongue_out() {
    ttttt = 1;
    rt::create(cls_tounge, x, y);
}

void Drubo::tongue_back() {
    ttttt = 0;
    alarm[tongueback_end] = kLickFrames;
}

void Drubo::lick_over() { licking = 0; }

void Drubo::dismount() {
    // The walk look carries the colour over to the abandoned mount, in a form colour_of_look can
    // read back.
    if (rt::Instance* a = rt::create(cls_drubo_abandon, x, y)) a->sprite = mount_looks().walk;
    if (rt::Instance* v = hero::find()) hero::spin_off_mount(*v);
    destroy();
}

// Hands and tongues are settled first. The mouth is then emptied only if global.drubo already
// reads none, so whoever removes the mount decides through that value whether its catch is spat
// out.
void Drubo::removed() {
    rt::Instance* v = hero::find();
    if (v) hero::empty_hands(*v);
    settle_tongues(*this);
    if (v && global.drubo == Mount::none && fullmouth == 1) spit(kLostSpit);
}

// Passes the catch to the mount created in the next room. Its look is stored only for the kinds
// that keep one.
void Drubo::room_end() {
    if (fullmouth != 1) return;
    global.carrieditem = inmouth;
    if (keeps_look(inmouth)) global.carriedsprite = shellsprite;
}

void Drubo::draw_at(double px, double py, double xs, int blend_colour, double rider_alpha, double wing_alpha) {
    const MountLooks& looks = mount_looks();
    const double rx = rt::round_half_up(px);
    // A lick outranks a full mouth, so the hold look appears only once licking is back to 0.
    if (licking == 1) rt::draw_sprite_ext(looks.lick, ttttt, rx, py, xs, 1, 0, blend_colour, 1);
    else if (fullmouth == 1) rt::draw_sprite_ext(looks.hold, frame, rx, py, xs, 1, 0, blend_colour, 1);
    else rt::draw_sprite_ext(sprite, frame, rx, py, xs, 1, 0, blend_colour, 1);
    // Multiplying by xs keeps the rider on the back when the mount turns: at rx 100 he is drawn at
    // 95 with xs 1 and at 105 with xs -1.
    rt::draw_sprite_ext(myvelto, 0, rx - kRiderDx * xs, py - kRiderDy, xs, 1, 0, blend_colour, rider_alpha);
    if (wing_alpha > 0 && global.ycolor == MountColor::blue && fullmouth == 1) {
        const rt::SpriteDef* w = rt::sprite_def(spr_wing);
        const int n = w && w->frame_count > 0 ? w->frame_count : 1;
        // Wraps flyanim into 0 up to n, negative values included: with n 4, 5.5 gives 1.5 and -1
        // gives 3. n is at least 1 because fmod by 0 is not a number.
        const double f = std::fmod(std::fmod(flyanim, n) + n, n);
        rt::draw_sprite_ext(spr_wing, f, rx - kWingDx * xs, py + kWingDy, xs, 1, 0, blend_colour, wing_alpha);
    }
}

void Drubo::draw() {
    if (rt::Instance* v = hero::find()) {
        draw_at(x, y, hero::facing(*v), hero::blend_colour(*v), v->alpha, v->alpha);
        return;
    }
    // Without the hero, sprite and frame are drawn as end_step left them; the lick and hold looks
    // and the wing do not appear.
    constexpr int kWhite = 16777215;
    if (rt::Instance* g = rt::first(cls::goalvelto)) {
        rt::draw_sprite_ext(sprite, frame, rt::round_half_up(x), y, g->xscale, 1, 0, kWhite, g->alpha);
        rt::draw_sprite_ext(myvelto, 0, rt::round_half_up(x) - kRiderDx * g->xscale, y - kRiderDy, g->xscale, 1, 0,
                            kWhite, g->alpha);
    } else if (rt::Instance* w = rt::first(cls::warpnoteblock)) {
        const double d = number_field(*w, "direct", 1);
        rt::draw_sprite_ext(sprite, frame, rt::round_half_up(x), y, d, 1, 0, kWhite, 1);
        rt::draw_sprite_ext(myvelto, 0, rt::round_half_up(x) - kRiderDx * d, y - kRiderDy, d, 1, 0, kWhite, 1);
    } else if (rt::exists(cls::jumpspawn)) {
        rt::draw_sprite_ext(sprite, frame, rt::round_half_up(x), y, 1, 1, 0, kWhite, 1);
        rt::draw_sprite_ext(myvelto, 0, rt::round_half_up(x) - kRiderDx, y - kRiderDy, 1, 1, 0, kWhite, 1);
    }
}

namespace {
rt::Registration<Drubo> reg("drubo", "", [](auto& c) {
    c.field("myvelto", &Drubo::myvelto);
    c.field("licking", &Drubo::licking);
    c.field("ttttt", &Drubo::ttttt);
    c.field("fullmouth", &Drubo::fullmouth);
    c.field("inmouth", &Drubo::inmouth);
    c.field("shellsprite", &Drubo::shellsprite);
    c.field("stateprev", &Drubo::stateprev);
    c.field("flying", &Drubo::flying);
    c.field("flyanim", &Drubo::flyanim);
    c.on_create(&Drubo::create);
    c.on_end_step(&Drubo::end_step);
    c.on_draw(&Drubo::draw);
    c.on_destroy(&Drubo::removed);
    c.on_key_pressed(&Drubo::key_pressed);
    c.on_room_end(&Drubo::room_end);
    c.on_alarm(Drubo::dismounttimer, &Drubo::dismount);
    c.on_alarm(Drubo::tonguetimer, &Drubo::tongue_out);
    c.on_alarm(Drubo::tongueback, &Drubo::tongue_back);
    c.on_alarm(Drubo::tongueback_end, &Drubo::lick_over);
    c.on_alarm(Drubo::lickend, &Drubo::lick_over);
    c.on_alarm(Drubo::wingflap, &Drubo::wing_flap);
});
}  // namespace

}  // namespace velto
