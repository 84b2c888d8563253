// The collision grids (the world's own, not for game code). Every live instance is listed, with
// its class, awake flag and box, in each cell its box covers (cells clamp to the room's edges),
// so a query reads the entries and touches an instance only when its box meets the query. The
// world keeps two: a grid of 64-pixel cells for everything that may move, and a layer of 16-pixel
// cells, packed once after a room's build, for the tiles: the placed instances that only stand.
#pragma once

#include <algorithm>
#include <climits>
#include <cstdint>
#include <vector>

#include "classes.hpp"
#include "instance.hpp"

namespace rt {

struct GridEntry {
    static constexpr uint8_t kAwakeBit = 1, kBoxBit = 2, kSpansBit = 4, kPreciseBit = 8;
    HotFields* h;
    int l, t, r, b;
    uint32_t cls;
    uint8_t state;  // the bits above: awake, has a box, listed in more than one cell

    bool awake() const { return state & kAwakeBit; }
    bool has_box() const { return state & kBoxBit; }
    bool spans() const { return state & kSpansBit; }
    bool precise() const { return state & kPreciseBit; }
    // What a query can find: awake, with a box.
    bool live() const { return (state & (kAwakeBit | kBoxBit)) == (kAwakeBit | kBoxBit); }
    void set(uint8_t bit, bool on) { state = on ? (state | bit) : (state & ~bit); }
};

// An entry of the tile layer, which stays as it was packed: what a query answers (the instance,
// its creation order) is in it, so a query touches no record at all. Its box is in 16 bits: a
// tile whose box does not fit stays in the moving grid.
struct TileEntry {
    static constexpr int kMin = INT16_MIN, kMax = INT16_MAX;
    Instance* inst;
    uint64_t seq;
    int16_t l, t, r, b;
    uint32_t cls;
    uint8_t state;  // as GridEntry's

    bool awake() const { return state & GridEntry::kAwakeBit; }
    bool spans() const { return state & GridEntry::kSpansBit; }
    bool precise() const { return state & GridEntry::kPreciseBit; }
    bool live() const { return (state & (GridEntry::kAwakeBit | GridEntry::kBoxBit)) == (GridEntry::kAwakeBit | GridEntry::kBoxBit); }
    void set(uint8_t bit, bool on) { state = on ? (state | bit) : (state & ~bit); }
};

// What the queries ask of either kind of entry.
inline HotFields& record_of(const GridEntry& e) { return *e.h; }
inline HotFields& record_of(const TileEntry& e) { return detail::hot_of(*e.inst); }
inline Instance* instance_of(const GridEntry& e) { return e.h->inst; }
inline Instance* instance_of(const TileEntry& e) { return e.inst; }
inline uint64_t seq_of(const GridEntry& e) { return e.h->seq; }
inline uint64_t seq_of(const TileEntry& e) { return e.seq; }
inline bool is_instance(const GridEntry& e, const Instance* i) { return i && e.h == &detail::hot_of(*i); }
inline bool is_instance(const TileEntry& e, const Instance* i) { return e.inst == i; }
inline bool is_record(const GridEntry& e, const HotFields* h) { return e.h == h; }
inline bool is_record(const TileEntry& e, const HotFields* h) { return e.inst == h->inst; }

// A cell's entries in the tile layer.
struct CellSpan {
    uint32_t start = 0, count = 0;
};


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
    // The cells a box covers, clamped to the room's (a box inside the room needs no clamping).
    CellRange range_of(int l, int t, int r, int b) const {
        CellRange c{l >> Shift, t >> Shift, r >> Shift, b >> Shift};
        if ((c.x0 | c.y0) < 0 || c.x1 >= cols_ || c.y1 >= rows_) [[unlikely]]
            c = {cell_of(l, cols_), cell_of(t, rows_), cell_of(r, cols_), cell_of(b, rows_)};
        return c;
    }

protected:
    // Cell numbers fit in 16 bits (HotFields): a larger room's far edge shares the last cells.
    static constexpr int kMaxCells = 32767;
    void size_to(int w, int h) {
        int cell = 1 << Shift;
        cols_ = std::clamp((w + cell - 1) / cell, 1, kMaxCells);
        rows_ = std::clamp((h + cell - 1) / cell, 1, kMaxCells);
    }
    size_t cell_count() const { return static_cast<size_t>(cols_) * rows_; }
    size_t index(int cx, int cy) const { return static_cast<size_t>(cy) * cols_ + cx; }
    static int cell_of(int v, int cells) { return std::min(std::max(v, 0) >> Shift, cells - 1); }
    static GridEntry entry_of(const HotFields& h, const CellRange& c) {
        uint8_t state = (h.awake() ? GridEntry::kAwakeBit : 0) | (h.has(kHasBox) ? GridEntry::kBoxBit : 0) |
                        (c.x0 != c.x1 || c.y0 != c.y1 ? GridEntry::kSpansBit : 0) |
                        (h.has(kPrecise) ? GridEntry::kPreciseBit : 0);
        return {const_cast<HotFields*>(&h), h.bl, h.bt, h.br, h.bb, h.cls, state};
    }

    // Calls f(entry) once for each entry whose box meets l..r, t..b: an entry listed in several
    // cells counts in the cell that holds the top-left corner of the overlap.
    template <class Span, class F>
    void scan(int l, int t, int r, int b, Span&& span, F&& f) const {
        const int cols = cols_, rows = rows_;
        const auto [x0, y0, x1, y1] = range_of(l, t, r, b);
        for (int cy = y0; cy <= y1; ++cy)
            for (int cx = x0; cx <= x1; ++cx) {
                auto [e, end] = span(static_cast<size_t>(cy) * cols + cx);
                for (; e != end; ++e) {
                    if (!boxes_overlap(l, t, r, b, e->l, e->t, e->r, e->b)) continue;
                    // The overlap's corner lies in this cell unless the entry began in an earlier
                    // one that the query covers too.
                    if (e->spans() && ((cx != x0 && cell_of(e->l, cols) != cx) || (cy != y0 && cell_of(e->t, rows) != cy)))
                        continue;
                    f(*e);
                }
            }
    }

    // As scan, for a query that keeps only the best of what it meets: an entry listed in several
    // of the cells comes once for each.
    template <class Span, class F>
    void scan_repeating(int l, int t, int r, int b, Span&& span, F&& f) const {
        const size_t cols = static_cast<size_t>(cols_);
        const CellRange c = range_of(l, t, r, b);
        for (size_t row = c.y0 * cols, last = c.y1 * cols; row <= last; row += cols)
            for (size_t i = row + c.x0, end = row + c.x1; i <= end; ++i) {
                auto [e, stop] = span(i);
                for (; e != stop; ++e)
                    if (boxes_overlap(l, t, r, b, e->l, e->t, e->r, e->b)) f(*e);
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
    // The box changed: its entries follow it, in the same cells or others. With `moved_only`,
    // nothing but its place changed: whether it has a box and a precise mask stays.
    void move(HotFields& h, bool moved_only) {
        const auto [x0, y0, x1, y1] = range_of(h.bl, h.bt, h.br, h.bb);
        if (x0 != h.cx0 || x1 != h.cx1 || y0 != h.cy0 || y1 != h.cy1 || x1 - x0 > 1 || y1 - y0 > 1 || h.has(kUnindexed))
            return move_found(h, {h.cx0, h.cy0, h.cx1, h.cy1}, {x0, y0, x1, y1});
        // At most two by two cells, whose entries it knows.
        const uint8_t bits = (h.has(kHasBox) ? GridEntry::kBoxBit : 0) | (h.has(kPrecise) ? GridEntry::kPreciseBit : 0);
        auto put = [&](GridEntry& e) {
            e.l = h.bl;
            e.t = h.bt;
            e.r = h.br;
            e.b = h.bb;
            if (!moved_only) e.state = static_cast<uint8_t>((e.state & ~(GridEntry::kBoxBit | GridEntry::kPreciseBit)) | bits);
        };
        put(cells_[index(x0, y0)][h.at[0]]);
        if (x1 != x0) put(cells_[index(x1, y0)][h.at[1]]);
        if (y1 != y0) {
            put(cells_[index(x0, y1)][h.at[2]]);
            if (x1 != x0) put(cells_[index(x1, y1)][h.at[3]]);
        }
    }
    void set_awake(HotFields& h, const CellRange& c, bool awake);

    template <class F>
    void each_overlapping(int l, int t, int r, int b, F&& f) const {
        each<false>(l, t, r, b, f);
    }
    // As each_overlapping, once for every cell an entry is listed in.
    template <class F>
    void each_overlapping_repeating(int l, int t, int r, int b, F&& f) const {
        each<true>(l, t, r, b, f);
    }

private:
    template <bool Repeating, class F>
    void each(int l, int t, int r, int b, F&& f) const {
        const std::vector<GridEntry>* cells = cells_.data();
        auto span = [&](size_t i) { return std::pair(cells[i].data(), cells[i].data() + cells[i].size()); };
        if constexpr (Repeating) scan_repeating(l, t, r, b, span, f);
        else scan(l, t, r, b, span, f);
    }
    static constexpr size_t kCellRoom = 8;
    // Where its entries are is kept for a box in at most two by two cells, at places that fit.
    static constexpr uint32_t kMaxIndex = 0xFFFF;
    static bool indexed(const HotFields& h, const CellRange& c) {
        return c.x1 - c.x0 < 2 && c.y1 - c.y0 < 2 && !h.has(kUnindexed);
    }
    static int corner(const CellRange& c, int cx, int cy) { return (cx - c.x0) + 2 * (cy - c.y0); }
    GridEntry* find(const CellRange& c, int cx, int cy, const HotFields* h);
    void move_found(HotFields& h, const CellRange& was, const CellRange& c);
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
        each<false>(l, t, r, b, f);
    }
    template <class F>
    void each_overlapping_repeating(int l, int t, int r, int b, F&& f) const {
        each<true>(l, t, r, b, f);
    }

private:
    template <bool Repeating, class F>
    void each(int l, int t, int r, int b, F&& f) const {
        if (entries_.empty()) return;
        const TileEntry* all = entries_.data();
        const CellSpan* cells = cells_.data();
        auto span = [&](size_t i) { return std::pair(all + cells[i].start, all + cells[i].start + cells[i].count); };
        if constexpr (Repeating) scan_repeating(l, t, r, b, span, f);
        else scan(l, t, r, b, span, f);
    }

    std::vector<CellSpan> cells_;
    std::vector<TileEntry> entries_;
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
    bool partner(uint32_t cls, uint32_t other) const { return test(partners_of(cls), other); }
    // Rows of class bits, for a query to keep at hand: the classes that count as `kind` (none
    // when it is no class), and the partners of `cls`.
    const uint64_t* classes_of(uint32_t kind) const {
        return kind < width_ ? &of_kind_[kind * words_] : &of_kind_[0];
    }
    const uint64_t* partners_of(uint32_t cls) const { return &partners_[cls * words_]; }
    static bool test(const uint64_t* row, uint32_t cls) { return (row[cls >> 6] >> (cls & 63)) & 1; }

private:
    void build();
    size_t rows_ = 0, width_ = 0, words_ = 0;
    std::vector<uint64_t> kinds_, partners_, of_kind_;  // of_kind_: by kind, its classes (row 0: none)
};

}  // namespace rt
