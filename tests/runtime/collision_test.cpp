// Collision events: pairs gathered when the phase starts, one handler per pair and side, the most
// specific one, each pair checked again just before its handler.
#include "fixture.hpp"

namespace {

using testing_rt::note;

// Partner classes without handlers: a chain, and one that is a child only by extra kind.
struct Plain : rt::Instance {};
rt::Registration<Plain> reg_pbase("co_pbase", "");
rt::Registration<Plain> reg_pchild("co_pchild", "co_pbase");
rt::Registration<Plain> reg_pgrand("co_pgrand", "co_pchild");
rt::Registration<Plain> reg_pextra("co_pextra", "", [](auto& c) { c.kind("co_pchild"); });
rt::Registration<Plain> reg_other("co_other", "");

struct HBase : rt::Instance {
    void on_pbase(rt::Instance& o) { note("hbase/pbase", o); }
    void on_pchild(rt::Instance& o) { note("hbase/pchild", o); }
};
rt::Registration<HBase> reg_hbase("co_hbase", "", [](auto& c) {
    c.on_collision("co_pbase", &HBase::on_pbase);
    c.on_collision("co_pchild", &HBase::on_pchild);
});
struct HChild : HBase {
    void on_pbase_own(rt::Instance& o) { note("hchild/pbase", o); }
};
rt::Registration<HChild> reg_hchild("co_hchild", "co_hbase", [](auto& c) { c.on_collision("co_pbase", &HChild::on_pbase_own); });
rt::Registration<HBase> reg_hplain("co_hplain", "co_hbase");

std::string two_boxes(const std::string& a, const std::string& b, double bx = 8, double by = 8) {
    return "room r\nsize 128 128\nplace 1 " + a + " 0 0 sprite=co_box\nplace 2 " + b + " " + std::to_string(bx) +
           " " + std::to_string(by) + " sprite=co_box\n";
}

TEST(CollisionEvents, TheMostSpecificHandlerRunsOncePerPairAndFrame) {
    testing_rt::box_sprite("co_box", 16, 16);
    struct Case {
        const char *self, *partner, *handler;
    } cases[] = {
        {"co_hbase", "co_pbase", "hbase/pbase"},
        {"co_hbase", "co_pchild", "hbase/pchild"},   // the partner's most specific class
        {"co_hbase", "co_pgrand", "hbase/pchild"},   // through an ancestor of the partner
        {"co_hbase", "co_pextra", "hbase/pchild"},   // through an extra kind
        {"co_hchild", "co_pbase", "hchild/pbase"},   // a child overrides its parent's handler
        {"co_hchild", "co_pchild", "hchild/pbase"},  // the most derived handling class wins
        {"co_hchild", "co_pextra", "hchild/pbase"},
        {"co_hplain", "co_pchild", "hbase/pchild"},  // inherited
    };
    for (const Case& c : cases) {
        testing_rt::Scenario s(two_boxes(c.self, c.partner));
        s.frames(3);
        std::string h = std::string(c.handler) + " 2";
        EXPECT_EQ(testing_rt::events(), (std::vector<std::string>{h, h})) << c.self << " with " << c.partner;
    }
}

TEST(CollisionEvents, NoEventWithoutOverlapOrHandler) {
    testing_rt::box_sprite("co_box", 16, 16);
    struct Case {
        const char *partner;
        double x, y;
    } cases[] = {{"co_pbase", 16, 0}, {"co_pbase", 0, 16}, {"co_pbase", -16, -16}, {"co_other", 0, 0}};
    for (const Case& c : cases) {
        testing_rt::Scenario s(two_boxes("co_hbase", c.partner, c.x, c.y));
        s.frames(3);
        EXPECT_TRUE(testing_rt::events().empty()) << c.partner << " at " << c.x << "," << c.y;
    }
    // Edges are inclusive: boxes sharing one pixel column meet.
    testing_rt::Scenario s(two_boxes("co_hbase", "co_pbase", 15, 15));
    s.frames(2);
    EXPECT_EQ(testing_rt::events(), (std::vector<std::string>{"hbase/pbase 2"}));
}

// Both sides of a pair, each with a handler for the other: both run, self in creation order.
struct Ping : rt::Instance {
    void hit(rt::Instance& o) { note(class_name() + " meets", o); }
};
rt::Registration<Ping> reg_ping("co_ping", "", [](auto& c) { c.on_collision("co_pong", &Ping::hit); });
rt::Registration<Ping> reg_pong("co_pong", "", [](auto& c) { c.on_collision("co_ping", &Ping::hit); });

TEST(CollisionEvents, EachSideOfAPairGetsItsOwnHandler) {
    testing_rt::box_sprite("co_box", 16, 16);
    testing_rt::Scenario s(two_boxes("co_pong", "co_ping"));
    s.frames(2);
    EXPECT_EQ(testing_rt::events(), (std::vector<std::string>{"co_pong meets 2", "co_ping meets 1"}));
}

// A killer removes its partner; the victim and a later witness would handle each other.
struct Killer : rt::Instance {
    void kill(rt::Instance& o) {
        note("kill", o);
        rt::destroy(&o);
        note("killer goes on");
    }
};
struct Victim : rt::Instance {
    void hit(rt::Instance& o) { note("victim meets", o); }
    void gone() { note("destroyed", *this); }
    void end() { note("victim end step"); }
};
struct Witness : rt::Instance {
    void hit(rt::Instance& o) { note("witness meets", o); }
};
rt::Registration<Killer> reg_killer("co_killer", "", [](auto& c) { c.on_collision("co_victim", &Killer::kill); });
rt::Registration<Victim> reg_victim("co_victim", "", [](auto& c) {
    c.on_collision("co_killer", &Victim::hit);
    c.on_collision("co_witness", &Victim::hit);
    c.on_destroy(&Victim::gone);
    c.on_end_step(&Victim::end);
});
rt::Registration<Witness> reg_witness("co_witness", "", [](auto& c) { c.on_collision("co_victim", &Witness::hit); });

TEST(CollisionEvents, AnInstanceRemovedByAnEarlierHandlerGetsNoLaterOne) {
    testing_rt::box_sprite("co_box", 16, 16);
    testing_rt::Scenario s(R"(
room r
size 128 128
place 1 co_killer 0 0 sprite=co_box
place 2 co_victim 4 4 sprite=co_box
place 3 co_witness 8 8 sprite=co_box
)");
    s.frames(1);
    s.frames(1);
    EXPECT_EQ(testing_rt::events(), (std::vector<std::string>{"kill 2", "destroyed 2", "killer goes on"}));
    EXPECT_EQ(s.get(2), nullptr);
}

// Creates a newcomer on its first contact; the newcomer handles its creator.
struct Spawner : rt::Instance {
    bool done = false;
    void hit(rt::Instance&) {
        if (done) return;
        done = true;
        note("spawn@" + std::to_string(rt::world().frame_number()));
        rt::create(rt::find_class("co_newcomer"), x, y)->sprite = sprite.get();
    }
};
struct Newcomer : rt::Instance {
    void hit(rt::Instance&) { note("newcomer@" + std::to_string(rt::world().frame_number())); }
};
rt::Registration<Spawner> reg_spawner("co_spawner", "", [](auto& c) { c.on_collision("co_pbase", &Spawner::hit); });
rt::Registration<Newcomer> reg_newcomer("co_newcomer", "", [](auto& c) { c.on_collision("co_spawner", &Newcomer::hit); });

TEST(CollisionEvents, AnInstanceCreatedDuringThePhaseJoinsNextFrame) {
    testing_rt::box_sprite("co_box", 16, 16);
    testing_rt::Scenario s(two_boxes("co_spawner", "co_pbase"));
    s.frames(3);
    EXPECT_EQ(testing_rt::events(), (std::vector<std::string>{"spawn@1", "newcomer@2"}));
}

// Moves its partner 100 pixels right; a later watcher handles the same partner.
struct Pusher : rt::Instance {
    void hit(rt::Instance& o) {
        note("push", o);
        o.x += 100;
    }
};
struct Watcher : rt::Instance {
    void hit(rt::Instance& o) { note("watch " + std::to_string(id().value) + " sees", o); }
};
rt::Registration<Pusher> reg_pusher("co_pusher", "", [](auto& c) { c.on_collision("co_pbase", &Pusher::hit); });
rt::Registration<Watcher> reg_watcher("co_watcher", "", [](auto& c) { c.on_collision("co_pbase", &Watcher::hit); });

TEST(CollisionEvents, EachPairIsCheckedAgainJustBeforeItsHandler) {
    testing_rt::box_sprite("co_box", 16, 16);
    // Watcher 3 overlaps the partner where it stood; watcher 4 stands where it is pushed to.
    testing_rt::Scenario s(R"(
room r
size 256 64
place 1 co_pusher 0 0 sprite=co_box
place 2 co_pbase 4 0 sprite=co_box
place 3 co_watcher 8 0 sprite=co_box
place 4 co_watcher 108 0 sprite=co_box
)");
    s.frames(2);
    // Pushed away, the partner no longer meets watcher 3; watcher 4's pair was not gathered.
    EXPECT_EQ(testing_rt::events(), (std::vector<std::string>{"push 2"}));
    s.frames(1);
    EXPECT_EQ(testing_rt::events(), (std::vector<std::string>{"push 2", "watch 4 sees 2"}));
}

}  // namespace

namespace {

// A walker that can be stood on: kd_walker is a kd_base and, by extra kind, a kd_solid, which is
// itself a kd_solidtop by extra kind.
struct Kindly : rt::Instance {};
rt::Registration<Kindly> reg_solidtop("kd_solidtop", "");
rt::Registration<Kindly> reg_solid("kd_solid", "", [](auto& c) { c.kind("kd_solidtop"); });
rt::Registration<Kindly> reg_base("kd_base", "");
rt::Registration<Kindly> reg_walker("kd_walker", "kd_base", [](auto& c) { c.kind("kd_solid"); });
rt::Registration<Kindly> reg_loner("kd_loner", "");

TEST(Kinds, IsKindOfIncludesSelfAncestorsAndExtraKinds) {
    ASSERT_EQ(rt::finalize_classes(), "");
    auto k = [](const char* n) { return rt::find_class(n); };
    struct Case {
        const char *cls, *kind;
        bool is;
    } cases[] = {
        {"kd_walker", "kd_walker", true},    {"kd_walker", "kd_base", true},      {"kd_walker", "kd_solid", true},
        {"kd_walker", "kd_solidtop", true},  {"kd_walker", "kd_loner", false},    {"kd_base", "kd_walker", false},
        {"kd_base", "kd_solid", false},      {"kd_solid", "kd_solidtop", true},   {"kd_solidtop", "kd_solid", false},
    };
    for (const Case& c : cases) EXPECT_EQ(rt::is_kind_of(k(c.cls), k(c.kind)), c.is) << c.cls << " / " << c.kind;
    EXPECT_FALSE(rt::is_kind_of(k("kd_walker"), rt::ClassId()));
    EXPECT_FALSE(rt::is_kind_of(rt::ClassId(), k("kd_walker")));
}

TEST(Kinds, QueriesCountsAndLoopsMatchByKind) {
    testing_rt::box_sprite("co_box", 16, 16);
    testing_rt::Scenario s(R"(
room r
size 256 64
place 1 kd_solidtop 0 0 sprite=co_box
place 2 kd_walker 32 0 sprite=co_box
place 3 kd_solid 64 0 sprite=co_box
place 4 kd_base 96 0 sprite=co_box
place 5 kd_loner 128 0 sprite=co_box
)");
    s.frames(1);
    rt::World& w = s.world;
    auto k = [](const char* n) { return rt::find_class(n); };
    auto ids = [](const std::vector<rt::Instance*>& v) {
        std::vector<int64_t> out;
        for (rt::Instance* i : v) out.push_back(i->id().value);
        return out;
    };
    struct Case {
        const char* kind;
        std::vector<int64_t> members;
    } cases[] = {{"kd_solidtop", {1, 2, 3}}, {"kd_solid", {2, 3}}, {"kd_base", {2, 4}}, {"kd_walker", {2}}, {"kd_loner", {5}}};
    for (const Case& c : cases) {
        EXPECT_EQ(ids(w.all(k(c.kind))), c.members) << c.kind;
        EXPECT_EQ(w.count(k(c.kind)), static_cast<int>(c.members.size())) << c.kind;
        EXPECT_TRUE(w.exists(k(c.kind))) << c.kind;
        EXPECT_EQ(w.first(k(c.kind))->id().value, c.members[0]) << c.kind;
        EXPECT_EQ(ids(w.collision_rect_all(0, 0, 255, 63, k(c.kind), false)), c.members) << c.kind;
    }
    EXPECT_EQ(w.collision_point(40, 8, k("kd_solidtop"), true), s.get(2));
    EXPECT_EQ(w.collision_point(40, 8, k("kd_loner"), true), nullptr);
    EXPECT_EQ(w.collision_line(0, 8, 255, 8, k("kd_solid"), false), s.get(2));  // the earliest created
    EXPECT_EQ(w.collision_rect(0, 0, 255, 63, k("kd_solid"), false, s.get(2)), s.get(3));  // not me
    EXPECT_EQ(w.collision_rect_count(0, 0, 255, 63, k("kd_solidtop"), false), 3);
    EXPECT_EQ(s.get(4)->place_meeting(64, 0, k("kd_solidtop")), true);
}

}  // namespace
