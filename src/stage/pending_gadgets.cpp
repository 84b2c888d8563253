// Stage things that item blocks and note blocks can release, registered here with their looks
// so that the releases work. Each is completed with its own gadget: the springs and the timed
// switches.
#include "frame/looks.hpp"
#include "items/carryparents.hpp"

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

rt::Registration<Gadget<Held>> reg_spring("spring", "holdparent", gadget<Held>);
rt::Registration<Gadget<Held>> reg_spring_super("spring_super", "holdparent", gadget<Held>);
rt::Registration<Gadget<Held>> reg_pswitch("pswitch", "holdparent", gadget<Held>);
rt::Registration<Gadget<Held>> reg_eswitch("eswitch", "holdparent", gadget<Held>);

}  // namespace

}  // namespace velto
