// The status bar, which the camera draws in front of the level: world, lives, clock, the reserve
// item, coins, score and the run meter.
#include "frame/camera.hpp"
#include "frame/globals.hpp"
#include "frame/scripts.hpp"
#include "items/item_codes.hpp"

namespace velto {

namespace {
// Each frame's bar is laid out from the view's corner in room coordinates, so it stays put on
// screen while the level scrolls. Pictures and texts go through two local helpers that add the
// corner and the shared opacity, and the values come from the globals, the runtime's counters and
// the camera's own fields.
const rt::SpriteRef spr_worldhud{"spr_worldhud"};
const rt::SpriteRef spr_numbersgold{"spr_numbersgold"};
const rt::SpriteRef spr_veltohud{"spr_veltohud"};
const rt::SpriteRef spr_timehud{"spr_timehud"};
const rt::SpriteRef spr_coinhud{"spr_coinhud"};
const rt::SpriteRef spr_pmeter{"spr_pmeter"};

constexpr double kHudAlpha = 0.7;

// A count in two characters: a blank before a single digit.
std::string two_chars(int v) {
    // 7 becomes " 7" and 12 stays "12"; 100 keeps all three digits and runs wider.
    std::string s = std::to_string(v);
    return s.size() < 2 ? " " + s : s;
}
const rt::SpriteRef spr_hudbar{"spr_hudbar"};
}  // namespace

void Camera::draw() {
    const rt::View& view = rt::view();
    double vx = view.x, vy = view.y;
    auto img = [&](rt::SpriteId s, double f, double dx, double dy) {
        rt::draw_sprite_ext(s, f, vx + dx, vy + dy, 1, 1, 0, 16777215, kHudAlpha);
    };
    auto text = [&](rt::FontId font, double dx, double dy, const std::string& t) {
        rt::draw_set_font(font);
        rt::draw_set_color(16777215);
        rt::draw_set_alpha(kHudAlpha);
        rt::draw_text(vx + dx, vy + dy, t);
    };
    img(spr_hudbar, frame, 4, 1);
    img(spr_worldhud, frame, 10, 10);
    // The world number picks the image here, not the animation frame.
    img(spr_numbersgold, bounded_world(), 42, 10);
    img(spr_veltohud, frame, 58, 10);
    text(global.wdigits, 82, 10, two_chars(static_cast<int>(rt::lives())));
    img(spr_timehud, frame, 104, 10);
    text(global.gdigits, 114, 10, timetext(global.time));
    // Without a known reserve item the box stays empty.
    if (const ItemCode* item = item_code(global.reserveitem)) {
        double f = frame;
        if (item->icon == ItemCode::Icon::Weird) f = weird;
        else if (item->icon == ItemCode::Icon::Fixed) f = item->fixed_frame;
        img(item->look, f, 152, 7);
    }
    img(spr_coinhud, frame, 194, 10);
    text(global.wdigits, 201, 10, two_chars(global.coins));
    // Placed from the right edge: in a view 320 wide it starts at 254.
    text(global.wdigits, view.width - 66, 10, scoretext());
    img(spr_pmeter, pmeter < 0 ? 0 : pmeter, 16, 228);
    // The text helper leaves its opacity set, which would fade later drawing.
    rt::draw_set_alpha(1);
}

}  // namespace velto
