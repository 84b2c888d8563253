// The collision grids (the world's own, not for game code). Every live instance is listed, with
// its class, awake flag and box, in each cell its box covers (cells clamp to the room's edges),
// so a query reads the entries and touches an instance only when its box meets the query. The
// world keeps two: a grid of 64-pixel cells for everything that may move, and a layer of 16-pixel
// cells, packed once after a room's build, for the tiles: the placed instances that only stand.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "classes.hpp"
#include "instance.hpp"

namespace rt {

struct GridEntry {
    HotFields* h;
    int l, t, r, b;
    uint32_t cls;
    bool awake;
    bool has_box;
    bool spans;  // listed in more than one cell
};

inline uint32_t class_index(const HotFields& h) { return h.def ? h.def->id.value : 0u; }

inline bool boxes_overlap(int al, int at, int ar, int ab, int bl, int bt, int br, int bb) {
    return al <= br && bl <= ar && at <= bb && bt <= ab;
}

// Where an instance is listed: the cell range its box covers.
struct CellRange {
    int x0 = 0, y0 = 0, x1 = -1, y1 = -1;
    bool operator==(const CellRange&) const = default;
};

// Square cells of 1 << Shift pixels over the room.
template <int Shift>
class Cells {
public:
    CellRange range_of(int l, int t, int r, int b) const {
        return {cell_of(l, cols_), cell_of(t, rows_), cell_of(r, cols_), cell_of(b, rows_)};
    }

protected:
    void size_to(int w, int h) {
        int cell = 1 << Shift;
        cols_ = std::max(1, (w + cell - 1) / cell);
        rows_ = std::max(1, (h + cell - 1) / cell);
    }
    size_t cell_count() const { return static_cast<size_t>(cols_) * rows_; }
    size_t index(int cx, int cy) const { return static_cast<size_t>(cy) * cols_ + cx; }
    static int cell_of(int v, int cells) { return std::min(std::max(v, 0) >> Shift, cells - 1); }
    static GridEntry entry_of(const HotFields& h, const CellRange& c) {
        return {const_cast<HotFields*>(&h), h.bl, h.bt, h.br, h.bb, class_index(h), h.awake(), h.has(kHasBox),
                c.x0 != c.x1 || c.y0 != c.y1};
    }

    // Calls f(entry) once for each entry whose box meets l..r, t..b: an entry listed in several
    // cells counts in the cell that holds the top-left corner of the overlap.
    template <class Span, class F>
    void scan(int l, int t, int r, int b, Span&& span, F&& f) const {
        CellRange q = range_of(l, t, r, b);
        bool one = q.x0 == q.x1 && q.y0 == q.y1;
        for (int cy = q.y0; cy <= q.y1; ++cy)
            for (int cx = q.x0; cx <= q.x1; ++cx) {
                auto [e, end] = span(index(cx, cy));
                for (; e != end; ++e) {
                    if (!boxes_overlap(l, t, r, b, e->l, e->t, e->r, e->b)) continue;
                    if (!one && e->spans &&
                        (std::max(q.x0, cell_of(e->l, cols_)) != cx || std::max(q.y0, cell_of(e->t, rows_)) != cy))
                        continue;
                    f(*e);
                }
            }
    }

    int cols_ = 1, rows_ = 1;
};

// The grid of what may move: entries come and go as boxes change cells. An instance listed in
// at most two cells each way keeps where its entries are (HotFields::at), so updating them is
// direct; a larger one is looked for.
class CellGrid : public Cells<6> {
public:
    void reset(int w, int h);

    void insert(HotFields& h, const CellRange& c);
    void remove(HotFields& h, const CellRange& c);
    // The box changed within the same cells.
    void refresh(HotFields& h, const CellRange& c) {
        if (!indexed(c)) return refresh_found(h, c);
        for (int cy = c.y0; cy <= c.y1; ++cy)
            for (int cx = c.x0; cx <= c.x1; ++cx) {
                GridEntry& e = cells_[index(cx, cy)][h.at[corner(c, cx, cy)]];
                e.l = h.bl;
                e.t = h.bt;
                e.r = h.br;
                e.b = h.bb;
                e.has_box = h.has(kHasBox);
            }
    }
    void set_awake(HotFields& h, const CellRange& c, bool awake);

    template <class F>
    void each_overlapping(int l, int t, int r, int b, F&& f) const {
        scan(l, t, r, b, [&](size_t i) { return std::pair(cells_[i].data(), cells_[i].data() + cells_[i].size()); }, f);
    }

private:
    static bool indexed(const CellRange& c) { return c.x1 - c.x0 < 2 && c.y1 - c.y0 < 2; }
    static int corner(const CellRange& c, int cx, int cy) { return (cx - c.x0) + 2 * (cy - c.y0); }
    GridEntry* find(const CellRange& c, int cx, int cy, const HotFields* h);
    void refresh_found(HotFields& h, const CellRange& c);
    std::vector<std::vector<GridEntry>> cells_;
};

// The tiles: every cell's entries side by side in one array, filled once; a tile that leaves
// (it moved, or is gone) is swapped out of its cells' live part.
class TileLayer : public Cells<4> {
public:
    void reset(int w, int h);
    // Packs the tiles; each one's cell range is kept in its record.
    void fill(const std::vector<HotFields*>& tiles);
    void remove(HotFields& h);
    void set_awake(HotFields& h, bool awake);

    template <class F>
    void each_overlapping(int l, int t, int r, int b, F&& f) const {
        if (entries_.empty()) return;
        const GridEntry* all = entries_.data();
        scan(l, t, r, b, [&](size_t i) { return std::pair(all + start_[i], all + start_[i] + count_[i]); }, f);
    }

private:
    std::vector<uint32_t> start_, count_;
    std::vector<GridEntry> entries_;
};

// Is a class of a kind, and does it meet any partner of a class: one flat bit table each, built
// from the class registry the first time it is asked after the registry changed.
class KindTable {
public:
    static const KindTable& get();
    // `cls` is a registered class (the rows cover every one); `kind` may be anything.
    bool is(uint32_t cls, uint32_t kind) const {
        return kind < width_ && ((kinds_[cls * words_ + (kind >> 6)] >> (kind & 63)) & 1);
    }
    // Does an instance of `other` count as any class `cls` has a collision handler for?
    bool partner(uint32_t cls, uint32_t other) const {
        return (partners_[cls * words_ + (other >> 6)] >> (other & 63)) & 1;
    }

private:
    void build();
    size_t rows_ = 0, width_ = 0, words_ = 0;
    std::vector<uint64_t> kinds_, partners_;
};

}  // namespace rt
