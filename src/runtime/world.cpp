#include "world.hpp"

#include <algorithm>
#include <bit>
#include <cassert>
#include <cmath>
#include <unordered_map>

#include "draw.hpp"
#include "mathutil.hpp"

namespace rt {

namespace {
World* g_current = nullptr;
constexpr int kCell = 64;

int cell_of(int v, int cells) {
    int c = v >= 0 ? v / kCell : -1;
    if (c < 0) c = 0;
    if (c >= cells) c = cells - 1;
    return c;
}

bool boxes_overlap(int al, int at, int ar, int ab, int bl, int bt, int br, int bb) {
    return al <= br && bl <= ar && at <= bb && bt <= ab;
}
}  // namespace

// The collision grid: every live instance is listed, with its class and box, in each cell its box
// covers (cells clamp to the room's edges). Queries read the boxes kept here, so an instance is
// touched only when its box meets the query.
struct World::Grid {
    struct Entry {
        Instance* inst;
        const ClassDef* def;
        int l, t, r, b;
        bool has_box;
    };
    int cols = 1, rows = 1;
    std::vector<std::vector<Entry>> cells;
    void reset(int w, int h) {
        cols = std::max(1, (w + kCell - 1) / kCell);
        rows = std::max(1, (h + kCell - 1) / kCell);
        cells.assign(static_cast<size_t>(cols) * rows, {});
    }
    std::vector<Entry>& at(int cx, int cy) { return cells[static_cast<size_t>(cy) * cols + cx]; }
    Entry* find(int cx, int cy, const Instance* i) {
        for (Entry& e : at(cx, cy))
            if (e.inst == i) return &e;
        return nullptr;
    }
    // Calls f(entry) once for each entry whose box meets l..r, t..b: an entry listed in several
    // cells counts in the cell that holds the top-left corner of the overlap.
    template <class F>
    void each_overlapping(int l, int t, int r, int b, F&& f) {
        int cx0 = cell_of(l, cols), cx1 = cell_of(r, cols);
        int cy0 = cell_of(t, rows), cy1 = cell_of(b, rows);
        for (int cy = cy0; cy <= cy1; ++cy)
            for (int cx = cx0; cx <= cx1; ++cx)
                for (const Entry& e : at(cx, cy)) {
                    if (!boxes_overlap(l, t, r, b, e.l, e.t, e.r, e.b)) continue;
                    if (cell_of(std::max(l, e.l), cols) != cx || cell_of(std::max(t, e.t), rows) != cy) continue;
                    f(e);
                }
    }
};

namespace detail {
// An instance not (yet) in a world has no box to move: allocate() computes it afresh.
void mark_moved(Instance* inst) {
    if (inst->moved_ || !g_current || !inst->def_) return;
    inst->moved_ = true;
    g_current->moved_.push_back(inst);
}
}  // namespace detail

World::World() : grid_(std::make_unique<Grid>()) {
    grid_->reset(room_w_, room_h_);
    if (!g_current) g_current = this;
}

World::~World() {
    order_.clear();
    if (g_current == this) g_current = nullptr;
}

World* World::current() { return g_current; }
void World::make_current() { g_current = this; }

// ---------------------------------------------------------------- rooms

void World::set_room_list(std::vector<RoomDef> rooms) { rooms_ = std::move(rooms); }
void World::add_room(RoomDef room) { rooms_.push_back(std::move(room)); }

const RoomDef* World::room_def(int number) const {
    if (number < 0 || number >= static_cast<int>(rooms_.size())) return nullptr;
    return &rooms_[number];
}

int World::room_number_of(const std::string& name) const {
    for (size_t i = 0; i < rooms_.size(); ++i)
        if (rooms_[i].name == name) return static_cast<int>(i);
    return -1;
}

const std::string& World::room_name() const {
    static const std::string none;
    const RoomDef* d = room_def(room_);
    return d ? d->name : none;
}

void World::start(int room_number) {
    next_room_ = room_number;
    build_pending_ = true;
}

void World::goto_room(int number) {
    if (!room_def(number)) return;
    next_room_ = number;
}

void World::set_room_size(int w, int h) {
    room_w_ = w;
    room_h_ = h;
    grid_->reset(w, h);
    for (auto& p : order_) {
        Instance* i = p.get();
        i->in_grid_ = false;
        if (!i->removed_) {
            compute_box(i);
            grid_insert(i);
        }
    }
}

void World::build_room() {
    phase_ = Phase::RoomBuild;
    build_pending_ = false;
    room_ = next_room_;
    room_frame_ = frame_;
    next_room_ = -1;
    const RoomDef& def = rooms_[room_];
    set_room_size(def.width, def.height);
    background_color = def.color;
    for (auto& b : bgs_) b = BackgroundLayer{};
    for (const RoomBackground& b : def.backgrounds) {
        BackgroundLayer& l = bgs_[b.layer];
        l.image = b.image;
        l.x = b.x;
        l.y = b.y;
        l.htiled = b.htiled;
        l.vtiled = b.vtiled;
        l.visible = b.visible;
        l.foreground = b.foreground;
    }
    view_.x = 0;
    view_.y = 0;
    view_.hborder = def.hborder;
    view_.vborder = def.vborder;
    view_.follow = def.follow;

    // Every placed instance exists first, so create handlers see the whole room.
    struct Built {
        Instance* inst;
        const PlacedInstance* placed;
    };
    std::vector<Built> built;
    built.reserve(def.tiles.size() + def.instances.size());
    for (const PlacedInstance& p : def.tiles) built.push_back({allocate(p.cls, p.x, p.y), &p});
    for (const PlacedInstance& p : def.instances) {
        Instance* i = allocate(p.cls, p.x, p.y);
        // A placed id replaces the dynamic one.
        by_id_.erase(i->id_.value);
        i->id_ = InstanceId(p.id);
        by_id_[p.id] = i;
        built.push_back({i, &p});
    }
    for (const Built& b : built) {
        if (b.inst->removed_) continue;
        b.inst->created_ = true;
        run_handler(b.inst, b.inst->def_->resolved.create);
        if (b.inst->removed_) continue;
        for (const Assignment& a : b.placed->params) a.def->set(*b.inst, a.value, a.index);
    }
    run_all(&Handlers::room_start);
    update_view();
}

void World::leave_room() {
    phase_ = Phase::RoomEnd;
    run_all(&Handlers::room_end);
    for (auto& p : order_) {
        Instance* i = p.get();
        if (i->removed_ || i->persistent) continue;
        // Discarded without their destroy handlers.
        i->removed_ = true;
        any_removed_ = true;
        by_id_.erase(i->id_.value);
        if (i->awake_)
            for (ClassId k : i->def_->kinds_in_order) members(k).awake--;
        grid_remove(i);
    }
    build_pending_ = true;
}

// ---------------------------------------------------------------- frame

void World::run_frame() {
    if (ended_) return;
    make_current();
    ++frame_;
    audio_.set_frame(static_cast<uint64_t>(frame_));
    input_.begin_frame();
    if (build_pending_ && next_room_ >= 0) {
        build_room();
        draw_phase();
    } else {
        for (auto& p : order_) {
            Instance* i = p.get();
            if (!i->awake()) continue;
            i->xprevious = i->x;
            i->yprevious = i->y;
        }
        phase_ = Phase::BeginStep;
        run_pass(kBeginStepPass, &Handlers::begin_step);
        phase_ = Phase::Alarms;
        alarm_phase();
        phase_ = Phase::Keys;
        key_phase();
        phase_ = Phase::Step;
        run_pass(kStepPass, &Handlers::step);
        phase_ = Phase::Motion;
        motion_phase();
        phase_ = Phase::Outside;
        {
            const std::vector<Instance*>& list = passes_[kOutsidePass];
            for (size_t k = 0, n = list.size(); k < n; ++k) {
                Instance* i = list[k];
                Handler h = i->def_->resolved.outside_room;
                if (!i->awake()) continue;
                int l, t, r, b;
                bool outside;
                if (box_at(*i, i->x, i->y, l, t, r, b))
                    outside = r < 0 || l > room_w_ - 1 || b < 0 || t > room_h_ - 1;
                else
                    outside = i->x < 0 || i->x >= room_w_ || i->y < 0 || i->y >= room_h_;
                if (outside) run_handler(i, h);
            }
        }
        phase_ = Phase::Collision;
        collision_phase();
        phase_ = Phase::EndStep;
        run_pass(kEndStepPass, &Handlers::end_step);
        run_pass(kLateEndStepPass, &Handlers::end_step);
        phase_ = Phase::Animation;
        animation_phase();
        draw_phase();
    }
    if (next_room_ >= 0) leave_room();
    if (ending_) {
        run_all(&Handlers::game_end);
        ended_ = true;
    }
    phase_ = Phase::Idle;
    compact();
    if (after_frame) after_frame(static_cast<uint64_t>(frame_));
}

void World::run_handler(Instance* inst, Handler h) {
    if (h) (inst->*h)();
}

void World::run_all(Handler Handlers::*which) {
    size_t n = order_.size();
    for (size_t k = 0; k < n; ++k) {
        Instance* i = order_[k].get();
        Handler h = i->def_->resolved.*which;
        if (h && i->awake()) (i->*h)();
    }
}

// As run_all, over the instances whose class has the pass's handler.
void World::run_pass(Pass pass, Handler Handlers::*which) {
    const std::vector<Instance*>& list = passes_[pass];
    for (size_t k = 0, n = list.size(); k < n; ++k) {
        Instance* i = list[k];
        Handler h = i->def_->resolved.*which;
        if (i->awake()) (i->*h)();
    }
}

void World::alarm_phase() {
    // Only alarms that were running when the pass began count down; one armed during the pass
    // (or changed by another instance before its turn) starts counting next frame.
    struct Snap {
        Instance* inst;
        std::array<double, kAlarmCount> values;
    };
    std::vector<Snap> snaps;
    for (auto& p : order_) {
        Instance* i = p.get();
        if (!i->awake()) continue;
        // Most instances have every alarm at 0: look at the bits, which the compiler can do at once.
        uint64_t bits = 0;
        for (double a : i->alarm) bits |= std::bit_cast<uint64_t>(a);
        if (bits) snaps.push_back({i, i->alarm});
    }
    for (Snap& s : snaps) {
        Instance* i = s.inst;
        for (int a = 0; a < kAlarmCount; ++a) {
            if (!i->awake()) break;
            if (!(s.values[a] > 0) || i->alarm[a] != s.values[a]) continue;
            i->alarm[a] -= 1;
            if (i->alarm[a] <= 0) {
                i->alarm[a] = 0;
                run_handler(i, i->def_->resolved.alarm[a]);
            }
        }
    }
}

void World::key_phase() {
    std::vector<Key> held = input_.held_keys();
    std::vector<Key> pressed, released;
    for (int k = 1; k < kKeyCount; ++k) {
        if (input_.pressed(static_cast<Key>(k))) pressed.push_back(static_cast<Key>(k));
        if (input_.released(static_cast<Key>(k))) released.push_back(static_cast<Key>(k));
    }
    const std::vector<Instance*>& list = passes_[kKeyPass];
    auto pass = [&](KeyHandler Handlers::*which, const std::vector<Key>& keys) {
        if (keys.empty()) return;
        for (size_t k = 0, n = list.size(); k < n; ++k) {
            Instance* i = list[k];
            KeyHandler h = i->def_->resolved.*which;
            if (!h) continue;
            for (Key key : keys) {
                if (!i->awake()) break;
                (i->*h)(key);
            }
        }
    };
    pass(&Handlers::key_held, held);
    pass(&Handlers::key_pressed, pressed);
    pass(&Handlers::key_released, released);
}

void World::motion_phase() {
    size_t n = order_.size();
    for (size_t k = 0; k < n; ++k) {
        Instance* i = order_[k].get();
        if (!i->awake()) continue;
        PathState& ps = i->path;
        if (ps.path) {
            const PathDef* pd = path_def(ps.path);
            double len = pd ? pd->length() : 0;
            if (!pd || len <= 0) {
                ps.path = PathId();
                continue;
            }
            ps.position += ps.speed / len;
            if (ps.position >= 1 || ps.position < 0) {
                bool forward = ps.position >= 1;
                switch (ps.end) {
                    case PathEnd::Stop:
                        ps.position = forward ? 1 : 0;
                        i->x = ps.xorigin + pd->at(ps.position).x;
                        i->y = ps.yorigin + pd->at(ps.position).y;
                        ps.path = PathId();
                        continue;
                    case PathEnd::Restart:
                        ps.position -= std::floor(ps.position);
                        break;
                    case PathEnd::Continue: {
                        PathPoint a = pd->at(0), b = pd->at(1);
                        double shift = forward ? 1 : -1;
                        ps.xorigin += (b.x - a.x) * shift;
                        ps.yorigin += (b.y - a.y) * shift;
                        ps.position -= std::floor(ps.position);
                        break;
                    }
                    case PathEnd::Reverse:
                        ps.position = forward ? 2 - ps.position : -ps.position;
                        ps.speed = -ps.speed;
                        break;
                }
            }
            PathPoint p = pd->at(ps.position);
            i->x = ps.xorigin + p.x;
            i->y = ps.yorigin + p.y;
            continue;
        }
        if (i->friction != 0 && i->speed_ != 0) {
            double s = i->speed_;
            s = s > 0 ? std::max(0.0, s - i->friction) : std::min(0.0, s + i->friction);
            // Repeated subtraction leaves a residue (3 - 60 x 0.05 is not quite 0): that is rest.
            if (std::abs(s) < 1e-9) s = 0;
            i->set_motion(MotionField::Speed, s);
        }
        if (i->gravity != 0) {
            double h = i->hspeed_ + lengthdir_x(i->gravity, i->gravity_direction);
            double v = i->vspeed_ + lengthdir_y(i->gravity, i->gravity_direction);
            i->set_motion(MotionField::HSpeed, h);
            i->set_motion(MotionField::VSpeed, v);
        }
        if (i->hspeed_ != 0) i->x += i->hspeed_;
        if (i->vspeed_ != 0) i->y += i->vspeed_;
    }
}

void World::animation_phase() {
    size_t n = order_.size();
    for (size_t k = 0; k < n; ++k) {
        Instance* i = order_[k].get();
        if (!i->awake() || !i->sprite.get()) continue;
        const SpriteDef* sd = sprite_def(i->sprite);
        if (!sd) continue;
        double count = sd->frame_count;
        i->frame += i->anim_speed;
        bool wrapped = false;
        if (i->frame >= count) {
            if (i->frame < 2 * count) i->frame -= count;  // the usual single wrap, exact
            else i->frame -= count * std::floor(i->frame / count);
            wrapped = true;
        } else if (i->frame < 0) {
            i->frame += count * std::ceil(-i->frame / count);
            if (i->frame >= count) i->frame -= count;
            wrapped = true;
        }
        if (wrapped) run_handler(i, i->def_->resolved.animation_end);
    }
}

void World::update_view() {
    if (!view_.follow) return;
    Instance* t = first(view_.follow);
    if (!t) return;
    double vx = view_.x, vy = view_.y;
    if (t->x - vx < view_.hborder) vx = t->x - view_.hborder;
    if (vx + view_.width - t->x < view_.hborder) vx = t->x - view_.width + view_.hborder;
    if (t->y - vy < view_.vborder) vy = t->y - view_.vborder;
    if (vy + view_.height - t->y < view_.vborder) vy = t->y - view_.height + view_.vborder;
    vx = std::clamp(vx, 0.0, std::max(0.0, static_cast<double>(room_w_ - view_.width)));
    vy = std::clamp(vy, 0.0, std::max(0.0, static_cast<double>(room_h_ - view_.height)));
    view_.x = vx;
    view_.y = vy;
}

void World::draw_phase() {
    phase_ = Phase::Draw;
    update_view();
    Renderer* r = renderer();
    std::vector<Instance*> list;
    for (auto& p : order_)
        if (p->awake() && p->visible) list.push_back(p.get());
    // A lower depth is drawn in front: draw from the highest depth down, creation order in ties.
    auto deeper = [](Instance* a, Instance* b) { return a->depth > b->depth; };
    if (!std::is_sorted(list.begin(), list.end(), deeper)) std::stable_sort(list.begin(), list.end(), deeper);
    r->begin_view(*this);
    for (Instance* i : list) {
        if (!i->awake()) continue;
        Handler h = i->def_->resolved.draw;
        if (h) (i->*h)();
        else draw_self(*i);
    }
    r->end_view(*this);
    r->begin_gui(*this);
    for (Instance* i : list) {
        Handler h = i->def_->resolved.draw_gui;
        if (h && i->awake()) (i->*h)();
    }
    r->end_gui(*this);
}

void World::compact() {
    if (!any_removed_) return;
    any_removed_ = false;
    auto gone = [](Instance* i) { return i->removed_; };
    for (auto& m : members_) m.list.erase(std::remove_if(m.list.begin(), m.list.end(), gone), m.list.end());
    for (auto& p : passes_) p.erase(std::remove_if(p.begin(), p.end(), gone), p.end());
    moved_.erase(std::remove_if(moved_.begin(), moved_.end(), [](Instance* i) { return i->removed_; }), moved_.end());
    order_.erase(std::remove_if(order_.begin(), order_.end(), [](const std::unique_ptr<Instance>& p) { return p->removed_; }),
                 order_.end());
}

// ---------------------------------------------------------------- instances

World::Members& World::members(ClassId k) {
    if (k.value >= members_.size()) members_.resize(k.value + 1);
    return members_[k.value];
}

const World::Members* World::members_if(ClassId k) const {
    if (k.value >= members_.size()) return nullptr;
    return &members_[k.value];
}

Instance* World::allocate(ClassId cls, double x, double y) {
    const ClassDef* d = class_def(cls);
    assert(d && "create: unknown class");
    std::unique_ptr<Instance> owned = d->factory();
    Instance* i = owned.get();
    i->def_ = d;
    i->id_ = InstanceId(next_dynamic_id_++);
    i->seq_ = next_seq_++;
    i->x = x;
    i->y = y;
    i->xstart = i->xprevious = x;
    i->ystart = i->yprevious = y;
    order_.push_back(std::move(owned));
    by_id_[i->id_.value] = i;
    const Handlers& h = d->resolved;
    const bool in_pass[kPassCount] = {h.begin_step != nullptr, h.step != nullptr,
                                      h.end_step != nullptr && !d->end_step_last,
                                      h.end_step != nullptr && d->end_step_last, h.outside_room != nullptr,
                                      h.key_held || h.key_pressed || h.key_released,
                                      !d->collision_partners.empty()};
    for (int p = 0; p < kPassCount; ++p)
        if (in_pass[p]) passes_[p].push_back(i);
    for (ClassId k : d->kinds_in_order) {
        Members& m = members(k);
        m.list.push_back(i);
        m.awake++;
    }
    compute_box(i);
    grid_insert(i);
    return i;
}

Instance* World::create(ClassId cls, double x, double y) {
    if (!class_def(cls)) throw NoSuchClass("create: there is no class numbered " + std::to_string(cls.value));
    Instance* i = allocate(cls, x, y);
    i->created_ = true;
    run_handler(i, i->def_->resolved.create);
    return i;
}

void World::destroy(Instance* inst) {
    if (!inst || inst->removed_) return;
    inst->removed_ = true;
    any_removed_ = true;
    by_id_.erase(inst->id_.value);
    if (inst->awake_)
        for (ClassId k : inst->def_->kinds_in_order) members(k).awake--;
    grid_remove(inst);
    run_handler(inst, inst->def_->resolved.destroy);
}

Instance* World::get(InstanceId id) const {
    auto it = by_id_.find(id.value);
    return it == by_id_.end() ? nullptr : it->second;
}

bool World::exists(InstanceId id) const {
    Instance* i = get(id);
    return i && i->awake();
}

bool World::exists(ClassId kind) const {
    const Members* m = members_if(kind);
    return m && m->awake > 0;
}

int World::count(ClassId kind) const {
    const Members* m = members_if(kind);
    return m ? m->awake : 0;
}

Instance* World::first(ClassId kind) const {
    const Members* m = members_if(kind);
    if (!m || m->awake == 0) return nullptr;
    for (Instance* i : m->list)
        if (i->awake()) return i;
    return nullptr;
}

std::vector<Instance*> World::all(ClassId kind) const {
    std::vector<Instance*> out;
    const Members* m = members_if(kind);
    if (!m || m->awake == 0) return out;
    for (Instance* i : m->list)
        if (i->awake()) out.push_back(i);
    return out;
}

std::vector<Instance*> World::everything() const {
    std::vector<Instance*> out;
    for (auto& p : order_)
        if (!p->removed_) out.push_back(p.get());
    return out;
}

size_t World::instance_count() const {
    size_t n = 0;
    for (auto& p : order_)
        if (!p->removed_) ++n;
    return n;
}

void World::user_event(Instance* inst, int n) {
    if (!inst || !inst->awake() || n < 0 || n >= kUserEventCount) return;
    run_handler(inst, inst->def_->resolved.user[n]);
}

void World::user_event_all(ClassId kind, int n) {
    for (Instance* i : all(kind)) user_event(i, n);
}

// ---------------------------------------------------------------- sleep

void World::set_awake(Instance* i, bool awake) {
    if (i->removed_ || i->awake_ == awake) return;
    i->awake_ = awake;
    for (ClassId k : i->def_->kinds_in_order) members(k).awake += awake ? 1 : -1;
}

void World::sleep(Instance* inst) {
    if (inst) set_awake(inst, false);
}
void World::wake(Instance* inst) {
    if (inst) set_awake(inst, true);
}

void World::sleep_all(const std::vector<Instance*>& except) {
    for (auto& p : order_)
        if (std::find(except.begin(), except.end(), p.get()) == except.end()) set_awake(p.get(), false);
}

void World::wake_all() {
    for (auto& p : order_) set_awake(p.get(), true);
}

void World::sleep_class(ClassId kind) {
    const Members* m = members_if(kind);
    if (!m) return;
    for (Instance* i : m->list) set_awake(i, false);
}

void World::wake_class(ClassId kind) {
    const Members* m = members_if(kind);
    if (!m) return;
    for (Instance* i : m->list) set_awake(i, true);
}

void World::sleep_region(double x, double y, double w, double h, bool inside, ClassId kind, const Instance* except) {
    sync_grid();
    int l = pixel(x), t = pixel(y), r = pixel(x + w) - 1, b = pixel(y + h) - 1;
    for (auto& p : order_) {
        Instance* i = p.get();
        if (i == except || !i->awake()) continue;
        if (kind && !i->is(kind)) continue;
        bool in = boxes_overlap(l, t, r, b, i->bl_, i->bt_, i->br_, i->bb_);
        if (in == inside) set_awake(i, false);
    }
}

void World::wake_region(double x, double y, double w, double h, bool inside, ClassId kind) {
    sync_grid();
    int l = pixel(x), t = pixel(y), r = pixel(x + w) - 1, b = pixel(y + h) - 1;
    if (!inside) {
        for (auto& p : order_) {
            Instance* i = p.get();
            if (i->removed_ || i->awake_ || (kind && !i->is(kind))) continue;
            if (!boxes_overlap(l, t, r, b, i->bl_, i->bt_, i->br_, i->bb_)) set_awake(i, true);
        }
        return;
    }
    std::vector<Instance*> found;
    grid_->each_overlapping(l, t, r, b, [&](const Grid::Entry& e) {
        if (kind && !e.def->is_kind_of(kind)) return;
        if (!e.inst->removed_ && !e.inst->awake_) found.push_back(e.inst);
    });
    for (Instance* i : found) set_awake(i, true);
}

// ---------------------------------------------------------------- boxes and the grid

// The mask's box placed with the instance's origin at (px, py): the origin pixel is (px, py)
// rounded half up; a sprite pixel (sx, sy) of an unscaled, unrotated mask covers the room pixel
// (origin + sx - xorigin, origin + sy - yorigin). Scale and rotation turn the mask about its
// origin; the box is the pixel cover of the turned rectangle.
bool World::box_at(const Instance& i, double px, double py, int& l, int& t, int& r, int& b) const {
    SpriteId m = i.mask.get() ? i.mask.get() : i.sprite.get();
    const SpriteDef* d = sprite_def(m);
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
bool World::mask_pixel(const Instance& i, double px, double py, int wx, int wy) const {
    SpriteId m = i.mask.get() ? i.mask.get() : i.sprite.get();
    const SpriteDef* d = sprite_def(m);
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

void World::compute_box(Instance* i) {
    i->has_box_ = box_at(*i, i->x, i->y, i->bl_, i->bt_, i->br_, i->bb_);
}

void World::grid_insert(Instance* i) {
    i->cx0_ = cell_of(i->bl_, grid_->cols);
    i->cx1_ = cell_of(i->br_, grid_->cols);
    i->cy0_ = cell_of(i->bt_, grid_->rows);
    i->cy1_ = cell_of(i->bb_, grid_->rows);
    for (int cy = i->cy0_; cy <= i->cy1_; ++cy)
        for (int cx = i->cx0_; cx <= i->cx1_; ++cx)
            grid_->at(cx, cy).push_back({i, i->def_, i->bl_, i->bt_, i->br_, i->bb_, i->has_box_});
    i->in_grid_ = true;
}

void World::grid_remove(Instance* i) {
    if (!i->in_grid_) return;
    for (int cy = i->cy0_; cy <= i->cy1_; ++cy)
        for (int cx = i->cx0_; cx <= i->cx1_; ++cx) {
            auto& c = grid_->at(cx, cy);
            if (Grid::Entry* e = grid_->find(cx, cy, i)) {
                *e = c.back();
                c.pop_back();
            }
        }
    i->in_grid_ = false;
}

void World::flush_moved() {
    for (size_t k = 0; k < moved_.size(); ++k) {
        Instance* i = moved_[k];
        i->moved_ = false;
        if (i->removed_ || !i->def_) continue;
        compute_box(i);
        if (!i->in_grid_) continue;
        int cx0 = cell_of(i->bl_, grid_->cols), cx1 = cell_of(i->br_, grid_->cols);
        int cy0 = cell_of(i->bt_, grid_->rows), cy1 = cell_of(i->bb_, grid_->rows);
        if (cx0 != i->cx0_ || cx1 != i->cx1_ || cy0 != i->cy0_ || cy1 != i->cy1_) {
            grid_remove(i);
            grid_insert(i);
            continue;
        }
        for (int cy = cy0; cy <= cy1; ++cy)
            for (int cx = cx0; cx <= cx1; ++cx)
                if (Grid::Entry* e = grid_->find(cx, cy, i)) *e = {i, i->def_, i->bl_, i->bt_, i->br_, i->bb_, i->has_box_};
    }
    moved_.clear();
}

// Calls f(instance) for every awake instance of the kind whose box meets the rectangle.
template <class F>
void World::for_candidates(int l, int t, int r, int b, ClassId kind, F&& f) {
    sync_grid();
    grid_->each_overlapping(l, t, r, b, [&](const Grid::Entry& e) {
        if (!e.has_box || !e.def->is_kind_of(kind) || !e.inst->awake()) return;
        f(e.inst);
    });
}

bool World::rect_hits(const Instance& target, int l, int t, int r, int b, bool precise) const {
    if (!boxes_overlap(l, t, r, b, target.bl_, target.bt_, target.br_, target.bb_)) return false;
    if (!precise) return true;
    SpriteId m = target.mask.get() ? target.mask.get() : target.sprite.get();
    const SpriteDef* d = sprite_def(m);
    if (!d || d->mask_kind == MaskKind::Box) return true;
    int il = std::max(l, target.bl_), ir = std::min(r, target.br_);
    int it = std::max(t, target.bt_), ib = std::min(b, target.bb_);
    for (int yy = it; yy <= ib; ++yy)
        for (int xx = il; xx <= ir; ++xx)
            if (mask_pixel(target, target.x, target.y, xx, yy)) return true;
    return false;
}

// `a`'s mask placed at (ax, ay), where its box is al..ar, at..ab, against `b`'s where it stands.
bool World::masks_overlap(const Instance& a, double ax, double ay, int al, int at, int ar, int ab,
                          const Instance& b) const {
    if (!b.has_box_) return false;
    if (!boxes_overlap(al, at, ar, ab, b.bl_, b.bt_, b.br_, b.bb_)) return false;
    auto precise = [](const Instance& i) {
        const SpriteDef* d = sprite_def(i.mask.get() ? i.mask.get() : i.sprite.get());
        return d && d->mask_kind == MaskKind::Precise && !d->masks.empty();
    };
    bool pa = precise(a), pb = precise(b);
    if (!pa && !pb) return true;
    int il = std::max(al, b.bl_), ir = std::min(ar, b.br_);
    int it = std::max(at, b.bt_), ib = std::min(ab, b.bb_);
    for (int yy = it; yy <= ib; ++yy)
        for (int xx = il; xx <= ir; ++xx)
            if ((!pa || mask_pixel(a, ax, ay, xx, yy)) && (!pb || mask_pixel(b, b.x, b.y, xx, yy))) return true;
    return false;
}

bool World::overlaps(const Instance& a, const Instance& b) {
    sync_grid();
    return a.has_box_ && masks_overlap(a, a.x, a.y, a.bl_, a.bt_, a.br_, a.bb_, b);
}

// ---------------------------------------------------------------- queries

namespace {
bool earlier(const Instance* a, const Instance* b) { return a->creation_order() < b->creation_order(); }
}  // namespace

Instance* World::collision_rect(double x1, double y1, double x2, double y2, ClassId kind, bool precise,
                                const Instance* notme) {
    int l = pixel(std::min(x1, x2)), r = pixel(std::max(x1, x2));
    int t = pixel(std::min(y1, y2)), b = pixel(std::max(y1, y2));
    Instance* best = nullptr;
    for_candidates(l, t, r, b, kind, [&](Instance* i) {
        if (i == notme) return;
        if (best && earlier(best, i)) return;
        if (rect_hits(*i, l, t, r, b, precise)) best = i;
    });
    return best;
}

std::vector<Instance*> World::collision_rect_all(double x1, double y1, double x2, double y2, ClassId kind,
                                                 bool precise, const Instance* notme) {
    int l = pixel(std::min(x1, x2)), r = pixel(std::max(x1, x2));
    int t = pixel(std::min(y1, y2)), b = pixel(std::max(y1, y2));
    std::vector<Instance*> out;
    for_candidates(l, t, r, b, kind, [&](Instance* i) {
        if (i == notme) return;
        if (rect_hits(*i, l, t, r, b, precise)) out.push_back(i);
    });
    std::sort(out.begin(), out.end(), earlier);
    return out;
}

int World::collision_rect_count(double x1, double y1, double x2, double y2, ClassId kind, bool precise,
                                const Instance* notme) {
    return static_cast<int>(collision_rect_all(x1, y1, x2, y2, kind, precise, notme).size());
}

Instance* World::collision_point(double x, double y, ClassId kind, bool precise, const Instance* notme) {
    return collision_rect(x, y, x, y, kind, precise, notme);
}

Instance* World::collision_line(double x1, double y1, double x2, double y2, ClassId kind, bool precise,
                                const Instance* notme) {
    int ax = pixel(x1), ay = pixel(y1), bx = pixel(x2), by = pixel(y2);
    int l = std::min(ax, bx), r = std::max(ax, bx), t = std::min(ay, by), b = std::max(ay, by);
    int steps = std::max(std::abs(bx - ax), std::abs(by - ay));
    Instance* best = nullptr;
    for_candidates(l, t, r, b, kind, [&](Instance* i) {
        if (i == notme) return;
        if (best && earlier(best, i)) return;
        for (int s = 0; s <= steps; ++s) {
            double f = steps ? static_cast<double>(s) / steps : 0;
            int px = pixel(ax + (bx - ax) * f), py = pixel(ay + (by - ay) * f);
            if (rect_hits(*i, px, py, px, py, precise)) {
                best = i;
                return;
            }
        }
    });
    return best;
}

Instance* World::instance_place(const Instance& self, double px, double py, ClassId kind) {
    sync_grid();
    int l, t, r, b;
    if (!box_at(self, px, py, l, t, r, b)) return nullptr;
    Instance* best = nullptr;
    for_candidates(l, t, r, b, kind, [&](Instance* i) {
        if (i == &self) return;
        if (best && earlier(best, i)) return;
        if (masks_overlap(self, px, py, l, t, r, b, *i)) best = i;
    });
    return best;
}

std::vector<Instance*> World::instance_place_all(const Instance& self, double px, double py, ClassId kind) {
    sync_grid();
    std::vector<Instance*> out;
    int l, t, r, b;
    if (!box_at(self, px, py, l, t, r, b)) return out;
    for_candidates(l, t, r, b, kind, [&](Instance* i) {
        if (i == &self) return;
        if (masks_overlap(self, px, py, l, t, r, b, *i)) out.push_back(i);
    });
    std::sort(out.begin(), out.end(), earlier);
    return out;
}

// ---------------------------------------------------------------- collision events

void World::collision_phase() {
    sync_grid();
    struct Pair {
        Instance* self;
        Instance* other;
        CollisionHandler h;
    };
    std::vector<Pair> pairs;
    static std::unordered_map<uint64_t, CollisionHandler> cache;
    auto resolve = [&](const ClassDef* self, const ClassDef* other) -> CollisionHandler {
        uint64_t key = (static_cast<uint64_t>(self->id.value) << 32) | other->id.value;
        auto it = cache.find(key);
        if (it != cache.end()) return it->second;
        CollisionHandler found = nullptr;
        // The most derived of self's classes that handles the partner, for the most specific
        // class the partner counts as.
        for (const ClassDef* s = self; s && !found; s = s->parent)
            for (ClassId k : other->kinds_in_order) {
                for (auto& [pc, h] : s->own_collisions)
                    if (pc == k) {
                        found = h;
                        break;
                    }
                if (found) break;
            }
        cache.emplace(key, found);
        return found;
    };
    const std::vector<Instance*>& selves = passes_[kCollisionPass];
    std::vector<Instance*> found;
    for (size_t k = 0, n = selves.size(); k < n; ++k) {
        Instance* a = selves[k];
        if (!a->awake() || !a->has_box_) continue;
        found.clear();
        const std::vector<ClassId>& partners = a->def_->collision_partners;
        grid_->each_overlapping(a->bl_, a->bt_, a->br_, a->bb_, [&](const Grid::Entry& e) {
            if (e.inst == a || !e.has_box) return;
            for (ClassId p : partners)
                if (e.def->is_kind_of(p)) {
                    if (e.inst->awake()) found.push_back(e.inst);
                    return;
                }
        });
        std::sort(found.begin(), found.end(), [](Instance* x, Instance* y) { return x->seq_ < y->seq_; });
        for (Instance* b : found) {
            CollisionHandler h = resolve(a->def_, b->def_);
            if (h && masks_overlap(*a, a->x, a->y, a->bl_, a->bt_, a->br_, a->bb_, *b)) pairs.push_back({a, b, h});
        }
    }
    for (const Pair& p : pairs) {
        Instance* a = p.self;
        if (!a->awake() || !p.other->awake()) continue;
        sync_grid();
        if (!a->has_box_ || !masks_overlap(*a, a->x, a->y, a->bl_, a->bt_, a->br_, a->bb_, *p.other)) continue;
        (a->*p.h)(*p.other);
    }
}

// ---------------------------------------------------------------- flat API

Instance* create(ClassId cls, double x, double y) { return world().create(cls, x, y); }
void destroy(Instance* inst) { world().destroy(inst); }
Instance* get(InstanceId id) { return world().get(id); }
bool exists(InstanceId id) { return world().exists(id); }
bool exists(ClassId kind) { return world().exists(kind); }
int count(ClassId kind) { return world().count(kind); }
Instance* first(ClassId kind) { return world().first(kind); }
std::vector<Instance*> all(ClassId kind) { return world().all(kind); }
void user_event(Instance* inst, int n) { world().user_event(inst, n); }
void user_event_all(ClassId kind, int n) { world().user_event_all(kind, n); }
Instance* collision_rect(double x1, double y1, double x2, double y2, ClassId kind, bool precise, const Instance* notme) {
    return world().collision_rect(x1, y1, x2, y2, kind, precise, notme);
}
Instance* collision_point(double x, double y, ClassId kind, bool precise, const Instance* notme) {
    return world().collision_point(x, y, kind, precise, notme);
}
Instance* collision_line(double x1, double y1, double x2, double y2, ClassId kind, bool precise, const Instance* notme) {
    return world().collision_line(x1, y1, x2, y2, kind, precise, notme);
}
void goto_room(int number) { world().goto_room(number); }
void goto_room(const std::string& name) { world().goto_room(world().room_number_of(name)); }
void goto_next_room() { world().goto_room(world().room() + 1); }
int room() { return world().room(); }
const std::string& room_name() { return world().room_name(); }
int room_width() { return world().room_width(); }
int room_height() { return world().room_height(); }
View& view() { return world().view(); }
Input& input() { return world().input(); }
bool key_held(Key k) { return world().input().held(k); }
bool key_pressed(Key k) { return world().input().pressed(k); }
bool key_released(Key k) { return world().input().released(k); }
Audio& audio() { return world().audio(); }
double& score() { return world().values().score; }
double& lives() { return world().values().lives; }

}  // namespace rt
