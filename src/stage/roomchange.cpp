#include "stage/roomchange.hpp"

#include "frame/looks.hpp"
#include "frame/persistent.hpp"
#include "stage/arrival.hpp"

namespace velto {

namespace {
// Markers have a shape to be touched by (the look named after the class), but no look in play.
void hide_marker(rt::Instance& m) {
    take_own_look(m);
    m.visible = false;
}
}  // namespace

void RoomChangeMarker::create() { hide_marker(*this); }

void RoomChangeMarker::leave(double xoffset) {
    if (postchange == 1) store_arrival(postx + xoffset, posty, posttype);
    if (is(cls::warpnextroom)) rt::goto_next_room();
    else rt::goto_room(myroom);
}

void RoomChangeMarker::touch_traveller(rt::Instance&) { leave(kPipeOffset); }

void InRoomMarker::create() { hide_marker(*this); }

// The room freezes behind the fade first; the traveller goes on from its new place when it wakes.
void InRoomMarker::touch_traveller(rt::Instance& traveller) {
    startfade();
    traveller.x = postx + kPipeOffset;
    traveller.y = posty;
}

namespace {
template <class B>
void arrival_fields(B& c) {
    c.field("postchange", &RoomChangeMarker::postchange);
    c.field("postx", &RoomChangeMarker::postx);
    c.field("posty", &RoomChangeMarker::posty);
    c.field("posttype", &RoomChangeMarker::posttype);
    // The arrival point has no default: a marker that stores one must give it whole.
    c.required_if("postx", "postchange", 1).required_if("posty", "postchange", 1).required_if("posttype", "postchange", 1);
    named_look(c);
    c.on_create(&RoomChangeMarker::create);
    c.on_collision("warpvelto", &RoomChangeMarker::touch_traveller);
}

rt::Registration<RoomChangeMarker> reg_warproom("warproom", "", [](auto& c) {
    arrival_fields(c);
    c.field("myroom", &RoomChangeMarker::myroom).required("myroom").room_number("myroom");
});
rt::Registration<RoomChangeMarker> reg_warpnextroom("warpnextroom", "", [](auto& c) { arrival_fields(c); });
rt::Registration<InRoomMarker> reg_postchange("postchange", "", [](auto& c) {
    c.field("postx", &InRoomMarker::postx);
    c.field("posty", &InRoomMarker::posty);
    c.required("postx").required("posty");
    named_look(c);
    c.on_create(&InRoomMarker::create);
    c.on_collision("warpvelto", &InRoomMarker::touch_traveller);
});
}  // namespace

}  // namespace velto
