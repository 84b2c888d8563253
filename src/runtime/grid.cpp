#include "grid.hpp"

#include "classes.hpp"

namespace rt {

// ---------------------------------------------------------------- cells

void CellGrid::reset(int w, int h) {
    size_to(w, h);
    size_t n = cell_count();
    // The cells keep what they have held: a room of the same size needs no new memory.
    if (cells_.size() > n) cells_.resize(n);
    for (auto& c : cells_) c.clear();
    cells_.resize(n);
    // Room for a few entries in every cell, taken in the cells' order: neighbouring cells lie side
    // by side in memory, so a pass over instances in a row reads them in sequence. A cell that
    // outgrows its room moves elsewhere and out of that sequence, so the room is enough for a
    // crowd (eight boxes meeting in one 64-pixel cell).
    for (auto& c : cells_) c.reserve(kCellRoom);
}

GridEntry* CellGrid::find(const CellRange& c, int cx, int cy, const HotFields* h) {
    auto& cell = cells_[index(cx, cy)];
    if (indexed(*h, c)) return &cell[h->at[corner(c, cx, cy)]];
    for (GridEntry& e : cell)
        if (e.h == h) return &e;
    return nullptr;
}

void CellGrid::insert(HotFields& h, const CellRange& c) {
    GridEntry e = entry_of(h, c);
    h.flags &= ~kUnindexed;
    bool keep = indexed(h, c);
    for (int cy = c.y0; cy <= c.y1; ++cy)
        for (int cx = c.x0; cx <= c.x1; ++cx) {
            auto& cell = cells_[index(cx, cy)];
            if (keep && cell.size() >= kMaxIndex) h.flags |= kUnindexed;
            if (keep) h.at[corner(c, cx, cy)] = static_cast<uint16_t>(cell.size());
            cell.push_back(e);
        }
}

void CellGrid::remove(HotFields& h, const CellRange& c) {
    for (int cy = c.y0; cy <= c.y1; ++cy)
        for (int cx = c.x0; cx <= c.x1; ++cx) {
            auto& cell = cells_[index(cx, cy)];
            GridEntry* e = find(c, cx, cy, &h);
            if (!e) continue;
            GridEntry& last = cell.back();
            if (e != &last) {
                *e = last;
                // The entry moved into the gap: its owner learns where it is now.
                HotFields& o = *e->h;
                CellRange oc{o.cx0, o.cy0, o.cx1, o.cy1};
                if (indexed(o, oc)) o.at[corner(oc, cx, cy)] = static_cast<uint16_t>(e - cell.data());
            }
            cell.pop_back();
        }
}

// Into other cells, or within cells too many to know its entries in.
void CellGrid::move_found(HotFields& h, const CellRange& was, const CellRange& c) {
    if (!(c == was)) {
        remove(h, was);
        h.cx0 = c.x0;
        h.cy0 = c.y0;
        h.cx1 = c.x1;
        h.cy1 = c.y1;
        insert(h, c);
        return;
    }
    GridEntry fresh = entry_of(h, c);
    for (int cy = c.y0; cy <= c.y1; ++cy)
        for (int cx = c.x0; cx <= c.x1; ++cx)
            if (GridEntry* e = find(c, cx, cy, &h)) *e = fresh;
}

void CellGrid::set_awake(HotFields& h, const CellRange& c, bool awake) {
    for (int cy = c.y0; cy <= c.y1; ++cy)
        for (int cx = c.x0; cx <= c.x1; ++cx)
            if (GridEntry* e = find(c, cx, cy, &h)) e->set(GridEntry::kAwakeBit, awake);
}

// ---------------------------------------------------------------- tiles

void TileLayer::reset(int w, int h) {
    size_to(w, h);
    cells_.assign(cell_count(), CellSpan{});
    entries_.clear();
}

void TileLayer::fill(const std::vector<HotFields*>& tiles) {
    for (CellSpan& c : cells_) c.count = 0;
    for (HotFields* h : tiles) {
        CellRange c = range_of(h->bl, h->bt, h->br, h->bb);
        h->cx0 = c.x0;
        h->cy0 = c.y0;
        h->cx1 = c.x1;
        h->cy1 = c.y1;
        for (int cy = c.y0; cy <= c.y1; ++cy)
            for (int cx = c.x0; cx <= c.x1; ++cx) cells_[index(cx, cy)].count++;
    }
    uint32_t at = 0;
    for (CellSpan& c : cells_) {
        c.start = at;
        at += c.count;
        c.count = 0;
    }
    entries_.resize(at);
    for (HotFields* h : tiles) {
        GridEntry g = entry_of(*h, CellRange{h->cx0, h->cy0, h->cx1, h->cy1});
        TileEntry e{h->inst, h->seq, int16_t(g.l), int16_t(g.t), int16_t(g.r), int16_t(g.b), g.cls, g.state};
        for (int cy = h->cy0; cy <= h->cy1; ++cy)
            for (int cx = h->cx0; cx <= h->cx1; ++cx) {
                CellSpan& c = cells_[index(cx, cy)];
                entries_[c.start + c.count++] = e;
            }
    }
}

void TileLayer::remove(HotFields& h) {
    for (int cy = h.cy0; cy <= h.cy1; ++cy)
        for (int cx = h.cx0; cx <= h.cx1; ++cx) {
            CellSpan& c = cells_[index(cx, cy)];
            TileEntry* first = entries_.data() + c.start;
            for (TileEntry* e = first; e != first + c.count; ++e)
                if (e->inst == h.inst) {
                    *e = first[--c.count];
                    break;
                }
        }
}

void TileLayer::set_awake(HotFields& h, bool awake) {
    for (int cy = h.cy0; cy <= h.cy1; ++cy)
        for (int cx = h.cx0; cx <= h.cx1; ++cx) {
            const CellSpan& c = cells_[index(cx, cy)];
            TileEntry* first = entries_.data() + c.start;
            for (TileEntry* e = first; e != first + c.count; ++e)
                if (e->inst == h.inst) e->set(GridEntry::kAwakeBit, awake);
        }
}

// ---------------------------------------------------------------- kinds

const KindTable& KindTable::get() {
    static KindTable t;
    if (t.rows_ != class_count() + 1) t.build();
    return t;
}

void KindTable::build() {
    rows_ = class_count() + 1;  // ids run from 1; row 0 is no class
    width_ = rows_;
    words_ = (width_ + 63) / 64;
    kinds_.assign(rows_ * words_, 0);
    partners_.assign(rows_ * words_, 0);
    of_kind_.assign(rows_ * words_, 0);
    for (uint32_t c = 1; c < rows_; ++c) {
        const ClassDef* d = class_def(ClassId(c));
        if (!d) continue;
        for (ClassId k : d->kinds_in_order)
            if (k.value < width_) {
                kinds_[c * words_ + (k.value >> 6)] |= uint64_t{1} << (k.value & 63);
                of_kind_[k.value * words_ + (c >> 6)] |= uint64_t{1} << (c & 63);
            }
    }
    // A class's partners: every class that counts as one of its partner kinds.
    for (uint32_t c = 1; c < rows_; ++c) {
        const ClassDef* d = class_def(ClassId(c));
        if (!d) continue;
        for (ClassId p : d->collision_partners)
            if (p.value < width_)
                for (size_t k = 0; k < words_; ++k) partners_[c * words_ + k] |= of_kind_[p.value * words_ + k];
    }
}

}  // namespace rt
