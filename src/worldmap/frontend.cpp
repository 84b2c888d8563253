/*
 * Builds menu captions, tests touches against an instance's box, and reaches the map hero's
 * `ready` by class and field name, coping with his absence.
 */
#include "worldmap/frontend.hpp"

#include <cctype>

#include "frame/fields.hpp"

namespace velto {

namespace {
const rt::ClassRef kMapHero{"mapvelto"};
}

std::string menu_caption(const std::string& text, bool chosen) {
    std::string out = text;
    for (char& c : out)
        c = static_cast<char>(chosen ? std::tolower(static_cast<unsigned char>(c))
                                     : std::toupper(static_cast<unsigned char>(c)));
    return out;
}

bool tapped(const rt::Instance& inst) {
    int l, t, r, b;
    if (!inst.bbox(l, t, r, b)) return false;
    const rt::View& v = rt::view();
    for (const rt::TouchPoint& p : rt::input().touches()) {
        if (!p.pressed) continue;
        // Scales by the view's share of the screen: with v.x 100 and a view 320 wide, a touch
        // halfway across gives 260.
        const double x = v.x + p.x * v.width / rt::kScreenWidth;
        const double y = v.y + p.y * v.height / rt::kScreenHeight;
        // The box edges are whole pixels, both included: with r 25, 25.9 still hits and 26 misses.
        if (x >= l && x < r + 1 && y >= t && y < b + 1) return true;
    }
    return false;
}

int map_hero_ready() {
    rt::Instance* hero = rt::first(kMapHero);
    return hero ? static_cast<int>(number_field(*hero, "ready")) : -1;
}

void set_map_hero_ready(MapVelto::Ready ready) {
    if (rt::Instance* hero = rt::first(kMapHero)) set_number_field(*hero, "ready", ready);
}

}  // namespace velto
