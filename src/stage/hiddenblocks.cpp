// Hidden blocks: invisible, without a solid, and not bumpable blocks themselves, so nothing but
// the hero finds them. A hero whose head enters one from below in this frame reveals it: it becomes
// its block, already bumping, hands on its field and is gone. From above or from the side he
// passes through.
#include "frame/fields.hpp"
#include "frame/parents.hpp"
#include "frame/refs.hpp"

namespace velto {

namespace {
const rt::ClassRef cls_blockcoin{"blockcoin"};
const rt::SpriteRef spr_hiddenblock{"spr_hiddenblock"};

struct HiddenKind {
    const char* cls;
    const char* becomes;
    const char* hands_on;  // the field it passes to its block, or nullptr
    bool coin;             // the coin block pays its coin in the same frame
};

// The note blocks come with the note blocks themselves; until their classes exist, their hidden
// blocks reveal nothing.
const HiddenKind kHidden[] = {
    {"block_hidden", "block_coin", nullptr, true},
    {"sproutblock_hidden", "block_sprout", "sprout", false},
    {"vineblock_hidden", "block_vine", nullptr, false},
    {"noteblock_hidden", "noteblock", nullptr, false},
    {"yellownoteblock_hidden", "noteblock_yellow", nullptr, false},
    {"warpnoteblock_hidden", "noteblock_warp", "myroom", false},
};

const HiddenKind* kind_of(const rt::Instance& self) {
    for (const HiddenKind& k : kHidden)
        if (self.class_name() == k.cls) return &k;
    return nullptr;
}

struct HiddenBlock : rt::Instance {
    int sprout = 0;  // `sproutblock_hidden`
    int myroom = 0;  // `warpnoteblock_hidden`

    void create() {
        sprite = spr_hiddenblock;
        visible = false;
    }

    void touch_hero(rt::Instance& hero) {
        if (!(hero.vspeed < 0) || !(hero.bbox_top() - hero.vspeed > y + 15)) return;
        const HiddenKind* k = kind_of(*this);
        if (!k) return;
        const rt::ClassId becomes = rt::find_class(k->becomes);
        if (!rt::is_kind_of(becomes, cls::parblock)) return;
        rt::Instance* block = rt::create(becomes, x, y);
        if (!block) return;
        if (k->hands_on) set_number_field(*block, k->hands_on, number_field(*this, k->hands_on));
        static_cast<Block&>(*block).start_bump();
        if (k->coin) rt::create(cls_blockcoin, x, y);
        destroy();
    }
};

auto hidden_handlers = [](rt::ClassBuilder<HiddenBlock>& c) {
    c.on_create(&HiddenBlock::create);
    c.on_collision("velto", &HiddenBlock::touch_hero);
};

rt::Registration<HiddenBlock> reg_block_hidden("block_hidden", "", hidden_handlers);
rt::Registration<HiddenBlock> reg_sproutblock_hidden("sproutblock_hidden", "", [](auto& c) {
    hidden_handlers(c);
    c.field("sprout", &HiddenBlock::sprout);
});
rt::Registration<HiddenBlock> reg_vineblock_hidden("vineblock_hidden", "", hidden_handlers);
rt::Registration<HiddenBlock> reg_noteblock_hidden("noteblock_hidden", "", hidden_handlers);
rt::Registration<HiddenBlock> reg_yellownoteblock_hidden("yellownoteblock_hidden", "", hidden_handlers);
rt::Registration<HiddenBlock> reg_warpnoteblock_hidden("warpnoteblock_hidden", "", [](auto& c) {
    hidden_handlers(c);
    c.field("myroom", &HiddenBlock::myroom);
});
}  // namespace

}  // namespace velto
