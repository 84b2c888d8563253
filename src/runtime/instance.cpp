/*
 * Gives each Instance its HotFields record for life and implements what the inline parts of the
 * header leave over. The constructor takes a record from a shared store and the destructor hands
 * it back; in between, the members of the instance are views that read and write that record.
 * Motion keeps two forms, components and speed with direction, and kPolarStale tells which one is
 * current. Box queries let the world bring its grid up to date first, while destroying and
 * collision tests are passed on to world(). The table at the end exposes the built-in fields by
 * name, and its setters assign through the same members as game code, so the same change hooks
 * run.
 */
#include "instance.hpp"

#include <cmath>
#include <memory>
#include <vector>

#include "classes.hpp"
#include "mathutil.hpp"
#include "world.hpp"

namespace rt {

namespace {

// The records of every instance, in blocks that never move, so a record stays where it is for
// the life of its instance; a freed slot is taken again by the next instance made.
class HotStore {
public:
    // The whole record is reset here, on taking, so nothing of the slot's last owner leaks into a
    // new instance.
    HotFields* take() {
        if (free_.empty()) grow();
        HotFields* h = free_.back();
        free_.pop_back();
        *h = HotFields{};
        return h;
    }
    // Only the two pointers are cleared at once, so a leftover pointer to a free slot finds no
    // instance and no world; the other fields keep old values until the slot is taken again.
    void give(HotFields* h) {
        h->inst = nullptr;
        h->world = nullptr;
        free_.push_back(h);
    }

private:
    static constexpr uint32_t kBlock = 1024;
    void grow() {
        auto block = std::make_unique<HotFields[]>(kBlock);
        // Pushed from last to first because take() pops from the back: a new block is handed out
        // from slot 0 upwards. The stored addresses stay valid when the block's owner is moved
        // into blocks_, since the array itself does not move.
        for (uint32_t k = kBlock; k-- > 0;) free_.push_back(&block[k]);
        blocks_.push_back(std::move(block));
    }
    std::vector<std::unique_ptr<HotFields[]>> blocks_;
    std::vector<HotFields*> free_;
};

// Never destroyed: instances of a world that outlives the others may be freed at exit.
HotStore& store() {
    // Made on first use, so even an instance constructed during static initialisation finds it
    // ready.
    static HotStore* s = new HotStore;
    return *s;
}

}  // namespace

// The record exists before the constructor of a derived class runs, so that constructor can
// already write built-in fields. It has no class or world yet.
Instance::Instance() {
    hot_ = store().take();
    hot_->inst = this;
}
// Runs after the destructors of derived classes, which can therefore still read their fields.
Instance::~Instance() { store().give(hot_); }

ClassId Instance::class_id() const { return hot_->def ? hot_->def->id : ClassId(); }

// Returns a reference, so an instance without a class needs a string that outlives the call.
const std::string& Instance::class_name() const {
    static const std::string none;
    return hot_->def ? hot_->def->name : none;
}

bool Instance::is(ClassId kind) const { return hot_->def && hot_->def->is_kind_of(kind); }

namespace detail {

// Speed and direction are only worked out when read, from the components last written; a write
// that stops the motion keeps the direction it had.
double read_motion(HotFields& h, MotionField which) {
    // The result is not stored and kPolarStale stays set, so each read of a stale speed computes
    // it again: components 3 and 4 give 5.
    switch (which) {
        case MotionField::HSpeed: return h.hspeed;
        case MotionField::VSpeed: return h.vspeed;
        case MotionField::Speed: return h.has(kPolarStale) ? std::hypot(h.hspeed, h.vspeed) : h.speed;
        case MotionField::Direction:
            return h.has(kPolarStale) ? point_direction(0, 0, h.hspeed, h.vspeed) : h.direction;
    }
    return 0;
}

void set_motion(HotFields& h, MotionField which, double v) {
    switch (which) {
        case MotionField::HSpeed:
        case MotionField::VSpeed: {
            double hs = which == MotionField::HSpeed ? v : h.hspeed;
            double vs = which == MotionField::VSpeed ? v : h.vspeed;
            if (hs == 0 && vs == 0) {
                // Must read the direction before the components are overwritten below. Moving with
                // vspeed -4 and then setting it to 0 keeps direction 90 with speed 0, so a later
                // speed of 4 moves it up again.
                h.direction = read_motion(h, MotionField::Direction);
                h.speed = 0;
                h.flags &= ~kPolarStale;
            } else {
                h.flags |= kPolarStale;
            }
            h.hspeed = hs;
            h.vspeed = vs;
            break;
        }
        case MotionField::Speed:
            h.direction = read_motion(h, MotionField::Direction);
            // A negative speed is kept as written: -2 at direction 0 gives hspeed -2 and reads
            // back as -2. Once a component is written, speed comes from hypot and is 2, with
            // direction 180.
            h.speed = v;
            h.flags &= ~kPolarStale;
            h.hspeed = lengthdir_x(v, h.direction);
            h.vspeed = lengthdir_y(v, h.direction);
            break;
        case MotionField::Direction:
            // Fixes the speed while the old components still stand, since they are rebuilt from it
            // below.
            h.speed = read_motion(h, MotionField::Speed);
            h.direction = normalize_degrees(v);
            h.flags &= ~kPolarStale;
            h.hspeed = lengthdir_x(h.speed, h.direction);
            h.vspeed = lengthdir_y(h.speed, h.direction);
            break;
    }
    // -0.0 reads as 0 in dumps and comparisons alike.
    if (h.hspeed == 0) h.hspeed = 0;
    if (h.vspeed == 0) h.vspeed = 0;
    motion_changed(h);
}

}  // namespace detail

// Without a world the outputs are left untouched, so callers set them beforehand. The box is read
// after sync_grid because that call may place this very record anew, although `h` is const here.
bool detail::bbox_placed(const HotFields& h, int& l, int& t, int& r, int& b) {
    if (!h.world) return false;
    h.world->sync_grid();
    l = h.bl;
    t = h.bt;
    r = h.br;
    b = h.bb;
    return h.has(kHasBox);
}

// The starting values describe an empty box, right edge before left, and are what these four
// getters return when there is no world. They drop the result of bbox, so a caller that must know
// whether there is a mask has to call bbox itself.
int Instance::bbox_left() const {
    int l = 0, t = 0, r = -1, b = -1;
    bbox(l, t, r, b);
    return l;
}
int Instance::bbox_top() const {
    int l = 0, t = 0, r = -1, b = -1;
    bbox(l, t, r, b);
    return t;
}
int Instance::bbox_right() const {
    int l = 0, t = 0, r = -1, b = -1;
    bbox(l, t, r, b);
    return r;
}
int Instance::bbox_bottom() const {
    int l = 0, t = 0, r = -1, b = -1;
    bbox(l, t, r, b);
    return b;
}

// This and the two collision wrappers act on what world() returns, whereas bbox_placed uses the
// world kept in the record.
void Instance::destroy() { world().destroy(this); }

bool Instance::place_meeting(double px, double py, ClassId kind) const {
    return world().instance_place(*this, px, py, kind) != nullptr;
}

Instance* Instance::instance_place(double px, double py, ClassId kind) const {
    return world().instance_place(*this, px, py, kind);
}

void Instance::path_start(PathId p, double spd, PathEnd end, bool absolute) {
    const PathDef* d = path_def(p);
    // A path that is unknown or has no points also ends the one being followed.
    if (!d || d->points.empty()) {
        path_end();
        return;
    }
    path.path = p;
    // A negative speed runs backwards, so it starts from the far end of the path.
    path.position = spd < 0 ? 1 : 0;
    path.speed = spd;
    path.end = end;
    PathPoint start = d->at(path.position);
    if (absolute) {
        path.xorigin = 0;
        path.yorigin = 0;
        x = start.x;
        y = start.y;
    } else {
        // Shifts the path so that its start lies where the instance stands: at x 100 with a start
        // point at 30, xorigin is 70 and the instance does not jump.
        path.xorigin = x - start.x;
        path.yorigin = y - start.y;
    }
    // Set before motion_changed, so that the hook sees the instance as on its path.
    hot_->flags |= kOnPath;
    detail::motion_changed(*hot_);
}

// Position, speed and direction of the instance stay as they are.
void Instance::path_end() {
    path = PathState{};
    hot_->flags &= ~kOnPath;
}

// ---------------------------------------------------------------- built-in fields

namespace {

// Wraps a getter and setter pair as a FieldDef. The setter returns an error text, empty on
// success, and leaves the field alone on failure. Index -1 means that no array element was named.
FieldDef number_field(const std::string& name, std::function<double(const Instance&)> get,
                      std::function<void(Instance&, double)> set) {
    FieldDef f;
    f.name = name;
    f.type = FieldType::Number;
    f.get = [get](const Instance& i) { return FieldValue(get(i)); };
    f.set = [set](Instance& i, const ParamValue& v, int index) -> std::string {
        if (index != -1) return "not an array";
        double d = 0;
        std::string e = detail::set_number(d, v);
        if (e.empty()) set(i, d);
        return e;
    };
    return f;
}

// Sprites are read and written by name here, not by id. The member pointer is into Builtins, where
// sprite and mask are declared, and assigning through it runs the field's change hook.
template <class F>
FieldDef sprite_field(const std::string& name, F detail::Builtins::*m) {
    FieldDef f;
    f.name = name;
    f.type = FieldType::Sprite;
    f.get = [m](const Instance& i) { return FieldValue(sprite_name((i.*m).get())); };
    f.set = [m](Instance& i, const ParamValue& v, int index) -> std::string {
        if (index != -1) return "not an array";
        SpriteId s;
        std::string e = detail::set_sprite(s, v);
        if (e.empty()) i.*m = s;
        return e;
    };
    return f;
}

std::vector<FieldDef> make_builtins() {
    std::vector<FieldDef> v;
    v.push_back(number_field("x", [](const Instance& i) { return double(i.x); }, [](Instance& i, double d) { i.x = d; }));
    v.push_back(number_field("y", [](const Instance& i) { return double(i.y); }, [](Instance& i, double d) { i.y = d; }));
    // The four motion fields act on each other, so the order of writes matters: speed 5 and then
    // direction 90 ends with vspeed -5.
    v.push_back(number_field("hspeed", [](const Instance& i) { return double(i.hspeed); }, [](Instance& i, double d) { i.hspeed = d; }));
    v.push_back(number_field("vspeed", [](const Instance& i) { return double(i.vspeed); }, [](Instance& i, double d) { i.vspeed = d; }));
    v.push_back(number_field("speed", [](const Instance& i) { return double(i.speed); }, [](Instance& i, double d) { i.speed = d; }));
    v.push_back(number_field("direction", [](const Instance& i) { return double(i.direction); }, [](Instance& i, double d) { i.direction = d; }));
    v.push_back(number_field("gravity", [](const Instance& i) { return double(i.gravity); }, [](Instance& i, double d) { i.gravity = d; }));
    v.push_back(number_field("gravity_direction", [](const Instance& i) { return double(i.gravity_direction); }, [](Instance& i, double d) { i.gravity_direction = d; }));
    v.push_back(number_field("friction", [](const Instance& i) { return double(i.friction); }, [](Instance& i, double d) { i.friction = d; }));
    v.push_back(sprite_field("sprite", &Instance::sprite));
    v.push_back(sprite_field("mask", &Instance::mask));
    v.push_back(number_field("frame", [](const Instance& i) { return double(i.frame); }, [](Instance& i, double d) { i.frame = d; }));
    v.push_back(number_field("anim_speed", [](const Instance& i) { return double(i.anim_speed); }, [](Instance& i, double d) { i.anim_speed = d; }));
    v.push_back(number_field("xscale", [](const Instance& i) { return double(i.xscale); }, [](Instance& i, double d) { i.xscale = d; }));
    v.push_back(number_field("yscale", [](const Instance& i) { return double(i.yscale); }, [](Instance& i, double d) { i.yscale = d; }));
    v.push_back(number_field("angle", [](const Instance& i) { return double(i.angle); }, [](Instance& i, double d) { i.angle = d; }));
    v.push_back(number_field("alpha", [](const Instance& i) { return i.alpha; }, [](Instance& i, double d) { i.alpha = d; }));
    // The cast drops any fraction, so 255.9 becomes 255.
    v.push_back(number_field("blend", [](const Instance& i) { return double(i.blend); }, [](Instance& i, double d) { i.blend = static_cast<int>(d); }));
    v.push_back(number_field("depth", [](const Instance& i) { return double(i.depth); }, [](Instance& i, double d) { i.depth = d; }));
    // Any value other than 0 means true and reads back as 1.
    v.push_back(number_field("visible", [](const Instance& i) { return i.visible ? 1.0 : 0.0; }, [](Instance& i, double d) { i.visible = d != 0; }));
    v.push_back(number_field("persistent", [](const Instance& i) { return i.persistent ? 1.0 : 0.0; }, [](Instance& i, double d) { i.persistent = d != 0; }));
    FieldDef alarm;
    alarm.name = "alarm";
    alarm.type = FieldType::NumberArray;
    alarm.array_size = kAlarmCount;
    alarm.get = [](const Instance& i) { return FieldValue(std::vector<double>(i.alarm.begin(), i.alarm.end())); };
    alarm.set = [](Instance& i, const ParamValue& v, int index) -> std::string {
        // Reading gives all the alarms at once but writing takes one at a time, so the "no index"
        // value -1 is refused too. The text spells out the range and must follow kAlarmCount.
        if (index < 0 || index >= kAlarmCount) return "alarm index must be 0 to 11";
        double d = 0;
        std::string e = detail::set_number(d, v);
        if (e.empty()) i.alarm[static_cast<size_t>(index)] = d;
        return e;
    };
    v.push_back(std::move(alarm));
    return v;
}

}  // namespace

// Built on the first call and not changed afterwards, so the pointers that builtin_field returns
// stay valid.
const std::vector<FieldDef>& builtin_fields() {
    static const std::vector<FieldDef> v = make_builtins();
    return v;
}

// Names must match exactly, case included; nullptr means that the name is not a built-in field.
const FieldDef* builtin_field(const std::string& name) {
    for (const FieldDef& f : builtin_fields())
        if (f.name == name) return &f;
    return nullptr;
}

}  // namespace rt
