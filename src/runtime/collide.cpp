// Boxes, masks, the grids and every collision query and event of the world.
#include <algorithm>
#include <cmath>

#include "grid.hpp"
#include "mathutil.hpp"
#include "world.hpp"

namespace rt {

namespace {
// A tile is listed in at most this many cells of the tile layer across and down; a larger box
// stays in the moving grid, where it takes fewer entries.
constexpr int kTileSpan = 4;

CellRange range_of(const HotFields& h) { return {h.cx0, h.cy0, h.cx1, h.cy1}; }
void keep_range(HotFields& h, const CellRange& c) {
    h.cx0 = c.x0;
    h.cy0 = c.y0;
    h.cx1 = c.x1;
    h.cy1 = c.y1;
}

const SpriteDef* mask_of(const HotFields& h) { return sprite_def(h.mask ? h.mask : h.sprite); }
}  // namespace

// ---------------------------------------------------------------- boxes

// The mask's box placed with the instance's origin at (px, py): the origin pixel is (px, py)
// rounded half up; a sprite pixel (sx, sy) of an unscaled, unrotated mask covers the room pixel
// (origin + sx - xorigin, origin + sy - yorigin). Scale and rotation turn the mask about its
// origin; the box is the pixel cover of the turned rectangle.
bool World::box_at(const HotFields& i, double px, double py, int& l, int& t, int& r, int& b) const {
    const SpriteDef* d = mask_of(i);
    if (!d || !d->has_box()) {
        l = r = pixel(px);
        t = b = pixel(py);
        return false;
    }
    double xs = i.xscale, ys = i.yscale;
    double a = i.angle;
    if (a == 0 && (xs == 1 || xs == -1) && (ys == 1 || ys == -1)) {
        // Whole pixels: the same cover as below, without the real arithmetic.
        int x0 = d->bbox_left - d->xorigin, x1 = d->bbox_right + 1 - d->xorigin;
        int y0 = d->bbox_top - d->yorigin, y1 = d->bbox_bottom + 1 - d->yorigin;
        int ox = pixel(px), oy = pixel(py);
        l = xs > 0 ? ox + x0 : ox - x1;
        r = xs > 0 ? ox + x1 - 1 : ox - x0 - 1;
        t = ys > 0 ? oy + y0 : oy - y1;
        b = ys > 0 ? oy + y1 - 1 : oy - y0 - 1;
        return true;
    }
    double ox = round_half_up(px), oy = round_half_up(py);
    double x0 = (d->bbox_left - d->xorigin) * xs, x1 = (d->bbox_right + 1 - d->xorigin) * xs;
    double y0 = (d->bbox_top - d->yorigin) * ys, y1 = (d->bbox_bottom + 1 - d->yorigin) * ys;
    double minx, maxx, miny, maxy;
    if (a == 0) {
        minx = std::min(x0, x1);
        maxx = std::max(x0, x1);
        miny = std::min(y0, y1);
        maxy = std::max(y0, y1);
    } else {
        double c = dcos(a), s = dsin(a);
        double xs4[4] = {x0, x1, x0, x1}, ys4[4] = {y0, y0, y1, y1};
        minx = miny = 1e300;
        maxx = maxy = -1e300;
        for (int k = 0; k < 4; ++k) {
            double wx = xs4[k] * c + ys4[k] * s;
            double wy = -xs4[k] * s + ys4[k] * c;
            minx = std::min(minx, wx);
            maxx = std::max(maxx, wx);
            miny = std::min(miny, wy);
            maxy = std::max(maxy, wy);
        }
    }
    constexpr double eps = 1e-9;
    l = static_cast<int>(ox + std::floor(minx + eps));
    r = static_cast<int>(ox + std::ceil(maxx - eps)) - 1;
    t = static_cast<int>(oy + std::floor(miny + eps));
    b = static_cast<int>(oy + std::ceil(maxy - eps)) - 1;
    if (r < l || b < t) {
        l = r = static_cast<int>(ox);
        t = b = static_cast<int>(oy);
        return false;
    }
    return true;
}

// Is room pixel (wx, wy) solid in the mask of the instance placed at (px, py)? Box masks are
// solid over their whole box; precise ones are sampled at the pixel's centre.
bool World::mask_pixel(const HotFields& i, double px, double py, int wx, int wy) const {
    const SpriteDef* d = mask_of(i);
    if (!d) return false;
    if (d->mask_kind == MaskKind::Box || d->masks.empty()) return true;
    double ox = round_half_up(px), oy = round_half_up(py);
    double dx = wx + 0.5 - ox, dy = wy + 0.5 - oy;
    double a = i.angle;
    double lx = dx, ly = dy;
    if (a != 0) {
        double c = dcos(a), s = dsin(a);
        lx = dx * c - dy * s;
        ly = dx * s + dy * c;
    }
    double u = lx / i.xscale + d->xorigin, v = ly / i.yscale + d->yorigin;
    int sx = static_cast<int>(std::floor(u)), sy = static_cast<int>(std::floor(v));
    if (sx < 0 || sy < 0 || sx >= d->width || sy >= d->height) return false;
    int f = static_cast<int>(std::floor(i.frame));
    if (f < 0) f = 0;
    return d->mask_at(f % std::max(1, d->frame_count), sx, sy);
}

void World::compute_box(HotFields& h) {
    h.flags &= ~(kHasBox | kPrecise);
    if (box_at(h, h.x, h.y, h.bl, h.bt, h.br, h.bb)) h.flags |= kHasBox;
    const SpriteDef* d = mask_of(h);
    if (d && d->mask_kind == MaskKind::Precise && !d->masks.empty()) h.flags |= kPrecise;
    h.px = pixel(h.x);
    h.py = pixel(h.y);
    h.flags &= ~kShapeDirty;
}

// Where the box lies now: moved with the origin pixel when only the position changed. Every
// box follows its origin pixel exactly (it is a whole number of pixels from it).
void World::update_box(HotFields& h) {
    if (h.has(kShapeDirty)) {
        compute_box(h);
        return;
    }
    int x = pixel(h.x), y = pixel(h.y);
    int dx = x - h.px, dy = y - h.py;
    h.px = x;
    h.py = y;
    h.bl += dx;
    h.br += dx;
    h.bt += dy;
    h.bb += dy;
}

// The instance's box with its origin at (px, py).
inline bool World::box_at_offset(const HotFields& h, double px, double py, int& l, int& t, int& r, int& b) const {
    if (h.has(kRemoved | kBoxQueued)) return box_at(h, px, py, l, t, r, b);
    int dx = pixel(px) - h.px, dy = pixel(py) - h.py;
    l = h.bl + dx;
    r = h.br + dx;
    t = h.bt + dy;
    b = h.bb + dy;
    return h.has(kHasBox);
}

// ---------------------------------------------------------------- the grids

const KindTable& World::kind_table() {
    if (!kinds_) kinds_ = &KindTable::get();
    return *kinds_;
}

void World::grid_insert(HotFields& h) {
    CellRange c = grid_->range_of(h.bl, h.bt, h.br, h.bb);
    keep_range(h, c);
    grid_->insert(h, c);
    h.flags |= kInGrid;
    if (h.awake())
        for (ClassId k : h.def->kinds_in_order) members(k).awake_in_grid++;
}

void World::grid_remove(HotFields& h) {
    bool awake = h.awake();
    if (h.has(kInGrid)) {
        grid_->remove(h, range_of(h));
        h.flags &= ~kInGrid;
        if (awake)
            for (ClassId k : h.def->kinds_in_order) members(k).awake_in_grid--;
    }
    if (h.has(kTile)) {
        tiles_->remove(h);
        h.flags &= ~kTile;
        if (awake)
            for (ClassId k : h.def->kinds_in_order) members(k).awake_in_tiles--;
    }
}

// A tile whose box is about to change goes back to the moving grid.
void World::untile(HotFields& h) {
    grid_remove(h);
    grid_insert(h);
}

// After a room's build: every placed instance whose class does nothing each frame, that stands
// still with a small box, joins the tile layer. Anything that later changes its box takes it
// back to the moving grid, so the layer only ever holds what stands where it was built.
void World::tile_placed() {
    sync_grid();
    found_.clear();
    for (HotFields* h : order_) {
        if (!h->has(kInGrid) || !h->has(kHasBox) || h->has(kRemoved | kOnPath)) continue;
        const ClassDef* d = h->def;
        const Handlers& hs = d->resolved;
        if (hs.begin_step || hs.step || hs.end_step || hs.outside_room || hs.key_held || hs.key_pressed ||
            hs.key_released || !d->collision_partners.empty())
            continue;
        if (h->hspeed != 0 || h->vspeed != 0 || h->gravity != 0) continue;
        CellRange c = tiles_->range_of(h->bl, h->bt, h->br, h->bb);
        if (c.x1 - c.x0 >= kTileSpan || c.y1 - c.y0 >= kTileSpan) continue;
        if (std::min(h->bl, h->bt) < TileEntry::kMin || std::max(h->br, h->bb) > TileEntry::kMax) continue;
        found_.push_back(h);
    }
    for (HotFields* h : found_) {
        grid_remove(*h);
        h->flags |= kTile;
        if (h->awake())
            for (ClassId k : h->def->kinds_in_order) members(k).awake_in_tiles++;
    }
    tiles_->fill(found_);
}

void World::flush_moved() {
    for (size_t k = 0; k < moved_.size(); ++k) {
        HotFields& h = *moved_[k];
        h.flags &= ~kBoxQueued;
        place_box(h);
    }
    moved_.clear();
}

// Puts the box where the instance's fields say now, and its entries with it.
void World::place_box(HotFields& h) {
    const bool moved_only = !h.has(kShapeDirty);
    if (moved_only) {
        // The box moves with the origin pixel: it stays when that does.
        int x = pixel(h.x), y = pixel(h.y);
        int dx = x - h.px, dy = y - h.py;
        if (dx == 0 && dy == 0) return;
        h.px = x;
        h.py = y;
        h.bl += dx;
        h.br += dx;
        h.bt += dy;
        h.bb += dy;
        if (h.has(kRemoved)) return;
    } else {
        int l = h.bl, t = h.bt, r = h.br, b = h.bb;
        uint32_t had = h.flags & (kHasBox | kPrecise);
        compute_box(h);
        if (h.has(kRemoved)) return;
        if (had == (h.flags & (kHasBox | kPrecise)) && l == h.bl && t == h.bt && r == h.br && b == h.bb) return;
    }
    if (h.has(kTile)) {
        untile(h);
        return;
    }
    if (h.has(kInGrid)) grid_->move(h, moved_only);
}

// Calls f(entry) for every awake instance of the kind whose box meets the rectangle. A kind
// with no awake member, or none in one of the grids, costs nothing there.
template <class F>
void World::for_candidates(int l, int t, int r, int b, ClassId kind, F&& f) {
    sync_grid();
    const Members* m = members_if(kind);
    if (!m || m->awake == 0) return;
    const uint64_t* of_kind = kind_table().classes_of(kind.value);
    auto visit = [&](const auto& e) {
        if (e.live() && KindTable::test(of_kind, e.cls)) f(e);
    };
    if (m->awake_in_grid > 0) grid_->each_overlapping(l, t, r, b, visit);
    if (m->awake_in_tiles > 0) tiles_->each_overlapping(l, t, r, b, visit);
}

// As for_candidates, for a query that keeps only the earliest created of what it accepts: an
// instance listed in several cells may be offered once for each.
template <class F>
inline void World::for_earliest(int l, int t, int r, int b, ClassId kind, F&& f) {
    sync_grid();
    const Members* m = members_if(kind);
    if (!m) return;
    const uint64_t* of_kind = kind_table().classes_of(kind.value);
    auto visit = [&](const auto& e) {
        if (e.live() && KindTable::test(of_kind, e.cls)) f(e);
    };
    if (m->awake_in_grid > 0) grid_->each_overlapping_repeating(l, t, r, b, visit);
    if (m->awake_in_tiles > 0) tiles_->each_overlapping_repeating(l, t, r, b, visit);
}

template <class Entry>
bool World::rect_hits(const Entry& e, int l, int t, int r, int b, bool precise) const {
    if (!boxes_overlap(l, t, r, b, e.l, e.t, e.r, e.b)) return false;
    if (!precise || !e.precise()) return true;
    const HotFields& target = record_of(e);
    const SpriteDef* d = mask_of(target);
    if (!d || d->mask_kind == MaskKind::Box) return true;
    int il = std::max(l, int(e.l)), ir = std::min(r, int(e.r));
    int it = std::max(t, int(e.t)), ib = std::min(b, int(e.b));
    for (int yy = it; yy <= ib; ++yy)
        for (int xx = il; xx <= ir; ++xx)
            if (mask_pixel(target, target.x, target.y, xx, yy)) return true;
    return false;
}

// `a`'s mask placed at (ax, ay), where its box is al..ar, at..ab, against `b`'s where it stands.
bool World::masks_overlap(const HotFields& a, double ax, double ay, int al, int at, int ar, int ab,
                          const HotFields& b) const {
    if (!b.has(kHasBox)) return false;
    if (!boxes_overlap(al, at, ar, ab, b.bl, b.bt, b.br, b.bb)) return false;
    bool pa = a.has(kPrecise), pb = b.has(kPrecise);
    if (!pa && !pb) return true;
    int il = std::max(al, b.bl), ir = std::min(ar, b.br);
    int it = std::max(at, b.bt), ib = std::min(ab, b.bb);
    for (int yy = it; yy <= ib; ++yy)
        for (int xx = il; xx <= ir; ++xx)
            if ((!pa || mask_pixel(a, ax, ay, xx, yy)) && (!pb || mask_pixel(b, b.x, b.y, xx, yy))) return true;
    return false;
}

// As masks_overlap, against a grid entry: the boxes alone decide unless a mask is precise.
template <class Entry>
bool World::overlap_at(const HotFields& a, double ax, double ay, int al, int at, int ar, int ab,
                       const Entry& e) const {
    if (!boxes_overlap(al, at, ar, ab, e.l, e.t, e.r, e.b)) return false;
    // Two plain boxes meet where their boxes do: the entry says as much as the record.
    if (!a.has(kPrecise) && !e.precise()) return true;
    return masks_overlap(a, ax, ay, al, at, ar, ab, record_of(e));
}

bool World::overlaps(const Instance& a, const Instance& b) {
    sync_grid();
    const HotFields& ha = *a.hot_;
    return ha.has(kHasBox) && masks_overlap(ha, ha.x, ha.y, ha.bl, ha.bt, ha.br, ha.bb, *b.hot_);
}

// ---------------------------------------------------------------- queries

namespace {
bool earlier(const HotFields* a, const HotFields* b) { return a->seq < b->seq; }
std::vector<Instance*> instances_of(std::vector<HotFields*>& found) {
    std::sort(found.begin(), found.end(), earlier);
    std::vector<Instance*> out;
    out.reserve(found.size());
    for (HotFields* h : found) out.push_back(h->inst);
    return out;
}
}  // namespace

// The earliest created of the candidates a query accepts.
struct Earliest {
    Instance* inst = nullptr;
    uint64_t seq = 0;
    template <class Entry>
    bool beats(const Entry& e) const { return inst && seq < seq_of(e); }
    template <class Entry>
    void take(const Entry& e) {
        inst = instance_of(e);
        seq = seq_of(e);
    }
};

Instance* World::collision_rect(double x1, double y1, double x2, double y2, ClassId kind, bool precise,
                                const Instance* notme) {
    return collision_rect_px(pixel(x1), pixel(y1), pixel(x2), pixel(y2), kind, precise, notme);
}

Instance* World::collision_rect_px(int x1, int y1, int x2, int y2, ClassId kind, bool precise, const Instance* notme) {
    int l = std::min(x1, x2), r = std::max(x1, x2), t = std::min(y1, y2), b = std::max(y1, y2);
    Earliest best;
    // The candidates' boxes meet the rectangle already: only a precise mask has more to say.
    for_earliest(l, t, r, b, kind, [&](const auto& e) {
        if (is_instance(e, notme) || best.beats(e)) return;
        if (!precise || rect_hits(e, l, t, r, b, true)) best.take(e);
    });
    return best.inst;
}

std::vector<Instance*> World::collision_rect_all(double x1, double y1, double x2, double y2, ClassId kind,
                                                 bool precise, const Instance* notme) {
    int l = pixel(std::min(x1, x2)), r = pixel(std::max(x1, x2));
    int t = pixel(std::min(y1, y2)), b = pixel(std::max(y1, y2));
    std::vector<HotFields*> found;
    for_candidates(l, t, r, b, kind, [&](const auto& e) {
        if (!is_instance(e, notme) && (!precise || rect_hits(e, l, t, r, b, true))) found.push_back(&record_of(e));
    });
    return instances_of(found);
}

int World::collision_rect_count(double x1, double y1, double x2, double y2, ClassId kind, bool precise,
                                const Instance* notme) {
    int l = pixel(std::min(x1, x2)), r = pixel(std::max(x1, x2));
    int t = pixel(std::min(y1, y2)), b = pixel(std::max(y1, y2));
    int n = 0;
    for_candidates(l, t, r, b, kind, [&](const auto& e) {
        if (!is_instance(e, notme) && (!precise || rect_hits(e, l, t, r, b, true))) ++n;
    });
    return n;
}

Instance* World::collision_point(double x, double y, ClassId kind, bool precise, const Instance* notme) {
    return collision_rect(x, y, x, y, kind, precise, notme);
}

Instance* World::collision_line(double x1, double y1, double x2, double y2, ClassId kind, bool precise,
                                const Instance* notme) {
    int ax = pixel(x1), ay = pixel(y1), bx = pixel(x2), by = pixel(y2);
    int l = std::min(ax, bx), r = std::max(ax, bx), t = std::min(ay, by), b = std::max(ay, by);
    int steps = std::max(std::abs(bx - ax), std::abs(by - ay));
    Earliest best;
    for_candidates(l, t, r, b, kind, [&](const auto& e) {
        if (is_instance(e, notme) || best.beats(e)) return;
        for (int s = 0; s <= steps; ++s) {
            double f = steps ? static_cast<double>(s) / steps : 0;
            int px = pixel(ax + (bx - ax) * f), py = pixel(ay + (by - ay) * f);
            if (rect_hits(e, px, py, px, py, precise)) {
                best.take(e);
                return;
            }
        }
    });
    return best.inst;
}

Instance* World::instance_place(const Instance& self, double px, double py, ClassId kind) {
    sync_grid();
    const HotFields& me = *self.hot_;
    int l, t, r, b;
    if (!box_at_offset(me, px, py, l, t, r, b)) return nullptr;
    Earliest best;
    for_earliest(l, t, r, b, kind, [&](const auto& e) {
        if (is_record(e, &me) || best.beats(e)) return;
        if (overlap_at(me, px, py, l, t, r, b, e)) best.take(e);
    });
    return best.inst;
}

std::vector<Instance*> World::instance_place_all(const Instance& self, double px, double py, ClassId kind) {
    sync_grid();
    const HotFields& me = *self.hot_;
    std::vector<HotFields*> found;
    int l, t, r, b;
    if (!box_at_offset(me, px, py, l, t, r, b)) return {};
    for_candidates(l, t, r, b, kind, [&](const auto& e) {
        if (!is_record(e, &me) && overlap_at(me, px, py, l, t, r, b, e)) found.push_back(&record_of(e));
    });
    return instances_of(found);
}

// ---------------------------------------------------------------- collision events

// The most derived of self's classes that handles the partner, for the most specific class the
// partner counts as; looked up once for each pair of classes.
CollisionHandler World::collision_handler(const ClassDef* self, const ClassDef* other) {
    uint32_t s = self->id.value, o = other->id.value;
    if (s >= handlers_.size()) handlers_.resize(s + 1);
    for (const auto& [cls, h] : handlers_[s])
        if (cls == o) return h;
    CollisionHandler found = nullptr;
    for (const ClassDef* c = self; c && !found; c = c->parent)
        for (ClassId k : other->kinds_in_order) {
            for (auto& [pc, h] : c->own_collisions)
                if (pc == k) {
                    found = h;
                    break;
                }
            if (found) break;
        }
    handlers_[s].push_back({o, found});
    return found;
}

void World::collision_phase() {
    sync_grid();
    pairs_.clear();
    const KindTable& kinds = kind_table();
    const std::vector<PassEntry>& selves = passes_[kCollisionPass];
    // Nothing runs while the pairs are gathered: what a class meets, and where, holds throughout.
    // Classes by number, so that a run of one class reads no more than the records' first lines.
    uint32_t seen = 0;
    const uint64_t* partners = nullptr;
    bool in_grid = false, in_tiles = false;
    uint32_t pair_self = 0, pair_other = 0;
    CollisionHandler pair_handler = nullptr;
    for (size_t k = 0, n = selves.size(); k < n; ++k) {
        if (k + kAhead < n) prefetch(selves[k + kAhead].h);
        HotFields* a = selves[k].h;
        if (!a->awake() || !a->has(kHasBox)) continue;
        if (a->cls != seen) {
            // Where any of its partners may be found at all.
            seen = a->cls;
            partners = kinds.partners_of(seen);
            in_grid = in_tiles = false;
            for (ClassId p : a->def->collision_partners)
                if (const Members* m = members_if(p)) {
                    in_grid |= m->awake_in_grid > 0;
                    in_tiles |= m->awake_in_tiles > 0;
                }
        }
        if (!in_grid && !in_tiles) continue;
        found_.clear();
        auto meet = [&](const auto& e) {
            if (!is_record(e, a) && e.live() && KindTable::test(partners, e.cls)) found_.push_back(&record_of(e));
        };
        if (in_grid) grid_->each_overlapping(a->bl, a->bt, a->br, a->bb, meet);
        if (in_tiles) tiles_->each_overlapping(a->bl, a->bt, a->br, a->bb, meet);
        if (found_.empty()) continue;
        if (found_.size() > 1) std::sort(found_.begin(), found_.end(), earlier);
        for (HotFields* b : found_) {
            if (a->cls != pair_self || b->cls != pair_other) {
                pair_self = a->cls;
                pair_other = b->cls;
                pair_handler = collision_handler(a->def, b->def);
            }
            if (pair_handler && masks_overlap(*a, a->x, a->y, a->bl, a->bt, a->br, a->bb, *b))
                pairs_.push_back({a, b, pair_handler});
        }
    }
    for (const Pair& p : pairs_) {
        HotFields* a = p.self;
        if (!a->awake() || !p.other->awake()) continue;
        sync_grid();
        if (!a->has(kHasBox) || !masks_overlap(*a, a->x, a->y, a->bl, a->bt, a->br, a->bb, *p.other)) continue;
        (a->inst->*p.h)(*p.other->inst);
    }
}

}  // namespace rt
