// Stage things that item blocks and note blocks can release, registered here with their looks
// so that the releases work. Each is completed with its own gadget: the springs, the timed
// switches, and the vine block among the moving and chain blocks.
#include "frame/looks.hpp"
#include "items/carryparents.hpp"
#include "stage/itemblocks.hpp"

namespace velto {

namespace {
// Shows the look named after its class (`spring` shows `spr_spring`).
template <class Base>
struct Gadget : Base {
    void create() { take_own_look(*this); }
};
template <class Base>
const auto gadget = [](auto& c) {
    named_look(c);
    c.on_create(&Gadget<Base>::create);
};

// So far a bump and the used look; the vine it grows comes with the vine block itself.
struct VineBlock : ItemBlock {
    void ending() override { use_up(); }
};
rt::Registration<VineBlock> reg_block_vine("block_vine", "parblock", [](auto& c) { item_block_handlers(c); });
}  // namespace

}  // namespace velto
