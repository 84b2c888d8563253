// The world map's status panel `mapboxdrawer` and its item bar, and `inventoryprev`, the bar shown
// in a side room right after a prize joined the inventory.
//
// Closed, the panel shows the caption of the spot under the standing hero, the lives, the score
// and the reserve item. The item key opens the bar: the hero holds still while the player picks
// one of the won items (slots 1 to the count) or the reserve (16) and puts it on.
#include <string>

#include "frame/globals.hpp"
#include "frame/keys.hpp"
#include "frame/scripts.hpp"
#include "items/inventory.hpp"
#include "items/item_codes.hpp"
#include "runtime/runtime.hpp"
#include "worldmap/frontend.hpp"
#include "worldmap/mapvelto.hpp"

namespace velto {
namespace {

const rt::SpriteRef spr_mapscreenbox{"spr_mapscreenbox"};
const rt::SoundRef snd_inventory{"snd_inventory"};
const rt::SoundRef snd_move{"snd_move"};

constexpr int kReserve = 16;  // `boxselection` of the reserve; 0 chooses nothing
constexpr double kAlpha = 0.7;

// In the bar the leaf shows its open frame, every other item its first.
int bar_frame(int code) { return code == to_int(Form::leaf) ? 2 : 0; }

void draw_item(int code, double frame, double x, double y, bool lit) {
    const rt::SpriteId look = item_look(code);
    if (!look) return;
    rt::draw_set_blend(lit ? rt::BlendMode::Normal : rt::BlendMode::Additive);
    rt::draw_sprite_ext(look, frame, x, y, 1, 1, 0, 16777215, kAlpha);
    rt::draw_set_blend(rt::BlendMode::Normal);
}

// The bar's frame and its slots; `lit` is the one slot drawn normally (16 the reserve).
void draw_item_bar(const rt::View& v, int lit) {
    rt::draw_sprite_ext(spr_mapscreenbox, 1, v.x, v.y + 210, 1, 1, 0, 16777215, kAlpha);
    const int count = inventory_count();
    for (int i = 1; i <= count; ++i) {
        const int code = global.inventory[i];
        draw_item(code, bar_frame(code), v.x + 7 + 19 * (i - 1), v.y + 217, i == lit);
    }
    const int reserve = bounded_reserveitem();
    draw_item(reserve, bar_frame(reserve), v.x + 298, v.y + 217, lit == kReserve);
}

struct MapBoxDrawer : rt::Instance {
    std::string mytext = " ";
    int inventory = 0;
    int boxselection = 1;
    double anim = 0;  // the panel's own animation frame, for the reserve icon

    void create() {
        mytext = " ";
        inventory = 0;
        boxselection = 1;
    }

    static MapVelto* hero() { return static_cast<MapVelto*>(rt::first(cls::mapvelto)); }

    void step() {
        anim += 0.15;
        MapVelto* h = hero();
        if (inventory == 0 && h && !h->still()) mytext = " ";
    }

    void key_pressed(rt::Key k) {
        if (k == itemkey) return toggle();
        if (inventory != 1) return;
        if (k == rt::Key::Right) choose(next());
        else if (k == rt::Key::Left) choose(previous());
        else if (k == jumpkey) use();
    }

    void toggle() {
        MapVelto* h = hero();
        if (inventory == 1) {
            rt::audio().play(snd_inventory);
            if (h) h->ready = MapVelto::kFree;
            inventory = 0;
            return;
        }
        if (!h || h->ready != MapVelto::kFree || !h->still()) return;
        rt::audio().play(snd_inventory);
        h->ready = MapVelto::kBusy;
        inventory = 1;
        boxselection = inventory_count() > 0 ? 1 : bounded_reserveitem() != 0 ? kReserve : 0;
    }

    int next() const {
        const int count = inventory_count();
        if (boxselection == 0 || boxselection >= kReserve) return boxselection;
        if (boxselection < count) return boxselection + 1;
        return bounded_reserveitem() != 0 ? kReserve : boxselection;
    }

    int previous() const {
        const int count = inventory_count();
        if (boxselection <= 1 || count == 0) return boxselection;
        return boxselection == kReserve ? count : boxselection - 1;
    }

    void choose(int to) {
        if (to == boxselection) return;
        boxselection = to;
        rt::audio().play(snd_move);
    }

    void use() {
        if (boxselection == 0) return;
        MapVelto* h = hero();
        if (boxselection == kReserve) {
            if (h) {
                h->ready = MapVelto::kFree;
                rt::user_event(h, MapVelto::reserveswap_event);
            }
            inventory = 0;
        } else if (boxselection <= inventory_count() && global.inventory[boxselection] != 0) {
            if (h) h->ready = MapVelto::kFree;
            const Code<Form> before = global.state;
            if (h) rt::user_event(h, MapVelto::useslotitem_event);
            take_slot(before);
            inventory = 0;
        }
        // The same press must not also confirm the spot under the hero.
        rt::input().clear();
    }

    // A small hero uses the item up; any other form goes into the slot and waits there.
    void take_slot(Code<Form> before) {
        const int count = inventory_count();
        if (before != Form::small) {
            global.inventory[boxselection] = before;
            return;
        }
        for (int i = boxselection; i < count; ++i) global.inventory[i] = global.inventory[i + 1];
        global.inventory[0] = count - 1;
    }

    void draw() {
        const rt::View& v = rt::view();
        if (inventory == 1) return draw_item_bar(v, boxselection);
        rt::draw_sprite_ext(spr_mapscreenbox, 0, v.x, v.y + 222, 1, 1, 0, 16777215, kAlpha);
        rt::draw_set_color(16777215);
        rt::draw_set_alpha(kAlpha);
        MapVelto* h = hero();
        if (h && h->still() && mytext != " ") {
            rt::draw_set_font(global.font);
            rt::draw_text(v.x + 132, v.y + 22, mytext);
        }
        rt::draw_set_font(global.wdigits);
        const long long lives = static_cast<long long>(rt::lives());
        rt::draw_text(v.x + 32, v.y + 22, (lives < 10 && lives >= 0 ? " " : "") + std::to_string(lives));
        rt::draw_text(v.x + 65, v.y + 22, scoretext());
        rt::draw_set_alpha(1);
        if (const int reserve = bounded_reserveitem()) draw_item(reserve, anim, v.x + 298, v.y + 217, true);
    }
};

struct InventoryPrev : rt::Instance {
    void create() { rt::audio().play(snd_inventory); }
    void draw() { draw_item_bar(rt::view(), inventory_count()); }
};

rt::Registration<MapBoxDrawer> reg_panel("mapboxdrawer", "", [](auto& c) {
    c.field("mytext", &MapBoxDrawer::mytext);
    c.field("inventory", &MapBoxDrawer::inventory);
    c.field("boxselection", &MapBoxDrawer::boxselection);
    c.on_create(&MapBoxDrawer::create);
    c.on_step(&MapBoxDrawer::step);
    c.on_key_pressed(&MapBoxDrawer::key_pressed);
    c.on_draw(&MapBoxDrawer::draw);
});
rt::Registration<InventoryPrev> reg_prev("inventoryprev", "", [](auto& c) {
    c.on_create(&InventoryPrev::create);
    c.on_draw(&InventoryPrev::draw);
});

}  // namespace
}  // namespace velto
