// The world: the instances of the current room, the frame loop, queries, sleep and wake, rooms
// and the view. Game code uses the free functions below; they act on the one current world.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "audio.hpp"
#include "classes.hpp"
#include "draw.hpp"
#include "input.hpp"
#include "instance.hpp"
#include "random.hpp"
#include "room.hpp"

namespace rt {

class CellGrid;
class TileLayer;
class KindTable;
struct GridEntry;

struct View {
    double x = 0, y = 0;
    int width = 320, height = 240;
    int hborder = 120, vborder = 80;
    ClassId follow;  // the first awake instance of this class is followed
    bool enabled = true;
};

struct BackgroundLayer {
    BackgroundId image;
    double x = 0, y = 0;
    bool htiled = true, vtiled = false;
    bool visible = true;
    bool foreground = false;
};

inline constexpr int kBackgroundLayers = 8;

// Everything the game keeps besides instances: the built-in game-wide numbers.
struct GameValues {
    double score = 0;
    double lives = 0;
};

// Where the frame loop is: the dump and a few checks read it.
enum class Phase { Idle, RoomBuild, BeginStep, Alarms, Keys, Step, Motion, Outside, Collision, EndStep, Animation, Draw, RoomEnd };

class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World* current() { return current_; }
    void make_current() { current_ = this; }

    // ---- rooms ----
    // The room list; a room's index is its number. Rooms are checked and kept when added.
    void set_room_list(std::vector<RoomDef> rooms);
    void add_room(RoomDef room);  // appended to the list (tests, --room-file)
    const RoomDef* room_def(int number) const;
    int room_number_of(const std::string& name) const;
    int room_count() const { return static_cast<int>(rooms_.size()); }

    // Starts the game in a room: its build happens in the next frame.
    void start(int room_number);
    void goto_room(int number);  // after the current frame
    bool room_change_pending() const { return next_room_ >= 0; }
    int room() const { return room_; }
    // The frame the current room was built in (-1 before the first build).
    int64_t room_built_frame() const { return room_frame_; }
    const std::string& room_name() const;
    int room_width() const { return room_w_; }
    int room_height() const { return room_h_; }
    void set_room_size(int w, int h);

    // ---- the frame ----
    void run_frame();
    // The frame being run, or the last one run (frames count from 0; -1 before the first).
    int64_t frame_number() const { return frame_; }
    Phase phase() const { return phase_; }
    void end_game() { ending_ = true; }
    bool ended() const { return ended_; }

    // ---- instances ----
    // Runs the create handler at once; a class id that names no class throws NoSuchClass.
    Instance* create(ClassId cls, double x, double y);
    void destroy(Instance* inst);  // runs the destroy handler
    Instance* get(InstanceId id) const;  // awake or asleep; null when gone
    bool exists(InstanceId id) const;    // awake only
    bool exists(ClassId kind) const;     // any awake instance of the kind
    int count(ClassId kind) const;       // awake instances of the kind
    Instance* first(ClassId kind) const;  // earliest created awake one
    // Every awake instance of the kind, in creation order (a snapshot: safe to create and remove
    // while looping).
    std::vector<Instance*> all(ClassId kind) const;
    // Every live instance, awake or not, in creation order.
    std::vector<Instance*> everything() const;
    size_t instance_count() const;

    void user_event(Instance* inst, int n);
    void user_event_all(ClassId kind, int n);

    // ---- sleep and wake ----
    void sleep(Instance* inst);
    void wake(Instance* inst);
    void sleep_all(const std::vector<Instance*>& except = {});
    void wake_all();
    void sleep_class(ClassId kind);
    void wake_class(ClassId kind);
    // Instances at least partly inside (or, with inside false, wholly outside) the rectangle
    // x .. x + w, y .. y + h. A class of 0 means every class.
    void sleep_region(double x, double y, double w, double h, bool inside = true, ClassId kind = {},
                      const Instance* except = nullptr);
    void wake_region(double x, double y, double w, double h, bool inside = true, ClassId kind = {});

    // ---- collision queries ----
    // Rectangles and lines take real coordinates, mapped to pixels half up; edges are inclusive.
    // `precise` tests the targets' masks, else their boxes; `notme` is left out.
    Instance* collision_rect(double x1, double y1, double x2, double y2, ClassId kind, bool precise,
                             const Instance* notme = nullptr);
    // The same for corners in whole pixels (a box's edges, say), which need no rounding.
    Instance* collision_rect_px(int x1, int y1, int x2, int y2, ClassId kind, bool precise,
                                const Instance* notme = nullptr);
    Instance* collision_point(double x, double y, ClassId kind, bool precise, const Instance* notme = nullptr);
    Instance* collision_line(double x1, double y1, double x2, double y2, ClassId kind, bool precise,
                             const Instance* notme = nullptr);
    std::vector<Instance*> collision_rect_all(double x1, double y1, double x2, double y2, ClassId kind,
                                              bool precise, const Instance* notme = nullptr);
    int collision_rect_count(double x1, double y1, double x2, double y2, ClassId kind, bool precise,
                             const Instance* notme = nullptr);
    // The instance's own mask placed at (px, py), against others (never itself).
    Instance* instance_place(const Instance& self, double px, double py, ClassId kind);
    std::vector<Instance*> instance_place_all(const Instance& self, double px, double py, ClassId kind);
    bool place_meeting(const Instance& self, double px, double py, ClassId kind) {
        return instance_place(self, px, py, kind) != nullptr;
    }
    // Do two instances' masks overlap where they stand now?
    bool overlaps(const Instance& a, const Instance& b);

    // ---- view and backgrounds ----
    View& view() { return view_; }
    void update_view();
    BackgroundLayer& background(int layer) { return bgs_[layer]; }
    int background_color = 0;

    // ---- services ----
    Input& input() { return input_; }
    Audio& audio() { return audio_; }
    Random& random() { return random_; }
    GameValues& values() { return values_; }
    // The device renderer when one is set, else the world's own, which keeps surfaces as ids.
    Renderer* renderer() { return renderer_ ? renderer_ : &base_renderer_; }
    void set_renderer(Renderer* r) { renderer_ = r; }

    // Called after each frame with the frame number; the headless runner dumps from it.
    std::function<void(uint64_t)> after_frame;

    // Flushes moved boxes into the grid (queries do it themselves).
    void sync_grid() {
        if (!moved_.empty()) flush_moved();
    }

private:
    friend void detail::queue_box(HotFields&);
    friend void detail::move_to(HotFields&, bool, double);
    friend double detail::previous(const HotFields&, bool);
    friend void detail::box_changed(HotFields&);
    friend void detail::sprite_changed(HotFields&);
    friend void detail::motion_changed(HotFields&);
    friend void detail::force_changed(HotFields&);
    friend void detail::animation_changed(HotFields&);
    friend void detail::depth_changed(HotFields&);
    friend void detail::visibility_changed(HotFields&);
    friend void detail::alarm_changed(HotFields&);
    struct Members {
        std::vector<HotFields*> list;  // creation order, may hold removed ones until compaction
        int awake = 0;
        int awake_in_grid = 0;   // of them, listed in the moving grid
        int awake_in_tiles = 0;  // of them, held in the tile layer
    };
    // A list that a pass walks in creation order: an instance joins it when a change may give
    // the pass something to do, and leaves when the pass finds nothing left to do.
    struct PassList {
        std::vector<HotFields*> list;
        bool sorted = true;
        void add(HotFields& h);
        void sort();
    };
    // The frequent handler passes run over the instances whose class has their handler.
    enum Pass { kBeginStepPass, kStepPass, kEndStepPass, kLateEndStepPass, kOutsidePass, kKeyPass, kCollisionPass, kPassCount };

    void flush_moved();
    void place_box(HotFields& h);
    Instance* allocate(ClassId cls, double x, double y);
    void enroll(HotFields& h);
    void run_handler(Instance* inst, Handler h);
    void build_room();
    void leave_room();
    void forget(HotFields& h);
    void compact();
    void set_awake(HotFields& h, bool awake);
    void compute_box(HotFields& h);
    void update_box(HotFields& h);
    [[gnu::always_inline]] bool box_at_offset(const HotFields& h, double px, double py, int& l, int& t, int& r, int& b) const;
    const KindTable& kind_table();
    void grid_insert(HotFields& h);
    void grid_remove(HotFields& h);
    void untile(HotFields& h);
    void tile_placed();
    template <class F>
    void for_candidates(int l, int t, int r, int b, ClassId kind, F&& f);
    template <class F>
    [[gnu::always_inline]] void for_earliest(int l, int t, int r, int b, ClassId kind, F&& f);
    bool box_at(const HotFields& h, double px, double py, int& l, int& t, int& r, int& b) const;
    bool mask_pixel(const HotFields& h, double px, double py, int wx, int wy) const;
    template <class Entry>
    bool rect_hits(const Entry& target, int l, int t, int r, int b, bool precise) const;
    bool masks_overlap(const HotFields& a, double ax, double ay, int al, int at, int ar, int ab, const HotFields& b) const;
    template <class Entry>
    bool overlap_at(const HotFields& a, double ax, double ay, int al, int at, int ar, int ab, const Entry& e) const;
    CollisionHandler collision_handler(const ClassDef* self, const ClassDef* other);
    void collision_phase();
    void motion_phase();
    void move(HotFields& h);
    bool forces(HotFields& h);
    void place(HotFields& h, double x, double y);
    void follow_path(HotFields& h);
    void alarm_phase();
    void key_phase();
    void outside_phase();
    void animation_phase();
    void draw_phase();
    void prepare_draw_list();
    void run_all(Handler Handlers::*which);
    void run_pass(Pass pass);
    Members& members(ClassId k);
    const Members* members_if(ClassId k) const { return k.value < member_rows_ ? &members_[k.value] : nullptr; }

    std::vector<RoomDef> rooms_;
    int room_ = -1;
    int64_t room_frame_ = -1;
    int next_room_ = -1;
    bool build_pending_ = false;
    int room_w_ = 320, room_h_ = 240;

    std::vector<HotFields*> order_;  // creation order; the world owns the instances
    std::unordered_map<int64_t, Instance*> by_id_;
    std::vector<Members> members_;  // by class id
    uint32_t member_rows_ = 0;      // its size, kept so that a query need not work it out
    // An instance in a handler pass: its object at hand, so that calling it reads no more of the record.
    struct PassEntry {
        HotFields* h;
        Instance* inst;
        const Handler* handler;  // the pass's handler of its class (none for collisions and keys)
    };
    // The handler each pass runs, by pass (the key pass runs three, and looks them up itself).
    static constexpr Handler Handlers::*kPassHandler[kPassCount] = {
        &Handlers::begin_step, &Handlers::step,        &Handlers::end_step, &Handlers::end_step,
        &Handlers::outside_room, nullptr,              nullptr};
    std::vector<PassEntry> passes_[kPassCount];  // creation order, may hold removed ones until compaction
    PassList motion_, animation_, alarms_;
    std::vector<HotFields*> moved_;     // boxes to place again
    // Counts the frames whose start gave every instance its previous position (a room's build
    // does not); an instance that moved in the current one kept where it was (HotFields::moved_in).
    uint64_t frame_count_ = 1;
    void note_move(HotFields& h) {
        if (h.moved_in == frame_count_) return;
        h.moved_in = frame_count_;
        h.xstart_frame = h.x;
        h.ystart_frame = h.y;
    }
    // Drawn from the highest depth down, creation order in ties; what joins waits in `joining_`.
    std::vector<HotFields*> draw_list_, joining_;
    bool draw_unsorted_ = false, draw_stale_ = false;
    // How many in the draw list draw themselves, and draw on the overlay: counted again after
    // the list changes, so that a renderer that paints nothing skips the list when none does.
    size_t self_drawers_ = 0, overlay_drawers_ = 0;
    bool draw_counted_ = false;
    std::unique_ptr<CellGrid> grid_;
    std::unique_ptr<TileLayer> tiles_;
    const KindTable* kinds_ = nullptr;
    // Scratch lists of the passes, kept so that a frame needs no new memory.
    struct AlarmSnap {
        HotFields* h;
        std::array<double, kAlarmCount> values;
    };
    struct Pair {
        HotFields* self;
        HotFields* other;
        CollisionHandler h;
    };
    std::vector<AlarmSnap> alarm_snaps_;
    std::vector<Pair> pairs_;
    std::vector<HotFields*> found_;
    std::vector<Key> held_, pressed_, released_;
    std::vector<std::vector<std::pair<uint32_t, CollisionHandler>>> handlers_;  // by class: partner class, handler
    int64_t next_dynamic_id_ = kFirstDynamicInstanceId;
    uint64_t next_seq_ = 1;
    int64_t frame_ = -1;
    bool any_removed_ = false;
    Phase phase_ = Phase::Idle;
    bool ending_ = false;
    bool ended_ = false;

    View view_;
    BackgroundLayer bgs_[kBackgroundLayers];
    Input input_;
    Audio audio_;
    Random random_;
    GameValues values_;
    Renderer* renderer_ = nullptr;
    Renderer base_renderer_;
    static inline World* current_ = nullptr;
};

// ---- the flat API over the current world ----
inline World& world() { return *World::current(); }

Instance* create(ClassId cls, double x, double y);
template <class T>
T* create_as(ClassId cls, double x, double y) {
    return static_cast<T*>(create(cls, x, y));
}
void destroy(Instance* inst);
Instance* get(InstanceId id);
template <class T>
T* get_as(InstanceId id) {
    return static_cast<T*>(get(id));
}
bool exists(InstanceId id);
bool exists(ClassId kind);
int count(ClassId kind);
Instance* first(ClassId kind);
std::vector<Instance*> all(ClassId kind);
void user_event(Instance* inst, int n);
void user_event_all(ClassId kind, int n);

// Corners that are all whole pixels (ints) skip the rounding; any other mix is rounded half up.
template <class X1, class Y1, class X2, class Y2>
Instance* collision_rect(const X1& x1, const Y1& y1, const X2& x2, const Y2& y2, ClassId kind, bool precise,
                         const Instance* notme = nullptr) {
    if constexpr (std::is_same_v<X1, int> && std::is_same_v<Y1, int> && std::is_same_v<X2, int> && std::is_same_v<Y2, int>)
        return world().collision_rect_px(x1, y1, x2, y2, kind, precise, notme);
    else
        return world().collision_rect(static_cast<double>(x1), static_cast<double>(y1), static_cast<double>(x2),
                                      static_cast<double>(y2), kind, precise, notme);
}
Instance* collision_point(double x, double y, ClassId kind, bool precise, const Instance* notme = nullptr);
Instance* collision_line(double x1, double y1, double x2, double y2, ClassId kind, bool precise,
                         const Instance* notme = nullptr);

void goto_room(int number);
void goto_room(const std::string& name);
void goto_next_room();
int room();
const std::string& room_name();
int room_width();
int room_height();
View& view();

Input& input();
bool key_held(Key k);
bool key_pressed(Key k);
bool key_released(Key k);

Audio& audio();
double& score();
double& lives();

}  // namespace rt
