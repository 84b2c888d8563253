// The registry of object classes. Each class registers itself in its own source file with its
// name, its parent, the extra kinds it counts as, its named fields and its handlers; a class that
// does not define a handler gets its parent's. Registration is finished once by finalize_classes().
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <variant>
#include <vector>

#include "ids.hpp"
#include "input.hpp"
#include "instance.hpp"
#include "mathutil.hpp"
#include "resources.hpp"

namespace rt {

// A value as level data writes it: a number, a quoted text, or a bare name (sprite, class ...).
struct ParamValue {
    enum class Kind { Number, Text, Name } kind = Kind::Number;
    double number = 0;
    std::string text;
};

// A field value as the dump shows it.
using FieldValue = std::variant<double, std::string, std::vector<double>>;

enum class FieldType { Number, Text, Sprite, Sound, Class, Background, Path, Instance, NumberArray };

struct FieldDef {
    std::string name;
    FieldType type = FieldType::Number;
    int array_size = 0;  // NumberArray only
    std::function<FieldValue(const Instance&)> get;
    // Sets the field (entry `index` of an array); returns an error text, empty on success.
    std::function<std::string(Instance&, const ParamValue&, int index)> set;
};

using Handler = void (Instance::*)();
using KeyHandler = void (Instance::*)(Key);
using CollisionHandler = void (Instance::*)(Instance& other);

inline constexpr int kUserEventCount = 16;

struct Handlers {
    Handler create = nullptr, destroy = nullptr, begin_step = nullptr, step = nullptr,
            end_step = nullptr, outside_room = nullptr, animation_end = nullptr,
            room_start = nullptr, room_end = nullptr, game_end = nullptr, draw = nullptr,
            draw_gui = nullptr;
    Handler alarm[kAlarmCount] = {};
    Handler user[kUserEventCount] = {};
    KeyHandler key_held = nullptr, key_pressed = nullptr, key_released = nullptr;
};

struct ClassDef {
    ClassId id;
    std::string name;
    std::string parent_name;
    std::vector<std::string> kind_names;
    const ClassDef* parent = nullptr;
    std::function<std::unique_ptr<Instance>()> factory;

    Handlers own;       // as registered
    Handlers resolved;  // with the parent's filling the gaps
    std::vector<std::pair<std::string, CollisionHandler>> own_collisions_named;
    std::vector<std::pair<ClassId, CollisionHandler>> own_collisions;
    std::vector<FieldDef> own_fields;
    std::vector<const FieldDef*> fields;  // own and inherited, parent's first
    std::unordered_map<std::string, const FieldDef*> field_by_name;

    // Everything this class counts as: itself, its ancestors, its kinds and theirs, most
    // specific first.
    std::vector<ClassId> kinds_in_order;
    std::vector<uint64_t> kind_bits;
    // Runs its end step after every other instance's (followers that read where things ended up).
    // Inherited.
    bool end_step_last = false;
    // Partner classes that this class or an ancestor has a collision handler for.
    std::vector<ClassId> collision_partners;

    bool is_kind_of(ClassId k) const {
        uint32_t v = k.value;
        size_t w = v >> 6;
        return w < kind_bits.size() && (kind_bits[w] >> (v & 63)) & 1;
    }
    const FieldDef* field(const std::string& n) const {
        auto it = field_by_name.find(n);
        return it == field_by_name.end() ? nullptr : it->second;
    }
};

const char* class_name_of(ClassId id);

// ---- field helpers ----
namespace detail {
std::string set_number(double& dst, const ParamValue& v);
std::string set_text(std::string& dst, const ParamValue& v);
std::string set_sprite(SpriteId& dst, const ParamValue& v);
std::string set_sound(SoundId& dst, const ParamValue& v);
std::string set_background(BackgroundId& dst, const ParamValue& v);
std::string set_path(PathId& dst, const ParamValue& v);
std::string set_class(ClassId& dst, const ParamValue& v);
std::string set_instance(InstanceId& dst, const ParamValue& v);

template <class M>
FieldType field_type_of() {
    if constexpr (std::is_same_v<M, std::string>) return FieldType::Text;
    else if constexpr (std::is_same_v<M, SpriteId>) return FieldType::Sprite;
    else if constexpr (std::is_same_v<M, SoundId>) return FieldType::Sound;
    else if constexpr (std::is_same_v<M, ClassId>) return FieldType::Class;
    else if constexpr (std::is_same_v<M, BackgroundId>) return FieldType::Background;
    else if constexpr (std::is_same_v<M, PathId>) return FieldType::Path;
    else if constexpr (std::is_same_v<M, InstanceId>) return FieldType::Instance;
    else return FieldType::Number;
}

FieldValue id_value(double v);

template <class M>
FieldValue get_scalar(const M& m) {
    if constexpr (std::is_same_v<M, std::string>) return m;
    else if constexpr (std::is_same_v<M, SpriteId>) return FieldValue(sprite_name(m));
    else if constexpr (std::is_same_v<M, SoundId>) return FieldValue(sound_name(m));
    else if constexpr (std::is_same_v<M, BackgroundId>) return FieldValue(background_name(m));
    else if constexpr (std::is_same_v<M, PathId>) return FieldValue(path_name(m));
    else if constexpr (std::is_same_v<M, ClassId>) return FieldValue(std::string(class_name_of(m)));
    else if constexpr (std::is_same_v<M, InstanceId>) return FieldValue(static_cast<double>(m.value));
    else return FieldValue(static_cast<double>(m));
}

template <class M>
std::string set_scalar(M& m, const ParamValue& v) {
    if constexpr (std::is_same_v<M, std::string>) return set_text(m, v);
    else if constexpr (std::is_same_v<M, SpriteId>) return set_sprite(m, v);
    else if constexpr (std::is_same_v<M, SoundId>) return set_sound(m, v);
    else if constexpr (std::is_same_v<M, BackgroundId>) return set_background(m, v);
    else if constexpr (std::is_same_v<M, PathId>) return set_path(m, v);
    else if constexpr (std::is_same_v<M, ClassId>) return set_class(m, v);
    else if constexpr (std::is_same_v<M, InstanceId>) return set_instance(m, v);
    else {
        double d = 0;
        std::string err = set_number(d, v);
        if constexpr (std::is_integral_v<M>)
            if (err.empty() && !in_range_of<M>(d)) return "the number is out of range (" + range_of<M>() + ")";
        if (err.empty()) m = static_cast<M>(d);
        return err;
    }
}

// An enum field is stored, set and shown as its underlying number.
template <class M>
    requires std::is_enum_v<M>
FieldType field_type_of() {
    return field_type_of<std::underlying_type_t<M>>();
}

template <class M>
    requires std::is_enum_v<M>
FieldValue get_scalar(const M& m) {
    return get_scalar(static_cast<std::underlying_type_t<M>>(m));
}

template <class M>
    requires std::is_enum_v<M>
std::string set_scalar(M& m, const ParamValue& v) {
    auto n = static_cast<std::underlying_type_t<M>>(m);
    std::string err = set_scalar(n, v);
    if (err.empty()) m = static_cast<M>(n);
    return err;
}

// A number the game keeps in a wrapper of its own (one that names its `Number` type) is stored,
// set and shown as that number, with that number's range.
template <class M>
    requires requires { typename M::Number; }
FieldType field_type_of() {
    return FieldType::Number;
}

template <class M>
    requires requires { typename M::Number; }
FieldValue get_scalar(const M& m) {
    return get_scalar(static_cast<typename M::Number>(m));
}

template <class M>
    requires requires { typename M::Number; }
std::string set_scalar(M& m, const ParamValue& v) {
    typename M::Number n = m;
    std::string err = set_scalar(n, v);
    if (err.empty()) m = M(n);
    return err;
}

struct PendingClass {
    std::string name;
    std::string parent;
    std::function<void(ClassDef&)> configure;
    std::function<std::unique_ptr<Instance>()> factory;
};
std::vector<PendingClass>& pending_classes();

struct PendingExtension {
    std::string name;
    std::function<void(ClassDef&)> configure;
};
std::vector<PendingExtension>& pending_extensions();
}  // namespace detail

// Typed access while a class registers itself.
template <class T>
class ClassBuilder {
public:
    explicit ClassBuilder(ClassDef& d) : d_(d) {}

    ClassBuilder& kind(const std::string& k) {
        d_.kind_names.push_back(k);
        return *this;
    }

    template <class M>
    ClassBuilder& field(const std::string& name, M T::*member) {
        FieldDef f;
        f.name = name;
        if constexpr (std::is_array_v<M>) {
            using E = std::remove_extent_t<M>;
            constexpr int n = static_cast<int>(std::extent_v<M>);
            f.type = FieldType::NumberArray;
            f.array_size = n;
            f.get = [member](const Instance& i) {
                const auto& a = static_cast<const T&>(i).*member;
                std::vector<double> out;
                for (int k = 0; k < n; ++k) out.push_back(static_cast<double>(a[k]));
                return FieldValue(out);
            };
            f.set = [member](Instance& i, const ParamValue& v, int index) -> std::string {
                if (index < 0 || index >= n) return "array index out of range";
                return detail::set_scalar<E>((static_cast<T&>(i).*member)[index], v);
            };
        } else {
            f.type = detail::field_type_of<M>();
            f.get = [member](const Instance& i) { return detail::get_scalar<M>(static_cast<const T&>(i).*member); };
            f.set = [member](Instance& i, const ParamValue& v, int index) -> std::string {
                if (index != -1) return "not an array";
                return detail::set_scalar<M>(static_cast<T&>(i).*member, v);
            };
        }
        d_.own_fields.push_back(std::move(f));
        return *this;
    }

    using H = void (T::*)();
    ClassBuilder& on_create(H h) { return set(d_.own.create, h); }
    ClassBuilder& on_destroy(H h) { return set(d_.own.destroy, h); }
    ClassBuilder& on_begin_step(H h) { return set(d_.own.begin_step, h); }
    ClassBuilder& on_step(H h) { return set(d_.own.step, h); }
    ClassBuilder& on_end_step(H h) { return set(d_.own.end_step, h); }
    ClassBuilder& on_outside_room(H h) { return set(d_.own.outside_room, h); }
    ClassBuilder& on_animation_end(H h) { return set(d_.own.animation_end, h); }
    ClassBuilder& on_room_start(H h) { return set(d_.own.room_start, h); }
    ClassBuilder& on_room_end(H h) { return set(d_.own.room_end, h); }
    ClassBuilder& on_game_end(H h) { return set(d_.own.game_end, h); }
    ClassBuilder& on_draw(H h) { return set(d_.own.draw, h); }
    ClassBuilder& on_draw_gui(H h) { return set(d_.own.draw_gui, h); }
    ClassBuilder& on_alarm(int i, H h) { return set(d_.own.alarm[i], h); }
    // Its end step runs after every other instance's, in creation order among such classes.
    ClassBuilder& end_step_last() {
        d_.end_step_last = true;
        return *this;
    }
    ClassBuilder& on_user(int i, H h) { return set(d_.own.user[i], h); }

    using K = void (T::*)(Key);
    ClassBuilder& on_key_held(K h) {
        d_.own.key_held = static_cast<KeyHandler>(h);
        return *this;
    }
    ClassBuilder& on_key_pressed(K h) {
        d_.own.key_pressed = static_cast<KeyHandler>(h);
        return *this;
    }
    ClassBuilder& on_key_released(K h) {
        d_.own.key_released = static_cast<KeyHandler>(h);
        return *this;
    }

    using C = void (T::*)(Instance&);
    ClassBuilder& on_collision(const std::string& partner, C h) {
        d_.own_collisions_named.emplace_back(partner, static_cast<CollisionHandler>(h));
        return *this;
    }

private:
    ClassBuilder& set(Handler& slot, H h) {
        slot = static_cast<Handler>(h);
        return *this;
    }
    ClassDef& d_;
};

// Registers class T at static-initialisation time:
//   static rt::Registration<Grubbit> reg("grubbit", "parenemy", [](auto& c) { c.on_step(&Grubbit::step); });
template <class T>
struct Registration {
    Registration(std::string name, std::string parent, std::function<void(ClassBuilder<T>&)> configure = {}) {
        detail::PendingClass p;
        p.name = std::move(name);
        p.parent = std::move(parent);
        p.configure = [configure](ClassDef& d) {
            ClassBuilder<T> b(d);
            if (configure) configure(b);
        };
        p.factory = [] { return std::unique_ptr<Instance>(new T()); };
        detail::pending_classes().push_back(std::move(p));
    }
};

// Adds handlers and fields to a class registered elsewhere, for a class whose behaviour spans
// several files (the hero's movement, damage and attacks each live in their own):
//   static rt::Extension<Velto> ext("velto", [](auto& c) { c.on_user(Velto::hurt_event, &Velto::hurt); });
// A handler given twice for the same event is an error at finalize time.
template <class T>
struct Extension {
    Extension(std::string name, std::function<void(ClassBuilder<T>&)> configure) {
        detail::PendingExtension p;
        p.name = std::move(name);
        p.configure = [configure](ClassDef& d) {
            ClassBuilder<T> b(d);
            configure(b);
        };
        detail::pending_extensions().push_back(std::move(p));
    }
};

// Builds the class table from every registration so far. Returns an error text (a missing parent,
// a cycle, a duplicate name, an unknown collision partner), empty on success. Idempotent.
std::string finalize_classes();
bool classes_finalized();

const ClassDef* class_def(ClassId id);
ClassId find_class(const std::string& name);
size_t class_count();
bool is_kind_of(ClassId cls, ClassId kind);

// Names a class once and finds it at first use, after registration is complete:
//   inline rt::ClassRef kSolid{"solid"};   ... collision_point(x, y, kSolid)
class ClassRef {
public:
    explicit ClassRef(const char* name) : name_(name) {}
    operator ClassId() const {
        if (!id_) id_ = find_class(name_);
        return id_;
    }
    const char* name() const { return name_; }

private:
    const char* name_;
    mutable ClassId id_;
};

// The fields that every instance has, by the names level data and the dump use.
const std::vector<FieldDef>& builtin_fields();
const FieldDef* builtin_field(const std::string& name);

}  // namespace rt
