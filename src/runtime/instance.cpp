#include "instance.hpp"

#include <cmath>

#include "classes.hpp"
#include "mathutil.hpp"
#include "world.hpp"

namespace rt {

Instance::Instance() = default;
Instance::~Instance() = default;

ClassId Instance::class_id() const { return def_ ? def_->id : ClassId(); }

const std::string& Instance::class_name() const {
    static const std::string none;
    return def_ ? def_->name : none;
}

bool Instance::is(ClassId kind) const { return def_ && def_->is_kind_of(kind); }

MotionProp& MotionProp::operator=(double v) {
    owner_->set_motion(which_, v);
    return *this;
}

MotionProp::operator double() const {
    switch (which_) {
        case MotionField::HSpeed: return owner_->hspeed_;
        case MotionField::VSpeed: return owner_->vspeed_;
        case MotionField::Speed: return owner_->speed_;
        case MotionField::Direction: return owner_->direction_;
    }
    return 0;
}

void Instance::set_motion(MotionField which, double v) {
    switch (which) {
        case MotionField::HSpeed:
        case MotionField::VSpeed:
            (which == MotionField::HSpeed ? hspeed_ : vspeed_) = v;
            speed_ = std::hypot(hspeed_, vspeed_);
            if (hspeed_ != 0 || vspeed_ != 0) direction_ = point_direction(0, 0, hspeed_, vspeed_);
            break;
        case MotionField::Speed:
            speed_ = v;
            hspeed_ = lengthdir_x(v, direction_);
            vspeed_ = lengthdir_y(v, direction_);
            break;
        case MotionField::Direction:
            direction_ = normalize_degrees(v);
            hspeed_ = lengthdir_x(speed_, direction_);
            vspeed_ = lengthdir_y(speed_, direction_);
            break;
    }
    // -0.0 reads as 0 in dumps and comparisons alike.
    if (hspeed_ == 0) hspeed_ = 0;
    if (vspeed_ == 0) vspeed_ = 0;
}

bool Instance::bbox(int& l, int& t, int& r, int& b) const {
    World* w = World::current();
    if (!w) return false;
    w->sync_grid();
    l = bl_;
    t = bt_;
    r = br_;
    b = bb_;
    return has_box_;
}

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

void Instance::destroy() { world().destroy(this); }

bool Instance::place_meeting(double px, double py, ClassId kind) const {
    return world().instance_place(*this, px, py, kind) != nullptr;
}

Instance* Instance::instance_place(double px, double py, ClassId kind) const {
    return world().instance_place(*this, px, py, kind);
}

void Instance::path_start(PathId p, double spd, PathEnd end, bool absolute) {
    const PathDef* d = path_def(p);
    if (!d || d->points.empty()) {
        path = PathState{};
        return;
    }
    path.path = p;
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
        path.xorigin = x - start.x;
        path.yorigin = y - start.y;
    }
}

void Instance::path_end() { path = PathState{}; }

// ---------------------------------------------------------------- built-in fields

namespace {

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

FieldDef sprite_field(const std::string& name, Tracked<SpriteId> Instance::*m) {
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
    v.push_back(number_field("hspeed", [](const Instance& i) { return double(i.hspeed); }, [](Instance& i, double d) { i.hspeed = d; }));
    v.push_back(number_field("vspeed", [](const Instance& i) { return double(i.vspeed); }, [](Instance& i, double d) { i.vspeed = d; }));
    v.push_back(number_field("speed", [](const Instance& i) { return double(i.speed); }, [](Instance& i, double d) { i.speed = d; }));
    v.push_back(number_field("direction", [](const Instance& i) { return double(i.direction); }, [](Instance& i, double d) { i.direction = d; }));
    v.push_back(number_field("gravity", [](const Instance& i) { return i.gravity; }, [](Instance& i, double d) { i.gravity = d; }));
    v.push_back(number_field("gravity_direction", [](const Instance& i) { return i.gravity_direction; }, [](Instance& i, double d) { i.gravity_direction = d; }));
    v.push_back(number_field("friction", [](const Instance& i) { return i.friction; }, [](Instance& i, double d) { i.friction = d; }));
    v.push_back(sprite_field("sprite", &Instance::sprite));
    v.push_back(sprite_field("mask", &Instance::mask));
    v.push_back(number_field("frame", [](const Instance& i) { return i.frame; }, [](Instance& i, double d) { i.frame = d; }));
    v.push_back(number_field("anim_speed", [](const Instance& i) { return i.anim_speed; }, [](Instance& i, double d) { i.anim_speed = d; }));
    v.push_back(number_field("xscale", [](const Instance& i) { return double(i.xscale); }, [](Instance& i, double d) { i.xscale = d; }));
    v.push_back(number_field("yscale", [](const Instance& i) { return double(i.yscale); }, [](Instance& i, double d) { i.yscale = d; }));
    v.push_back(number_field("angle", [](const Instance& i) { return double(i.angle); }, [](Instance& i, double d) { i.angle = d; }));
    v.push_back(number_field("alpha", [](const Instance& i) { return i.alpha; }, [](Instance& i, double d) { i.alpha = d; }));
    v.push_back(number_field("blend", [](const Instance& i) { return double(i.blend); }, [](Instance& i, double d) { i.blend = static_cast<int>(d); }));
    v.push_back(number_field("depth", [](const Instance& i) { return i.depth; }, [](Instance& i, double d) { i.depth = d; }));
    v.push_back(number_field("visible", [](const Instance& i) { return i.visible ? 1.0 : 0.0; }, [](Instance& i, double d) { i.visible = d != 0; }));
    v.push_back(number_field("persistent", [](const Instance& i) { return i.persistent ? 1.0 : 0.0; }, [](Instance& i, double d) { i.persistent = d != 0; }));
    FieldDef alarm;
    alarm.name = "alarm";
    alarm.type = FieldType::NumberArray;
    alarm.array_size = kAlarmCount;
    alarm.get = [](const Instance& i) { return FieldValue(std::vector<double>(i.alarm.begin(), i.alarm.end())); };
    alarm.set = [](Instance& i, const ParamValue& v, int index) -> std::string {
        if (index < 0 || index >= kAlarmCount) return "alarm index must be 0 to 11";
        return detail::set_number(i.alarm[index], v);
    };
    v.push_back(std::move(alarm));
    return v;
}

}  // namespace

const std::vector<FieldDef>& builtin_fields() {
    static const std::vector<FieldDef> v = make_builtins();
    return v;
}

const FieldDef* builtin_field(const std::string& name) {
    for (const FieldDef& f : builtin_fields())
        if (f.name == name) return &f;
    return nullptr;
}

}  // namespace rt
