// What the plants of the pipes share: their contact (spiked, but a spin jump in the shoe kills),
// the test for a plant resting in its pipe, the hero's keep-in window and the upside-down and
// mirrored drawing of the plants that come out downward or to the left.
#pragma once

#include <cmath>

#include "enemies/walkers/contract.hpp"
#include "player/hero.hpp"

namespace velto::plants {

// A plant slides out and back at this speed, for this many frames (34.5 pixels).
constexpr double kSlideSpeed = 0.75;
constexpr int kSlideFrames = 46;
constexpr int kWhite = 0xffffff;

// At home: resting in the pipe, exactly where the level put it.
inline bool home_up_down(const ContactEnemy& p) { return p.y == p.ystart; }
inline bool home_sideways(const ContactEnemy& p) { return p.x == p.xstart; }

inline Contact plant_contact(ContactGuard guard, Offset puff, Offset popup = {}, double margin = 27) {
    Contact c;
    c.rule = ContactRule::SpikyShoe;
    c.margin = margin;
    c.guard = guard;
    c.puff = puff;
    c.popup = popup;
    return c;
}

// A plain plant stays in while there is no hero, or while his x lies strictly between the
// plant's x plus `from` and plus `to`.
inline bool kept_in(const rt::Instance& plant, double from, double to) {
    const rt::Instance* h = hero::find();
    return !h || (h->x > plant.x + from && h->x < plant.x + to);
}

// A plant out of a downward pipe hangs upside down from its 32-pixel figure's foot.
inline void draw_upside_down(const rt::Instance& p) {
    rt::draw_sprite_ext(p.sprite, p.frame, p.x, std::round(double(p.y)) + 32, 1, -1, 0, kWhite, 1);
}
// A plant out of a leftward pipe is its rightward twin mirrored over its 32-pixel length.
inline void draw_mirrored(const rt::Instance& p) {
    rt::draw_sprite_ext(p.sprite, p.frame, std::round(double(p.x)) + 32, p.y, -1, 1, 0, kWhite, 1);
}

}  // namespace velto::plants
