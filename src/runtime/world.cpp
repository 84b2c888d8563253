/*
 * Runs a game world: builds rooms from their definitions, then steps the instances through a fixed
 * order of phases, one run_frame at a time. order_ owns the instances; the member lists, pass
 * lists, grids and id table refer to the same records. Field writes reach the detail functions,
 * which set a flag and queue the record for later work. Removal takes two steps: forget hides a
 * record from counts, grids and ids, and compact deletes it at the end of the frame, so a pointer
 * held by a running handler stays good until then.
 */
#include "world.hpp"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "draw.hpp"
#include "grid.hpp"
#include "mathutil.hpp"

namespace rt {

// ---------------------------------------------------------------- what a field's write changes

namespace detail {
// An instance not (yet) in a world has nothing to tell: allocate() looks at it afresh.
void queue_box(HotFields& h) {
    // kBoxQueued keeps a record from entering moved_ twice, however many of its fields are written
    // before the queue is worked off.
    if (h.has(kBoxQueued) || !h.world) return;
    h.flags |= kBoxQueued;
    h.world->moved_.push_back(&h);
}

void box_changed(HotFields& h) {
    h.flags |= kShapeDirty;
    queue_box(h);
}

// A box that only moves with its instance is moved, not worked out again. The first move of a
// frame keeps where the instance was, which is where the frame found it.
void move_to(HotFields& h, bool vertical, double v) {
    if (World* w = h.world) {
        // Must come before the write below, since it keeps the position that the write replaces.
        w->note_move(h);
        queue_box(h);
    }
    (vertical ? h.y : h.x) = v;
}

// The stored frame start counts only if moved_in matches the current frame. Otherwise the instance
// has not moved in this frame and its present position is the answer, so nothing has to be reset
// between frames.
double previous(const HotFields& h, bool vertical) {
    bool moved = h.world && h.moved_in == h.world->frame_count_;
    if (vertical) return moved ? h.ystart_frame : h.y;
    return moved ? h.xstart_frame : h.x;
}

void motion_changed(HotFields& h) {
    if (h.has(kInMotion) || !h.world) return;
    h.flags |= kInMotion;
    h.world->motion_.add(h);
}

// Gravity and friction are flags too, so that the motion pass need not read them to skip them.
void force_changed(HotFields& h) {
    // Both flags are rebuilt from the values, so writing 0 clears one: gravity 0.5 with friction 0
    // leaves kGravity alone set.
    h.flags &= ~(kGravity | kFriction);
    if (h.gravity != 0) h.flags |= kGravity;
    if (h.friction != 0) h.flags |= kFriction;
    motion_changed(h);
}

void animation_changed(HotFields& h) {
    if (h.has(kInAnimation) || !h.world) return;
    h.flags |= kInAnimation;
    h.world->animation_.add(h);
}

void sprite_changed(HotFields& h) {
    box_changed(h);
    animation_changed(h);
}

void depth_changed(HotFields& h) {
    // Depth matters only to a record already in the draw list, so for others no new sort is asked
    // for.
    if (h.world && h.has(kInDraw)) h.world->draw_unsorted_ = true;
}

void visibility_changed(HotFields& h) {
    if (!h.world) return;
    if (!h.visible) {
        // A hidden record keeps kInDraw and its place; the list is only marked stale. If it is
        // shown again before it is dropped, the flag is still set and it is not added a second
        // time.
        if (h.has(kInDraw)) h.world->draw_stale_ = true;
    } else if (!h.has(kInDraw)) {
        h.flags |= kInDraw;
        h.world->joining_.push_back(&h);
    }
}

void alarm_changed(HotFields& h) {
    if (h.has(kInAlarms) || !h.world) return;
    h.flags |= kInAlarms;
    h.world->alarms_.add(h);
}
}  // namespace detail

World::World() : grid_(std::make_unique<CellGrid>()), tiles_(std::make_unique<TileLayer>()) {
    grid_->reset(room_w_, room_h_);
    tiles_->reset(room_w_, room_h_);
    // The first world made becomes the current one; a second leaves it in place until make_current
    // is called.
    if (!current_) current_ = this;
}

World::~World() {
    for (HotFields* h : order_) delete h->inst;
    order_.clear();
    if (current_ == this) current_ = nullptr;
}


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

// Asks for a build straight away, as there is no room to leave first. goto_room sets only the
// number, so there the running frame finishes and leave_room asks for the build.
void World::start(int room_number) {
    next_room_ = room_number;
    build_pending_ = true;
}

void World::goto_room(int number) {
    // A number outside the list is ignored and the game stays in its room. Within a frame the last
    // accepted call wins.
    if (!room_def(number)) return;
    next_room_ = number;
}

void World::set_room_size(int w, int h) {
    room_w_ = w;
    room_h_ = h;
    // The grids are emptied below, so the counts of awake members in them restart at zero and each
    // record loses its grid flags before it is inserted again. Changing the size without this
    // would count instances twice.
    for (Members& m : members_) m.awake_in_grid = m.awake_in_tiles = 0;
    grid_->reset(w, h);
    tiles_->reset(w, h);
    for (HotFields* i : order_) {
        i->flags &= ~(kInGrid | kTile);
        if (!i->has(kRemoved)) {
            compute_box(*i);
            grid_insert(*i);
        }
    }
}

void World::build_room() {
    phase_ = Phase::RoomBuild;
    build_pending_ = false;
    room_ = next_room_;
    room_frame_ = frame_;
    // Cleared before the create handlers run, so a goto_room made by one of them is kept, and this
    // room is then left at the end of the same frame.
    next_room_ = -1;
    const RoomDef& def = rooms_[room_];
    kinds_ = &KindTable::get();  // the class registry is complete by now
    // Instances carried over from the last room are still in order_, and this call puts them into
    // the new room's grids.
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
        HotFields& h = *b.inst->hot_;
        // A create handler that ran earlier in this loop may have destroyed this instance. Its
        // memory is still there, because compact has not run yet.
        if (h.has(kRemoved)) continue;
        h.flags |= kCreated;
        run_handler(b.inst, h.def->resolved.create);
        if (h.has(kRemoved)) continue;
        // The room's own settings come after the create handler, so they win over what it
        // assigned.
        for (const Assignment& a : b.placed->params) a.def->set(*b.inst, a.value, a.index);
    }
    run_all(&Handlers::room_start);
    tile_placed();
    update_view();
}

void World::leave_room() {
    phase_ = Phase::RoomEnd;
    run_all(&Handlers::room_end);
    // Persistent instances stay for the next room. The others are only marked here, and the
    // compact call at the end of run_frame deletes them.
    for (HotFields* h : order_)
        if (!h->has(kRemoved) && !h->inst->persistent) forget(*h);  // without their destroy handlers
    build_pending_ = true;
}

// ---------------------------------------------------------------- frame

void World::run_frame() {
    if (ended_) return;
    make_current();
    ++frame_;
    audio_.set_frame(static_cast<uint64_t>(frame_));
    input_.begin_frame();
    // The frame that builds a room only draws it; steps, alarms and motion begin with the next
    // frame.
    if (build_pending_ && next_room_ >= 0) {
        build_room();
        draw_phase();
    } else {
        // previous() compares moved_in with this number, so raising it makes every instance count
        // as not yet moved.
        ++frame_count_;  // positions now are where this frame finds them
        phase_ = Phase::BeginStep;
        run_pass(kBeginStepPass);
        phase_ = Phase::Alarms;
        alarm_phase();
        phase_ = Phase::Keys;
        key_phase();
        phase_ = Phase::Step;
        run_pass(kStepPass);
        phase_ = Phase::Motion;
        motion_phase();
        phase_ = Phase::Outside;
        outside_phase();
        phase_ = Phase::Collision;
        collision_phase();
        phase_ = Phase::EndStep;
        run_pass(kEndStepPass);
        run_pass(kLateEndStepPass);
        phase_ = Phase::Animation;
        animation_phase();
        draw_phase();
    }
    // Rooms change only after drawing, so a goto_room in any phase lets the frame run to its end.
    // The new room is built in the next frame.
    if (next_room_ >= 0) leave_room();
    if (ending_) {
        run_all(&Handlers::game_end);
        ended_ = true;
    }
    phase_ = Phase::Idle;
    // Deleting waits until the last handler of the frame has returned, because handlers and lists
    // may still hold pointers to removed instances.
    compact();
    if (after_frame) after_frame(static_cast<uint64_t>(frame_));
}

void World::run_handler(Instance* inst, Handler h) {
    if (h) (inst->*h)();
}

void World::run_all(Handler Handlers::*which) {
    // The length is taken first, so instances created by these handlers are not visited in this
    // round. Access is by index because such a creation can move the vector's storage.
    size_t n = order_.size();
    for (size_t k = 0; k < n; ++k) {
        HotFields* i = order_[k];
        Handler h = i->def->resolved.*which;
        if (h && i->awake()) (i->inst->*h)();
    }
}

// As run_all, over the instances whose class has the pass's handler.
void World::run_pass(Pass pass) {
    const std::vector<PassEntry>& list = passes_[pass];
    for (size_t k = 0, n = list.size(); k < n; ++k) {
        if (k + kAhead < n) {
            prefetch(list[k + kAhead].h);
            prefetch(list[k + kAhead].inst);
        }
        // Looked up afresh each turn, and not to be used after the call: a handler that creates an
        // instance may grow this list and leave the reference dangling.
        const PassEntry& e = list[k];
        if (e.h->awake()) (*e.handler)(*e.inst);
    }
}

void World::update_view() {
    if (!view_.follow) return;
    Instance* t = first(view_.follow);
    if (!t) return;
    double vx = view_.x, vy = view_.y;
    // Scrolls just far enough to keep the border. On the far side, with view x 0, width 640,
    // border 100 and the target at 600, only 40 remain, so x becomes 600 - 640 + 100 = 60. If the
    // borders take more than the whole width, the second test decides.
    if (t->x - vx < view_.hborder) vx = t->x - view_.hborder;
    if (vx + view_.width - t->x < view_.hborder) vx = t->x - view_.width + view_.hborder;
    if (t->y - vy < view_.vborder) vy = t->y - view_.vborder;
    if (vy + view_.height - t->y < view_.vborder) vy = t->y - view_.height + view_.vborder;
    // The inner max keeps the upper limit from going below 0: a room 500 wide under a view 640
    // wide gives -140, which becomes 0, and the view stays at the left edge.
    vx = std::clamp(vx, 0.0, std::max(0.0, static_cast<double>(room_w_ - view_.width)));
    vy = std::clamp(vy, 0.0, std::max(0.0, static_cast<double>(room_h_ - view_.height)));
    view_.x = vx;
    view_.y = vy;
}

void World::compact() {
    if (!any_removed_) return;
    any_removed_ = false;
    auto gone = [](HotFields* h) { return h->has(kRemoved); };
    // Each list drops its removed records before the last step deletes the instances through
    // order_. A new list that holds such pointers across frames must be cleared here too.
    for (auto& m : members_) std::erase_if(m.list, gone);
    for (auto& p : passes_) std::erase_if(p, [](const PassEntry& e) { return e.h->has(kRemoved); });
    for (PassList* p : {&motion_, &animation_, &alarms_}) std::erase_if(p->list, gone);
    std::erase_if(moved_, gone);
    std::erase_if(draw_list_, gone);
    draw_counted_ = false;
    std::erase_if(joining_, gone);
    std::erase_if(order_, [](HotFields* h) {
        if (!h->has(kRemoved)) return false;
        delete h->inst;
        return true;
    });
}

// ---------------------------------------------------------------- instances

World::Members& World::members(ClassId k) {
    if (k.value >= member_rows_) {
        members_.resize(k.value + 1);
        member_rows_ = k.value + 1;
    }
    return members_[k.value];
}

Instance* World::allocate(ClassId cls, double x, double y) {
    const ClassDef* d = class_def(cls);
    assert(d && "create: unknown class");
    // The factory's ownership ends here and order_ takes over; compact or the destructor deletes
    // the instance.
    Instance* i = d->factory().release();
    HotFields& h = *i->hot_;
    h.def = d;
    h.cls = d->id.value;
    // Has to be set before enroll, because the detail functions do nothing for a record without a
    // world.
    h.world = this;
    h.flags |= kInWorld;
    i->id_ = InstanceId(next_dynamic_id_++);
    h.seq = next_seq_++;
    h.x = i->xstart = x;
    h.y = i->ystart = y;
    order_.push_back(&h);
    by_id_[i->id_.value] = i;
    enroll(h);
    return i;
}

// Takes a new instance into the lists and grid that what it is now calls for.
void World::enroll(HotFields& h) {
    const ClassDef* d = h.def;
    const Handlers& hs = d->resolved;
    const bool in_pass[kPassCount] = {hs.begin_step != nullptr, hs.step != nullptr,
                                      hs.end_step != nullptr && !d->end_step_last,
                                      hs.end_step != nullptr && d->end_step_last, hs.outside_room != nullptr,
                                      hs.key_held || hs.key_pressed || hs.key_released,
                                      !d->collision_partners.empty()};
    for (int p = 0; p < kPassCount; ++p)
        if (in_pass[p]) passes_[p].push_back({&h, h.inst, kPassHandler[p] ? &(hs.*kPassHandler[p]) : nullptr});
    if (hs.draw) h.flags |= kDrawsItself;
    if (hs.draw && d->draws_inside_sprite) h.flags |= kDrawsInside;
    if (hs.draw_gui) h.flags |= kDrawsOverlay;
    // The instance is entered under each class in kinds_in_order, so a query by any of those kinds
    // finds it.
    for (ClassId k : d->kinds_in_order) {
        Members& m = members(k);
        m.list.push_back(&h);
        m.awake++;
    }
    compute_box(h);
    grid_insert(h);
    detail::force_changed(h);
    detail::animation_changed(h);
    if (h.inst->alarm.any_set()) detail::alarm_changed(h);
    if (h.visible) {
        // With the flag cleared, the call below takes the branch that puts the record into
        // joining_.
        h.flags &= ~kInDraw;
        detail::visibility_changed(h);
    }
}

Instance* World::create(ClassId cls, double x, double y) {
    if (!class_def(cls)) throw NoSuchClass("create: there is no class numbered " + std::to_string(cls.value));
    // The create handler may destroy its own instance. The pointer returned is still good then,
    // but only until the frame ends.
    Instance* i = allocate(cls, x, y);
    i->hot_->flags |= kCreated;
    run_handler(i, i->hot_->def->resolved.create);
    return i;
}

// Gone from the world: found by nothing, in no pass; freed when the frame ends.
void World::forget(HotFields& h) {
    grid_remove(h);
    // A sleeping instance was already taken off these counts by set_awake, so lowering them again
    // would make them too small.
    if (h.awake())
        for (ClassId k : h.def->kinds_in_order) members(k).awake--;
    h.flags |= kRemoved;
    any_removed_ = true;
    by_id_.erase(h.inst->id_.value);
}

void World::destroy(Instance* inst) {
    if (!inst || inst->removed()) return;
    // Marked as removed before its handler runs, so a destroy handler that destroys the same
    // instance again returns at the check above instead of recursing.
    forget(*inst->hot_);
    run_handler(inst, inst->hot_->def->resolved.destroy);
}

// Finds sleeping instances as well, while exists answers true only for awake ones.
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
    // The list may still hold sleeping and removed records, so each is tested; the count above
    // spares the walk when none is awake.
    for (HotFields* h : m->list)
        if (h->awake()) return h->inst;
    return nullptr;
}

std::vector<Instance*> World::all(ClassId kind) const {
    std::vector<Instance*> out;
    const Members* m = members_if(kind);
    if (!m || m->awake == 0) return out;
    out.reserve(static_cast<size_t>(m->awake));
    for (HotFields* h : m->list)
        if (h->awake()) out.push_back(h->inst);
    return out;
}

std::vector<Instance*> World::everything() const {
    std::vector<Instance*> out;
    out.reserve(order_.size());
    for (HotFields* h : order_)
        if (!h->has(kRemoved)) out.push_back(h->inst);
    return out;
}

size_t World::instance_count() const {
    size_t n = 0;
    for (HotFields* h : order_)
        if (!h->has(kRemoved)) ++n;
    return n;
}

void World::user_event(Instance* inst, int n) {
    if (!inst || !inst->awake() || n < 0 || n >= kUserEventCount) return;
    run_handler(inst, inst->hot_->def->resolved.user[n]);
}

void World::user_event_all(ClassId kind, int n) {
    // all() returns a copy, so handlers may create or destroy freely. user_event tests each
    // instance again, which skips one put to sleep or destroyed by an earlier handler.
    for (Instance* i : all(kind)) user_event(i, n);
}

// ---------------------------------------------------------------- sleep

void World::set_awake(HotFields& h, bool awake) {
    // Returning when nothing changes keeps the counts exact: a second sleep would otherwise
    // subtract the same instance twice.
    if (h.has(kRemoved) || h.has(kAwake) == awake) return;
    int d = awake ? 1 : -1;
    if (awake) h.flags |= kAwake;
    else h.flags &= ~kAwake;
    for (ClassId k : h.def->kinds_in_order) {
        Members& m = members(k);
        m.awake += d;
        if (h.has(kInGrid)) m.awake_in_grid += d;
        if (h.has(kTile)) m.awake_in_tiles += d;
    }
    if (h.has(kInGrid)) grid_->set_awake(h, CellRange{h.cx0, h.cy0, h.cx1, h.cy1}, awake);
    if (h.has(kTile)) tiles_->set_awake(h, awake);
}

void World::sleep(Instance* inst) {
    if (inst) set_awake(*inst->hot_, false);
}
void World::wake(Instance* inst) {
    if (inst) set_awake(*inst->hot_, true);
}

void World::sleep_all(const std::vector<Instance*>& except) {
    for (HotFields* h : order_)
        if (std::find(except.begin(), except.end(), h->inst) == except.end()) set_awake(*h, false);
}

void World::wake_all() {
    for (HotFields* h : order_) set_awake(*h, true);
}

void World::sleep_class(ClassId kind) {
    const Members* m = members_if(kind);
    if (!m) return;
    for (HotFields* h : m->list) set_awake(*h, false);
}

void World::wake_class(ClassId kind) {
    const Members* m = members_if(kind);
    if (!m) return;
    for (HotFields* h : m->list) set_awake(*h, true);
}

void World::sleep_region(double x, double y, double w, double h, bool inside, ClassId kind, const Instance* except) {
    // Moves only queue their boxes, so the queue is worked off before the box edges are read.
    sync_grid();
    // The edges are inclusive pixels, hence the - 1: if pixel(x) is 10 and pixel(x + w) is 42, the
    // region covers 10 to 41.
    int l = pixel(x), t = pixel(y), r = pixel(x + w) - 1, b = pixel(y + h) - 1;
    for (HotFields* i : order_) {
        if (i->inst == except || !i->awake()) continue;
        if (kind && !i->def->is_kind_of(kind)) continue;
        bool in = boxes_overlap(l, t, r, b, i->bl, i->bt, i->br, i->bb);
        if (in == inside) set_awake(*i, false);
    }
}

void World::wake_region(double x, double y, double w, double h, bool inside, ClassId kind) {
    sync_grid();
    int l = pixel(x), t = pixel(y), r = pixel(x + w) - 1, b = pixel(y + h) - 1;
    // The grids answer only what overlaps a region, so looking outside it means walking every
    // instance.
    if (!inside) {
        for (HotFields* i : order_) {
            if (i->has(kRemoved) || i->has(kAwake) || (kind && !i->def->is_kind_of(kind))) continue;
            if (!boxes_overlap(l, t, r, b, i->bl, i->bt, i->br, i->bb)) set_awake(*i, true);
        }
        return;
    }
    // Collected first and woken afterwards, because set_awake changes the grids being walked. A
    // record found twice does no harm, as the second wake returns at once.
    found_.clear();
    const KindTable& kinds = kind_table();
    auto collect = [&](const auto& e) {
        if (kind && !kinds.is(e.cls, kind.value)) return;
        if (!e.awake()) found_.push_back(&record_of(e));
    };
    grid_->each_overlapping(l, t, r, b, collect);
    tiles_->each_overlapping(l, t, r, b, collect);
    for (HotFields* i : found_) set_awake(*i, true);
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
Instance* collision_point(double x, double y, ClassId kind, bool precise, const Instance* notme) {
    return world().collision_point(x, y, kind, precise, notme);
}
Instance* collision_line(double x1, double y1, double x2, double y2, ClassId kind, bool precise, const Instance* notme) {
    return world().collision_line(x1, y1, x2, y2, kind, precise, notme);
}
void goto_room(int number) { world().goto_room(number); }
// An unknown name gives -1, which goto_room ignores. goto_next_room relies on the same check in
// the last room.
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
// Score and lives come back as references into the current world's values, so callers can write
// through them.
double& score() { return world().values().score; }
double& lives() { return world().values().lives; }

}  // namespace rt
