/*
 * Keeps the registered resources in one table per kind and answers lookups by id or by name. The
 * define functions pass each definition to Table::add, and the id handed out there finds it again
 * in the same table. The tables are shared by the whole program and take no lock, so nothing may
 * be defined or cleared while another thread looks something up. The geometry of paths and sprite
 * masks is worked out here too.
 */
#include "resources.hpp"

#include <cmath>
#include <unordered_map>

namespace rt {

namespace {

// Ids count up from 1 in order of first registration. Nothing is removed singly, so an id holds
// until clear(), after which the numbering starts at 1 again.
template <class Def, class IdT>
struct Table {
    std::vector<Def> defs;  // index = id - 1
    std::unordered_map<std::string, uint32_t> by_name;

    IdT add(Def def) {
        auto it = by_name.find(def.name);
        if (it != by_name.end()) {
            // Overwritten in place: if the third name comes in again, it lands in defs[2] and id 3
            // is returned.
            defs[it->second - 1] = std::move(def);
            return IdT(it->second);
        }
        defs.push_back(std::move(def));
        uint32_t id = static_cast<uint32_t>(defs.size());
        // The argument has been moved from by now, so the key is read from the stored definition.
        by_name.emplace(defs.back().name, id);
        return IdT(id);
    }
    // The pointer leads into the vector, whose elements may move when a new name is added, so it
    // must not be kept across a define call.
    const Def* get(IdT id) const {
        if (id.value == 0 || id.value > defs.size()) return nullptr;
        return &defs[id.value - 1];
    }
    IdT find(const std::string& name) const {
        auto it = by_name.find(name);
        return it == by_name.end() ? IdT() : IdT(it->second);
    }
    void clear() {
        defs.clear();
        by_name.clear();
    }
};

// Built on the first call, so a definition made during another file's static initialisation finds
// the table ready.
Table<SpriteDef, SpriteId>& sprites() {
    static Table<SpriteDef, SpriteId> t;
    return t;
}
Table<BackgroundDef, BackgroundId>& backgrounds() {
    static Table<BackgroundDef, BackgroundId> t;
    return t;
}
Table<FontDef, FontId>& fonts() {
    static Table<FontDef, FontId> t;
    return t;
}
Table<SoundDef, SoundId>& sounds() {
    static Table<SoundDef, SoundId> t;
    return t;
}
Table<PathDef, PathId>& paths() {
    static Table<PathDef, PathId> t;
    return t;
}

}  // namespace

bool SpriteDef::mask_at(int frame, int sx, int sy) const {
    // Also the only bounds check before the mask is indexed, so the box of a precise sprite must
    // lie within width by height.
    if (sx < bbox_left || sx > bbox_right || sy < bbox_top || sy > bbox_bottom) return false;
    if (mask_kind == MaskKind::Box || masks.empty()) return true;
    // The frame wraps round the masks: with 4 masks, frame 5 reads mask 1.
    const auto& m = masks[static_cast<size_t>(frame) % masks.size()];
    return m[static_cast<size_t>(sy) * width + sx] != 0;
}

double PathDef::length() const {
    double len = 0;
    for (size_t i = 1; i < points.size(); ++i)
        len += std::hypot(points[i].x - points[i - 1].x, points[i].y - points[i - 1].y);
    if (closed && points.size() > 1)
        len += std::hypot(points.front().x - points.back().x, points.front().y - points.back().y);
    return len;
}

// Walks the segments, taking each one's length off the distance wanted. For an open path (0,0),
// (10,0), (10,10) and t = 0.75 the distance is 15 of 20; the first segment uses up 10, and the
// remaining 5 is half of the second, giving (10,5).
PathPoint PathDef::at(double t) const {
    if (points.empty()) return {};
    if (points.size() == 1) return points[0];
    double total = length();
    if (total <= 0) return points[0];
    if (t <= 0) return points[0];
    if (t >= 1) return closed ? points[0] : points.back();
    double want = t * total;
    size_t n = points.size();
    size_t segs = closed ? n : n - 1;
    for (size_t i = 0; i < segs; ++i) {
        const PathPoint& a = points[i];
        const PathPoint& b = points[(i + 1) % n];
        double seg = std::hypot(b.x - a.x, b.y - a.y);
        // The last segment takes whatever is left, so rounding in the sums cannot run past the
        // end; f is then held to 1.
        if (want <= seg || i + 1 == segs) {
            double f = seg > 0 ? want / seg : 0;
            if (f > 1) f = 1;
            return {a.x + (b.x - a.x) * f, a.y + (b.y - a.y) * f};
        }
        want -= seg;
    }
    return points.back();
}

SpriteId define_sprite(SpriteDef def) {
    if (def.frame_count < 1) def.frame_count = def.frames.empty() ? 1 : static_cast<int>(def.frames.size());
    // Real frames decide the count whatever the caller set; only a sprite without frames keeps its
    // own, raised to at least 1.
    if (!def.frames.empty()) def.frame_count = static_cast<int>(def.frames.size());
    return sprites().add(std::move(def));
}
BackgroundId define_background(BackgroundDef def) { return backgrounds().add(std::move(def)); }
FontId define_font(FontDef def) { return fonts().add(std::move(def)); }
SoundId define_sound(SoundDef def) { return sounds().add(std::move(def)); }
PathId define_path(PathDef def) { return paths().add(std::move(def)); }

const SpriteDef* sprite_def(SpriteId id) { return sprites().get(id); }
const BackgroundDef* background_def(BackgroundId id) { return backgrounds().get(id); }
const FontDef* font_def(FontId id) { return fonts().get(id); }
const SoundDef* sound_def(SoundId id) { return sounds().get(id); }
const PathDef* path_def(PathId id) { return paths().get(id); }

SpriteId find_sprite(const std::string& name) { return sprites().find(name); }
BackgroundId find_background(const std::string& name) { return backgrounds().find(name); }
FontId find_font(const std::string& name) { return fonts().find(name); }
SoundId find_sound(const std::string& name) { return sounds().find(name); }
PathId find_path(const std::string& name) { return paths().find(name); }

std::string sprite_name(SpriteId id) {
    auto* d = sprite_def(id);
    return d ? d->name : std::string();
}
std::string sound_name(SoundId id) {
    auto* d = sound_def(id);
    return d ? d->name : std::string();
}
std::string background_name(BackgroundId id) {
    auto* d = background_def(id);
    return d ? d->name : std::string();
}
std::string path_name(PathId id) {
    auto* d = path_def(id);
    return d ? d->name : std::string();
}

void compute_masks(SpriteDef& def) {
    def.masks.clear();
    // The box starts inside out, so the first solid pixel sets all four edges. If no pixel is
    // solid it stays that way and has_box() remains false.
    int l = def.width, t = def.height, r = -1, b = -1;
    for (const Image& img : def.frames) {
        std::vector<uint8_t> m(static_cast<size_t>(def.width) * def.height, 0);
        for (int y = 0; y < img.height && y < def.height; ++y)
            for (int x = 0; x < img.width && x < def.width; ++x)
                if (img.alpha_at(x, y) > 0) {
                    m[static_cast<size_t>(y) * def.width + x] = 1;
                    if (x < l) l = x;
                    if (x > r) r = x;
                    if (y < t) t = y;
                    if (y > b) b = y;
                }
        def.masks.push_back(std::move(m));
    }
    // A box that is already set is kept, even when the masks are built again.
    if (!def.has_box()) {
        def.bbox_left = l;
        def.bbox_top = t;
        def.bbox_right = r;
        def.bbox_bottom = b;
    }
}

void clear_resources() {
    // Ids are handed out afresh after the clearing, so a ref that kept its old id could reach a
    // different resource.
    detail::forget_resource_refs();
    sprites().clear();
    backgrounds().clear();
    fonts().clear();
    sounds().clear();
    paths().clear();
}

SpriteId define_box_sprite(const std::string& name, int w, int h, int xo, int yo, int frames) {
    SpriteDef d;
    d.name = name;
    d.width = w;
    d.height = h;
    d.xorigin = xo;
    d.yorigin = yo;
    d.frame_count = frames;
    d.bbox_left = 0;
    d.bbox_top = 0;
    // The edges are inclusive: a width of 16 covers columns 0 to 15.
    d.bbox_right = w - 1;
    d.bbox_bottom = h - 1;
    return define_sprite(std::move(d));
}

}  // namespace rt
