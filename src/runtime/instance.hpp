// The base of every game object. Game code reads and writes the built-in fields as members
// (`x`, `hspeed`, `frame`, `alarm[0]` ...); their values live in a compact record per instance
// slot (`HotFields`) that the frame passes, the collision grid and the drawing walk without
// touching the objects. Writing a field tells the world what changed: a box to place again in
// the grid, a motion, an animation, a depth or a visibility to take into its passes, an alarm
// to count down. The game's own fields stay in the object.
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>

#include "ids.hpp"
#include "input.hpp"

namespace rt {

class Instance;
class World;
struct ClassDef;

inline constexpr int kAlarmCount = 12;

enum class PathEnd { Stop, Restart, Continue, Reverse };

struct PathState {
    PathId path;
    double position = 0;  // 0..1 along the path
    double speed = 0;     // pixels a frame; negative runs backwards
    PathEnd end = PathEnd::Stop;
    double xorigin = 0, yorigin = 0;  // where the path's own (0, 0) lies in the room
};

// What the world keeps about an instance besides its fields: which of its lists hold it.
enum HotFlag : uint32_t {
    kAwake = 1u << 0,
    kRemoved = 1u << 1,
    kHasBox = 1u << 3,
    kBoxQueued = 1u << 4,    // in the world's list of boxes to place again
    kInMotion = 1u << 6,     // in the motion pass
    kInAnimation = 1u << 7,  // in the animation pass
    kInAlarms = 1u << 8,     // in the alarm pass
    kInDraw = 1u << 9,       // in the draw list, or waiting to join it
    kPolarStale = 1u << 10,  // speed and direction follow from the components
    kCreated = 1u << 11,     // its create handler has run (placed instances wait for it)
    kInGrid = 1u << 12,
    kTile = 1u << 13,        // held in the world's static tile layer
    kOnPath = 1u << 14,      // following its path
    kShapeDirty = 1u << 15,  // its box must be worked out afresh, not just moved with it
    kDrawsItself = 1u << 16,  // its class has a draw handler
    kDrawsOverlay = 1u << 17,  // and a screen-overlay one
    kGravity = 1u << 18,      // has a gravity
    kFriction = 1u << 19,     // has a friction
    kUnindexed = 1u << 20,    // its grid entries are looked for, not kept in `at`
    kPrecise = 1u << 21,      // its mask is tested pixel by pixel
    kInWorld = 1u << 22,      // taken into a world (its `world` is set), for good
    kDrawsInside = 1u << 23,  // its class's draw handler paints only where its sprite would
};

// The built-in numbers of one instance, by slot, in cache lines by use: the first holds what
// every pass reads (the box among it), the second who the instance is and where its box is
// listed in the grid, the third what drawing and ordering read, the last what few instances use.
struct alignas(128) HotFields {
    // What every pass reads.
    double x = 0, y = 0;
    double hspeed = 0, vspeed = 0;
    int bl = 0, bt = 0, br = -1, bb = -1;  // pixel box, inclusive edges, where the mask lies now
    uint32_t flags = kAwake;
    uint32_t cls = 0;    // its class's number (def->id)
    int px = 0, py = 0;  // the origin pixel the box was worked out for

    // Who it is, where its box is listed, where it was when the frame began.
    Instance* inst = nullptr;
    World* world = nullptr;
    const ClassDef* def = nullptr;
    int16_t cx0 = 0, cy0 = 0, cx1 = -1, cy1 = -1;  // the grid cells it is listed in
    uint16_t at[4] = {};  // where its entries are in up to two by two of them (unless kUnindexed)
    uint64_t moved_in = 0;  // the frame (by the world's count) in which it last began to move
    double xstart_frame = 0, ystart_frame = 0;  // where it was before that move

    // Drawing and order.
    uint64_t seq = 0;  // creation order
    SpriteId sprite, mask;
    double depth = 0;
    double frame = 0, anim_speed = 1;
    double xscale = 1, yscale = 1;
    bool visible = true;

    // The rest.
    double angle = 0;
    double gravity = 0, friction = 0, gravity_direction = 270;
    double speed = 0, direction = 0;  // read only while the components have not changed since

    bool awake() const { return (flags & (kAwake | kRemoved)) == kAwake; }
    bool has(uint32_t f) const { return (flags & f) != 0; }
};
static_assert(offsetof(HotFields, inst) == 64 && offsetof(HotFields, seq) == 128 && sizeof(HotFields) == 256,
              "the record's lines");

namespace detail {
HotFields& hot_of(const Instance& i);
// What a write of a field changes (each does nothing before the instance is in a world).
void queue_box(HotFields& h);
void move_to(HotFields& h, bool vertical, double v);  // x, y
double previous(const HotFields& h, bool vertical);
void box_changed(HotFields& h);       // scale, angle, mask
void sprite_changed(HotFields& h);
void motion_changed(HotFields& h);    // the speeds
void force_changed(HotFields& h);     // gravity, friction
void animation_changed(HotFields& h);  // frame, animation speed
void depth_changed(HotFields& h);
void visibility_changed(HotFields& h);
void alarm_changed(HotFields& h);
struct Builtins;
}  // namespace detail

// A built-in field read and written as a plain value. `Changed`, when given, runs after a write
// that changes the value.
template <class T, T HotFields::*M, auto Changed = nullptr>
class Field {
public:
    Field() = default;
    Field(const Field&) = delete;
    Field& operator=(const Field& o) { return *this = o.get(); }
    Field& operator=(T v) {
        HotFields& h = hot();
        if constexpr (!std::is_null_pointer_v<decltype(Changed)>) {
            if (v == h.*M) return *this;
            h.*M = v;
            Changed(h);
        } else {
            h.*M = v;
        }
        return *this;
    }
    operator T() const { return hot().*M; }
    T get() const { return hot().*M; }

    template <class U = T>
    Field& operator+=(U d) { return *this = static_cast<T>(get() + d); }
    template <class U = T>
    Field& operator-=(U d) { return *this = static_cast<T>(get() - d); }
    template <class U = T>
    Field& operator*=(U d) { return *this = static_cast<T>(get() * d); }
    template <class U = T>
    Field& operator/=(U d) { return *this = static_cast<T>(get() / d); }

private:
    HotFields& hot() const;
};

// x or y: a move remembers where the instance was when the frame began (its previous position).
template <bool Vertical>
class Position {
public:
    Position() = default;
    Position(const Position&) = delete;
    Position& operator=(const Position& o) { return *this = o.get(); }
    Position& operator=(double v) {
        HotFields& h = hot();
        if (v != (Vertical ? h.y : h.x)) detail::move_to(h, Vertical, v);
        return *this;
    }
    operator double() const { return get(); }
    double get() const { return Vertical ? hot().y : hot().x; }
    Position& operator+=(double d) { return *this = get() + d; }
    Position& operator-=(double d) { return *this = get() - d; }
    Position& operator*=(double d) { return *this = get() * d; }
    Position& operator/=(double d) { return *this = get() / d; }

private:
    HotFields& hot() const;
};

// xprevious or yprevious: where the instance was when the frame began (read only).
template <bool Vertical>
class Previous {
public:
    Previous() = default;
    Previous(const Previous&) = delete;
    Previous& operator=(const Previous&) = delete;
    operator double() const { return detail::previous(hot(), Vertical); }

private:
    HotFields& hot() const;
};

enum class MotionField { HSpeed, VSpeed, Speed, Direction };

// One of hspeed, vspeed, speed, direction: assigning any of them updates the others. Speed and
// direction are worked out from the components when read.
template <MotionField W>
class MotionProp {
public:
    MotionProp() = default;
    MotionProp(const MotionProp&) = delete;
    MotionProp& operator=(const MotionProp& o) { return *this = static_cast<double>(o); }
    MotionProp& operator=(double v);
    operator double() const;
    MotionProp& operator+=(double d) { return *this = static_cast<double>(*this) + d; }
    MotionProp& operator-=(double d) { return *this = static_cast<double>(*this) - d; }
    MotionProp& operator*=(double d) { return *this = static_cast<double>(*this) * d; }
    MotionProp& operator/=(double d) { return *this = static_cast<double>(*this) / d; }

private:
    HotFields& hot() const;
};

// alarm[i]: twelve countdowns; setting one running puts the instance in the alarm pass.
class Alarms {
public:
    class Ref {
    public:
        Ref& operator=(const Ref& o) { return *this = static_cast<double>(o); }
        Ref& operator=(double v);
        operator double() const { return *value_; }
        Ref& operator+=(double d) { return *this = *value_ + d; }
        Ref& operator-=(double d) { return *this = *value_ - d; }
        Ref& operator*=(double d) { return *this = *value_ * d; }
        Ref& operator/=(double d) { return *this = *value_ / d; }

    private:
        friend class Alarms;
        Ref(Alarms& a, double* v) : alarms_(a), value_(v) {}
        Alarms& alarms_;
        double* value_;
    };

    Alarms() = default;
    Alarms(const Alarms&) = delete;
    Alarms& operator=(const Alarms&) = delete;
    Ref operator[](size_t i) { return Ref(*this, &values_[i]); }
    double operator[](size_t i) const { return values_[i]; }
    const double* begin() const { return values_.data(); }
    const double* end() const { return values_.data() + kAlarmCount; }
    size_t size() const { return kAlarmCount; }

private:
    friend class World;
    // Is any alarm other than 0? Looked at by the bits, which the compiler does at once.
    bool any_set() const {
        uint64_t bits = 0;
        for (double v : values_) bits |= std::bit_cast<uint64_t>(v);
        return bits != 0;
    }
    std::array<double, kAlarmCount> values_{};
};

namespace detail {
// The built-in fields by the names game code uses. The views of the record take no room: each
// sits where the record's address is kept and reads it from there.
struct Builtins {
    HotFields* hot_ = nullptr;  // the runtime's own: the record the fields below read and write
    Alarms alarm;
    [[no_unique_address]] Position<false> x;
    [[no_unique_address]] Position<true> y;
    [[no_unique_address]] Previous<false> xprevious;  // where it was when the frame began
    [[no_unique_address]] Previous<true> yprevious;

    // Motion: kept consistent with each other (degrees, counter-clockwise, y down).
    [[no_unique_address]] MotionProp<MotionField::HSpeed> hspeed;
    [[no_unique_address]] MotionProp<MotionField::VSpeed> vspeed;
    [[no_unique_address]] MotionProp<MotionField::Speed> speed;
    [[no_unique_address]] MotionProp<MotionField::Direction> direction;
    [[no_unique_address]] Field<double, &HotFields::gravity, force_changed> gravity;
    [[no_unique_address]] Field<double, &HotFields::gravity_direction> gravity_direction;
    [[no_unique_address]] Field<double, &HotFields::friction, force_changed> friction;

    [[no_unique_address]] Field<SpriteId, &HotFields::sprite, sprite_changed> sprite;
    [[no_unique_address]] Field<double, &HotFields::frame, animation_changed> frame;  // real-valued
    [[no_unique_address]] Field<double, &HotFields::anim_speed, animation_changed> anim_speed;  // frames a frame
    [[no_unique_address]] Field<double, &HotFields::xscale, box_changed> xscale;
    [[no_unique_address]] Field<double, &HotFields::yscale, box_changed> yscale;
    [[no_unique_address]] Field<double, &HotFields::angle, box_changed> angle;
    [[no_unique_address]] Field<SpriteId, &HotFields::mask, box_changed> mask;  // none: the sprite is its own mask
    [[no_unique_address]] Field<double, &HotFields::depth, depth_changed> depth;
    [[no_unique_address]] Field<bool, &HotFields::visible, visibility_changed> visible;

    static HotFields& of(const void* field) { return *static_cast<const Builtins*>(field)->hot_; }
};
}  // namespace detail

class Instance : public detail::Builtins {
public:
    Instance();
    virtual ~Instance();
    Instance(const Instance&) = delete;
    Instance& operator=(const Instance&) = delete;

    InstanceId id() const { return id_; }
    ClassId class_id() const;
    const std::string& class_name() const;
    const ClassDef& def() const { return *hot_->def; }
    // The class's parameter row of type R, or R's defaults when it has none (classes.hpp).
    template <class R>
    const R& row() const;
    template <class R>
    const R* row_if() const;
    bool is(ClassId kind) const;  // is_kind_of of this instance's class
    bool awake() const { return hot_->awake(); }
    bool removed() const { return hot_->has(kRemoved); }
    uint64_t creation_order() const { return hot_->seq; }

    double xstart = 0, ystart = 0;
    double alpha = 1;
    int blend = 16777215;
    bool persistent = false;

    PathState path;

    // Pixel box, inclusive edges, where the mask lies now; false when there is no mask.
    bool bbox(int& left, int& top, int& right, int& bottom) const;
    int bbox_left() const;
    int bbox_top() const;
    int bbox_right() const;
    int bbox_bottom() const;

    // Convenience wrappers over the world's functions, acting for this instance.
    void destroy();  // runs the destroy handler at once
    bool place_meeting(double px, double py, ClassId kind) const;
    Instance* instance_place(double px, double py, ClassId kind) const;
    void path_start(PathId p, double speed, PathEnd end, bool absolute);
    void path_end();

    // Raw motion values, read without going through the properties.
    double raw_hspeed() const { return hot_->hspeed; }
    double raw_vspeed() const { return hot_->vspeed; }

private:
    friend class World;
    InstanceId id_;
};

// ---------------------------------------------------------------- inline parts

namespace detail {
inline HotFields& hot_of(const Instance& i) { return *static_cast<const Builtins&>(i).hot_; }
// Every built-in field that only views the record sits at the very start of the built-ins; the
// alarms' storage follows the record's address.
static_assert(offsetof(Builtins, x) == 0 && offsetof(Builtins, visible) == 0 && offsetof(Builtins, depth) == 0 &&
                  offsetof(Builtins, hspeed) == 0 && offsetof(Builtins, sprite) == 0 && offsetof(Builtins, yprevious) == 0,
              "the built-in fields share the start of their instance");
inline HotFields& alarms_hot(const Alarms* a) {
    return Builtins::of(reinterpret_cast<const char*>(a) - offsetof(Builtins, alarm));
}
void set_motion(HotFields& h, MotionField which, double v);
double read_motion(HotFields& h, MotionField which);
// Instance::bbox when the box waits to be placed, or there is no world to place it.
bool bbox_placed(const HotFields& h, int& left, int& top, int& right, int& bottom);
}  // namespace detail

// A box waits to be placed only when its instance changed since: the others are where they lie.
inline bool Instance::bbox(int& left, int& top, int& right, int& bottom) const {
    const HotFields& h = *hot_;
    if ((h.flags & (kInWorld | kBoxQueued)) != kInWorld) return detail::bbox_placed(h, left, top, right, bottom);
    left = h.bl;
    top = h.bt;
    right = h.br;
    bottom = h.bb;
    return h.has(kHasBox);
}

template <class T, T HotFields::*M, auto Changed>
HotFields& Field<T, M, Changed>::hot() const {
    return detail::Builtins::of(this);
}

template <bool V>
HotFields& Position<V>::hot() const {
    return detail::Builtins::of(this);
}

template <bool V>
HotFields& Previous<V>::hot() const {
    return detail::Builtins::of(this);
}

template <MotionField W>
HotFields& MotionProp<W>::hot() const {
    return detail::Builtins::of(this);
}

template <MotionField W>
MotionProp<W>& MotionProp<W>::operator=(double v) {
    HotFields& h = hot();
    if constexpr (W == MotionField::HSpeed || W == MotionField::VSpeed) {
        // The usual case, done here: a moving instance keeps moving.
        double hs = W == MotionField::HSpeed ? v : h.hspeed, vs = W == MotionField::VSpeed ? v : h.vspeed;
        if ((hs != 0 || vs != 0) && h.has(kInMotion)) {
            h.flags |= kPolarStale;
            h.hspeed = hs == 0 ? 0.0 : hs;  // -0.0 reads as 0
            h.vspeed = vs == 0 ? 0.0 : vs;
            return *this;
        }
    }
    detail::set_motion(h, W, v);
    return *this;
}

template <MotionField W>
MotionProp<W>::operator double() const {
    HotFields& h = hot();
    if constexpr (W == MotionField::HSpeed) return h.hspeed;
    else if constexpr (W == MotionField::VSpeed) return h.vspeed;
    else return detail::read_motion(h, W);
}

inline Alarms::Ref& Alarms::Ref::operator=(double v) {
    if (!(v == *value_)) {
        *value_ = v;
        detail::alarm_changed(detail::alarms_hot(&alarms_));
    }
    return *this;
}

}  // namespace rt
