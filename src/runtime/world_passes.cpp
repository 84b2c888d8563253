// The frame's own passes over the instances: each walks only the instances that have something
// to do in it (see World::PassList), in creation order.
#include <algorithm>
#include <cmath>

#include "mathutil.hpp"
#include "world.hpp"

namespace rt {

namespace {
bool earlier(const HotFields* a, const HotFields* b) { return a->seq < b->seq; }

bool moving(const HotFields& h) {
    return h.hspeed != 0 || h.vspeed != 0 || h.has(kGravity | kOnPath) ||
           (h.has(kFriction) && detail::read_motion(const_cast<HotFields&>(h), MotionField::Speed) != 0);
}

// Would the animation pass change anything? A frame that stays in range at speed 0 does not, nor a
// one-frame sprite at frame 0 stepped by whole frames when nothing listens for its end.
bool animates(const HotFields& h) {
    const SpriteDef* sd = sprite_def(h.sprite);
    if (!sd) return false;
    double count = sd->frame_count;
    if (h.anim_speed == 0 && h.frame >= 0 && h.frame < count) return false;
    if (count == 1 && h.frame == 0 && h.anim_speed == std::floor(h.anim_speed) && !h.def->resolved.animation_end)
        return false;
    return true;
}

}  // namespace

void World::PassList::add(HotFields& h) {
    if (!list.empty() && list.back()->seq > h.seq) sorted = false;
    list.push_back(&h);
}

void World::PassList::sort() {
    if (sorted) return;
    std::sort(list.begin(), list.end(), earlier);
    sorted = true;
}

void World::alarm_phase() {
    // Only alarms that were running when the pass began count down; one armed during the pass
    // (or changed by another instance before its turn) starts counting next frame.
    alarms_.sort();
    alarm_snaps_.clear();
    size_t keep = 0;
    for (HotFields* h : alarms_.list) {
        const std::array<double, kAlarmCount>& values = h->inst->alarm.values_;
        if (h->has(kRemoved) || !h->inst->alarm.any_set()) {
            h->flags &= ~kInAlarms;
            continue;
        }
        alarms_.list[keep++] = h;
        if (h->awake()) alarm_snaps_.push_back({h, values});
    }
    alarms_.list.resize(keep);
    for (const AlarmSnap& s : alarm_snaps_) {
        HotFields& h = *s.h;
        std::array<double, kAlarmCount>& alarm = h.inst->alarm.values_;
        for (int a = 0; a < kAlarmCount; ++a) {
            if (!h.awake()) break;
            if (!(s.values[a] > 0) || alarm[a] != s.values[a]) continue;
            alarm[a] -= 1;
            if (alarm[a] <= 0) {
                alarm[a] = 0;
                run_handler(h.inst, h.def->resolved.alarm[a]);
            }
        }
    }
}

void World::key_phase() {
    held_.clear();
    pressed_.clear();
    released_.clear();
    for (int k = 1; k < kKeyCount; ++k) {
        Key key = static_cast<Key>(k);
        if (input_.held(key)) held_.push_back(key);
        if (input_.pressed(key)) pressed_.push_back(key);
        if (input_.released(key)) released_.push_back(key);
    }
    const std::vector<PassEntry>& list = passes_[kKeyPass];
    auto pass = [&](KeyHandler Handlers::*which, const std::vector<Key>& keys) {
        if (keys.empty()) return;
        for (size_t k = 0, n = list.size(); k < n; ++k) {
            HotFields* i = list[k].h;
            KeyHandler h = i->def->resolved.*which;
            if (!h) continue;
            for (Key key : keys) {
                if (!i->awake()) break;
                (i->inst->*h)(key);
            }
        }
    };
    pass(&Handlers::key_held, held_);
    pass(&Handlers::key_pressed, pressed_);
    pass(&Handlers::key_released, released_);
}

void World::outside_phase() {
    const std::vector<PassEntry>& list = passes_[kOutsidePass];
    for (size_t k = 0, n = list.size(); k < n; ++k) {
        HotFields* i = list[k].h;
        if (!i->awake()) continue;
        int l, t, r, b;
        bool outside;
        if (box_at(*i, i->x, i->y, l, t, r, b))
            outside = r < 0 || l > room_w_ - 1 || b < 0 || t > room_h_ - 1;
        else
            outside = i->x < 0 || i->x >= room_w_ || i->y < 0 || i->y >= room_h_;
        if (outside) run_handler(i->inst, i->def->resolved.outside_room);
    }
}

void World::motion_phase() {
    motion_.sort();
    std::vector<HotFields*>& list = motion_.list;
    size_t keep = 0;
    for (size_t k = 0, n = list.size(); k < n; ++k) {
        if (k + kAhead < n) {
            prefetch(list[k + kAhead]);
            prefetch(&list[k + kAhead]->inst);
        }
        HotFields* h = list[k];
        if (h->has(kRemoved) || !moving(*h)) {
            h->flags &= ~kInMotion;
            continue;
        }
        list[keep++] = h;
        if (h->awake()) move(*h);
    }
    list.resize(keep);
}

// A move by the motion pass: nothing runs in the pass that could look at the grid, so a box
// that only follows its instance is put in its place at once, while the record is at hand.
void World::place(HotFields& h, double x, double y) {
    if (x == h.x && y == h.y) return;
    note_move(h);
    h.x = x;
    h.y = y;
    if (h.has(kBoxQueued | kShapeDirty)) {
        detail::queue_box(h);
        return;
    }
    place_box(h);
}

// Along its path, else friction, then gravity, then position by speed.
void World::move(HotFields& h) {
    if (h.has(kOnPath | kFriction | kGravity) && forces(h)) return;
    // Both steps at once: nothing can look between them.
    double x = h.x, y = h.y;
    if (h.hspeed != 0) x += h.hspeed;
    if (h.vspeed != 0) y += h.vspeed;
    place(h, x, y);
}

// The path, or friction and gravity before the speeds move the instance: true when the path
// moved it.
bool World::forces(HotFields& h) {
    if (h.has(kOnPath)) {
        if (h.inst->path.path) {
            follow_path(h);
            return true;
        }
        h.flags &= ~kOnPath;  // the game cleared the path itself
    }
    if (h.has(kFriction)) {
        double s = detail::read_motion(h, MotionField::Speed);
        if (s != 0) {
            s = s > 0 ? std::max(0.0, s - h.friction) : std::min(0.0, s + h.friction);
            // Repeated subtraction leaves a residue (3 - 60 x 0.05 is not quite 0): that is rest.
            if (std::abs(s) < 1e-9) s = 0;
            detail::set_motion(h, MotionField::Speed, s);
        }
    }
    if (h.has(kGravity)) {
        double hs = h.hspeed + lengthdir_x(h.gravity, h.gravity_direction);
        double vs = h.vspeed + lengthdir_y(h.gravity, h.gravity_direction);
        detail::set_motion(h, MotionField::HSpeed, hs);
        detail::set_motion(h, MotionField::VSpeed, vs);
    }
    return false;
}

void World::follow_path(HotFields& h) {
    PathState& ps = h.inst->path;
    const PathDef* pd = path_def(ps.path);
    double len = pd ? pd->length() : 0;
    if (!pd || len <= 0) {
        ps.path = PathId();
        h.flags &= ~kOnPath;
        return;
    }
    ps.position += ps.speed / len;
    if (ps.position >= 1 || ps.position < 0) {
        bool forward = ps.position >= 1;
        switch (ps.end) {
            case PathEnd::Stop:
                ps.position = forward ? 1 : 0;
                place(h, ps.xorigin + pd->at(ps.position).x, h.y);
                place(h, h.x, ps.yorigin + pd->at(ps.position).y);
                ps.path = PathId();
                h.flags &= ~kOnPath;
                return;
            case PathEnd::Restart:
                ps.position -= std::floor(ps.position);
                break;
            case PathEnd::Continue: {
                PathPoint a = pd->at(0), b = pd->at(1);
                double shift = forward ? 1 : -1;
                ps.xorigin += (b.x - a.x) * shift;
                ps.yorigin += (b.y - a.y) * shift;
                ps.position -= std::floor(ps.position);
                break;
            }
            case PathEnd::Reverse:
                ps.position = forward ? 2 - ps.position : -ps.position;
                ps.speed = -ps.speed;
                break;
        }
    }
    PathPoint p = pd->at(ps.position);
    place(h, ps.xorigin + p.x, h.y);
    place(h, h.x, ps.yorigin + p.y);
}

void World::animation_phase() {
    animation_.sort();
    std::vector<HotFields*>& list = animation_.list;
    size_t n = list.size(), keep = 0;
    for (size_t k = 0; k < n; ++k) {
        HotFields* h = list[k];
        if (h->has(kRemoved) || !animates(*h)) {
            h->flags &= ~kInAnimation;
            continue;
        }
        list[keep++] = h;
        if (!h->awake()) continue;
        double count = sprite_def(h->sprite)->frame_count;
        h->frame += h->anim_speed;
        bool wrapped = false;
        if (h->frame >= count) {
            if (h->frame < 2 * count) h->frame -= count;  // the usual single wrap, exact
            else h->frame -= count * std::floor(h->frame / count);
            wrapped = true;
        } else if (h->frame < 0) {
            h->frame += count * std::ceil(-h->frame / count);
            if (h->frame >= count) h->frame -= count;
            wrapped = true;
        }
        if (wrapped) run_handler(h->inst, h->def->resolved.animation_end);
    }
    // Those that joined during the pass (an end handler's doing) wait for the next one.
    if (list.size() > n) animation_.sorted = false;
    for (size_t k = n; k < list.size(); ++k) list[keep++] = list[k];
    list.resize(keep);
}

}  // namespace rt
