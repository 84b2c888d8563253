// The draw phase: the persistent draw list, and the default draws left out where the view cannot
// show them.
#include <algorithm>
#include <cmath>

#include "mathutil.hpp"
#include "world.hpp"

namespace rt {

namespace {
// Drawn later: a higher depth, or the same depth and created earlier.
bool draws_before(const HotFields* a, const HotFields* b) {
    return a->depth > b->depth || (a->depth == b->depth && a->seq < b->seq);
}
}  // namespace

// The draw list as it stands when the drawing begins: every live visible instance, in drawing
// order. What changes during the drawing counts from the next frame.
void World::prepare_draw_list() {
    if (draw_stale_ || !joining_.empty()) draw_counted_ = false;
    if (draw_stale_) {
        draw_stale_ = false;
        std::erase_if(draw_list_, [](HotFields* h) {
            if (h->visible && !h->has(kRemoved)) return false;
            h->flags &= ~kInDraw;
            return true;
        });
    }
    if (draw_unsorted_) {
        draw_unsorted_ = false;
        // Usually a few are out of place: an insertion sort moves just those.
        for (size_t k = 1; k < draw_list_.size(); ++k) {
            HotFields* h = draw_list_[k];
            size_t j = k;
            for (; j > 0 && draws_before(h, draw_list_[j - 1]); --j) draw_list_[j] = draw_list_[j - 1];
            draw_list_[j] = h;
        }
    }
    if (joining_.size() > 16) {
        for (HotFields* h : joining_) draw_list_.push_back(h);
        joining_.clear();
        std::erase_if(draw_list_, [](HotFields* h) {
            if (h->visible && !h->has(kRemoved)) return false;
            h->flags &= ~kInDraw;
            return true;
        });
        std::sort(draw_list_.begin(), draw_list_.end(), draws_before);
    }
    for (HotFields* h : joining_) {
        if (!h->visible || h->has(kRemoved)) {
            h->flags &= ~kInDraw;
            continue;
        }
        draw_list_.insert(std::upper_bound(draw_list_.begin(), draw_list_.end(), h, draws_before), h);
    }
    joining_.clear();
    if (!draw_counted_) {
        draw_counted_ = true;
        self_drawers_ = overlay_drawers_ = 0;
        for (const HotFields* h : draw_list_) {
            self_drawers_ += h->has(kDrawsItself);
            overlay_drawers_ += h->has(kDrawsOverlay);
        }
    }
}

namespace {
// The room pixels a default draw can touch, loosely: the renderer decides whether they show.
bool self_extent(const HotFields& h, const SpriteDef& d, int& l, int& t, int& r, int& b) {
    int iw = d.width, ih = d.height;
    if (!d.frames.empty()) {
        iw = std::max(iw, d.frames[0].width);
        ih = std::max(ih, d.frames[0].height);
    }
    constexpr double kLimit = 1e9;
    if (h.angle == 0 && h.xscale == 1 && h.yscale == 1 && std::abs(h.x) < kLimit && std::abs(h.y) < kLimit) {
        // As it stands, as most things are drawn: whole pixels.
        l = pixel(h.x) - d.xorigin;
        t = pixel(h.y) - d.yorigin;
        r = l + iw + 2;
        b = t + ih + 2;
        l -= 2;
        t -= 2;
        return true;
    }
    double w = iw, hh = ih;
    double ax = std::abs(h.xscale), ay = std::abs(h.yscale);
    double ox = round_half_up(h.x), oy = round_half_up(h.y);
    double x0, x1, y0, y1;
    if (h.angle == 0) {
        x0 = ox - (h.xscale > 0 ? d.xorigin : w - d.xorigin) * ax;
        x1 = x0 + w * ax;
        y0 = oy - (h.yscale > 0 ? d.yorigin : hh - d.yorigin) * ay;
        y1 = y0 + hh * ay;
    } else {
        double reach = std::max<double>(d.xorigin, w - d.xorigin) * ax + std::max<double>(d.yorigin, hh - d.yorigin) * ay;
        x0 = ox - reach;
        x1 = ox + reach;
        y0 = oy - reach;
        y1 = oy + reach;
    }
    if (!(std::abs(x0) < kLimit && std::abs(x1) < kLimit && std::abs(y0) < kLimit && std::abs(y1) < kLimit)) return false;
    l = static_cast<int>(std::floor(x0)) - 2;
    r = static_cast<int>(std::ceil(x1)) + 2;
    t = static_cast<int>(std::floor(y0)) - 2;
    b = static_cast<int>(std::ceil(y1)) + 2;
    return true;
}
}  // namespace

void World::draw_phase() {
    phase_ = Phase::Draw;
    update_view();
    Renderer* r = renderer();
    prepare_draw_list();
    // The world's own renderer paints nothing: a default draw there would do nothing at all.
    bool paints = r != &base_renderer_;
    r->begin_view(*this);
    // What the target shows, and the sprite the last instance had: a draw handler may change
    // either, so both are asked again after one runs.
    int al = 0, at = 0, ar = 0, ab = 0;
    bool bounded = false;
    SpriteId last_sprite;
    const SpriteDef* last_def = nullptr;
    auto ask_again = [&] {
        bounded = r->shown_area(al, at, ar, ab);
        last_sprite = SpriteId{};
        last_def = nullptr;
    };
    ask_again();
    for (size_t k = 0, n = paints || self_drawers_ > 0 ? draw_list_.size() : 0; k < n; ++k) {
        HotFields* h = draw_list_[k];
        if (!h->awake() || !(paints || h->has(kDrawsItself))) continue;
        Handler d = h->def->resolved.draw;
        if (!d || h->has(kDrawsInside)) {
            // What draws where its sprite is is left out where that cannot show.
            if (!h->sprite) {
                if (!d) continue;
            } else if (bounded) {
                if (h->sprite != last_sprite) {
                    last_sprite = h->sprite;
                    last_def = sprite_def(h->sprite);
                }
                int l, t, rr, b;
                if (last_def && self_extent(*h, *last_def, l, t, rr, b) && !(l <= ar && al <= rr && t <= ab && at <= b))
                    continue;
            }
        }
        if (d) {
            (h->inst->*d)();
            ask_again();
        } else {
            draw_self(*h->inst);
        }
    }
    r->end_view(*this);
    r->begin_gui(*this);
    for (size_t k = 0, n = overlay_drawers_ > 0 ? draw_list_.size() : 0; k < n; ++k) {
        HotFields* h = draw_list_[k];
        if (!h->has(kDrawsOverlay)) continue;
        Handler g = h->def->resolved.draw_gui;
        if (g && h->awake()) (h->inst->*g)();
    }
    r->end_gui(*this);
}

}  // namespace rt
