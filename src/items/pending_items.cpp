// Things from the mount's and the shoe's subsystems that blocks release, registered here with
// their looks so that the releases work: the egg `hatch` (completed with the mount) and the shoe
// to pick up, `getshoe` (completed with the shoe). A creator may give them another look (the
// coloured eggs and shoes).
#include "items/carryparents.hpp"

namespace velto {

namespace {
const rt::SpriteRef spr_hatch{"spr_hatch"};
const rt::SpriteRef spr_tumbelshoe{"spr_tumbelshoe"};

struct Egg : rt::Instance {
    void create() { sprite = spr_hatch; }
};
struct ShoeToTake : Held {
    void create() { sprite = spr_tumbelshoe; }
};

rt::Registration<Egg> reg_hatch("hatch", "", [](auto& c) { c.on_create(&Egg::create); });
rt::Registration<ShoeToTake> reg_getshoe("getshoe", "holdparent", [](auto& c) { c.on_create(&ShoeToTake::create); });
}  // namespace

}  // namespace velto
