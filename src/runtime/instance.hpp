// The base of every game object. Built-in fields follow the runtime's contract; the fields that
// decide where an instance's box lies (position, sprite, mask, scale, angle) are tracked so the
// collision grid learns of every change, and the four motion fields keep each other consistent.
#pragma once

#include <array>
#include <string>

#include "ids.hpp"
#include "input.hpp"

namespace rt {

class Instance;
struct ClassDef;

namespace detail {
void mark_moved(Instance* inst);
}

// A field whose every change marks its owner's box as moved.
template <class T>
class Tracked {
public:
    Tracked(Instance* owner, T v) : v_(v), owner_(owner) {}
    Tracked(const Tracked&) = delete;
    Tracked& operator=(const Tracked& o) { return *this = o.v_; }
    Tracked& operator=(T v) {
        if (!(v == v_)) {
            v_ = v;
            detail::mark_moved(owner_);
        }
        return *this;
    }
    operator T() const { return v_; }
    T get() const { return v_; }

    template <class U = T>
    Tracked& operator+=(U d) { return *this = static_cast<T>(v_ + d); }
    template <class U = T>
    Tracked& operator-=(U d) { return *this = static_cast<T>(v_ - d); }
    template <class U = T>
    Tracked& operator*=(U d) { return *this = static_cast<T>(v_ * d); }
    template <class U = T>
    Tracked& operator/=(U d) { return *this = static_cast<T>(v_ / d); }

private:
    T v_;
    Instance* owner_;
};

enum class MotionField { HSpeed, VSpeed, Speed, Direction };

// One of hspeed, vspeed, speed, direction: assigning any of them updates the others.
class MotionProp {
public:
    MotionProp(Instance* owner, MotionField which) : owner_(owner), which_(which) {}
    MotionProp(const MotionProp&) = delete;
    MotionProp& operator=(const MotionProp& o) { return *this = static_cast<double>(o); }
    MotionProp& operator=(double v);
    operator double() const;
    MotionProp& operator+=(double d) { return *this = static_cast<double>(*this) + d; }
    MotionProp& operator-=(double d) { return *this = static_cast<double>(*this) - d; }
    MotionProp& operator*=(double d) { return *this = static_cast<double>(*this) * d; }
    MotionProp& operator/=(double d) { return *this = static_cast<double>(*this) / d; }

private:
    Instance* owner_;
    MotionField which_;
};

enum class PathEnd { Stop, Restart, Continue, Reverse };

struct PathState {
    PathId path;
    double position = 0;  // 0..1 along the path
    double speed = 0;     // pixels a frame; negative runs backwards
    PathEnd end = PathEnd::Stop;
    double xorigin = 0, yorigin = 0;  // where the path's own (0, 0) lies in the room
};

inline constexpr int kAlarmCount = 12;

class Instance {
public:
    Instance();
    virtual ~Instance();
    Instance(const Instance&) = delete;
    Instance& operator=(const Instance&) = delete;

    InstanceId id() const { return id_; }
    ClassId class_id() const;
    const std::string& class_name() const;
    const ClassDef& def() const { return *def_; }
    // The class's parameter row of type R, or R's defaults when it has none (classes.hpp).
    template <class R>
    const R& row() const;
    template <class R>
    const R* row_if() const;
    bool is(ClassId kind) const;  // is_kind_of of this instance's class
    bool awake() const { return awake_ && !removed_; }
    bool removed() const { return removed_; }
    uint64_t creation_order() const { return seq_; }

    // Position and look.
    Tracked<double> x{this, 0.0};
    Tracked<double> y{this, 0.0};
    double xstart = 0, ystart = 0;
    double xprevious = 0, yprevious = 0;

    // Motion: kept consistent with each other (degrees, counter-clockwise, y down).
    MotionProp hspeed{this, MotionField::HSpeed};
    MotionProp vspeed{this, MotionField::VSpeed};
    MotionProp speed{this, MotionField::Speed};
    MotionProp direction{this, MotionField::Direction};
    double gravity = 0;
    double gravity_direction = 270;
    double friction = 0;

    Tracked<SpriteId> sprite{this, SpriteId()};
    double frame = 0;       // animation frame, real-valued
    double anim_speed = 1;  // frames advanced per frame
    Tracked<double> xscale{this, 1.0};
    Tracked<double> yscale{this, 1.0};
    Tracked<double> angle{this, 0.0};
    double alpha = 1;
    int blend = 16777215;
    Tracked<SpriteId> mask{this, SpriteId()};  // none: the sprite is its own mask
    double depth = 0;
    bool visible = true;
    bool persistent = false;

    std::array<double, kAlarmCount> alarm{};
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
    double raw_hspeed() const { return hspeed_; }
    double raw_vspeed() const { return vspeed_; }

private:
    friend class World;
    friend class MotionProp;
    friend void detail::mark_moved(Instance*);
    void set_motion(MotionField which, double v);

    double hspeed_ = 0, vspeed_ = 0, speed_ = 0, direction_ = 0;

    const ClassDef* def_ = nullptr;
    InstanceId id_;
    uint64_t seq_ = 0;  // creation order
    bool awake_ = true;
    bool removed_ = false;
    bool moved_ = false;  // box needs a new place in the grid
    bool created_ = false;  // create handler has run (placed instances wait for it)
    // Cached pixel box and grid cells.
    bool has_box_ = false;
    int bl_ = 0, bt_ = 0, br_ = -1, bb_ = -1;
    int cx0_ = 0, cy0_ = 0, cx1_ = -1, cy1_ = -1;
    bool in_grid_ = false;
};

}  // namespace rt
