// The pipe mouths, which take the hero in as the pipe traveller, and the two cannon markers that
// the traveller reacts to inside a pipe.
#include <string_view>

#include "frame/looks.hpp"
#include "frame/refs.hpp"

namespace velto {

namespace {

// Where a mouth takes the hero in: the key he holds toward it, the strip (relative to the mouth's
// top-left corner, inclusive) that his exact shape must touch, where the traveller starts and the
// way it goes.
struct Mouth {
    std::string_view cls;
    rt::Key key;
    double left, top, right, bottom;
    double startx, starty;
    double direction;
};
constexpr Mouth kMouths[] = {
    {"warptop", rt::Key::Down, 12, -2, 20, 0, 16, -32, 270},
    {"warpbottom", rt::Key::Up, 12, 16, 20, 18, 16, 16, 90},
    {"warpleft", rt::Key::Right, -4, 12, 0, 20, -16, 0, 0},
    {"warpright", rt::Key::Left, 16, 12, 20, 20, 32, 0, 180},
};

struct PipeMouth : rt::Instance {
    void create() { take_own_look(*this); }

    // Standing, walking, jumping or riding: the touch and the held key are enough.
    void step() {
        const Mouth& m = row<Mouth>();
        if (!rt::key_held(m.key)) return;
        rt::Instance* hero = rt::collision_rect(x + m.left, y + m.top, x + m.right, y + m.bottom, cls::velto, true);
        if (!hero) return;
        if (rt::Instance* w = rt::create(cls::warpvelto, x + m.startx, y + m.starty)) w->direction = m.direction;
        hero->destroy();
    }
};

// Inside the pipes' solid ground, steering nothing but the traveller.
struct CannonMarker : rt::Instance {
    void create() {
        take_own_look(*this);
        visible = false;
    }
};

rt::TableRegistration<PipeMouth> mouths(kMouths, "", [](auto& c) {
    named_look(c);
    c.on_create(&PipeMouth::create);
    c.on_step(&PipeMouth::step);
});

const auto cannon = [](auto& c) {
    named_look(c);
    c.on_create(&CannonMarker::create);
};
rt::Registration<CannonMarker> reg_cannonup("cannonup", "", cannon);
rt::Registration<CannonMarker> reg_cannondiag("cannondiag", "", cannon);

}  // namespace
}  // namespace velto
