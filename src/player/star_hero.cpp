// The star aura's writes on the hero: his invincibility, his alpha and his tint and blink timers.
#include "items/star.hpp"
#include "player/velto.hpp"

namespace velto {

namespace {
constexpr double kStarAlpha = 0.7;

void light(Velto& v) {
    v.invincible = 1;
    v.alpha = kStarAlpha;
    v.alarm[Velto::starcycle] = 1;
}
}  // namespace

void Invincibility::light_up_hero() {
    if (Velto* v = the_hero()) light(*v);
}

// The aura outlasts a shorter spell of invincibility that ends meanwhile (a power-up's safety).
void Invincibility::keep_hero_lit() {
    if (Velto* v = the_hero(); v && v->invincible == 0) light(*v);
}

void Invincibility::hero_blinks() {
    if (Velto* v = the_hero()) v->alarm[Velto::blinkstart] = 1;
}

void Invincibility::hero_goes_out() {
    if (Velto* v = the_hero()) {
        v->invincible = 0;
        v->alpha = 1;
    }
}

}  // namespace velto
