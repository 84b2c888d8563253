// One animation for all fifteen forms: the big form's rules, with each form's differences read
// from its look (formlooks.cpp). Runs once a frame in the hero's end step, after all movement.
#include "player/forms.hpp"

#include "frame/camera.hpp"
#include "frame/globals.hpp"
#include "frame/refs.hpp"
#include "player/formlooks.hpp"

namespace velto {

namespace {

// Turns the hero's state, hands, speeds and counters into a sprite, frame, animation speed and
// collision mask. run_form_animation looks up the form and takes either duck or run; run counts
// down the shot and the wag, picks a pose by hands and state, then lets climbing, clinging and
// last the kick replace it. Later steps overwrite earlier ones, so their order is their priority.
// The isjump written here is what landstep then reads for jumping, steering and ending a duck.
const rt::SpriteRef spr_bigmask{"spr_bigmask"};
const rt::SpriteRef spr_smallmask{"spr_smallmask"};
const rt::SoundRef snd_skid{"snd_skid"};

constexpr int kFullMeter = 6;

class FormAnimation {
public:
    // The form must have a look, since the pointer is dereferenced here; run_form_animation
    // returns early on null.
    FormAnimation(Velto& v, int form) : v_(v), form_(form), look_(*form_look(form)) {}

    void run() {
        // Both counters go first, because the poses below read firing and keep the frame the wag
        // has set.
        count_down_shot();
        count_down_wag();
        switch (v_.holding.get()) {
        case Holding::empty: empty_hands(); break;
        case Holding::overhead: carrying(Pose::carry); break;
        case Holding::in_front: carrying(Pose::hold); break;
        default: break;  // riding: the mount or shoe draws him, the sprite stays as it was
        }
        if (v_.state == HeroState::climbing) show(Pose::climb, v_.speed == 0 ? 0 : 0.15);
        if (look_.wallcling && v_.state == HeroState::clinging) show(Pose::wallclimb, v_.vspeed == 0 ? 0 : 0.15);
        v_.mask = look_.small ? spr_smallmask.id() : spr_bigmask.id();
        // Needs the sprite chosen above, and comes before the kick so that a kick pose does not
        // count as the end of a skid.
        skid_sound();
        v_.isjump = v_.state == HeroState::in_air ? 1 : 0;
        if (v_.iamkicking == 1) show(Pose::kick);
    }

    // The duck pose of the forms that duck: frame and speed stay as they were.
    void duck() {
        v_.mask = spr_smallmask;
        v_.isjump = v_.state == HeroState::in_air ? 1 : 0;
        show(Pose::duck);
        // skid_sound does not run on this path, so a skid loop still playing is stopped here;
        // Velto::duck has cleared skidnow.
        if (rt::audio().is_playing(snd_skid)) rt::audio().stop(snd_skid);
    }

private:
    // A pose the form has no sprite for leaves him with none; frame and speed are not touched.
    void show(Pose p) { v_.sprite = form_sprite(form_, p); }
    void show(Pose p, double speed) {
        show(p);
        v_.anim_speed = speed;
    }
    void show(Pose p, double speed, double frame) {
        show(p, speed);
        v_.frame = frame;
    }

    bool shooting() const { return look_.shoots && v_.firing > 0; }
    // A shot shows frames 0, 0, 0, 1, 1, 0, 0, 0.
    double shot_frame() const { return v_.firing == 4 || v_.firing == 5 ? 1 : 0; }
    double walk_speed() const { return look_.frog ? 0.15 : v_.hspeed / 10; }
    static bool full_meter() {
        const Camera* c = the_camera();
        return c && c->pmeter >= kFullMeter;
    }

    void count_down_shot() {
        if (look_.shoots && v_.firing > 0) v_.firing -= 1;
    }

    // A wag (wiggle 16) shows 3, 3, 3, 2, 2, 2, 2, 1, 1, 1, 1, 2, 2, 2 and then 1 until landing.
    void count_down_wag() {
        if (look_.air != AirLook::wag) return;
        if (v_.state != HeroState::in_air || v_.stompstyle != 0) {
            v_.wiggle = 0;
            return;
        }
        // Stops at 1, not 0: 1 is a spent wag and holds frame 1, while 0 means none was begun and
        // holds frame 0.
        if (v_.wiggle > 1) v_.wiggle -= 1;
        const double w = v_.wiggle;
        if (w > 12) v_.frame = 3;
        else if (w > 8) v_.frame = 2;
        else if (w > 4) v_.frame = 1;
        else if (w > 1) v_.frame = 2;
        else if (w == 1) v_.frame = 1;
        else if (w == 0) v_.frame = 0;
    }

    void empty_hands() {
        switch (v_.state.get()) {
        case HeroState::standing: standing(); break;
        case HeroState::walking: walking(); break;
        case HeroState::in_air: in_air(); break;
        default: break;
        }
        // Swimming replaces the pose chosen above, shots and spins included. Free swimmers swim in
        // any state, the others only in the air, so on the bottom they stand or walk.
        if (look_.freeswim) {
            if (v_.isswim == 1) free_swim();
        } else if (v_.state == HeroState::in_air && v_.isswim == 1) {
            show(Pose::swim, 0, v_.vspeed < 0 ? 1 : 0);  // frame 1 on the upward stroke
        }
    }

    void standing() {
        if (shooting()) show(Pose::shoot, 0, shot_frame());
        else show(Pose::walk, 0, 0);
    }

    void walking() {
        if (look_.frog) {
            show(Pose::walk, walk_speed());
            return;
        }
        // Signed: walking left plays the frames backward while the sprite is drawn mirrored.
        const double h = v_.hspeed;
        // Skidding is moving against the way he faces: direct 1 with hspeed -1.2 skids, while
        // -0.0005 is too small to count.
        const bool skidding = (v_.direct == 1 && h < -0.001) || (v_.direct == -1 && h > 0.001);
        show(skidding ? Pose::skid : full_meter() ? Pose::run : Pose::walk, h / 10);
    }

    void in_air() {
        if (shooting()) {
            show(look_.airshot, 0, shot_frame());
            return;
        }
        if (v_.stompstyle == 1) {
            show(Pose::warp, 0.5);
            return;
        }
        const bool running = look_.air != AirLook::frog && full_meter();
        // Speed 0 is the default, which the switch raises only for a plain jump below full meter
        // or while floating.
        show(running ? Pose::runjump : Pose::jump, 0);
        switch (look_.air) {
        case AirLook::plain:
            if (!running) v_.anim_speed = 0.5;
            break;
        case AirLook::floaty:
            if (v_.isfloating == 1) v_.anim_speed = 0.15;
            else v_.frame = 0;
            break;
        case AirLook::wag:   // the wag counter has set the frame
        case AirLook::frog:  // frame unchanged
            break;
        }
    }

    void free_swim() {
        static constexpr Pose by_type[] = {Pose::swim, Pose::swim2, Pose::swim3};
        // A swimtype outside 0 to 2 counts as 0, which keeps the index inside the three poses.
        const int t = v_.swimtype >= 0 && v_.swimtype <= 2 ? v_.swimtype : 0;
        show(by_type[t], v_.noisy == 1 ? 0.15 : 0);
    }

    void carrying(Pose pose) {
        show(pose);
        switch (v_.state.get()) {
        case HeroState::standing:
            v_.anim_speed = 0;
            v_.frame = 0;
            break;
        case HeroState::walking: v_.anim_speed = walk_speed(); break;
        case HeroState::in_air:
            // The airborne carry pose, which the pull spots and pluckable things look for.
            v_.anim_speed = 0;
            v_.frame = look_.small ? 1 : 2;
            break;
        default: break;
        }
    }

    void skid_sound() {
        rt::Audio& audio = rt::audio();
        if (look_.frog) {
            v_.skidnow = 0;
            if (audio.is_playing(snd_skid)) audio.stop(snd_skid);
            return;
        }
        const rt::SpriteId skid = form_sprite(form_, Pose::skid);
        // The first test matters when there is no skid sprite: an empty sprite would otherwise
        // match it and start the sound.
        const bool skidding = skid && v_.sprite.get() == skid;
        if (skidding && v_.skidnow == 0) {
            // Leaves skidnow at 0, so the sound can still start later in the same skid once no
            // slider exists.
            if (look_.small && rt::exists(cls::slider)) return;
            v_.skidnow = 1;
            audio.play(snd_skid, 0, true);
        } else if (!skidding && v_.skidnow == 1) {
            audio.stop(snd_skid);
            v_.skidnow = 0;
        }
    }

    Velto& v_;
    int form_;
    const FormLook& look_;
};

}  // namespace

void run_form_animation(Velto& v) {
    const int form = global.state;
    const FormLook* look = form_look(form);
    if (!look) return;
    FormAnimation anim(v, form);
    // A duck still set from another form is dropped here, or the branch below would take the duck
    // path.
    if (look->small || look->frog) v.isduck = 0;  // these two never duck
    if (v.isduck == 1) anim.duck();
    else anim.run();
}

}  // namespace velto
