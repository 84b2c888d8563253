// Rooms: the build order, the deferred room change, removing instances, and the room-file parser.
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "fixture.hpp"

namespace {

using testing_rt::note;

// Looks at the room from its create handler: how many probes exist, where instance 3 stands,
// what the tile at (0, 48) is, and its own tag before the placed assignments.
struct Probe : rt::Instance {
    double tag = 0;
    // The sprite is looked up by name as the instance is constructed, so the test has to register
    // `rm_box` before the room is built.
    Probe() { sprite = rt::find_sprite("rm_box"); }
    void create() {
        rt::Instance* three = rt::get(rt::InstanceId(3));
        // The point (4, 52) lies inside the 16 by 16 box of the tile that the grid puts at (0,
        // 48). Finding it from a placed instance's create handler shows that tiles are there, with
        // their sprite and position, before any placed instance is created.
        rt::Instance* tile = rt::collision_point(4, 52, rt::find_class("rm_tile"), false);
        // Both `tag` and `x` are written here because the room text assigns them: at this moment
        // they still hold the constructor's 0 and the position given in the `place` line. The
        // later values show up only in the room start note.
        note("create " + std::to_string(id().value) + " probes=" + std::to_string(rt::count(rt::find_class("rm_probe"))) +
             " three.x=" + (three ? std::to_string(int(three->x)) : "none") + " tile=" + (tile ? "yes" : "no") +
             " tag=" + std::to_string(int(tag)) + " x=" + std::to_string(int(x)));
    }
    void start() { note("start " + std::to_string(id().value) + " tag=" + std::to_string(int(tag))); }
};
// The lambda ties the names used in room text to members, so `tag=7` can only be parsed because
// `tag` is listed here. The empty string stands where a parent class could be named, and handlers
// that are not listed are not run.
rt::Registration<Probe> reg_probe("rm_probe", "", [](auto& c) {
    c.field("tag", &Probe::tag);
    c.on_create(&Probe::create);
    c.on_room_start(&Probe::start);
});
// The tile's note carries no id, because grid cells get no number in the room text and the test
// should not depend on the one they are given.
struct Tile : rt::Instance {
    Tile() { sprite = rt::find_sprite("rm_box"); }
    void create() { note("create tile"); }
};
rt::Registration<Tile> reg_tile("rm_tile", "", [](auto& c) { c.on_create(&Tile::create); });

// The room text puts things out of their natural order on purpose: the grid comes between the
// placed instances and the ids run 2, 3, 1. This tells apart file order, id order and the rule
// that tiles go first.
TEST(RoomBuild, EveryoneExistsThenCreateAndAssignmentsInOrderThenRoomStart) {
    testing_rt::box_sprite("rm_box", 16, 16);
    testing_rt::Scenario s(R"(
room r
size 128 128
place 2 rm_probe 10 0 tag=7 x=11
place 3 rm_probe 30 0
tiles 16 16 0 48
legend # rm_tile
row #
place 1 rm_probe 50 0 tag=5
)");
    // The first frame is the one that builds the room. Create and room start handlers run in it,
    // but no step does.
    s.frames(1);
    // Instance 2 reads x=10 in its create handler and stands at 11 afterwards, since `x=11` is
    // applied once create has returned. It already counts three probes and sees instance 3 at 30,
    // so all of them were constructed before the first create handler ran. Room start then comes
    // as a second pass over everyone, with tags 7, 0 and 5 in place.
    EXPECT_EQ(testing_rt::events(), (std::vector<std::string>{
                                        "create tile",
                                        "create 2 probes=3 three.x=30 tile=yes tag=0 x=10",
                                        "create 3 probes=3 three.x=30 tile=yes tag=0 x=30",
                                        "create 1 probes=3 three.x=30 tile=yes tag=0 x=50",
                                        "start 2 tag=7",
                                        "start 3 tag=0",
                                        "start 1 tag=5",
                                    }));
    EXPECT_EQ(double(s.get(2)->x), 11);
    // Frames are numbered from 0, and the building frame has a number of its own. The tests below
    // count on this when they wait for frame 1.
    EXPECT_EQ(s.world.frame_number(), 0);
}

// Asks for room 1 in its step of frame 1; logs what it runs.
struct Leaver : rt::Instance {
    // Gives the instance id and the frame, as in `2@1`, so one list of notes shows both who ran
    // and when.
    std::string at() const { return std::to_string(id().value) + "@" + std::to_string(rt::world().frame_number()); }
    void step() {
        note("step " + at());
        // Both leavers ask in the same frame, and the room must still change only once. The test
        // on the frame number keeps the persistent one, which goes on stepping in the second room,
        // from asking again in frame 3.
        if (rt::world().frame_number() == 1) rt::goto_room(1);
    }
    // The room number is noted here to show that the request made in the step has not taken effect
    // yet: in frame 1 this must still read 0.
    void end() { note("end step " + at() + " room=" + std::to_string(rt::room())); }
    void start() { note("room start " + at() + " room=" + std::to_string(rt::room())); }
    void leave() { note("room end " + at()); }
    // Registered only so that the test can see it stay silent: leaving a room must not produce a
    // destroy note for the instance that is dropped.
    void gone() { note("destroy " + at()); }
};
rt::Registration<Leaver> reg_leaver("rm_leaver", "", [](auto& c) {
    c.on_step(&Leaver::step);
    c.on_end_step(&Leaver::end);
    c.on_room_start(&Leaver::start);
    c.on_room_end(&Leaver::leave);
    c.on_destroy(&Leaver::gone);
});

TEST(RoomChange, HappensAfterTheFrameKeepingOnlyPersistentInstances) {
    testing_rt::Scenario s(R"(
room first
size 64 64
place 1 rm_leaver 0 0
place 2 rm_leaver 0 0 persistent=1
)");
    // The added room gets number 1, the one `Leaver::step` asks for. It must be added before frame
    // 1 runs, or the request would name an unknown room and be ignored.
    s.add_room("room second\nsize 96 96\nplace 3 rm_leaver 0 0\n");
    // This uses up frame 0, the build of the first room. Its room start notes are cleared so that
    // the list below begins with the first steps.
    s.frames(1);
    testing_rt::events().clear();
    // Three frames are needed to see the whole change: frame 1 asks for it and finishes in the old
    // room, frame 2 builds the new room, and frame 3 is the first in which its instances step. The
    // persistent instance 2 keeps its id and comes before the new instance 3 in each pass.
    s.frames(3);
    EXPECT_EQ(testing_rt::events(), (std::vector<std::string>{
                                        "step 1@1", "step 2@1",
                                        // the frame finishes in the old room
                                        "end step 1@1 room=0", "end step 2@1 room=0",
                                        "room end 1@1", "room end 2@1",
                                        // frame 2 is the new room's build: no step
                                        "room start 2@2 room=1", "room start 3@2 room=1",
                                        "step 2@3", "step 3@3", "end step 2@3 room=1", "end step 3@3 room=1",
                                    }));
    EXPECT_EQ(s.get(1), nullptr);  // discarded without its destroy handler
    ASSERT_NE(s.get(2), nullptr);
    EXPECT_EQ(s.world.room_name(), "second");
    EXPECT_EQ(s.world.room_width(), 96);
}

TEST(RoomChange, AnUnknownRoomIsIgnored) {
    testing_rt::Scenario s("room only\nsize 64 64\nplace 1 rm_leaver 0 0\n");
    // The leaver asks for room 1 in frame 1, while the list holds only room 0. A change would take
    // place in frame 2, so three frames are enough to show that nothing happened and the instance
    // was kept.
    s.frames(3);
    EXPECT_EQ(s.world.room(), 0);
    ASSERT_NE(s.get(1), nullptr);
}

// Destroys instance 2 in its step and checks at once that it is gone; then destroys itself.
struct Remover : rt::Instance {
    void step() {
        rt::Instance* victim = rt::get(rt::InstanceId(2));
        if (!victim) return;
        rt::ClassId doomed = rt::find_class("rm_doomed");
        // The destroy handler runs inside this call, so "doomed destroyed" is noted before the
        // next line of this step. From here on every lookup must miss the victim, though the frame
        // is still under way.
        rt::destroy(victim);
        // The point (1, 4) lies in the box of instance 2, which starts at x 0, but left of
        // instance 3, which starts at x 4. A hit could therefore only be the removed instance. The
        // count of 1 is instance 3.
        note("after destroy: exists=" + std::to_string(rt::exists(rt::InstanceId(2))) +
             " get=" + std::to_string(rt::get(rt::InstanceId(2)) != nullptr) + " count=" + std::to_string(rt::count(doomed)) +
             " found=" + std::to_string(rt::collision_point(1, 4, doomed, false) != nullptr));
        // The pointer can still be passed here because a removed instance is freed only after the
        // frame. Code that keeps such a pointer into a later frame must hold an id instead and
        // look it up again.
        rt::destroy(victim);  // a second time does nothing
        // Destroying oneself does not end the running handler. The note below must come after
        // "remover destroyed", and the instance's members stay usable until the step returns.
        destroy();
        note("remover goes on");
    }
    void gone() { note("remover destroyed"); }
};
struct Doomed : rt::Instance {
    void gone() { note("doomed destroyed"); }
    void step() { note("doomed step"); }
    void end() { note("doomed end step"); }
    void draw() { note("doomed draw"); }
    // Instances 2 and 3 overlap from x 4 to x 16, so this would be noted if the removed one still
    // took part in collisions. That the expected list has no touch is part of what the test
    // checks.
    void touch(rt::Instance&) { note("doomed touch"); }
};
rt::Registration<Remover> reg_remover("rm_remover", "", [](auto& c) {
    c.on_step(&Remover::step);
    c.on_destroy(&Remover::gone);
});
rt::Registration<Doomed> reg_doomed("rm_doomed", "", [](auto& c) {
    c.on_destroy(&Doomed::gone);
    c.on_step(&Doomed::step);
    c.on_end_step(&Doomed::end);
    c.on_draw(&Doomed::draw);
    c.on_collision("rm_doomed", &Doomed::touch);
});

TEST(Destroy, RunsTheHandlerAtOnceAndTheRemovedTakePartInNothingElse) {
    // `Doomed` sets no sprite of its own and gets it from `sprite=rm_box` in the room text. The
    // parser refuses a sprite name it does not know, so the sprite must be registered first.
    testing_rt::box_sprite("rm_box", 16, 16);
    testing_rt::Scenario s(R"(
room r
size 64 64
place 1 rm_remover 0 0
place 2 rm_doomed 0 0 sprite=rm_box
place 3 rm_doomed 4 0 sprite=rm_box
)");
    s.frames(1);
    testing_rt::events().clear();
    s.frames(1);
    // Each doomed note after the removal appears once, for instance 3. The remover comes first in
    // the room, so instance 2 is gone before its own turn to step.
    EXPECT_EQ(testing_rt::events(), (std::vector<std::string>{
                                        "doomed destroyed",
                                        "after destroy: exists=0 get=0 count=1 found=0",
                                        "remover destroyed",
                                        "remover goes on",
                                        "doomed step",  // instance 3 only
                                        "doomed end step",
                                        "doomed draw",
                                    }));
    EXPECT_EQ(s.world.instance_count(), 1u);
}

TEST(Destroy, StaleAndUnknownHandlesAreAbsent) {
    testing_rt::Scenario s("room r\nsize 64 64\nplace 1 rm_leaver 0 0\n");
    s.frames(1);
    rt::World& w = s.world;
    w.destroy(s.get(1));
    s.frames(1);  // the removed instance is freed after the frame
    // Four kinds of absent id are tried: one that was in use and has been freed, the default one,
    // one that was not given out, and a negative one. All must give null rather than an error,
    // since game code may hold ids longer than the instances live.
    for (rt::InstanceId id : {rt::InstanceId(1), rt::InstanceId(), rt::InstanceId(424242), rt::InstanceId(-5)}) {
        EXPECT_EQ(w.get(id), nullptr);
        EXPECT_FALSE(w.exists(id));
    }
    // These calls have nothing to compare. The test passes if a null instance is accepted by each
    // without a crash or an exception.
    w.destroy(nullptr);
    w.sleep(nullptr);
    w.wake(nullptr);
    w.user_event(nullptr, 0);
    // Creating from an unknown class throws, because there is no instance to return, while asking
    // about such a class below simply answers false or 0. Callers can thus query without a guard
    // but must not create without a valid class.
    EXPECT_THROW(w.create(rt::ClassId(), 0, 0), rt::NoSuchClass);
    EXPECT_THROW(w.create(rt::ClassId(999999), 0, 0), rt::NoSuchClass);
    EXPECT_FALSE(w.exists(rt::ClassId()));
    EXPECT_EQ(w.count(rt::ClassId(999999)), 0);
}

// ---------------------------------------------------------------- the parser

struct Fields : rt::Instance {
    // There is one member for each kind of value the parser converts: a number, quoted text, a
    // sprite name, a class name, an indexed array and an `int`. The `int` differs from the
    // `double` in that its value must also fit 32 bits, which the range cases rely on.
    double num = 0;
    std::string text;
    rt::SpriteId look;
    rt::ClassId what;
    double slots[3] = {};
    int count = 0;
};
rt::Registration<Fields> reg_fields("rm_fields", "", [](auto& c) {
    c.field("num", &Fields::num).field("text", &Fields::text).field("look", &Fields::look);
    c.field("what", &Fields::what).field("slots", &Fields::slots).field("count", &Fields::count);
});

// A legend's field values reach every cell it places, and a bad one is refused at its line.
TEST(RoomParser, LegendFieldsSetEveryCell) {
    // This test calls the parser directly, without a `Scenario`, so it has to finalize the
    // registered classes itself before any class or field name is looked up. An empty string means
    // success.
    ASSERT_EQ(rt::finalize_classes(), "");
    // The row `=.=` holds two placed cells with an empty one between them, since `.` leaves its
    // cell free without being in the legend.
    rt::RoomResult r = rt::parse_room("room r\nsize 64 32\ntiles 16 16\nlegend = rm_fields num=3 what=rm_tile\nrow =.=\n",
                                      "legend.room");
    ASSERT_EQ(r.error, "");
    rt::World w;
    w.make_current();
    w.add_room(*r.room);
    w.start(0);
    w.run_frame();
    int cells = 0;
    for (rt::Instance* i : w.everything()) {
        auto* f = dynamic_cast<Fields*>(i);
        if (!f) continue;
        ++cells;
        EXPECT_EQ(f->num, 3);
        EXPECT_EQ(f->what, rt::find_class("rm_tile"));
    }
    // Without this count the loop above would pass even if the row had placed nothing.
    EXPECT_EQ(cells, 2);
    // No row uses this legend entry and there is no `tiles` line either. The unknown field is
    // still refused, so field names are checked where the legend is read and not when a cell is
    // placed.
    rt::RoomResult bad = rt::parse_room("room r\nsize 64 32\nlegend = rm_fields nosuch=1\n", "bad.room");
    EXPECT_NE(bad.error.find("bad.room:3:"), std::string::npos) << bad.error;
}

TEST(RoomParser, ReadsAWholeRoom) {
    ASSERT_EQ(rt::finalize_classes(), "");
    rt::SpriteId box = testing_rt::box_sprite("rm_box", 16, 16);
    rt::RoomResult r = rt::parse_room(R"(# a comment

room rmFull
size 640 240
color #102030
view 100 60 follow rm_fields
ids 5000
tiles 16 8 32 200
legend # rm_tile
legend = rm_fields
row #.=
row  #
place * rm_fields 1.5 -2 num=-0.25 text="say \"hi\"\\n" look=rm_box what=rm_tile slots[2]=4
place 77 rm_fields 0 0
place * rm_probe 3 4
)",
                                      "full.room");
    ASSERT_EQ(r.error, "");
    const rt::RoomDef& d = *r.room;
    EXPECT_EQ(d.name, "rmFull");
    EXPECT_EQ(d.width, 640);
    EXPECT_EQ(d.height, 240);
    EXPECT_EQ(d.color, 0x302010);  // blue in the top byte
    EXPECT_EQ(d.hborder, 100);
    EXPECT_EQ(d.vborder, 60);
    EXPECT_EQ(d.follow, rt::find_class("rm_fields"));
    // The grid starts at (32, 200) with cells of 16 by 8. In `#.=` the last sign is in column 2,
    // so x is 32 + 2 * 16 = 64. In the second row the first blank after `row` separates and the
    // next one is an empty cell, which puts `#` in column 1: x is 32 + 16 = 48 and y is 200 + 8 =
    // 208.
    ASSERT_EQ(d.tiles.size(), 3u);
    EXPECT_EQ(d.tiles[0].cls, rt::find_class("rm_tile"));
    EXPECT_EQ(d.tiles[0].x, 32);
    EXPECT_EQ(d.tiles[0].y, 200);
    EXPECT_EQ(d.tiles[1].cls, rt::find_class("rm_fields"));
    EXPECT_EQ(d.tiles[1].x, 64);
    EXPECT_EQ(d.tiles[2].x, 48);
    EXPECT_EQ(d.tiles[2].y, 208);
    ASSERT_EQ(d.instances.size(), 3u);
    // `ids 5000` is a base that is raised before use, so the first `place *` gets 5001. The
    // explicit 77 between them takes no number from the sequence, and the next `*` gets 5002.
    EXPECT_EQ(d.instances[0].id, 5001);
    EXPECT_EQ(d.instances[1].id, 77);
    EXPECT_EQ(d.instances[2].id, 5002);
    // The comment and the blank line at the top count too, so that the number agrees with what an
    // editor shows.
    EXPECT_EQ(d.instances[0].line, 13);

    // Built, the assignments land in the fields.
    rt::World w;
    w.make_current();
    w.add_room(*r.room);
    w.start(0);
    w.run_frame();
    auto* f = static_cast<Fields*>(w.get(rt::InstanceId(5001)));
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(double(f->x), 1.5);
    EXPECT_EQ(double(f->y), -2);
    EXPECT_EQ(f->num, -0.25);
    // In the text, `\"` gives a quote and `\\` gives one backslash, so the `n` after it stays a
    // letter. The value ends in a backslash and an n, not in a line break.
    EXPECT_EQ(f->text, "say \"hi\"\\n");
    EXPECT_EQ(f->look, box);
    EXPECT_EQ(f->what, rt::find_class("rm_tile"));
    EXPECT_EQ(f->slots[2], 4);
}

// Fields a placed instance must give: always, when another field asks for them, an array's
// entries as many as its count says; and room numbers the room list must hold.
struct Needy : rt::Instance {
    double store = 0, px = 0, count = 0, room = 0;
    double images[4] = {};
};
rt::Registration<Needy> reg_needy("rm_needy", "", [](auto& c) {
    c.field("store", &Needy::store).field("px", &Needy::px).field("count", &Needy::count);
    c.field("images", &Needy::images).field("room", &Needy::room);
    // `px` is needed only when `store` is 1. `count` itself must be given, and with it the entries
    // of `images` from 0 up to count - 1. `room` is merely marked here: its value is compared with
    // the room list later, by `check_room_numbers`.
    c.required_if("px", "store", 1).required_entries("images", "count").room_number("room");
});

TEST(RoomParser, FieldsWithoutADefaultMustBePlaced) {
    ASSERT_EQ(rt::finalize_classes(), "");
    // An absent `store` behaves like 0 and asks for nothing. With count=2 and only `images[0]`
    // given, the message names `images[1]`, the first entry missing. The last case sets the
    // entries in reverse, so the check must wait until the whole line has been read.
    struct Case {
        std::string fields, error;  // "" for a room that loads
    } cases[] = {
        {"count=0", ""},
        {"count=0 store=0", ""},
        {"count=0 store=1", "n.room:3: 'rm_needy' needs 'px=...'"},
        {"count=0 store=1 px=4", ""},
        {"", "n.room:3: 'rm_needy' needs 'count=...'"},
        {"count=2 images[0]=1", "n.room:3: 'rm_needy' needs 'images[1]=...' (it sets count=2)"},
        {"count=2 images[1]=1 images[0]=3", ""},
    };
    for (const Case& c : cases) {
        rt::RoomResult r = rt::parse_room("room r\nsize 64 64\nplace 1 rm_needy 0 0 " + c.fields + "\n", "n.room");
        EXPECT_EQ(r.error, c.error) << c.fields;
    }
    // The length of the name serves as the instance id, which gives "a" the id 1 and "bb" the id
    // 2. Each room must parse without error even when its number is wrong, because a single file
    // cannot know how many rooms there are.
    auto room = [](const std::string& name, const std::string& fields) {
        rt::RoomResult r = rt::parse_room("room " + name + "\nsize 64 64\nplace " + std::to_string(name.size()) +
                                              " rm_needy 0 0 count=0 " + fields + "\n",
                                          name + ".room");
        EXPECT_EQ(r.error, "");
        return *r.room;
    };
    // The valid range comes from the number of rooms passed in: two rooms allow 0 to 1, a single
    // one only 0. The message still names the file and line of the instance, so both have to be
    // kept in the parsed room.
    EXPECT_EQ(rt::check_room_numbers({room("a", "room=1"), room("bb", "room=0")}), "");
    EXPECT_EQ(rt::check_room_numbers({room("a", "room=1"), room("bb", "room=2")}),
              "bb.room:3: room=2 names no room (the room list has rooms 0 to 1)");
    EXPECT_EQ(rt::check_room_numbers({room("a", "room=-1")}), "a.room:3: room=-1 names no room (the room list has rooms 0 to 0)");
}

TEST(RoomParser, ABadFileNamesFileLineAndReasonAndLoadsNothing) {
    ASSERT_EQ(rt::finalize_classes(), "");
    testing_rt::box_sprite("rm_box", 16, 16);
    const std::string head = "room r\nsize 64 64\n";  // lines 1 and 2
    struct Case {
        std::string text;
        std::string error;
    } cases[] = {
        {"size 64 64\n", "bad.room:1: the file has no 'room NAME' line"},
        {"room r\n", "bad.room:1: the file has no 'size W H' line"},
        {head + "bogus 1\n", "bad.room:3: unknown line 'bogus'"},
        {"room r\nsize 0 64\n", "bad.room:2: the width 0 is out of range (from 1 to 100000)"},
        {"room r\nsize 64.5 64\n", "bad.room:2: expected a whole number for the width"},
        {head + "color #12345\n", "bad.room:3: expected 'color #rrggbb'"},
        {head + "color #12345g\n", "bad.room:3: bad colour"},
        {head + "view 1\n", "bad.room:3: expected a whole number for the vertical border"},
        {head + "view 1 2 follow nobody\n", "bad.room:3: unknown class 'nobody'"},
        {head + "background 9 x\n", "bad.room:3: the layer 9 is out of range (from 0 to 7)"},
        {head + "background 0 nothing\n", "bad.room:3: unknown background 'nothing'"},
        {head + "row ##\n", "bad.room:3: 'row' before 'tiles'"},
        {head + "tiles 16 16\nlegend # rm_tile\nrow #x\n", "bad.room:5: 'x' is not in the legend"},
        {head + "tiles 16 16\nlegend # rm_tile\nrow #\nplace 1 rm_tile 0 0\nrow #\n", "bad.room:7: 'row' before 'tiles'"},
        {head + "tiles 0 16\n", "bad.room:3: the cell width 0 is out of range (from 1 to 4096)"},
        {head + "legend ## rm_tile\n", "bad.room:3: expected 'legend CHAR CLASS [field=value ...]'"},
        {head + "place 1 rm_fields 0\n", "bad.room:3: expected 'place ID CLASS X Y [field=value ...]'"},
        {head + "place 1 nobody 0 0\n", "bad.room:3: unknown class 'nobody'"},
        {head + "place 0 rm_fields 0 0\n", "bad.room:3: instance id must be a whole number from 1 to 9999999"},
        {head + "place 10000000 rm_fields 0 0\n", "bad.room:3: instance id must be a whole number from 1 to 9999999"},
        {head + "place * rm_fields 0 0\n", "bad.room:3: 'place *' needs an 'ids BASE' line first"},
        {head + "place 4 rm_fields 0 0\n\nplace 4 rm_fields 1 1\n", "bad.room:5: instance id 4 is used twice"},
        {head + "place 1 rm_fields zero 0\n", "bad.room:3: expected a number for x"},
        {head + "place 1 rm_fields nan 0\n", "bad.room:3: expected a number for x"},
        {head + "place 1 rm_fields 0 inf\n", "bad.room:3: expected a number for y"},
        {head + "place 1 rm_fields 0 0 nofield=1\n", "bad.room:3: class 'rm_fields' has no field 'nofield'"},
        {head + "place 1 rm_fields 0 0 num\n", "bad.room:3: expected field=value, got 'num'"},
        {head + "place 1 rm_fields 0 0 text=\"open\n", "bad.room:3: unterminated quoted text"},
        {head + "place 1 rm_fields 0 0 text=\"a\\tb\"\n", "bad.room:3: unknown escape \\t"},
        {head + "place 1 rm_fields 0 0 num=\"3\"\n", "bad.room:3: num: expected a number"},
        {head + "place 1 rm_fields 0 0 text=3\n", "bad.room:3: text: expected a quoted text"},
        {head + "place 1 rm_fields 0 0 look=spr_nothing\n", "bad.room:3: look: unknown sprite 'spr_nothing'"},
        {head + "place 1 rm_fields 0 0 sprite=spr_nothing\n", "bad.room:3: sprite: unknown sprite 'spr_nothing'"},
        {head + "place 1 rm_fields 0 0 what=nobody\n", "bad.room:3: what: unknown class 'nobody'"},
        {head + "place 1 rm_fields 0 0 x=nan\n", "bad.room:3: x: expected a number"},
        {head + "place 1 rm_fields 0 0 slots[3]=1\n", "bad.room:3: slots: array index out of range"},
        {head + "place 1 rm_fields 0 0 alarm[12]=1\n", "bad.room:3: alarm: alarm index must be 0 to 11"},
        {head + "place 1 rm_fields 0 0 num[0]=1\n", "bad.room:3: num: not an array"},
        {head + "place 1 rm_fields 0 0 slots=1\n", "bad.room:3: slots: array index out of range"},
        {head + "place 1 rm_fields 0 0 slots[x]=1\n", "bad.room:3: bad index in 'slots[x]'"},
        {head + "ids 0\n", "bad.room:3: expected 'ids BASE' with 0 < BASE < 10000000"},
    };
    for (const Case& c : cases) {
        rt::RoomResult r = rt::parse_room(c.text, "bad.room");
        EXPECT_EQ(r.error, c.error) << c.text;
        // A refused file must give no room at all, not the part read before the fault.
        EXPECT_FALSE(r.room.has_value()) << c.text;
    }
}

// Damaged files, as mutating the shipped rooms made them: each is refused with its line and reason.
TEST(RoomParser, NumbersBeyondTheirBoundsAndDamagedLinesAreRefused) {
    ASSERT_EQ(rt::finalize_classes(), "");
    testing_rt::box_sprite("rm_box", 16, 16);
    const std::string head = "room r\nsize 64 64\n";
    const std::string grid = head + "tiles 16 16\nlegend # rm_tile\n";  // rows from line 5
    // Several numbers are chosen to look valid once cut to 32 bits: 4294967936 is 2^32 + 640 and
    // would become the width 640, and 4294967297 would become alarm index 1. For rows, four cells
    // of 16 just fill the width of 64 while a fifth reaches 80. A row read before the `size` line
    // is still refused at its own line, so that check has to wait until the size is known.
    struct Case {
        std::string text;
        std::string error;
    } cases[] = {
        // A number too large for its field is refused, never cut to fit.
        {"room r\nsize 4294967936 240\n", "bad.room:2: the width 4294967936 is out of range (from 1 to 100000)"},
        {"room r\nsize 99999999999999999999 240\n", "bad.room:2: the width 99999999999999999999 is out of range (from 1 to 100000)"},
        {"room r\nsize 64 64 64\n", "bad.room:2: expected 'size W H'"},
        {head + "place 1 rm_fields 0 0 alarm[4294967297]=5\n",
         "bad.room:3: the index 4294967297 in 'alarm[4294967297]' is out of range"},
        {head + "place 1 rm_fields 0 0 count=2147483648\n",
         "bad.room:3: count: the number is out of range (from -2147483648 to 2147483647)"},
        {head + "place 1 rm_fields 0 0 count=-2147483649\n",
         "bad.room:3: count: the number is out of range (from -2147483648 to 2147483647)"},
        {head + "view 1 99999999999\n", "bad.room:3: the vertical border 99999999999 is out of range (from 0 to 100000)"},
        // Positions, scales and speeds that would leave the whole numbers of the boxes.
        {head + "place 1 rm_fields 2147483000 0\n", "bad.room:3: x 2147483000 is out of range (from -1000000 to 1000000)"},
        {head + "place 1 rm_fields 0 -1e300\n", "bad.room:3: y -1e300 is out of range (from -1000000 to 1000000)"},
        {head + "place 1 rm_fields 0 0 x=1e9\n", "bad.room:3: x=1e9 is out of range (from -1000000 to 1000000)"},
        {head + "place 1 rm_fields 0 0 xscale=1e6\n", "bad.room:3: xscale=1e6 is out of range (from -1000 to 1000)"},
        {head + "place 1 rm_fields 0 0 hspeed=-1e200\n", "bad.room:3: hspeed=-1e200 is out of range (from -100000 to 100000)"},
        {head + "place 1 rm_fields 0 0 blend=-1\n", "bad.room:3: blend=-1 is out of range (from 0 to 16777215)"},
        {head + "tiles 16 16 0 99999999\n", "bad.room:3: the grid y 99999999 is out of range (from 0 to 100000)"},
        {head + "tiles 5000 16\n", "bad.room:3: the cell width 5000 is out of range (from 1 to 4096)"},
        // Rows are checked against the room.
        {grid + "row ####\nrow #####\n", "bad.room:6: the row is wider than the room (it reaches x 80, the room is 64 wide)"},
        {grid + "row #\nrow #\nrow #\nrow #\nrow #\n", "bad.room:9: the row lies below the room (it reaches y 80, the room is 64 high)"},
        {"room r\ntiles 16 16\nlegend # rm_tile\nrow #####\nsize 64 64\n",
         "bad.room:4: the row is wider than the room (it reaches x 80, the room is 64 wide)"},
        {grid + "row " + std::string(100000, '#') + "\n", "bad.room:5: the row reaches beyond the largest room (100000 pixels)"},
        // Lines of nothing but white space other than blanks, and text that is not UTF-8.
        {head + "\v\n", "bad.room:3: the line holds no command, only white space"},
        {head + " \f \n", "bad.room:3: the line holds no command, only white space"},
        {head + "\r\r\n", "bad.room:3: the line holds no command, only white space"},
        {head + "place 1 rm_fields 0 0 text=\"caf\xe9\"\n", "bad.room:3: the line is not UTF-8 text"},
        {"room r\xff\nsize 64 64\n", "bad.room:1: the line is not UTF-8 text"},
        {head + "bogus" + std::string(1000, 'x') + "\n", "bad.room:3: unknown line 'bogusxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx...'"},
    };
    for (const Case& c : cases) {
        rt::RoomResult r = rt::parse_room(c.text, "bad.room");
        // The text is shortened in the failure message because one case holds a row of 100000
        // signs.
        EXPECT_EQ(r.error, c.error) << c.text.substr(0, 80);
        EXPECT_FALSE(r.room.has_value());
    }
    // At the bounds, and with a comment that is not UTF-8, a room still loads.
    rt::RoomResult ok = rt::parse_room(head + "# caf\xe9\ntiles 16 16 0 48\nlegend # rm_tile\nrow ####\n"
                                              "place 1 rm_fields -1e6 1e6 count=-2147483648 xscale=-1000 text=\"caf\xc3\xa9\"\n",
                                       "ok.room");
    // The values stand exactly on their limits: the lowest `int` for `count`, -1000 for `xscale`
    // and a million either way for the position. The row also touches both edges, ending at x 4 *
    // 16 = 64 and y 48 + 16 = 64. This guards against a check that refuses the limit itself.
    EXPECT_EQ(ok.error, "");
}

struct TempDir {
    std::filesystem::path path;
    TempDir() {
        // `mkdtemp` writes the generated name over the X signs, so this must be a local array that
        // can be changed and not a pointer to a literal.
        char tmpl[] = "/tmp/velto_rooms_XXXXXX";
        path = mkdtemp(tmpl);
    }
    ~TempDir() { std::filesystem::remove_all(path); }
    // Opening the stream empties an existing file, which lets the cases below reuse the same
    // names. The temporary stream is closed at the end of the statement, so the text is on disk
    // before the loader reads it.
    void write(const std::string& name, const std::string& text) const { std::ofstream(path / name) << text; }
};

TEST(RoomParser, TheRoomListNumbersRoomsByLineAndRejectsClashes) {
    ASSERT_EQ(rt::finalize_classes(), "");
    TempDir d;
    d.write("list.txt", "rmA\nrmB\n");
    d.write("rmA.room", "room rmA\nsize 64 64\nplace 1 rm_fields 0 0\n");
    d.write("rmB.room", "room rmB\nsize 64 64\nplace 2 rm_fields 0 0\n");
    rt::RoomListResult ok = rt::load_room_list(d.path.string());
    ASSERT_EQ(ok.error, "");
    ASSERT_EQ(ok.rooms.size(), 2u);
    EXPECT_EQ(ok.rooms[1].name, "rmB");

    std::string dir = d.path.string();
    // `a` and `b` go into `rmA.room` and `rmB.room` whatever the list says, so a list naming `rmZ`
    // finds no file. An instance id must be unique over all rooms, not just within one. A blank
    // line in the list is refused rather than skipped, because skipping it would shift the numbers
    // of the rooms after it.
    struct Case {
        const char *list, *a, *b;
        std::string error;
    } cases[] = {
        {"rmA\nrmB\n", "room rmA\nsize 64 64\nplace 1 rm_fields 0 0\n", "room rmB\nsize 64 64\n\nplace 1 rm_fields 0 0\n",
         dir + "/rmB.room:4: instance id 1 is already used in room rmA"},
        {"rmA\n\nrmB\n", "room rmA\nsize 64 64\n", "room rmB\nsize 64 64\n",
         dir + "/list.txt:2: expected one room name (the line number is the room number)"},
        {"rmA\nrmB\n", "room rmA\nsize 64 64\n", "room rmC\nsize 64 64\n",
         dir + "/rmB.room: the file names room 'rmC', the list 'rmB'"},
        {"rmA\nrmB\n", "room rmA\nsize 64 64\n", "room rmB\nsize 64\n", dir + "/rmB.room:2: expected a whole number for the height"},
        {"rmA\n../x\n", "room rmA\nsize 64 64\n", "", dir + "/list.txt:2: expected one room name (the line number is the room number)"},
        {"rmA\nrmZ\n", "room rmA\nsize 64 64\n", "", dir + "/rmZ.room: cannot open the room file"},
        // The first fault in the list's order is the one told, whatever is read at once.
        {"rmB\n\nrmA\n", "room rmA\nsize 64\n", "room rmB\nsize 64\n", dir + "/rmB.room:2: expected a whole number for the height"},
        {"rmA\n\nrmB\n", "room rmA\nsize 64 64\n", "room rmB\nsize 64\n",
         dir + "/list.txt:2: expected one room name (the line number is the room number)"},
    };
    for (const Case& c : cases) {
        d.write("list.txt", c.list);
        d.write("rmA.room", c.a);
        d.write("rmB.room", c.b);
        rt::RoomListResult r = rt::load_room_list(dir);
        EXPECT_EQ(r.error, c.error);
        // One bad room empties the whole result, even where `rmA` had been read without error, so
        // a caller cannot start with a partial list.
        EXPECT_TRUE(r.rooms.empty());
    }
}

}  // namespace
