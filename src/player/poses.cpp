#include "player/poses.hpp"

#include "frame/globals.hpp"
#include "frame/keys.hpp"
#include "frame/refs.hpp"
#include "player/formlooks.hpp"
#include "player/velto.hpp"

namespace velto {

namespace {

const rt::ClassRef spinner{"spinner"};

// The frog has no run sprites and shows his walk instead.
void pose(rt::Instance& self, Pose p, Pose frog_pose) {
    const FormLook* look = form_look(global.state);
    // A form without a look leaves the sprite as it was.
    if (!look) return;
    self.sprite = form_sprite(global.state, look->frog ? frog_pose : p);
}

void pose(rt::Instance& self, Pose p) { pose(self, p, p); }

}  // namespace

void veltowalk(rt::Instance& self) { pose(self, Pose::walk); }
void veltojump(rt::Instance& self) { pose(self, Pose::jump); }
void veltorun(rt::Instance& self) { pose(self, Pose::run, Pose::walk); }
void veltorunjump(rt::Instance& self) { pose(self, Pose::runjump, Pose::walk); }
void veltoclimb(rt::Instance& self) { pose(self, Pose::climb); }
void veltohold(rt::Instance& self) { pose(self, Pose::hold); }
void veltocarry(rt::Instance& self) { pose(self, Pose::carry); }
void veltowarp(rt::Instance& self) { pose(self, Pose::warp); }
void veltogoal(rt::Instance& self) { pose(self, Pose::goal); }
void veltoslide(rt::Instance& self) { pose(self, Pose::slide); }

bool canpull() {
    const Velto* v = the_hero();
    if (!v) return false;
    // The state test relies on the order of `HeroState`. Upward speed is negative, so -3 fails
    // while rest or falling passes. `pull::start` fills his hands, so a second thing asking on the
    // same key press gets false.
    return rt::key_pressed(pullkey) && v->holding == Holding::empty && v->isduck == 0 && v->isjump == 0 &&
           v->state < HeroState::climbing && v->vspeed > -0.1 && !rt::exists(cls::slider) && !rt::exists(spinner);
}

}  // namespace velto
