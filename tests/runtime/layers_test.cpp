// What the world keeps apart to go fast must not show: tiles (placed instances that only stand)
// answer every query as other instances do, the passes take in an instance the moment a write
// gives them something to do, and the draw list keeps the drawing order while leaving out
// default draws the view cannot show.
#include <nlohmann/json.hpp>

#include "fixture.hpp"

namespace {

using testing_rt::note;

// A wall that only stands (a tile), and the same wall with a step handler (never a tile).
struct Wall : rt::Instance {
    void create() { sprite = rt::find_sprite("ly_box"); }
    void step() {}
};
rt::Registration<Wall> reg_wall("ly_wall", "", [](auto& c) { c.on_create(&Wall::create); });
rt::Registration<Wall> reg_busy("ly_busywall", "", [](auto& c) {
    c.on_create(&Wall::create);
    c.on_step(&Wall::step);
});

// Walks right into the walls and notes each one it touches.
struct Bumper : rt::Instance {
    void touch(rt::Instance& o) { note("touch " + std::to_string(o.id().value)); }
};
rt::Registration<Bumper> reg_bumper("ly_bumper", "", [](auto& c) {
    c.on_collision("ly_wall", &Bumper::touch);
    c.on_collision("ly_busywall", &Bumper::touch);
});

std::string wall_room(const std::string& wall) {
    return "room r\nsize 256 64\ntiles 16 16 0 32\nlegend # " + wall + "\nrow ##.#####\nrow ........#\n" +
           "place 1 " + wall + " 48 0\nplace 2 ly_bumper 0 20 sprite=ly_box hspeed=4\n";
}

int64_t id_of(const rt::Instance* i) { return i ? i->id().value : 0; }

// The same queries, moves, removals and sleeps in a room of tiles and in one of busy walls.
std::vector<std::string> wall_story(const std::string& wall) {
    testing_rt::box_sprite("ly_box", 16, 16);
    testing_rt::Scenario s(wall_room(wall));
    rt::ClassId k = rt::find_class(wall);
    rt::World& w = s.world;
    std::vector<std::string> out;
    auto ask = [&](const std::string& what) {
        out.push_back(what + " point " + std::to_string(id_of(w.collision_point(20, 40, k, false))) + " " +
                      std::to_string(id_of(w.collision_point(136, 56, k, true))));
        out.push_back(what + " rect " + std::to_string(id_of(w.collision_rect(0, 0, 255, 63, k, false))) + " count " +
                      std::to_string(w.collision_rect_count(0, 30, 255, 40, k, false)) + " all " +
                      std::to_string(w.count(k)));
        rt::Instance* b = s.get(2);
        out.push_back(what + " place " + std::to_string(id_of(w.instance_place(*b, b->x, b->y + 16, k))) + " line " +
                      std::to_string(id_of(w.collision_line(0, 60, 255, 20, k, false))));
        std::string ids;
        for (rt::Instance* i : w.collision_rect_all(0, 0, 255, 63, k, false)) ids += " " + std::to_string(i->id().value);
        out.push_back(what + " all" + ids);
    };
    s.frames(1);
    ask("built");
    rt::Instance* second = w.collision_point(20, 40, k, false);
    second->y = 0;  // lifted out of its row
    ask("lifted");
    second->x = 200;
    second->y = 32;
    ask("moved");
    w.destroy(w.collision_point(60, 40, k, false));
    ask("destroyed");
    w.sleep_region(0, 32, 16, 16);
    ask("asleep");
    w.wake_region(0, 32, 16, 16);
    ask("woken");
    s.frames(12);  // the bumper walks along the row above the walls and into the one at 48, 0
    for (const std::string& e : testing_rt::events()) out.push_back(e);
    ask("walked");
    nlohmann::json dump = nlohmann::json::parse(rt::dump_snapshot(w));
    int listed = 0;
    for (const auto& i : dump["instances"]) listed += i["class"] == wall;
    out.push_back("dumped " + std::to_string(listed));
    return out;
}

TEST(Tiles, AnswerEveryQueryAsInstancesThatMoveDo) {
    std::vector<std::string> tiles = wall_story("ly_wall"), busy = wall_story("ly_busywall");
    EXPECT_EQ(tiles, busy);
    // And the story is the one the room tells.
    ASSERT_GE(tiles.size(), 4u);
    EXPECT_EQ(tiles[0], "built point 10000001 10000007");
    EXPECT_EQ(tiles[17], "asleep rect 10000001 count 5 all 7");
    EXPECT_EQ(std::count(tiles.begin(), tiles.end(), "touch 10000000"), 3);
    EXPECT_EQ(tiles.back(), "dumped 8");
}

// Far out in a very wide room (past what a tile's 16-bit box holds) and in a cell crowded past
// what an instance keeps of where its entries are, the queries answer as anywhere else.
TEST(Tiles, FarPlacesAndCrowdedCellsAnswerAsAnyOther) {
    testing_rt::box_sprite("ly_box", 16, 16);
    testing_rt::Scenario s("room r\nsize 100000 64\nplace 1 ly_wall 100 0\nplace 2 ly_wall 40000 0\n"
                           "place 3 ly_wall 99000 32\nplace 4 ly_bumper 98990 32 sprite=ly_box\n");
    s.frames(1);
    rt::World& w = s.world;
    rt::ClassId wall = rt::find_class("ly_wall");
    EXPECT_EQ(id_of(w.collision_point(108, 8, wall, false)), 1);
    EXPECT_EQ(id_of(w.collision_point(40015, 15, wall, false)), 2);
    EXPECT_EQ(id_of(w.collision_point(99000, 40, wall, false)), 3);
    EXPECT_EQ(w.collision_point(98999, 40, wall, false), nullptr);
    EXPECT_EQ(id_of(w.instance_place(*s.get(4), 98990, 32, wall)), 3);
    s.frames(1);
    EXPECT_EQ(testing_rt::events(), std::vector<std::string>{"touch 3"});

    // More instances in one cell than an entry's place can be kept for.
    rt::ClassId busy = rt::find_class("ly_busywall");
    std::vector<rt::Instance*> crowd;
    for (int k = 0; k < 66000; ++k) crowd.push_back(w.create(busy, 200, 0));
    rt::Instance* last = crowd.back();
    last->x = 300;
    EXPECT_EQ(w.collision_point(308, 8, busy, false), last);
    w.destroy(crowd[0]);  // the cell's last entry takes its place
    rt::Instance* late = crowd[65990];
    late->x = 201;  // in the same cell
    last->x = 202;  // back into the crowded one
    EXPECT_EQ(w.collision_rect_count(216, 0, 217, 15, busy, false), 2);
    EXPECT_EQ(w.collision_point(300, 8, busy, false), nullptr);
    EXPECT_EQ(w.collision_rect_count(200, 0, 215, 15, busy, false), 65999);
}

// ---------------------------------------------------------------- passes

struct Plain : rt::Instance {
    void ended() { note("end", *this); }
    void rang() { note("alarm", *this); }
};
rt::Registration<Plain> reg_plain("ly_plain", "", [](auto& c) {
    c.on_animation_end(&Plain::ended);
    c.on_alarm(0, &Plain::rang);
});

// Changes the others, one thing a frame.
struct Poker : rt::Instance {
    void step() {
        rt::Instance* p = rt::world().get(rt::InstanceId(1));
        int64_t f = rt::world().frame_number();
        if (f == 1) p->gravity = 0.5;
        if (f == 2) p->alarm[0] = 2;
        if (f == 3) p->sprite = rt::find_sprite("ly_three");
        if (f == 4) p->gravity = 0;
        if (f == 5) p->vspeed = 0;
        if (f == 6) p->speed = 3;  // along its last direction: straight down
    }
};
rt::Registration<Poker> reg_poker("ly_poker", "", [](auto& c) { c.on_step(&Poker::step); });

TEST(Passes, TakeInAnInstanceTheMomentAWriteGivesThemSomethingToDo) {
    rt::define_box_sprite("ly_three", 8, 8, 0, 0, 3);
    testing_rt::Scenario s("room r\nsize 64 64\nplace 1 ly_plain 10 10\nplace 2 ly_poker 0 0\n");
    s.frames(1);
    rt::Instance* p = s.get(1);
    s.frames(1);  // frame 1: gravity from the step on, in the same frame's motion
    EXPECT_EQ(double(p->vspeed), 0.5);
    EXPECT_EQ(double(p->y), 10.5);
    EXPECT_EQ(p->yprevious, 10);
    s.frames(1);  // frame 2: the alarm armed in the step counts from the next frame
    EXPECT_EQ(p->alarm[0], 2);
    s.frames(1);  // frame 3: the new sprite animates in the same frame
    EXPECT_EQ(p->frame, 1);
    s.frames(3);  // frames 4 to 6: the alarm rings in frame 4; it falls no faster, then stops, then speeds
    EXPECT_EQ(double(p->vspeed), 3);
    EXPECT_EQ(double(p->direction), 270);
    EXPECT_EQ(p->frame, 1);  // 1, 2, 0, 1
    EXPECT_EQ(testing_rt::events(), (std::vector<std::string>{"alarm 1", "end 1"}));
}

// ---------------------------------------------------------------- the draw list

struct Drawer : rt::Instance {
    void draw() { note("draw", *this); }
};
rt::Registration<Drawer> reg_drawer("ly_drawer", "", [](auto& c) { c.on_draw(&Drawer::draw); });
struct Look : rt::Instance {};
rt::Registration<Look> reg_look("ly_look", "");

struct SpriteRecorder : rt::Renderer {
    std::vector<std::string> drawn;
    void sprite(rt::SpriteId, int, double x, double, double, double, double, int, double) override {
        drawn.push_back("sprite at " + std::to_string(static_cast<int>(x)));
    }
};

TEST(DrawList, DepthOrderFollowsChangesAndOnlyWhatTheViewMayShowIsDrawnByDefault) {
    testing_rt::box_sprite("ly_box", 16, 16);
    testing_rt::Scenario s(
        "room r\nsize 960 240\nplace 1 ly_drawer 0 0 depth=5\nplace 2 ly_drawer 0 0 depth=-1\n"
        "place 3 ly_drawer 0 0 depth=5\nplace 4 ly_look 100 50 sprite=ly_box\nplace 5 ly_look 500 50 sprite=ly_box\n"
        "place 6 ly_drawer 500 50\nplace 7 ly_look 318 50 sprite=ly_box xscale=-1\n");
    SpriteRecorder rec;
    s.world.set_renderer(&rec);
    auto frame = [&] {
        testing_rt::events().clear();
        rec.drawn.clear();
        s.frames(1);
        std::vector<std::string> all = testing_rt::events();
        all.insert(all.end(), rec.drawn.begin(), rec.drawn.end());
        return all;
    };
    // Highest depth first, creation order in ties; the look at 500 lies outside the view, the
    // mirrored one at 318 reaches into it.
    EXPECT_EQ(frame(), (std::vector<std::string>{"draw 1", "draw 3", "draw 6", "draw 2", "sprite at 100", "sprite at 318"}));
    s.get(2)->depth = 10;
    s.get(1)->visible = false;
    rt::Instance* made = s.world.create(rt::find_class("ly_drawer"), 0, 0);
    made->depth = 7;
    EXPECT_EQ(frame(), (std::vector<std::string>{"draw 2", "draw " + std::to_string(made->id().value), "draw 3",
                                                 "draw 6", "sprite at 100", "sprite at 318"}));
    s.get(1)->visible = true;
    s.world.view().x = 300;
    EXPECT_EQ(frame(), (std::vector<std::string>{"draw 2", "draw " + std::to_string(made->id().value), "draw 1",
                                                 "draw 3", "draw 6", "sprite at 500", "sprite at 318"}));
    s.world.set_renderer(nullptr);
}

}  // namespace
