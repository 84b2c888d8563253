// The shoe to pick up, `getshoe`, registered here with its look so that the releases work
// (completed with the shoe). A creator may give it another look (the coloured shoes).
#include "items/carryparents.hpp"

namespace velto {

namespace {
const rt::SpriteRef spr_tumbelshoe{"spr_tumbelshoe"};

struct ShoeToTake : Held {
    int bam = 0;  // a spat shoe is given one, as a shell is
    void create() { sprite = spr_tumbelshoe; }
};

rt::Registration<ShoeToTake> reg_getshoe("getshoe", "holdparent", [](auto& c) {
    c.field("bam", &ShoeToTake::bam);
    c.on_create(&ShoeToTake::create);
});
}  // namespace

}  // namespace velto
