/*
 * Moves the hero along with a moving carrier and changes the carrier's own speed and heading from
 * the markers it overlaps. The functions keep no state: they work on the instances passed in, and
 * the carrier holds its `type` between calls. `start_on_circle` yields the `type` that `steer`
 * takes, while `track_type` yields the one for `track_start` and `track_step`. The two numberings
 * must not be mixed, as 1 is clockwise in the first and up in the second. `FlyingBlock` carries
 * and pushes before it steers, so the hero gets the speed from before that steering.
 */
#include "stage/carrier.hpp"

#include "frame/refs.hpp"
#include "player/hero.hpp"
#include "stage/markers.hpp"
#include "stage/motion.hpp"

namespace velto::carrier {

namespace {
const rt::ClassRef cls_clockwise{"clockwise"};
const rt::ClassRef cls_cclockwise{"cclockwise"};
const rt::ClassRef cls_clockwiseb{"clockwiseb"};
const rt::ClassRef cls_cclockwiseb{"cclockwiseb"};
const rt::ClassRef cls_right{"right"};
const rt::ClassRef cls_up{"up"};
const rt::ClassRef cls_down{"down"};
const rt::ClassRef cls_left{"left"};
const rt::ClassRef cls_stopmarker{"stopmarker"};
const rt::ClassRef cls_speedmarker{"speedmarker"};

// In the order they are tested: a later match wins.
const rt::ClassRef* const kCircles[] = {&cls_clockwise, &cls_cclockwise, &cls_clockwiseb, &cls_cclockwiseb};
// The track headings by `type`.
const rt::ClassRef* const kTrack[] = {&cls_right, &cls_up, &cls_down, &cls_left};
// Degrees, indexed by `type` in the order of `kTrack`; the two tables must change together.
constexpr double kTrackDirection[] = {0, 90, 270, 180};

// Less than `kStandOffset`, so a rider just set on the top passes the height test again with 5
// pixels to spare.
constexpr double kRiderAbove = 27;
constexpr double kStandOffset = 32;
}  // namespace

bool hero_in(const rt::Instance& hero, double left, double top, double right, double bottom) {
    rt::Instance* h = rt::collision_rect(left, top, right, bottom, cls::velto, false);
    return h == &hero;
}

bool rides(const rt::Instance& self, const rt::Instance& hero, int width) {
    return hero.y < self.y - kRiderAbove && hero::on_feet(hero) &&
           hero_in(hero, self.x, self.y - 5, self.x + width - 1, self.y + 4);
}

bool carry(const rt::Instance& self, rt::Instance& hero, int width) {
    if (!rides(self, hero, width)) return false;
    const double hs = self.hspeed;
    // The probe is one pixel column beside him, ending at his y + 30. For a rider 32 above the
    // carrier that is 2 pixels over its top, so the carrier doesn't block its own rider.
    if (hs > 0 && !motion::solid_in(hero.bbox_right() + 1, hero.bbox_top(), hero.bbox_right() + 1, hero.y + 30))
        hero.x += hs;
    else if (hs < 0 && !motion::solid_in(hero.bbox_left() - 1, hero.bbox_top(), hero.bbox_left() - 1, hero.y + 30))
        hero.x += hs;
    set_on_top(self, hero);
    return true;
}

void set_on_top(const rt::Instance& self, rt::Instance& hero) { hero.y = self.y - kStandOffset; }

void side_push(const rt::Instance& self, rt::Instance& hero, int width, double bottom) {
    const double hs = self.hspeed;
    // With x 100, width 16 and speed 2, the strip tested is 115 to 117, and a hero in it moves 2.
    const double edge = self.x + width - 1;
    if (hs > 0 && hero_in(hero, edge, self.y + 1, edge + hs, bottom))
        hero.x += hs;
    else if (hs < 0 && hero_in(hero, self.x + hs, self.y + 1, self.x, bottom))
        hero.x += hs;
}

int start_on_circle(rt::Instance& self) {
    int type = free_moving;
    for (const rt::ClassRef* k : kCircles) {
        rt::Instance* m = self.instance_place(self.x, self.y, *k);
        if (!m) continue;
        const CircleStart start = *circle_start(*m);
        self.speed = kCircleSpeed;
        self.direction = start.direction;
        // The sign of the marker's turn picks the way round.
        type = start.turn < 0 ? clockwise : counterclockwise;
    }
    return type;
}

void steer(rt::Instance& self, int type) {
    steer_in(self, type, self.bbox_left(), self.bbox_top(), self.bbox_right(), self.bbox_bottom());
}

void steer_in(rt::Instance& self, int type, double left, double top, double right, double bottom) {
    if (type == clockwise) {
        // Angles grow counter-clockwise (up is 90), so subtracting turns clockwise.
        self.direction = self.direction - kCircleTurn;
        return;
    }
    if (type == counterclockwise) {
        self.direction = self.direction + kCircleTurn;
        return;
    }
    // Each heading counts once however many of its markers overlap, and opposite ones cancel out.
    if (rt::collision_rect(left, top, right, bottom, cls_right, false)) self.hspeed += kMarkerPush;
    if (rt::collision_rect(left, top, right, bottom, cls_left, false)) self.hspeed -= kMarkerPush;
    if (rt::collision_rect(left, top, right, bottom, cls_down, false)) self.vspeed += kMarkerPush;
    if (rt::collision_rect(left, top, right, bottom, cls_up, false)) self.vspeed -= kMarkerPush;
}

int track_type(const rt::Instance& self) {
    // With no marker under it the carrier heads right; with several, the highest index wins.
    int type = 0;
    for (int t = 0; t < 4; ++t)
        if (self.place_meeting(self.x, self.y, *kTrack[t])) type = t;
    return type;
}

void track_start(rt::Instance& self, int type) {
    // Also keeps `type` below the table's four entries.
    if (type >= kStopped) return;
    self.speed = 1;
    self.direction = kTrackDirection[type];
}

bool track_step(rt::Instance& self, int& type) {
    // A carrier stopped for good and falling is turned by nothing.
    if (self.speed != 0 && type < kStopped)
        for (int t = 0; t < 4; ++t)
            if (self.place_meeting(self.x, self.y, *kTrack[t])) self.direction = kTrackDirection[t];
    if (rt::Instance* m = self.instance_place(self.x, self.y, cls_speedmarker)) self.speed = *marker_speed(*m);
    // Tested after the speed marker, so a stop in the same step leaves the speed at 0. The changed
    // `type` keeps this from reporting twice.
    if (type < kStopped && self.place_meeting(self.x, self.y, cls_stopmarker)) {
        type = kStopped;
        self.speed = 0;
        return true;
    }
    return false;
}

bool near_view(double x, double y, double above) {
    const rt::View& v = rt::view();
    return x >= v.x - 16 && x <= v.x + 336 && y >= v.y - 16 - above && y <= v.y + 256;
}

}  // namespace velto::carrier
