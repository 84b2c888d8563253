// Touch play and the one-shot display settings: the on-screen keys, the Back key that quits, and
// the three settings the window already satisfies.
#include <vector>

#include "frame/keys.hpp"
#include "runtime/runtime.hpp"

namespace velto {
namespace {

const rt::SpriteRef spr_left_key{"spr_left_key"};
const rt::SpriteRef spr_right_key{"spr_right_key"};
const rt::SpriteRef spr_fire_key{"spr_fire_key"};
const rt::SpriteRef spr_jump_key{"spr_jump_key"};

// Zones in screen pixels (x, y, width, height), reaching from y 240 past the screen's bottom.
struct TouchZone {
    double x, y, w, h;
    std::vector<rt::Key> keys;
    const rt::SpriteRef* image;
    double image_x, image_y;
};

const TouchZone kZones[] = {
    {0, 240, 180, 640, {rt::Key::Left, runkey}, &spr_left_key, 20, 440},
    {200, 240, 180, 640, {rt::Key::Right, runkey}, &spr_right_key, 200, 440},
    {550, 240, 180, 640, {firekey}, &spr_fire_key, 550, 440},
    {750, 240, 180, 640, {jumpkey}, &spr_jump_key, 740, 440},
};

constexpr double kKeyImageScale = 5;  // the key images are drawn five times their size

struct VirtualKeys : rt::Instance {
    std::vector<int> handles;

    void create() {
        for (const TouchZone& z : kZones)
            handles.push_back(rt::input().add_virtual_key(z.x, z.y, z.x + z.w, z.y + z.h, z.keys));
    }
    // The zones last as long as their room.
    void remove_zones() {
        for (int h : handles) rt::input().remove_virtual_key(h);
        handles.clear();
    }
    void draw_gui() {
        for (const TouchZone& z : kZones)
            rt::draw_sprite_ext(*z.image, 0, z.image_x, z.image_y, kKeyImageScale, kKeyImageScale, 0, 16777215, 1);
    }
};

struct ExitGame : rt::Instance {
    void key_pressed(rt::Key k) {
        if (k == backkey) rt::world().end_game();
    }
};

// The window always scales the 960 by 640 screen to the whole display, reads touches without any
// double-click emulation, and the view is drawn through the game's own surface: these three
// settings have nothing left to switch.
struct DisplaySetting : rt::Instance {};

rt::Registration<VirtualKeys> reg_keys("virtual_keys", "", [](auto& c) {
    c.on_create(&VirtualKeys::create);
    c.on_destroy(&VirtualKeys::remove_zones);
    c.on_room_end(&VirtualKeys::remove_zones);
    c.on_draw_gui(&VirtualKeys::draw_gui);
});
rt::Registration<ExitGame> reg_exit("exit_game", "", [](auto& c) { c.on_key_pressed(&ExitGame::key_pressed); });
rt::Registration<DisplaySetting> reg_full("pelny_ekran", "");
rt::Registration<DisplaySetting> reg_dclick("double_click_off", "");
rt::Registration<DisplaySetting> reg_surface("surface_off", "");

}  // namespace
}  // namespace velto
