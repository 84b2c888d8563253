// The room's mood: rain with random lightning, and a background that cycles its images.
#include <algorithm>

#include "runtime/runtime.hpp"

namespace velto {

namespace {
const rt::SoundRef snd_rain{"snd_rain"};
const rt::SoundRef snd_thunder{"snd_thunder"};
const rt::SpriteRef spr_lightningsheet{"spr_lightningsheet"};
const rt::ClassRef cls_lightningsheet{"lightningsheet"};

// Rain from its second frame on, and thunder at random: the first clap after 100 to 159 frames,
// then every 130 to 249.
struct StormMaker : rt::Instance {
    static constexpr int rain_timer = 0;
    static constexpr int thunder_timer = 1;

    void create() {
        visible = false;
        alarm[thunder_timer] = 100 + rt::world().random().integer(59);
        alarm[rain_timer] = 2;
    }
    void start_rain() { rt::audio().play(snd_rain, 1, true); }
    void step() { rt::rain_start(blend); }
    void thunder() {
        alarm[thunder_timer] = 130 + rt::world().random().integer(119);
        rt::create(cls_lightningsheet, 0, 0);
        rt::audio().play(snd_thunder, 0, false);
    }
    void room_end() { rt::audio().stop(snd_rain); }
};

rt::Registration<StormMaker> reg_stormmaker("stormmaker", "", [](auto& c) {
    c.on_create(&StormMaker::create);
    c.on_alarm(StormMaker::rain_timer, &StormMaker::start_rain);
    c.on_alarm(StormMaker::thunder_timer, &StormMaker::thunder);
    c.on_step(&StormMaker::step);
    c.on_room_end(&StormMaker::room_end);
});

// The flash over the whole room: bright in 5 frames, dark again in the next 5, gone after 100.
struct LightningSheet : rt::Instance {
    static constexpr int end_timer = 0;
    static constexpr double kStep = 0.2;

    int fadin = 1;

    void create() {
        sprite = spr_lightningsheet;
        xscale = rt::room_width();
        yscale = rt::room_height();
        depth = -900;  // over the level, under the status bar
        alpha = 0;
        fadin = 1;
        alarm[end_timer] = 100;
    }
    void step() {
        if (alpha > 0.9) fadin = 0;
        alpha = fadin == 1 ? alpha + kStep : std::max(0.0, alpha - kStep);
    }
    void end() { destroy(); }
};

rt::Registration<LightningSheet> reg_lightningsheet("lightningsheet", "", [](auto& c) {
    c.field("fadin", &LightningSheet::fadin);
    c.on_create(&LightningSheet::create);
    c.on_step(&LightningSheet::step);
    c.on_alarm(LightningSheet::end_timer, &LightningSheet::end);
});

// Background layer 0 shows `anibg` 0 to `bgs` - 1 in turn, 7 frames each, from its second frame.
struct BgAnimator : rt::Instance {
    static constexpr int show_timer = 0;
    static constexpr int kImages = 16;
    static constexpr int kHold = 7;

    int bgs = 0;
    rt::BackgroundId anibg[kImages];
    int numb = 0;

    void create() {
        visible = false;
        numb = 0;
        alarm[show_timer] = 1;
    }
    void show() {
        // Without images there is nothing to show.
        const int n = std::clamp(bgs, 0, kImages);
        if (n == 0) return;
        if (numb < 0 || numb >= n) numb = 0;
        rt::world().background(0).image = anibg[numb];
        numb += 1;
        if (numb >= n) numb = 0;
        alarm[show_timer] = kHold;
    }
};

rt::Registration<BgAnimator> reg_bganimator("bganimator", "", [](auto& c) {
    c.field("bgs", &BgAnimator::bgs);
    c.field("anibg", &BgAnimator::anibg);
    c.required_entries("anibg", "bgs");
    c.field("numb", &BgAnimator::numb);
    c.on_create(&BgAnimator::create);
    c.on_alarm(BgAnimator::show_timer, &BgAnimator::show);
});

}  // namespace
}  // namespace velto
