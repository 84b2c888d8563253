// Sleep and wake: a sleeper runs nothing, is drawn by nothing, is found by nothing, and its alarms
// stand still; a handle still reaches it, and waking resumes it where it stopped.
#include <set>

#include "fixture.hpp"

namespace {

using testing_rt::note;

// Each handler notes its own name and instance, so the event log shows who ran and in what order.
// touch puts its own id before the other's, which gives "touch 1 with 2" for instance 1 meeting
// instance 2.
struct Busy : rt::Instance {
    void step() { note("step", *this); }
    void draw() { note("draw", *this); }
    void ring() { note("alarm", *this); }
    void touch(rt::Instance& o) { note("touch " + std::to_string(id().value) + " with", o); }
};
rt::Registration<Busy> reg_busy("sl_busy", "", [](auto& c) {
    c.on_step(&Busy::step);
    c.on_draw(&Busy::draw);
    c.on_alarm(0, &Busy::ring);
    // The class collides with itself, so an overlapping pair yields two notes, one from each side.
    c.on_collision("sl_busy", &Busy::touch);
});

TEST(Sleep, ASleeperRunsNothingAndIsFoundByNothing) {
    testing_rt::box_sprite("sl_box", 16, 16);
    testing_rt::Scenario s(R"(
room r
size 256 64
place 1 sl_busy 0 0 sprite=sl_box
place 2 sl_busy 8 0 sprite=sl_box alarm[0]=3 hspeed=1
)");
    // This first frame leaves alarm[0] at 3 and x at 8, as the checks after the sleep show, so
    // those values can be compared with the room text directly.
    s.frames(1);
    rt::World& w = s.world;
    rt::ClassId busy = rt::find_class("sl_busy");
    rt::Instance* one = s.get(1);
    rt::Instance* two = s.get(2);
    w.sleep(two);
    // Instance 2 was awake in the first frame, so its notes from then must go before the search
    // for " 2".
    testing_rt::events().clear();
    s.frames(5);
    // The leading space makes " 2" match instance 2 both as the one acting ("step 2", "touch 2
    // with 1") and as the one met ("touch 1 with 2").
    for (const std::string& e : testing_rt::events()) EXPECT_EQ(e.find(" 2"), std::string::npos) << e;
    EXPECT_EQ(two->alarm[0], 3);
    EXPECT_EQ(double(two->x), 8);

    EXPECT_EQ(w.count(busy), 1);
    EXPECT_EQ(w.all(busy), std::vector<rt::Instance*>{one});
    EXPECT_FALSE(w.exists(two->id()));
    EXPECT_EQ(w.get(two->id()), two);  // the handle still reaches it
    // Box 1 spans x 0 to 16 and box 2 spans 8 to 24, so x = 20 and anything from 17 on could only
    // hit the sleeper.
    EXPECT_EQ(w.collision_point(20, 5, busy, false), nullptr);
    EXPECT_EQ(w.collision_rect(17, 0, 30, 10, busy, true), nullptr);
    EXPECT_EQ(w.collision_line(17, 5, 40, 5, busy, false), nullptr);
    // Instance 1 tried at (8, 0) would lie exactly on box 2, yet nothing is met.
    EXPECT_EQ(w.instance_place(*one, 8, 0, busy), nullptr);
    EXPECT_EQ(w.collision_rect_all(0, 0, 30, 10, busy, false), std::vector<rt::Instance*>{one});
    w.sleep(one);
    EXPECT_FALSE(w.exists(busy));
    EXPECT_EQ(w.first(busy), nullptr);
    EXPECT_EQ(w.count(busy), 0);

    // Moved by handle while asleep, it is found where it was put once it wakes.
    two->x = 100;
    w.wake(two);
    // Waking 2 before 1 does not change the running order: the events below still put 1 first.
    w.wake(one);
    EXPECT_EQ(w.collision_point(110, 5, busy, false), two);
    EXPECT_EQ(w.collision_point(20, 5, busy, false), nullptr);
    testing_rt::events().clear();
    s.frames(3);
    // It resumes where it stopped: the alarm goes on from 3, the speed from 1.
    EXPECT_EQ(testing_rt::events(), (std::vector<std::string>{"step 1", "step 2", "draw 1", "draw 2", "step 1", "step 2",
                                                              "draw 1", "draw 2", "alarm 2", "step 1", "step 2",
                                                              "draw 1", "draw 2"}));
    EXPECT_EQ(double(two->x), 103);
}

TEST(Sleep, ASleeperHasNoCollisionEvents) {
    testing_rt::box_sprite("sl_box", 16, 16);
    testing_rt::Scenario s("room r\nsize 64 64\nplace 1 sl_busy 0 0 sprite=sl_box\nplace 2 sl_busy 8 0 sprite=sl_box\n");
    s.frames(1);
    // The boxes overlap from x = 8 to 16, so only the sleep keeps the touch notes away.
    s.world.sleep(s.get(2));
    s.frames(1);
    for (const std::string& e : testing_rt::events()) EXPECT_EQ(e.find("touch"), std::string::npos) << e;
    s.world.wake(s.get(2));
    testing_rt::events().clear();
    s.frames(1);
    // Both touches return on the first frame awake, after all steps and before any drawing.
    EXPECT_EQ(testing_rt::events(), (std::vector<std::string>{"step 1", "step 2", "touch 1 with 2", "touch 2 with 1",
                                                              "draw 1", "draw 2"}));
}

// sl_a; sl_b is its child; sl_c counts as sl_a by extra kind; sl_d is unrelated.
struct Quiet : rt::Instance {};
rt::Registration<Quiet> reg_a("sl_a", "");
rt::Registration<Quiet> reg_b("sl_b", "sl_a");
rt::Registration<Quiet> reg_c("sl_c", "", [](auto& c) { c.kind("sl_a"); });
rt::Registration<Quiet> reg_d("sl_d", "");

// Each case acts on a new room and compares the ids left awake. Boxes are 16 wide and count as
// inside a region when they overlap it at all. A region from x = 30 of width 11 ends at 41 and
// takes instance 2, which starts at 40; width 10 ends at 40 and only meets its edge. Instance 4,
// at 120 to 136, is partly inside a region ending at 130, so acting outside that region leaves it
// alone.
TEST(Sleep, AllButByClassByRegionAndByHandle) {
    testing_rt::box_sprite("sl_box", 16, 16);
    const char* room = R"(
room r
size 320 240
place 1 sl_a 0 0 sprite=sl_box
place 2 sl_b 40 0 sprite=sl_box
place 3 sl_c 80 0 sprite=sl_box
place 4 sl_d 120 0 sprite=sl_box
place 5 sl_d 200 100 sprite=sl_box
)";
    using W = rt::World;
    auto cls = [](const char* n) { return rt::find_class(n); };
    // The lookup goes through the current world and runs only when a case acts, by which time that
    // case's scenario exists.
    auto inst = [](int64_t id) { return rt::world().get(rt::InstanceId(id)); };
    struct Case {
        const char* what;
        std::function<void(W&)> act;
        std::set<int64_t> awake;
    } cases[] = {
        {"sleep all", [](W& w) { w.sleep_all(); }, {}},
        {"sleep all but", [&](W& w) { w.sleep_all({inst(1), inst(5)}); }, {1, 5}},
        {"sleep a kind", [&](W& w) { w.sleep_class(cls("sl_a")); }, {4, 5}},
        {"sleep a child class", [&](W& w) { w.sleep_class(cls("sl_b")); }, {1, 3, 4, 5}},
        {"sleep by handle", [&](W& w) { w.sleep(inst(3)); }, {1, 2, 4, 5}},
        {"sleep a region partly over 2", [](W& w) { w.sleep_region(30, 0, 11, 11); }, {1, 3, 4, 5}},
        {"sleep a region just short of 2", [](W& w) { w.sleep_region(30, 0, 10, 10); }, {1, 2, 3, 4, 5}},
        {"sleep outside a region", [](W& w) { w.sleep_region(0, 0, 130, 20, false); }, {1, 2, 3, 4}},
        {"sleep a class in a region", [&](W& w) { w.sleep_region(0, 0, 320, 240, true, cls("sl_d")); }, {1, 2, 3}},
        {"sleep a region but one", [&](W& w) { w.sleep_region(0, 0, 320, 240, true, {}, inst(2)); }, {2}},
        {"wake all", [](W& w) { w.sleep_all(); w.wake_all(); }, {1, 2, 3, 4, 5}},
        {"wake a kind", [&](W& w) { w.sleep_all(); w.wake_class(cls("sl_a")); }, {1, 2, 3}},
        {"wake by handle", [&](W& w) { w.sleep_all(); w.wake(inst(4)); }, {4}},
        {"wake a region partly over 2 and 3", [](W& w) { w.sleep_all(); w.wake_region(50, 10, 40, 40); }, {2, 3}},
        {"wake outside a region", [](W& w) { w.sleep_all(); w.wake_region(0, 0, 130, 20, false); }, {5}},
        {"wake a class in a region", [&](W& w) { w.sleep_all(); w.wake_region(0, 0, 320, 240, true, cls("sl_c")); }, {3}},
    };
    for (const Case& c : cases) {
        // A scenario per case keeps the sleepers of one row from leaking into the next.
        testing_rt::Scenario s(room);
        s.frames(1);
        c.act(s.world);
        std::set<int64_t> awake;
        // Ids go into a set, so the comparison does not depend on the order of everything().
        for (rt::Instance* i : s.world.everything())
            if (i->awake()) awake.insert(i->id().value);
        EXPECT_EQ(awake, c.awake) << c.what;
    }
}

}  // namespace
