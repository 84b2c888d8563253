// Hidden blocks: invisible, without a solid, and not bumpable blocks themselves, so nothing but
// the hero finds them. A hero whose head enters one from below in this frame reveals it: it becomes
// its block, already bumping, hands on its field and is gone. From above or from the side he
// passes through.
#include "frame/fields.hpp"
#include "stage/blockparent.hpp"
#include "frame/refs.hpp"

namespace velto {

namespace {
const rt::ClassRef cls_blockcoin{"blockcoin"};
const rt::SpriteRef spr_hiddenblock{"spr_hiddenblock"};

struct HiddenKind {
    const char* cls;
    rt::ClassRef becomes;
    const char* hands_on;  // a field of its own that it passes to its block, or nullptr
    bool coin;             // the coin block pays its coin in the same frame
    bool needs_room = false;  // a room must give it its field: the warp leads nowhere without it
};

const HiddenKind kHidden[] = {
    {"block_hidden", "block_coin", nullptr, true},
    {"sproutblock_hidden", "block_sprout", "sprout", false},
    {"vineblock_hidden", "block_vine", nullptr, false},
    {"noteblock_hidden", "noteblock", nullptr, false},
    {"yellownoteblock_hidden", "noteblock_yellow", nullptr, false},
    {"warpnoteblock_hidden", "noteblock_warp", "myroom", false, true},
};

struct HiddenBlock : rt::Instance {
    int handed = 0;  // the field its kind hands on (`sprout`, `myroom`)

    void create() {
        sprite = spr_hiddenblock;
        visible = false;
    }

    void touch_hero(rt::Instance& hero) {
        if (!(hero.vspeed < 0) || !(hero.bbox_top() - hero.vspeed > y + 15)) return;
        const HiddenKind& k = row<HiddenKind>();
        if (!rt::is_kind_of(k.becomes, cls::parblock)) return;
        rt::Instance* block = rt::create(k.becomes, x, y);
        if (!block) return;
        if (k.hands_on) set_number_field(*block, k.hands_on, handed);
        static_cast<Block&>(*block).start_bump();
        if (k.coin) rt::create(cls_blockcoin, x, y);
        destroy();
    }
};

rt::TableRegistration<HiddenBlock> registrations(kHidden, "", [](auto& c, const HiddenKind& k) {
    if (k.hands_on) c.field(k.hands_on, &HiddenBlock::handed);
    if (k.needs_room) c.required(k.hands_on).room_number(k.hands_on);
    c.on_create(&HiddenBlock::create);
    c.on_collision("velto", &HiddenBlock::touch_hero);
});
}  // namespace

}  // namespace velto
