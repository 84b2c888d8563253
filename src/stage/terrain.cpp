// Ground, walls, one-way ledges, slopes, water, climbable areas and ice. Most pieces are shapes
// that moving things look up by class; each piece's look is the sprite named after its class
// (`solid` shows `spr_solid`). The slopes also keep the hero on the ground while he walks down.
#include <algorithm>
#include <cmath>

#include "frame/looks.hpp"
#include "frame/refs.hpp"
#include "player/hero.hpp"
#include "stage/terrain.hpp"

namespace velto {

void Piece::create() { take_own_look(*this); }

void Piece::draw_tiled() {
    const rt::SpriteDef* s = rt::sprite_def(sprite);
    if (!s || s->width <= 0 || s->height <= 0 || xscale <= 0 || yscale <= 0 || (xscale == 1 && yscale == 1)) {
        rt::draw_self(*this);
        return;
    }
    const double left = x - s->xorigin * xscale, top = y - s->yorigin * yscale;
    const double w = s->width * xscale, h = s->height * yscale;
    // A long piece draws only the cells that can show, with one to spare each side.
    auto cell_count = [](double v) { return static_cast<int>(std::clamp(v, -1e9, 1e9)); };
    int c0 = 0, c1 = cell_count(std::ceil(w / s->width)) - 1, r0 = 0, r1 = cell_count(std::ceil(h / s->height)) - 1;
    if (int l, t, r, b; rt::draw_shown_area(l, t, r, b)) {
        auto cell_of = [&](double from, double cell, int at) { return cell_count(std::floor((at - from) / cell)); };
        c0 = std::max(c0, cell_of(left, s->width, l) - 1);
        c1 = std::min(c1, cell_of(left, s->width, r) + 1);
        r0 = std::max(r0, cell_of(top, s->height, t) - 1);
        r1 = std::min(r1, cell_of(top, s->height, b) + 1);
    }
    for (int row = r0; row <= r1; ++row)
        for (int col = c0; col <= c1; ++col) {
            const double dx = static_cast<double>(col) * s->width, dy = static_cast<double>(row) * s->height;
            // A scale that is not a whole number ends in a part of a cell.
            const int pw = static_cast<int>(std::min<double>(s->width, std::ceil(w - dx)));
            const int ph = static_cast<int>(std::min<double>(s->height, std::ceil(h - dy)));
            if (pw == s->width && ph == s->height)
                rt::draw_sprite_ext(sprite, frame, left + dx + s->xorigin, top + dy + s->yorigin, 1, 1, 0, blend,
                                    alpha);
            else
                rt::draw_sprite_part(sprite, frame, 0, 0, pw, ph, left + dx, top + dy);
        }
}

namespace {

// A volume drawn over what it covers (water), or a marker-like layer over ground (ice).
struct Overlay : Piece {
    void create() {
        Piece::create();
        depth = -2;  // in front of the hero
    }
};

// Room-sized water: one pixel stretched over the whole room.
struct FillWater : Overlay {
    void create() {
        Overlay::create();
        x = 0;
        y = 0;
        xscale = rt::room_width();
        yscale = rt::room_height();
    }
};

// The downhill snap: walking down, the hero is lowered by the slope's drop for his speed unless
// that would put him into a `solidtop`; his own slope handling then keeps him on the surface.
template <bool RisesRight, bool Steep>
struct Slope : Piece {
    void step() {
        rt::Instance* v = hero::find();
        if (!v || !rt::world().instance_place(*this, x, y - 8, cls::velto)) return;
        const double h = v->hspeed;
        if (RisesRight ? !(h < 0) : !(h > 0)) return;
        const double drop = Steep ? std::fabs(h) : std::fabs(h) / 2;
        if (!v->place_meeting(v->x, v->y + drop, cls::solidtop)) v->y += drop;
    }
};

// Every piece shows the look named after its class.
template <class T>
const auto with_create = [](auto& c) {
    named_look(c);
    c.on_create(&T::create);
};
template <class T>
const auto with_step = [](auto& c) {
    named_look(c);
    c.on_step(&T::step);
};
const auto with_look = [](auto& c) { named_look(c); };

rt::Registration<Piece> reg_solidtop("solidtop", "", [](auto& c) {
    with_create<Piece>(c);
    c.on_draw(&Piece::draw_tiled);
    c.draws_inside_sprite();
});
rt::Registration<Piece> reg_solid("solid", "solidtop", with_look);
rt::Registration<Piece> reg_solid1x4("solid1x4", "solid", with_look);
rt::Registration<Piece> reg_solid4x1("solid4x1", "solid", with_look);
const auto stretched = [](auto& c) {
    named_look(c);
    c.on_draw(&Piece::draw_stretched);
    c.draws_inside_sprite();
};
rt::Registration<Piece> reg_islope_sr("islope_sr", "solid", stretched);
rt::Registration<Piece> reg_islope_sl("islope_sl", "solid", stretched);

// The slopes' parent only gives them their create; it is never placed and has no look.
rt::Registration<Piece> reg_slopeparent("slopeparent", "", [](auto& c) { c.on_create(&Piece::create); });
rt::Registration<Slope<true, false>> reg_slope_r("slope_r", "slopeparent", with_step<Slope<true, false>>);
rt::Registration<Slope<false, false>> reg_slope_l("slope_l", "slopeparent", with_step<Slope<false, false>>);
rt::Registration<Slope<true, true>> reg_slope_sr("slope_sr", "slopeparent", with_step<Slope<true, true>>);
rt::Registration<Slope<false, true>> reg_slope_sl("slope_sl", "slopeparent", with_step<Slope<false, true>>);

rt::Registration<Overlay> reg_swim("swim", "", with_create<Overlay>);
rt::Registration<FillWater> reg_fillwater("fillwater", "swim", with_create<FillWater>);
// A net is drawn between its two sides: the crawlers on the near side (depth 0) show over it, those
// on the far side (10) behind it.
rt::Registration<Piece> reg_climb("climb", "", [](auto& c) {
    named_look(c);
    c.on_create([](Piece& net) {
        net.create();
        net.depth = 5;
    });
});
rt::Registration<Overlay> reg_slippery("slippery", "", with_create<Overlay>);

}  // namespace
}  // namespace velto
