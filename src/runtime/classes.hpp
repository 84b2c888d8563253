// The registry of object classes. Each class registers itself in its own source file with its
// name, its parent, the extra kinds it counts as, its named fields and its handlers; a class that
// does not define a handler gets its parent's. Registration is finished once by finalize_classes().
#pragma once

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>
#include <variant>
#include <vector>

#include "handlers.hpp"
#include "ids.hpp"
#include "input.hpp"
#include "instance.hpp"
#include "mathutil.hpp"
#include "refs.hpp"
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
    bool required = false;  // a placed instance must set it: a room that does not is refused
    // Required only when the placed instance sets `required_if` to `required_if_value`.
    std::string required_if;
    double required_if_value = 0;
    // An array whose entries 0 to N-1 a placed instance must set, N being the number it gives
    // the field `entries_from` (itself required).
    std::string entries_from;
    bool room_number = false;  // holds a room number: a room list refuses one it does not have
};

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
    // The C++ type of the class's instances, and a test that an instance is one (finalize makes
    // one of each class and asks its parent's test, so a class's type derives from its parent's).
    const std::type_info* type = nullptr;
    bool (*is_type)(const Instance&) = nullptr;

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
    // Its draw handler paints only where its sprite, scaled and turned, would: the world leaves
    // it out when that cannot show. Inherited along with the draw handler.
    bool draws_inside_sprite = false;
    // Partner classes that this class or an ancestor has a collision handler for.
    std::vector<ClassId> collision_partners;
    // Parameter rows by row type (see ClassBuilder::row): as registered, and resolved at finalize
    // with the parent's filling the gaps.
    std::vector<std::shared_ptr<const void>> own_rows;
    std::vector<const void*> rows;

    // The class's row of type R, its own or inherited; null when neither it nor an ancestor has one.
    template <class R>
    const R* row_if() const;
    // The same, or R's defaults when there is none.
    template <class R>
    const R& row() const;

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

namespace detail {
size_t next_row_slot();
// A small number for each row type, the same in every file.
template <class R>
size_t row_slot() {
    static const size_t slot = next_row_slot();
    return slot;
}
template <class R>
const R& default_row() {
    static const R r{};
    return r;
}
}  // namespace detail

template <class R>
const R* ClassDef::row_if() const {
    const size_t s = detail::row_slot<R>();
    return s < rows.size() ? static_cast<const R*>(rows[s]) : nullptr;
}
template <class R>
const R& ClassDef::row() const {
    const R* r = row_if<R>();
    return r ? *r : detail::default_row<R>();
}
template <class R>
const R* Instance::row_if() const {
    const ClassDef* d = hot_of(*this).def;
    return d ? d->row_if<R>() : nullptr;
}
template <class R>
const R& Instance::row() const {
    const R* r = row_if<R>();
    return r ? *r : detail::default_row<R>();
}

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

template <class T>
bool is_type(const Instance& i) {
    if constexpr (std::is_same_v<T, Instance>) return true;
    else return dynamic_cast<const T*>(&i) != nullptr;
}
}  // namespace detail

// A class as registered, before finalize builds the table.
struct ClassEntry {
    std::string name;
    std::string parent;
    std::function<void(ClassDef&)> configure;
    std::function<std::unique_ptr<Instance>()> factory;
    const std::type_info* type = nullptr;
    bool (*is_type)(const Instance&) = nullptr;
};

// Handlers, fields and rows added to a class registered elsewhere, by a C++ type it derives from.
struct ExtensionEntry {
    std::string name;
    std::function<void(ClassDef&)> configure;
    const std::type_info* type = nullptr;
    bool (*is_type)(const Instance&) = nullptr;
};

namespace detail {
std::vector<ClassEntry>& pending_classes();
std::vector<ExtensionEntry>& pending_extensions();
}  // namespace detail

// Typed access while a class registers itself.
template <class T>
class ClassBuilder {
public:
    explicit ClassBuilder(ClassDef& d) : d_(d) {}

    // An own field registered before (a misspelt name is a programming error: it stops here).
    FieldDef& own_field(const std::string& name) {
        for (FieldDef& f : d_.own_fields)
            if (f.name == name) return f;
        throw std::logic_error("class '" + d_.name + "' has no own field '" + name + "' to mark");
    }

    // The name the class registers under.
    const std::string& name() const { return d_.name; }

    // Gives the class its parameter row of type R, read as `inst.row<R>()` or
    // `rt::class_row<R>(id)`. A class without its own row of a type takes its parent's.
    template <class R>
    ClassBuilder& row(R r) {
        (void)detail::default_row<R>();  // made now, so names in its defaults are checked too
        const size_t s = detail::row_slot<R>();
        if (d_.own_rows.size() <= s) d_.own_rows.resize(s + 1);
        d_.own_rows[s] = std::make_shared<const R>(std::move(r));
        return *this;
    }

    // Marks an own field, registered before, as one every placed instance must set.
    ClassBuilder& required(const std::string& name) {
        own_field(name).required = true;
        return *this;
    }
    // ... must set when it sets `other` to `value` (the other field may be inherited).
    ClassBuilder& required_if(const std::string& name, const std::string& other, double value) {
        FieldDef& f = own_field(name);
        f.required_if = other;
        f.required_if_value = value;
        return *this;
    }
    // An own array field whose entries 0 to N-1 every placed instance must set, N being the
    // value it gives the own field `count` (which becomes required).
    ClassBuilder& required_entries(const std::string& name, const std::string& count) {
        own_field(name).entries_from = count;
        own_field(count).required = true;
        return *this;
    }
    // Marks an own field as a room number: a room list that places a number it lacks is refused.
    ClassBuilder& room_number(const std::string& name) {
        own_field(name).room_number = true;
        return *this;
    }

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
                // An array of ids (backgrounds, sprites) shows each id's number.
                for (int k = 0; k < n; ++k) {
                    if constexpr (requires { a[k].value; }) out.push_back(static_cast<double>(a[k].value));
                    else out.push_back(static_cast<double>(a[k]));
                }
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

    // Each event takes a member function of T, or a free function or captureless lambda over T&.
    using H = void (T::*)();
    using F = void (*)(T&);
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
    // Its draw handler paints nowhere but where its sprite would (see ClassDef).
    ClassBuilder& draws_inside_sprite() {
        d_.draws_inside_sprite = true;
        return *this;
    }
    ClassBuilder& on_user(int i, H h) { return set(d_.own.user[i], h); }

    ClassBuilder& on_create(F f) { return set(d_.own.create, f); }
    ClassBuilder& on_destroy(F f) { return set(d_.own.destroy, f); }
    ClassBuilder& on_begin_step(F f) { return set(d_.own.begin_step, f); }
    ClassBuilder& on_step(F f) { return set(d_.own.step, f); }
    ClassBuilder& on_end_step(F f) { return set(d_.own.end_step, f); }
    ClassBuilder& on_outside_room(F f) { return set(d_.own.outside_room, f); }
    ClassBuilder& on_animation_end(F f) { return set(d_.own.animation_end, f); }
    ClassBuilder& on_room_start(F f) { return set(d_.own.room_start, f); }
    ClassBuilder& on_room_end(F f) { return set(d_.own.room_end, f); }
    ClassBuilder& on_game_end(F f) { return set(d_.own.game_end, f); }
    ClassBuilder& on_draw(F f) { return set(d_.own.draw, f); }
    ClassBuilder& on_draw_gui(F f) { return set(d_.own.draw_gui, f); }
    ClassBuilder& on_alarm(int i, F f) { return set(d_.own.alarm[i], f); }
    ClassBuilder& on_user(int i, F f) { return set(d_.own.user[i], f); }

    using K = void (T::*)(Key);
    using KF = void (*)(T&, Key);
    ClassBuilder& on_key_held(K h) { return set(d_.own.key_held, h); }
    ClassBuilder& on_key_pressed(K h) { return set(d_.own.key_pressed, h); }
    ClassBuilder& on_key_released(K h) { return set(d_.own.key_released, h); }
    ClassBuilder& on_key_held(KF f) { return set(d_.own.key_held, f); }
    ClassBuilder& on_key_pressed(KF f) { return set(d_.own.key_pressed, f); }
    ClassBuilder& on_key_released(KF f) { return set(d_.own.key_released, f); }

    using C = void (T::*)(Instance&);
    using CF = void (*)(T&, Instance&);
    ClassBuilder& on_collision(const std::string& partner, C h) {
        d_.own_collisions_named.emplace_back(partner, CollisionHandler(static_cast<CollisionHandler::Member>(h)));
        return *this;
    }
    ClassBuilder& on_collision(const std::string& partner, CF f) {
        d_.own_collisions_named.emplace_back(partner, CollisionHandler::of(f));
        return *this;
    }

private:
    template <class... A>
    ClassBuilder& set(HandlerSlot<A...>& slot, void (T::*h)(A...)) {
        slot = HandlerSlot<A...>(static_cast<typename HandlerSlot<A...>::Member>(h));
        return *this;
    }
    template <class... A>
    ClassBuilder& set(HandlerSlot<A...>& slot, void (*f)(T&, A...)) {
        slot = HandlerSlot<A...>::of(f);
        return *this;
    }
    ClassDef& d_;
};

// The entry that registers class T under `name` with its parent ("" for none).
template <class T>
ClassEntry class_entry(std::string name, std::string parent, std::function<void(ClassBuilder<T>&)> configure = {}) {
    ClassEntry e;
    e.name = std::move(name);
    e.parent = std::move(parent);
    e.configure = [configure = std::move(configure)](ClassDef& d) {
        ClassBuilder<T> b(d);
        if (configure) configure(b);
    };
    e.factory = [] { return std::unique_ptr<Instance>(new T()); };
    e.type = &typeid(T);
    e.is_type = &detail::is_type<T>;
    return e;
}

template <class T>
ExtensionEntry extension_entry(std::string name, std::function<void(ClassBuilder<T>&)> configure) {
    ExtensionEntry e;
    e.name = std::move(name);
    e.configure = [configure = std::move(configure)](ClassDef& d) {
        ClassBuilder<T> b(d);
        configure(b);
    };
    e.type = &typeid(T);
    e.is_type = &detail::is_type<T>;
    return e;
}

// Registers class T at static-initialisation time:
//   static rt::Registration<Grubbit> reg("grubbit", "parenemy", [](auto& c) { c.on_step(&Grubbit::step); });
template <class T>
struct Registration {
    Registration(std::string name, std::string parent, std::function<void(ClassBuilder<T>&)> configure = {}) {
        detail::pending_classes().push_back(class_entry<T>(std::move(name), std::move(parent), std::move(configure)));
    }
};

// Registers one class of type T for each row of a table; each class gets its row (`c.row(r)`),
// and `configure` (taking the builder, or the builder and the row) gives them their shared code.
// A row names its class in a member `cls`; `parent` is the parent's name, or a function that
// gives it from the class's name.
//   struct PopUpKind { const char* cls; int points; rt::SpriteRef look; };
//   const PopUpKind kPopUps[] = {{"100pts", 100, "spr_100pts"}, ...};
//   rt::TableRegistration<PopUp> pops(kPopUps, "", [](auto& c) { c.on_create(&PopUp::create); });
template <class T>
struct TableRegistration {
    template <class R, size_t N, class Parent, class Configure>
    TableRegistration(const R (&rows)[N], Parent parent, Configure configure) {
        for (const R& r : rows) {
            const std::string name(r.cls);
            std::string parent_name;
            if constexpr (std::is_invocable_v<Parent&, std::string_view>) parent_name = std::string(parent(name));
            else parent_name = std::string(parent);
            detail::pending_classes().push_back(class_entry<T>(name, parent_name, [r, configure](ClassBuilder<T>& c) {
                c.row(r);
                if constexpr (std::is_invocable_v<Configure&, ClassBuilder<T>&, const R&>) configure(c, r);
                else configure(c);
            }));
        }
    }
};

// Adds handlers, fields and rows to a class registered elsewhere, for a class whose behaviour
// spans several files (the hero's movement, damage and attacks each live in their own). T is the
// class's C++ type or one it derives from; handlers may be free functions over T&:
//   static rt::Extension<Velto> ext("velto", [](auto& c) { c.on_user(Velto::hurt_event, &hurt); });
// A handler given twice for the same event is an error at finalize time.
template <class T>
struct Extension {
    Extension(std::string name, std::function<void(ClassBuilder<T>&)> configure) {
        detail::pending_extensions().push_back(extension_entry<T>(std::move(name), std::move(configure)));
    }
};

// Builds the class table from every registration so far. Returns an error text (a missing parent,
// a cycle, a duplicate name, an unknown collision partner, a C++ type that does not derive from
// its parent's), empty on success. Idempotent.
std::string finalize_classes();
bool classes_finalized();

// Builds a table of its own from these entries alone and returns what finalize says of them; the
// game's table is untouched (tests of what finalize refuses).
std::string check_class_table(std::vector<ClassEntry> classes, std::vector<ExtensionEntry> extensions = {});

const ClassDef* class_def(ClassId id);
ClassId find_class(const std::string& name);
size_t class_count();
bool is_kind_of(ClassId cls, ClassId kind);

// A class's row of type R (see ClassBuilder::row): null / R's defaults when it has none.
template <class R>
const R* class_row_if(ClassId cls) {
    const ClassDef* d = class_def(cls);
    return d ? d->row_if<R>() : nullptr;
}
template <class R>
const R& class_row(ClassId cls) {
    const R* r = class_row_if<R>(cls);
    return r ? *r : detail::default_row<R>();
}

// Creating an instance of no class, or of a pending class that does not exist yet, is a fault of
// the code that asked: it throws this, naming the class (and the ref's source when there is one).
struct NoSuchClass : std::logic_error {
    using std::logic_error::logic_error;
};
Instance* create(const ClassRef& cls, double x, double y);

// The fields that every instance has, by the names level data and the dump use.
const std::vector<FieldDef>& builtin_fields();
const FieldDef* builtin_field(const std::string& name);

}  // namespace rt
