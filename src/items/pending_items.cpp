// The mount's egg that blocks release, registered here with its look so that the releases work:
// `hatch` (completed with the mount). A creator may give it another look (the coloured eggs).
#include "items/carryparents.hpp"

namespace velto {

namespace {
const rt::SpriteRef spr_hatch{"spr_hatch"};

struct Egg : rt::Instance {
    void create() { sprite = spr_hatch; }
};

rt::Registration<Egg> reg_hatch("hatch", "", [](auto& c) { c.on_create(&Egg::create); });
}  // namespace

}  // namespace velto
