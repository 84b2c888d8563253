// The ceiling crawlers: the beetle `hardle_ceiling` and the spiked `thornet_ceiling` crawl upside
// down along the underside of solid blocks. Each lets go when the hero passes below it or when its
// ceiling ends ahead, falls as a shell and lands as a `shell` that at once slides toward the hero.
// Any touch hurts; the tail spin and a bumped block leave them be. x is the crawler's middle, y the
// top of its box, which hangs right under the ceiling.
#include <cmath>

#include "enemies/walkers/contract.hpp"
#include "frame/refs.hpp"
#include "items/shell.hpp"
#include "player/hero.hpp"

namespace velto {

namespace {

constexpr int kWhite = 0xffffff;
constexpr double kCrawl = 0.5;
constexpr double kBelow = 48;  // the hero lets it go while closer than this on either side

const rt::ClassRef cls_shell{"shell"};

struct CeilingKind {
    rt::SpriteRef look;       // crawling, drawn upside down
    rt::SpriteRef fall_look;  // falling, and the shell it lands as
    bool exact_slope = false; // a slope is ground by its shape, else by its box
};

const CeilingKind kHardle{rt::SpriteRef{"spr_hardle_ceiling"}, rt::SpriteRef{"spr_shell_hardle_down"}, false};
const CeilingKind kThornet{rt::SpriteRef{"spr_thornet_ceiling"}, rt::SpriteRef{"spr_thornet_dead"}, true};

struct Crawler : ContactEnemy {
    int ready = 0;  // 1 once it has let go

    const CeilingKind& kind() const { return row<CeilingKind>(); }

    void create() {
        sprite = kind().look;
        mask = kind().look;  // falling, it keeps the crawler's box under the shell's look
        anim_speed = 0.15;
        alarm[facetimer] = 2;
    }

    void step() {
        if (ready == 0) crawl();
        else fall();
    }

    void crawl() {
        turn_at_enemies(kCrawl);
        turn_at_walls(kCrawl);
        face();
        if (hspeed > 0 && !motion::solid_in(x + 2, y - 4, x + 2, y - 4, false)) let_go();
        else if (hspeed < 0 && !motion::solid_in(x - 3, y - 4, x - 3, y - 4, false)) let_go();
        rt::Instance* v = hero::find();
        if (!v) return;
        if (v->x > x - kBelow && v->x < x + kBelow && v->y > y) let_go();
    }

    void let_go() {
        gravity = motion::kGravity;
        hspeed = 0;
        sprite = kind().fall_look;
        ready = 1;
    }

    void fall() {
        int l, t, r, b;
        if (!bbox(l, t, r, b)) return;
        const bool ground = rt::collision_rect(l, b + 1, r, b + 1, cls::solidtop, false, this) ||
                            rt::collision_rect(l, b + 1, r, b + 1, cls::slopeparent, kind().exact_slope, this);
        if (!ground) {
            motion::cap_fall(*this);
            return;
        }
        if (rt::Instance* s = rt::create(cls_shell, x - 8, y)) {
            s->sprite = kind().fall_look;
            s->alarm[Shell::shelllaunch] = 1;
        }
        destroy();
    }

    void draw() {
        if (ready == 0)
            rt::draw_sprite_ext(sprite, frame, std::round(double(x)), std::round(double(y)) + 16, direct, -1, 0, kWhite,
                                1);
        else
            rt::draw_sprite_ext(sprite, frame, x - 8, y, 1, 1, 0, kWhite, 1);
    }

    void leave_room() { destroy(); }
};

Contact touch_hurts() { return hurts_by_touch(true); }

void crawler(rt::ClassBuilder<Crawler>& c, const CeilingKind& k) {
    c.row(k);
    c.field("ready", &Crawler::ready);
    c.field("direct", static_cast<int Crawler::*>(&Crawler::direct));
    c.on_create(&Crawler::create);
    c.on_alarm(ContactEnemy::facetimer, &Crawler::face_always);
    c.on_step(&Crawler::step);
    c.on_draw(&Crawler::draw);
    c.on_outside_room(&Crawler::leave_room);
}

EnemyRegistration<Crawler> reg_hardle("hardle_ceiling", touch_hurts(), [](auto& c) { crawler(c, kHardle); });
EnemyRegistration<Crawler> reg_thornet("thornet_ceiling", touch_hurts(), [](auto& c) { crawler(c, kThornet); });

}  // namespace
}  // namespace velto
