// What the objects standing in for the hero use to look like him, and the pluck test.
#pragma once

#include "runtime/runtime.hpp"

namespace velto {

// Each gives `self` the current form's sprite for one pose and changes nothing else (frame,
// animation speed and facing stay as the caller has them).
void veltowalk(rt::Instance& self);
void veltojump(rt::Instance& self);
void veltorun(rt::Instance& self);      // the frog walks
void veltorunjump(rt::Instance& self);  // the frog walks
void veltoclimb(rt::Instance& self);
void veltohold(rt::Instance& self);
void veltocarry(rt::Instance& self);
void veltowarp(rt::Instance& self);
void veltogoal(rt::Instance& self);
void veltoslide(rt::Instance& self);

// May the hero pluck something right now? Each caller adds its own test of where he stands.
bool canpull();

}  // namespace velto
