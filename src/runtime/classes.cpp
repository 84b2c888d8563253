/*
 * Builds the class table out of the registrations gathered in the pending lists, and answers
 * lookups by id or name. The build first creates all classes, applies extensions and links
 * parents, then checks types, cycles and kinds. After that it derives handlers, fields, rows and
 * collision partners with parents before children, since a child copies its parent's finished
 * data. Errors come back as text, with an empty text for success. The parameter setters follow the
 * same convention and look names up in the resource and class tables.
 */
#include "classes.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cxxabi.h>
#include <unordered_set>

#include "world.hpp"

namespace rt {

namespace {

struct Registry {
    // Held by pointer so that a ClassDef keeps its address while the list grows; parents and field
    // lists refer to one another by raw pointer.
    std::vector<std::unique_ptr<ClassDef>> defs;  // index = id - 1
    std::unordered_map<std::string, ClassId> by_name;
    bool finalized = false;
};

Registry& registry() {
    static Registry r;
    return r;
}

// A class's own handler wins; an unset one is null and falls back to the parent's.
void merge(Handler& dst, Handler own, Handler parent) { dst = own ? own : parent; }
void merge(KeyHandler& dst, KeyHandler own, KeyHandler parent) { dst = own ? own : parent; }

// Reads the parent's `resolved`, so the parent must have gone through here first. A handler
// inherited over several generations then needs a look at the direct parent alone.
void resolve_handlers(ClassDef& d) {
    const Handlers* p = d.parent ? &d.parent->resolved : nullptr;
    Handlers none;
    if (!p) p = &none;
    Handlers& r = d.resolved;
    const Handlers& o = d.own;
    merge(r.create, o.create, p->create);
    merge(r.destroy, o.destroy, p->destroy);
    merge(r.begin_step, o.begin_step, p->begin_step);
    merge(r.step, o.step, p->step);
    merge(r.end_step, o.end_step, p->end_step);
    merge(r.outside_room, o.outside_room, p->outside_room);
    merge(r.animation_end, o.animation_end, p->animation_end);
    merge(r.room_start, o.room_start, p->room_start);
    merge(r.room_end, o.room_end, p->room_end);
    merge(r.game_end, o.game_end, p->game_end);
    merge(r.draw, o.draw, p->draw);
    merge(r.draw_gui, o.draw_gui, p->draw_gui);
    // Alarms and user events are merged slot by slot: a class can replace alarm 2 and still
    // inherit alarm 3.
    for (int i = 0; i < kAlarmCount; ++i) merge(r.alarm[i], o.alarm[i], p->alarm[i]);
    for (int i = 0; i < kUserEventCount; ++i) merge(r.user[i], o.user[i], p->user[i]);
    merge(r.key_held, o.key_held, p->key_held);
    merge(r.key_pressed, o.key_pressed, p->key_pressed);
    merge(r.key_released, o.key_released, p->key_released);
}

// Names the first event that `after` sets where `before` had a handler already.
std::string handler_clash(const Handlers& before, const Handlers& after) {
    // A slot left alone compares equal and is no clash, and filling an empty one is allowed.
    // Setting the very same function again also goes unreported.
    auto check = [](auto a, auto b) { return a && b && a != b; };
    struct Named {
        const char* name;
        Handler Handlers::*slot;
    };
    const Named simple[] = {{"create", &Handlers::create},         {"destroy", &Handlers::destroy},
                            {"begin step", &Handlers::begin_step}, {"step", &Handlers::step},
                            {"end step", &Handlers::end_step},     {"outside-room", &Handlers::outside_room},
                            {"animation-end", &Handlers::animation_end}, {"room-start", &Handlers::room_start},
                            {"room-end", &Handlers::room_end},     {"game-end", &Handlers::game_end},
                            {"draw", &Handlers::draw},             {"screen draw", &Handlers::draw_gui}};
    for (const Named& n : simple)
        if (check(before.*n.slot, after.*n.slot)) return n.name;
    for (int i = 0; i < kAlarmCount; ++i)
        if (check(before.alarm[i], after.alarm[i])) return "alarm " + std::to_string(i);
    for (int i = 0; i < kUserEventCount; ++i)
        if (check(before.user[i], after.user[i])) return "user event " + std::to_string(i);
    if (check(before.key_held, after.key_held)) return "key-held";
    if (check(before.key_pressed, after.key_pressed)) return "key-pressed";
    if (check(before.key_released, after.key_released)) return "key-released";
    return {};
}

// For use after a lookup has failed: it tells a value of the wrong kind from a name that was not
// found.
std::string name_error(const ParamValue& v, const char* what) {
    if (v.kind != ParamValue::Kind::Name) return std::string("expected a ") + what + " name";
    return std::string("unknown ") + what + " '" + v.text + "'";
}

}  // namespace

namespace detail {

// A static inside a function is created on the first call. Static objects in different source
// files start in no fixed order, so a registration made during start-up still finds the list
// ready.
std::vector<ClassEntry>& pending_classes() {
    static std::vector<ClassEntry> p;
    return p;
}

std::vector<ExtensionEntry>& pending_extensions() {
    static std::vector<ExtensionEntry> p;
    return p;
}

// Gives 0, 1, 2 and so on, a new number for each call while the program runs.
size_t next_row_slot() {
    static size_t next = 0;
    return next++;
}

// On an error `dst` keeps its old value, here and in the setters below.
std::string set_number(double& dst, const ParamValue& v) {
    if (v.kind != ParamValue::Kind::Number) return "expected a number";
    dst = v.number;
    return {};
}
std::string set_text(std::string& dst, const ParamValue& v) {
    if (v.kind != ParamValue::Kind::Text) return "expected a quoted text";
    dst = v.text;
    return {};
}
std::string set_sprite(SpriteId& dst, const ParamValue& v) {
    // The number 0 stands for no sprite. Backgrounds and classes accept it too, while sounds and
    // paths need a name.
    if (v.kind == ParamValue::Kind::Number && v.number == 0) {
        dst = SpriteId();
        return {};
    }
    SpriteId id = v.kind == ParamValue::Kind::Name ? find_sprite(v.text) : SpriteId();
    if (!id) return name_error(v, "sprite");
    dst = id;
    return {};
}
std::string set_sound(SoundId& dst, const ParamValue& v) {
    SoundId id = v.kind == ParamValue::Kind::Name ? find_sound(v.text) : SoundId();
    if (!id) return name_error(v, "sound");
    dst = id;
    return {};
}
std::string set_background(BackgroundId& dst, const ParamValue& v) {
    if (v.kind == ParamValue::Kind::Number && v.number == 0) {
        dst = BackgroundId();
        return {};
    }
    BackgroundId id = v.kind == ParamValue::Kind::Name ? find_background(v.text) : BackgroundId();
    if (!id) return name_error(v, "background");
    dst = id;
    return {};
}
std::string set_path(PathId& dst, const ParamValue& v) {
    PathId id = v.kind == ParamValue::Kind::Name ? find_path(v.text) : PathId();
    if (!id) return name_error(v, "path");
    dst = id;
    return {};
}
std::string set_class(ClassId& dst, const ParamValue& v) {
    if (v.kind == ParamValue::Kind::Number && v.number == 0) {
        dst = ClassId();
        return {};
    }
    ClassId id = v.kind == ParamValue::Kind::Name ? find_class(v.text) : ClassId();
    if (!id) return name_error(v, "class");
    dst = id;
    return {};
}
std::string set_instance(InstanceId& dst, const ParamValue& v) {
    // Accepts whole numbers from 0 up; 3.5 is refused, and so is NaN because it is unequal to
    // itself. Whether the instance exists is not looked at.
    if (v.kind != ParamValue::Kind::Number || v.number < 0 || v.number != std::floor(v.number))
        return "expected an instance id";
    dst = InstanceId(static_cast<int64_t>(v.number));
    return {};
}

}  // namespace detail

// The pointer leads into the class's own name and stays valid as long as the class is in the
// table; an unknown id gives an empty text.
const char* class_name_of(ClassId id) {
    const ClassDef* d = class_def(id);
    return d ? d->name.c_str() : "";
}

namespace {

std::string type_name(const std::type_info* t) {
    if (!t) return "?";
    int status = 0;
    // The result is allocated with malloc, hence the free below. When demangling fails, the raw
    // type name is used.
    char* s = abi::__cxa_demangle(t->name(), nullptr, nullptr, &status);
    std::string out = status == 0 && s ? s : t->name();
    std::free(s);
    return out;
}

// A C++ type, and the test that an instance is one.
using TypeTest = std::pair<const std::type_info*, bool (*)(const Instance&)>;

// A class's C++ type must derive from its parent's, and from the type of every extension to it:
// their handlers are called on its instances as those types. Finalize makes one of each to ask.
std::string type_error(const ClassDef& d, const std::vector<TypeTest>& wanted) {
    // A class without a factory cannot be probed and is let through. The probe is made by the
    // factory directly, not through the world, and is destroyed on return, but its constructor
    // does run.
    if (!d.factory || wanted.empty()) return {};
    std::unique_ptr<Instance> probe = d.factory();
    for (auto& [type, is_type] : wanted)
        if (is_type && !is_type(*probe))
            return "class '" + d.name + "' has the C++ type " + type_name(d.type) + ", which does not derive from " +
                   type_name(type);
    return {};
}

// Expects an empty registry. The stages depend on one another, so an error ends the build at once
// and leaves `finalized` unset.
std::string build(Registry& r, std::vector<ClassEntry>& pending, std::vector<ExtensionEntry>& extensions) {
    for (auto& p : pending) {
        if (r.by_name.count(p.name)) return "class '" + p.name + "' is registered twice";
        auto d = std::make_unique<ClassDef>();
        // Taken before the class is added: the first gets id 1 and sits at index 0, which keeps id
        // 0 free for no class.
        d->id = ClassId(static_cast<uint32_t>(r.defs.size() + 1));
        d->name = p.name;
        d->parent_name = p.parent;
        d->factory = p.factory;
        d->type = p.type;
        d->is_type = p.is_type;
        p.configure(*d);
        r.by_name.emplace(d->name, d->id);
        r.defs.push_back(std::move(d));
    }
    // Extensions add to a class registered elsewhere; a slot they set twice is an error.
    std::vector<std::vector<TypeTest>> wanted(r.defs.size());  // by class
    for (auto& e : extensions) {
        auto it = r.by_name.find(e.name);
        if (it == r.by_name.end()) return "an extension names an unknown class '" + e.name + "'";
        ClassDef& d = *r.defs[it->second.value - 1];
        wanted[it->second.value - 1].emplace_back(e.type, e.is_type);
        // A copy from before the extension runs, to compare with afterwards. It includes what
        // earlier extensions set, so two extensions that clash are found as well.
        Handlers before = d.own;
        size_t collisions = d.own_collisions_named.size();
        e.configure(d);
        std::string clash = handler_clash(before, d.own);
        if (!clash.empty()) return "class '" + d.name + "' gets its " + clash + " handler twice";
        // Handlers from index `collisions` on were added by this extension; they are compared with
        // those that were there before it.
        for (size_t i = collisions; i < d.own_collisions_named.size(); ++i)
            for (size_t j = 0; j < collisions; ++j)
                if (d.own_collisions_named[i].first == d.own_collisions_named[j].first)
                    return "class '" + d.name + "' gets its collision handler for '" + d.own_collisions_named[i].first +
                           "' twice";
    }
    // Parents, checked for cycles.
    for (auto& d : r.defs) {
        // Linked once all classes exist, so a child may be registered before its parent.
        if (d->parent_name.empty()) continue;
        auto it = r.by_name.find(d->parent_name);
        if (it == r.by_name.end()) return "class '" + d->name + "' names an unknown parent '" + d->parent_name + "'";
        d->parent = r.defs[it->second.value - 1].get();
        wanted[d->id.value - 1].emplace_back(d->parent->type, d->parent->is_type);
    }
    // Type errors are gathered over all classes and reported together, one to a line, instead of
    // stopping at the first.
    std::string type_errors;
    for (auto& d : r.defs)
        if (std::string err = type_error(*d, wanted[d->id.value - 1]); !err.empty())
            type_errors += (type_errors.empty() ? "" : "\n") + err;
    if (!type_errors.empty()) return type_errors;
    for (auto& d : r.defs) {
        const ClassDef* p = d->parent;
        // The count catches a loop that does not contain the class itself. If A's parent is B, and
        // B and C are each other's parents, the walk from A goes B, C, B, C without meeting A; the
        // fourth step exceeds the three classes. The ancestor walks below rely on this check, as
        // they would not end in a loop.
        size_t steps = 0;
        while (p) {
            if (p == d.get() || ++steps > r.defs.size()) return "class '" + d->name + "' is its own ancestor";
            p = p->parent;
        }
    }
    for (auto& d : r.defs)
        for (auto& k : d->kind_names)
            if (!r.by_name.count(k)) return "class '" + d->name + "' names an unknown kind '" + k + "'";

    // Topological order: parents before children.
    std::vector<ClassDef*> order;
    std::unordered_set<const ClassDef*> done;
    std::function<void(ClassDef*)> visit = [&](ClassDef* d) {
        if (done.count(d)) return;
        // The parent link is const, but it points at an object this registry owns and may change.
        if (d->parent) visit(const_cast<ClassDef*>(d->parent));
        done.insert(d);
        order.push_back(d);
    };
    for (auto& d : r.defs) visit(d.get());

    // Ids start at 1, so n classes need n + 1 bits, rounded up to whole words: 63 classes fit in
    // one word, 64 need two.
    size_t words = (r.defs.size() + 1 + 63) / 64;
    // Kinds: self, ancestors, then the extra kinds of self and ancestors with everything they
    // count as. Extra kinds may form any graph, so collect with a worklist.
    for (auto& d : r.defs) {
        std::vector<ClassId> list;
        std::unordered_set<uint32_t> seen;
        for (const ClassDef* p = d.get(); p; p = p->parent)
            if (seen.insert(p->id.value).second) list.push_back(p->id);
        // The list grows while it is being read, so it is walked by index; an iterator could be
        // invalidated by push_back. `seen` admits a class once, which ends the loop even when
        // kinds refer to each other in a circle.
        for (size_t i = 0; i < list.size(); ++i) {
            const ClassDef* c = r.defs[list[i].value - 1].get();
            for (auto& kn : c->kind_names) {
                const ClassDef* k = r.defs[r.by_name[kn].value - 1].get();
                for (const ClassDef* p = k; p; p = p->parent)
                    if (seen.insert(p->id.value).second) list.push_back(p->id);
            }
        }
        d->kinds_in_order = list;
        d->kind_bits.assign(words, 0);
        // Id 70 goes to word 70 >> 6 = 1, bit 70 & 63 = 6.
        for (ClassId k : list) d->kind_bits[k.value >> 6] |= uint64_t(1) << (k.value & 63);
    }

    for (ClassDef* d : order) {
        resolve_handlers(*d);
        if (d->parent && d->parent->end_step_last) d->end_step_last = true;
        // The flag belongs to the draw handler: it is inherited along with the parent's, but not
        // when the class has its own.
        if (d->parent && !d->own.draw && d->parent->draws_inside_sprite) d->draws_inside_sprite = true;
        // Partner names become ids this late because a handler may name a class registered after
        // its own.
        for (auto& [pn, h] : d->own_collisions_named) {
            auto it = r.by_name.find(pn);
            if (it == r.by_name.end())
                return "class '" + d->name + "' has a collision handler for an unknown class '" + pn + "'";
            d->own_collisions.emplace_back(it->second, h);
        }
        // Fields: the parent's first, own ones replace a parent's of the same name.
        if (d->parent) d->fields = d->parent->fields;
        for (auto& f : d->own_fields) {
            // A replaced field keeps the parent's position: a parent with a, b and a class with b,
            // c gives a, the class's b, c. The pointers lead into `own_fields`, which must not
            // change from here on.
            auto it = std::find_if(d->fields.begin(), d->fields.end(), [&](const FieldDef* g) { return g->name == f.name; });
            if (it != d->fields.end()) *it = &f;
            else d->fields.push_back(&f);
        }
        for (const FieldDef* f : d->fields) d->field_by_name[f->name] = f;
        // Rows: the parent's, with the class's own in their place.
        if (d->parent) d->rows = d->parent->rows;
        if (d->rows.size() < d->own_rows.size()) d->rows.resize(d->own_rows.size(), nullptr);
        // A slot the class leaves empty keeps the parent's row, shared by pointer; where neither
        // has one it stays null.
        for (size_t s = 0; s < d->own_rows.size(); ++s)
            if (d->own_rows[s]) d->rows[s] = d->own_rows[s].get();
        if (d->parent) d->collision_partners = d->parent->collision_partners;
        for (auto& [pc, h] : d->own_collisions)
            if (std::find(d->collision_partners.begin(), d->collision_partners.end(), pc) == d->collision_partners.end())
                d->collision_partners.push_back(pc);
    }
    r.finalized = true;
    return {};
}

}  // namespace

std::string finalize_classes() {
    Registry& r = registry();
    // Later calls do nothing, so classes registered after a successful build are not picked up.
    if (r.finalized) return {};
    return build(r, detail::pending_classes(), detail::pending_extensions());
}

// Takes copies and builds into a registry of its own, so the live table and the pending lists stay
// as they are.
std::string check_class_table(std::vector<ClassEntry> classes, std::vector<ExtensionEntry> extensions) {
    Registry scratch;
    return build(scratch, classes, extensions);
}

Instance* create(const ClassRef& cls, double x, double y) {
    // A reference that resolves to a class goes to the world. The rest throws, with the message
    // telling apart an empty reference, a pending class and one that does not exist.
    if (ClassId id = cls) return world().create(id, x, y);
    if (cls.empty()) throw NoSuchClass("create: no class");
    const char* why = cls.is_pending() ? " is pending: it does not exist yet" : " does not exist";
    throw NoSuchClass("create: the class '" + cls.name() + "'" + why + " (named at " + cls.where() + ")");
}

bool classes_finalized() { return registry().finalized; }

const ClassDef* class_def(ClassId id) {
    Registry& r = registry();
    // Valid ids run from 1 to the number of classes; anything else gives null, which callers must
    // check.
    if (id.value == 0 || id.value > r.defs.size()) return nullptr;
    return r.defs[id.value - 1].get();
}

ClassId find_class(const std::string& name) {
    Registry& r = registry();
    auto it = r.by_name.find(name);
    return it == r.by_name.end() ? ClassId() : it->second;
}

size_t class_count() { return registry().defs.size(); }

// An unknown class is of no kind, so the answer is false and not an error.
bool is_kind_of(ClassId cls, ClassId kind) {
    const ClassDef* d = class_def(cls);
    return d && d->is_kind_of(kind);
}

}  // namespace rt
