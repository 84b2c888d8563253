/*
 * Hands one arrival from room to room through four `global` fields. store_arrival fills them and
 * sets `postchange`; the next arrive clears that flag before it looks at the kind, so a request is
 * used up once.
 */
#include "stage/arrival.hpp"

#include "frame/camera.hpp"
#include "frame/globals.hpp"
#include "frame/refs.hpp"

namespace velto {

void store_arrival(double x, double y, int posttype) {
    global.postchange = 1;
    global.postx = x;
    global.posty = y;
    global.posttype = posttype;
}

namespace {
void take_arrival(rt::Instance& self) {
    if (global.postchange != 1) return;
    global.postchange = 0;
    rt::ClassId figure;
    if (global.posttype == kArriveStanding) figure = cls::velto;
    else if (global.posttype == kArriveFromPipe) figure = cls::warpvelto;
    else return;
    if (self.class_id() == figure) {
        self.x = global.postx;
        self.y = global.posty;
        return;
    }
    rt::create(figure, global.postx, global.posty);
    self.destroy();
}
}  // namespace

void arrive(rt::Instance& self) {
    // Before take_arrival, which may destroy `self` after putting the other figure in its place.
    if (!rt::exists(cls::camera)) rt::create(cls::camera, self.x, self.y);
    take_arrival(self);
    if (Camera* c = the_camera()) c->follow();
}

}  // namespace velto
