// The scroll controllers a level room places. `autoscroll` is a target the camera follows in
// preference to the hero: it moves by itself along the direction and speed markers, keeps the hero
// inside the view and kills him when the view crushes him against a wall or leaves him below.
// `classicscroll` lets the camera move right freely and never back left of the furthest x.
#include <cmath>

#include "frame/camera.hpp"
#include "frame/refs.hpp"
#include "stage/markers.hpp"
#include "stage/terrain.hpp"

namespace velto {

namespace {
const rt::ClassRef cls_stopmarker{"stopmarker"};
const rt::SpriteRef spr_autoscroll{"spr_autoscroll"};  // its box meets the markers

constexpr double kRoomSpeed = 0.5;  // a placed scroller without a speed of its own
constexpr double kEdge = 5;         // the hero is held this far inside the view's sides
constexpr double kCrush = 6;        // nearer the edge than this, with a wall beside him, he dies
constexpr double kAbove = 48;       // he may rise this far above the view's top
constexpr double kBelow = 240;      // and fall this far below it before he is lost

struct AutoScroll : rt::Instance {
    static constexpr int candie_timer = 0;

    int follow_y = 0;  // 1: keep to the hero's height and ignore the up, down and diagonal markers
    int candie = 0;    // the deadly checks wait for the room's first two frames

    void create() {
        follow_y = 0;
        candie = 0;
        sprite = spr_autoscroll;
        visible = false;
        alarm[candie_timer] = 2;
    }
    void arm() { candie = 1; }
    void room_start() {
        if (speed == 0) speed = kRoomSpeed;
    }

    void touch_marker(rt::Instance& m) {
        if (std::optional<double> heading = marker_heading(m)) {
            const bool sideways = *heading == 0 || *heading == 180;
            if (sideways || follow_y == 0) direction = *heading;
        } else if (m.is(cls_stopmarker)) {
            speed = 0;
        } else if (std::optional<double> s = marker_speed(m)) {
            speed = *s;
        }
    }

    // A `solid` on the upright line `dx` px beside the hero, from 2 px below his box top to y + 30.
    static bool wall_beside(const rt::Instance& v, double dx) {
        const double line = v.x + dx;
        return rt::collision_line(line, v.bbox_top() + 2, line, v.y + 30, cls::solid, true) != nullptr;
    }

    void step() {
        if (rt::exists(cls::deadvelto)) speed = 0;
        rt::Instance* v = rt::first(cls::velto);
        if (!v) return;
        if (follow_y == 1) y = v->y;
        const rt::View& view = rt::view();
        const double left = view.x, top = view.y;
        if (v->x < left + kEdge && !wall_beside(*v, kEdge)) v->x = left + kEdge;
        else if (v->x > left + 320 - kEdge && !wall_beside(*v, -kEdge)) v->x = left + 320 - kEdge;
        if (v->y < top - kAbove) v->y = top - kAbove;
        if (candie != 1) return;
        // No look at his invincibility: a star does not save a crushed or lost hero.
        const bool crushed = (v->x < left + kCrush && wall_beside(*v, kEdge)) ||
                             (v->x > left + 320 - kCrush && wall_beside(*v, -kEdge));
        if (crushed || v->y > top + kBelow) {
            rt::create(cls::deadvelto, v->x, v->y);
            v->destroy();
        }
    }
};

rt::Registration<AutoScroll> reg_autoscroll("autoscroll", "", [](auto& c) {
    c.field("follow_y", &AutoScroll::follow_y);
    c.field("candie", &AutoScroll::candie);
    c.on_create(&AutoScroll::create);
    c.on_room_start(&AutoScroll::room_start);
    c.on_alarm(AutoScroll::candie_timer, &AutoScroll::arm);
    c.on_step(&AutoScroll::step);
    for (const char* m : {"up", "down", "left", "right", "upright", "upleft", "downleft", "downright",
                          "stopmarker", "speedmarker"})
        c.on_collision(m, &AutoScroll::touch_marker);
});

// Its x is the furthest the camera has gone. While the camera is busy (a room's first frames,
// after a door) the mark follows it both ways, so it starts again from where the camera stands.
struct ClassicScroll : rt::Instance {
    void create() { visible = false; }
    void end_step() {
        Camera* cam = the_camera();
        if (!cam) return;
        if (cam->docamera == 0 && cam->x < x) cam->x = x;
        else x = cam->x;
    }
};

rt::Registration<ClassicScroll> reg_classicscroll("classicscroll", "", [](auto& c) {
    c.on_create(&ClassicScroll::create);
    c.on_end_step(&ClassicScroll::end_step);
});

}  // namespace
}  // namespace velto
