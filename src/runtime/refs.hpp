// Checked names. Code names a class, sprite, sound, background, path or font through a ref, never
// through a bare string lookup. A ref remembers the place in the source that made it, finds its
// thing at first use and keeps the id. Once the classes are finalized and the data is loaded,
// check_references() reports every ref that names nothing, so a misspelt or deleted name stops
// start-up instead of leaving something silently absent.
//
//   inline const rt::ClassRef kSolid{"solid"};          ... collision_point(x, y, kSolid)
//   const rt::SoundRef snd_bump{"snd_bump"};            ... audio().play(snd_bump)
//   const rt::ClassRef cls_puller = rt::ClassRef::pending("puller");   // a class still to come
//
// A pending class (or a sprite of its art) may be missing; it is listed by pending_references()
// (`velto --list-pending`) and resolves to none until it exists. Make refs once, at namespace
// scope or inside a class's row: a ref made and dropped during play is never checked.
#pragma once

#include <source_location>
#include <string>
#include <vector>

#include "ids.hpp"

namespace rt {

struct PathDef;

enum class RefKind { Class, Sprite, Sound, Background, Path, Font };

// What every ref shares: its name, where it was made, and the id found for it.
class NameRef {
public:
    const std::string& name() const { return name_; }
    RefKind kind() const { return kind_; }
    // Names nothing on purpose (a default-made ref): resolves to none and is never reported.
    bool empty() const { return name_.empty(); }
    bool is_pending() const { return pending_; }
    // "src/stage/pipes.cpp:31": the source that made the ref.
    std::string where() const;

protected:
    explicit NameRef(RefKind kind);
    NameRef(RefKind kind, std::string name, bool pending, std::source_location loc);
    NameRef(const NameRef& o);
    NameRef& operator=(const NameRef& o);
    ~NameRef();

    void resolve() const;

    mutable uint32_t id_ = 0;
    // The lookup is settled: found, or a class missing after finalize (no class comes later).
    mutable bool looked_ = false;
    PathDef (*make_path_)() = nullptr;  // a path the code defines itself

private:
    friend struct RefList;
    void link();
    void unlink();

    RefKind kind_;
    bool pending_ = false;
    std::string name_;
    const char* file_ = "";
    unsigned line_ = 0;
    NameRef* prev_ = nullptr;
    NameRef* next_ = nullptr;
};

template <class IdT, RefKind K>
class Ref : public NameRef {
public:
    Ref() : NameRef(K) {}
    Ref(const char* name, std::source_location loc = std::source_location::current())
        : NameRef(K, name ? name : "", false, loc) {}
    Ref(std::string name, std::source_location loc = std::source_location::current())
        : NameRef(K, std::move(name), false, loc) {}

    operator IdT() const {
        if (!looked_) resolve();
        return IdT(id_);
    }
    IdT id() const { return *this; }
    // The name is found (a pending one may not be yet).
    bool found() const { return static_cast<bool>(id()); }

    // A class (or its art) that does not exist yet: allowed to be missing, and listed as pending.
    static Ref pending(std::string name, std::source_location loc = std::source_location::current()) {
        return Ref(std::move(name), true, loc);
    }

protected:
    Ref(std::string name, bool pending, std::source_location loc) : NameRef(K, std::move(name), pending, loc) {}
};

using ClassRef = Ref<ClassId, RefKind::Class>;
using SpriteRef = Ref<SpriteId, RefKind::Sprite>;
using SoundRef = Ref<SoundId, RefKind::Sound>;
using BackgroundRef = Ref<BackgroundId, RefKind::Background>;
using FontRef = Ref<FontId, RefKind::Font>;

// A path names one from the data, or one the code defines itself: `make` gives its points, and
// the path is defined under the ref's name the first time it is asked for.
class PathRef : public Ref<PathId, RefKind::Path> {
public:
    using Ref::Ref;
    PathRef(const char* name, PathDef (*make)(), std::source_location loc = std::source_location::current())
        : Ref(name, loc) {
        make_path_ = make;
    }
};

// Every ref alive that names nothing, one line each with its name and source, after a heading;
// "" when all are found. A pending class that exists by now is reported too (drop the mark).
// Call once the classes are finalized and the data is loaded.
std::string check_references();

struct PendingName {
    RefKind kind;
    std::string name;
    std::vector<std::string> places;  // where the code asks for it, sorted
};
// The pending names that name nothing yet: the classes by name, then the art.
std::vector<PendingName> pending_references();
// The same as text: one line a name ("class puller"), then the places that ask for it.
std::string pending_report();

namespace detail {
// Drops the ids found for resources (they are looked up again at next use).
void forget_resource_refs();
}  // namespace detail

}  // namespace rt
