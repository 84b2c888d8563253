// The title screen. Until the save slots and the world map exist it offers one thing: the jump
// key starts the template level.
#include "frame/globals.hpp"
#include "frame/keys.hpp"
#include "runtime/runtime.hpp"

namespace velto {
namespace {
struct TitleScreen : rt::Instance {
    void create() { global.mapscreen.clear(); }
    void key_pressed(rt::Key k) {
        if (k != jumpkey) return;
        global.veltostart = 0;
        rt::goto_room("rmTemplate");
    }
    void draw() {
        const rt::View& v = rt::view();
        rt::draw_set_font(global.font);
        rt::draw_set_color(16777215);
        rt::draw_set_halign(rt::HAlign::Center);
        rt::draw_text(v.x + 160, v.y + 100, "VELTO");
        rt::draw_text(v.x + 160, v.y + 140, "PRESS X");
        rt::draw_set_halign(rt::HAlign::Left);
    }
};
rt::Registration<TitleScreen> reg("titlescreen", "", [](auto& c) {
    c.on_create(&TitleScreen::create);
    c.on_key_pressed(&TitleScreen::key_pressed);
    c.on_draw(&TitleScreen::draw);
});
}  // namespace
}  // namespace velto
