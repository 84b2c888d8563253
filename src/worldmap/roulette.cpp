// The roulette: three reels step through their four faces until the jump key stops them one by
// one; three equal faces give an extra life, and the stage returns to the map with a clear.
#include <array>

#include "frame/globals.hpp"
#include "frame/keys.hpp"

namespace velto {

namespace {
// The reels and the manager run on alarms and share each reel's `ready` and `frame`. A reel
// re-arms its own step alarm until its flag is set. The manager's key handler sets those flags in
// order, and the third press starts a chain of alarms: `judge` compares the frames, then `leave`
// changes the room.
const rt::SpriteRef spr_roulette{"spr_roulette"};
const rt::SoundRef snd_move{"snd_move"};
const rt::SoundRef snd_correct{"snd_correct"};
const rt::SoundRef snd_1up{"snd_1up"};
const rt::SoundRef snd_lucky{"snd_lucky"};
const rt::SoundRef snd_wrong{"snd_wrong"};
const rt::SoundRef snd_bonusmusic{"snd_bonusmusic"};
const std::array<rt::ClassRef, 3> kReels = {rt::ClassRef{"roulette1"}, rt::ClassRef{"roulette2"},
                                            rt::ClassRef{"roulette3"}};

constexpr int kFaces = 4;
constexpr int kStepFrames = 10;

struct ReelRow {
    const char* cls;
    int start_face;
    bool ticks;  // plays the step sound
};
// The reels start on faces 0, 1 and 2 and step at the same pace, so a win needs spaced presses:
// stopped after 0, 3 and 6 steps they show 0, (1 + 3) % 4 = 0 and (2 + 6) % 4 = 0. Only one row
// ticks, so a shared step sounds once.
constexpr ReelRow kReelRows[] = {{"roulette1", 0, false}, {"roulette2", 1, false}, {"roulette3", 2, true}};

struct Reel : rt::Instance {
    static constexpr int step_timer = 0;

    int ready = 0;  // 1 once stopped

    void create() {
        sprite = spr_roulette;
        frame = row<ReelRow>().start_face;
        anim_speed = 0;
        ready = 0;
        alarm[step_timer] = kStepFrames;
    }
    void next_face() {
        // A stopped reel returns before re-arming the alarm, which ends its stepping for good.
        if (ready != 0) return;
        frame = (static_cast<int>(frame) + 1) % kFaces;
        alarm[step_timer] = kStepFrames;
        if (row<ReelRow>().ticks) rt::audio().play(snd_move);
    }
};

Reel* reel(size_t i) { return static_cast<Reel*>(rt::first(kReels[i])); }

struct RouletteManager : rt::Instance {
    static constexpr int result_timer = 0, leave_timer = 1, music_timer = 2;
    static constexpr int kLeaveFrames = 60;
    static constexpr int kJudged = 4;

    int ready = 0;  // the presses so far; 4 once judged

    void create() {
        ready = 0;
        alarm[music_timer] = 2;
    }
    void start_music() { rt::audio().play(snd_bonusmusic, 99, true); }
    void key_pressed(rt::Key k) {
        if (k != jumpkey) return;
        // Plays ahead of the guard, so presses after the third still sound but change nothing.
        rt::audio().play(snd_correct);
        if (ready >= 3) return;
        // The count doubles as the index of the reel to stop; a missing reel still uses up its
        // press.
        if (Reel* r = reel(static_cast<size_t>(ready))) r->ready = 1;
        ready += 1;
        if (ready == 3) {
            alarm[result_timer] = 1;
            ready = kJudged;
        }
    }
    void judge() {
        Reel *a = reel(0), *b = reel(1), *c = reel(2);
        // A missing reel counts as a loss.
        if (a && b && c && a->frame == b->frame && b->frame == c->frame) {
            rt::audio().play(snd_1up);
            rt::audio().play(snd_lucky);
            rt::lives() += 1;
        } else {
            rt::audio().play(snd_wrong);
        }
        alarm[leave_timer] = kLeaveFrames;
    }
    void leave() {
        // Set after a loss as well as a win.
        global.clear = 1;
        rt::audio().stop(snd_bonusmusic);
        rt::goto_room("rmMapScreen");
    }
};

rt::TableRegistration<Reel> reg_reels(kReelRows, "", [](auto& c) {
    c.field("ready", &Reel::ready);
    c.on_create(&Reel::create);
    c.on_alarm(Reel::step_timer, &Reel::next_face);
});
rt::Registration<RouletteManager> reg_manager("roulettemanager", "", [](auto& c) {
    c.field("ready", &RouletteManager::ready);
    c.on_create(&RouletteManager::create);
    c.on_alarm(RouletteManager::music_timer, &RouletteManager::start_music);
    c.on_alarm(RouletteManager::result_timer, &RouletteManager::judge);
    c.on_alarm(RouletteManager::leave_timer, &RouletteManager::leave);
    c.on_key_pressed(&RouletteManager::key_pressed);
});
}  // namespace

}  // namespace velto
