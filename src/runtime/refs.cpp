/*
 * Keeps the live refs on one linked list and turns their names into ids on demand. Constructors
 * link a ref in and the destructor takes it out; resolve() looks a name up and caches the outcome
 * in id_ and looked_. The start-up check walks the list with fresh lookups, while the pending list
 * accepts ids already cached. Forgetting a ref only clears that cache, so its next use resolves it
 * again.
 */
#include "refs.hpp"

#include <algorithm>
#include <map>
#include <set>
#include <string_view>

#include "classes.hpp"
#include "resources.hpp"

namespace rt {

// Every ref alive, linked through the refs themselves: a ref made at static-initialisation time
// needs no container built before it, and one that goes away takes itself out.
struct RefList {
    static inline NameRef* head = nullptr;

    template <class F>
    static void each(F f) {
        // next_ is read after f returns, so f must not destroy the ref it is given. A ref made by
        // f goes in at the head and is not visited by this walk.
        for (NameRef* r = head; r; r = r->next_) f(*r);
    }
    static void forget(const NameRef& r) {
        r.id_ = 0;
        r.looked_ = false;
    }
    // Looked up afresh: the data may have been loaded again since.
    static uint32_t fresh_id(const NameRef& r) {
        forget(r);
        r.resolve();
        return r.id_;
    }
    static uint32_t id(const NameRef& r) {
        if (!r.looked_) r.resolve();
        return r.id_;
    }
};

namespace {

const char* kind_word(RefKind k) {
    switch (k) {
        case RefKind::Class: return "class";
        case RefKind::Sprite: return "sprite";
        case RefKind::Sound: return "sound";
        case RefKind::Background: return "background";
        case RefKind::Path: return "path";
        case RefKind::Font: return "font";
    }
    return "name";
}

// The source path from the project's own folders on ("src/...", "tests/...", "bench/...").
std::string_view project_path(std::string_view file) {
    // The match furthest right wins: "/home/src/velto/tests/a.cpp" has "/src/" at 5 and "/tests/"
    // at 15, giving "tests/a.cpp". A path with no match comes back whole.
    size_t best = std::string_view::npos;
    for (std::string_view top : {"/src/", "/tests/", "/bench/"}) {
        size_t at = file.rfind(top);
        if (at != std::string_view::npos && (best == std::string_view::npos || at > best)) best = at;
    }
    return best == std::string_view::npos ? file : file.substr(best + 1);
}

}  // namespace

NameRef::NameRef(RefKind kind) : kind_(kind) { link(); }

NameRef::NameRef(RefKind kind, std::string name, bool pending, std::source_location loc)
    : kind_(kind), pending_(pending), name_(std::move(name)), file_(loc.file_name()), line_(loc.line()) {
    link();
}

// The copy keeps the original's source place and cached id, but takes its own place in the list.
NameRef::NameRef(const NameRef& o)
    : id_(o.id_), looked_(o.looked_), make_path_(o.make_path_), kind_(o.kind_), pending_(o.pending_),
      name_(o.name_), file_(o.file_), line_(o.line_) {
    link();
}

// prev_ and next_ are left alone: this ref is already linked, and taking the other's links would
// break the list.
NameRef& NameRef::operator=(const NameRef& o) {
    id_ = o.id_;
    looked_ = o.looked_;
    make_path_ = o.make_path_;
    kind_ = o.kind_;
    pending_ = o.pending_;
    name_ = o.name_;
    file_ = o.file_;
    line_ = o.line_;
    return *this;
}

NameRef::~NameRef() { unlink(); }

void NameRef::link() {
    next_ = RefList::head;
    if (next_) next_->prev_ = this;
    RefList::head = this;
}

// A null prev_ means this ref is the head, so the head moves on instead.
void NameRef::unlink() {
    if (prev_) prev_->next_ = next_;
    else RefList::head = next_;
    if (next_) next_->prev_ = prev_;
    prev_ = next_ = nullptr;
}

std::string NameRef::where() const { return std::string(project_path(file_)) + ":" + std::to_string(line_); }

void NameRef::resolve() const {
    if (name_.empty()) {
        id_ = 0;
        looked_ = true;
        return;
    }
    switch (kind_) {
        case RefKind::Class:
            id_ = find_class(name_).value;
            // A missing class is settled only after finalizing; before that, the next use tries
            // again.
            looked_ = id_ != 0 || classes_finalized();
            return;
        case RefKind::Sprite: id_ = find_sprite(name_).value; break;
        case RefKind::Sound: id_ = find_sound(name_).value; break;
        case RefKind::Background: id_ = find_background(name_).value; break;
        case RefKind::Font: id_ = find_font(name_).value; break;
        case RefKind::Path:
            id_ = find_path(name_).value;
            // A path found by name wins over the code's own. The made path is renamed to the ref's
            // name, whatever name make_path_ gave it.
            if (!id_ && make_path_) {
                PathDef d = make_path_();
                d.name = name_;
                id_ = define_path(std::move(d)).value;
            }
            break;
    }
    // A missing resource stays unsettled, so each later use looks again and can find data loaded
    // since.
    looked_ = id_ != 0;
}

std::string check_references() {
    if (!classes_finalized()) return "the names in the code are checked before the classes are finalized";
    // Sets sort the lines and merge equal ones, so the report does not depend on link order.
    std::set<std::string> missing, stale;
    RefList::each([&](const NameRef& r) {
        if (r.empty()) return;
        const bool found = RefList::fresh_id(r) != 0;
        std::string line = std::string(kind_word(r.kind())) + " '" + r.name() + "' (" + r.where() + ")";
        if (!found && !r.is_pending()) missing.insert(line);
        if (found && r.is_pending()) stale.insert(line);
    });
    std::string out;
    if (!missing.empty()) {
        out += "the code names what does not exist:";
        for (const std::string& l : missing) out += "\n  " + l;
    }
    if (!stale.empty()) {
        if (!out.empty()) out += "\n";
        out += "the code names as pending what exists (name it plainly):";
        for (const std::string& l : stale) out += "\n  " + l;
    }
    return out;
}

std::vector<PendingName> pending_references() {
    // The key sorts by kind first, and Class is the lowest RefKind, which puts classes ahead of
    // art.
    std::map<std::pair<RefKind, std::string>, std::set<std::string>> by_name;
    RefList::each([&](const NameRef& r) {
        if (!r.empty() && r.is_pending() && !RefList::id(r)) by_name[{r.kind(), r.name()}].insert(r.where());
    });
    std::vector<PendingName> out;
    for (auto& [key, places] : by_name)
        out.push_back({key.first, key.second, std::vector<std::string>(places.begin(), places.end())});
    return out;
}

std::string pending_report() {
    std::string out;
    for (const PendingName& p : pending_references()) {
        out += std::string(kind_word(p.kind)) + " " + p.name;
        for (const std::string& w : p.places) out += "  " + w;
        out += "\n";
    }
    return out;
}

namespace detail {

void forget_resource_refs() {
    RefList::each([](const NameRef& r) {
        // Class ids are kept, since only resources are looked up anew.
        if (r.kind() != RefKind::Class) RefList::forget(r);
    });
}

}  // namespace detail

}  // namespace rt
