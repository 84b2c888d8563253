// Where an instance's mask lies in room pixels (the rule in World::box_at: the origin is the
// position rounded half up, box edges inclusive), and precise masks against box masks.
#include "fixture.hpp"

namespace {

struct Thing : rt::Instance {};
rt::Registration<Thing> reg_thing("px_thing", "");
rt::Registration<Thing> reg_other("px_other", "");

// A precise sprite from a picture: '#' solid, '.' clear.
rt::SpriteId picture_sprite(const std::string& name, const std::vector<std::string>& rows, int xo = 0, int yo = 0) {
    // The first row sets the width, so there must be at least one row and the others must be no
    // shorter.
    rt::SpriteDef d;
    d.name = name;
    d.width = static_cast<int>(rows[0].size());
    d.height = static_cast<int>(rows.size());
    d.xorigin = xo;
    d.yorigin = yo;
    d.mask_kind = rt::MaskKind::Precise;
    rt::Image img(d.width, d.height);
    for (int y = 0; y < d.height; ++y)
        for (int x = 0; x < d.width; ++x)
            if (rows[y][x] == '#') img.at(x, y)[3] = 255;
    // The picture has to be filled in before it is added, and the masks computed before the
    // definition is moved away, because the mask comes from the frames' pixels.
    d.frames.push_back(img);
    rt::compute_masks(d);
    return rt::define_sprite(std::move(d));
}

// An L: the left four columns and the bottom four rows of a 16 by 16 square.
rt::SpriteId l_sprite() {
    std::vector<std::string> rows;
    // Leaves a hollow at columns 4 to 15 of rows 0 to 11, inside the bounding box but not solid.
    // The precise tests below aim at it.
    for (int y = 0; y < 16; ++y) rows.push_back(y < 12 ? "####............" : "################");
    return picture_sprite("px_l", rows);
}

// Edges are inclusive, so a 16 pixel wide box at 10 runs from 10 to 25.
struct Box {
    int l, t, r, b;
    bool operator==(const Box&) const = default;
};
// Lets a failed EXPECT_EQ print the corners in readable form.
std::ostream& operator<<(std::ostream& o, const Box& b) {
    return o << "(" << b.l << "," << b.t << ")-(" << b.r << "," << b.b << ")";
}

TEST(PixelRule, WhereTheBoxLies) {
    testing_rt::box_sprite("px_16", 16, 16);
    testing_rt::box_sprite("px_16c", 16, 16, 8, 8);
    testing_rt::box_sprite("px_16x8", 16, 8, 4, 0);
    testing_rt::box_sprite("px_4", 4, 4);
    // Scale and angle act about the origin. With origin 4 a 16 wide sprite spans -4 up to 12;
    // mirrored that is -12 up to 4, so at x 100 it covers pixels 88 to 103. The position is
    // rounded before that: 100.5 becomes 101 and the mirrored box shifts by one, to 89 to 104.
    struct Case {
        const char* sprite;
        double x, y, xscale, yscale, angle;
        Box want;
    } cases[] = {
        {"px_16", 10, 20, 1, 1, 0, {10, 20, 25, 35}},
        {"px_16", 10.5, 20.49, 1, 1, 0, {11, 20, 26, 35}},  // half up
        {"px_16", 10.4999, 19.5, 1, 1, 0, {10, 20, 25, 35}},
        {"px_16", -0.5, -1.5, 1, 1, 0, {0, -1, 15, 14}},  // half up below zero too
        {"px_16", -0.51, -2.5, 1, 1, 0, {-1, -2, 14, 13}},
        {"px_16c", 100, 100, 1, 1, 0, {92, 92, 107, 107}},
        {"px_16x8", 100, 50, 1, 1, 0, {96, 50, 111, 57}},
        {"px_16x8", 100, 50, -1, 1, 0, {88, 50, 103, 57}},  // mirrored about the origin
        {"px_16x8", 100, 50, 1, -1, 0, {96, 42, 111, 49}},
        {"px_16x8", 100.5, 50, -1, 1, 0, {89, 50, 104, 57}},
        {"px_16x8", 100, 50, 2, 1, 0, {92, 50, 123, 57}},
        {"px_16x8", 100, 50, 1, 1, 90, {100, 38, 107, 53}},  // counter-clockwise, y down
        {"px_16x8", 100, 50, 1, 1, 180, {88, 42, 103, 49}},
        {"px_16x8", 100, 50, 1, 1, -90, {92, 46, 99, 61}},
        {"px_4", 0, 0, 0.5, 0.5, 0, {0, 0, 1, 1}},
    };
    for (const Case& c : cases) {
        testing_rt::Scenario s("room r\nsize 320 240\nplace 1 px_thing 0 0\n");
        s.frames(1);
        rt::Instance* i = s.get(1);
        i->sprite = rt::find_sprite(c.sprite);
        i->x = c.x;
        i->y = c.y;
        i->xscale = c.xscale;
        i->yscale = c.yscale;
        i->angle = c.angle;
        Box got;
        // No frame runs between the writes above and this call, so the box must follow the fields
        // at once.
        ASSERT_TRUE(i->bbox(got.l, got.t, got.r, got.b));
        EXPECT_EQ(got, c.want) << c.sprite << " at " << c.x << "," << c.y << " scale " << c.xscale << "," << c.yscale
                               << " angle " << c.angle;
        // Queries agree: the box's corner pixels are found, the pixels just outside are not.
        rt::ClassId k = rt::find_class("px_thing");
        EXPECT_EQ(s.world.collision_point(got.l, got.t, k, false), i);
        // Query points round half up like positions: r + 0.49 is still the last pixel and r + 0.5
        // is the next one. On the left it takes 0.51 to leave the box, as l - 0.5 rounds back to
        // l.
        EXPECT_EQ(s.world.collision_point(got.r + 0.49, got.b + 0.49, k, false), i);
        EXPECT_EQ(s.world.collision_point(got.r + 0.5, got.b, k, false), nullptr);
        EXPECT_EQ(s.world.collision_point(got.l - 0.51, got.t, k, false), nullptr);
        // This rectangle shares exactly one pixel with the box, its top left corner; the next one
        // stops a column short.
        EXPECT_EQ(s.world.collision_rect(got.l - 5, got.t - 5, got.l, got.t, k, false), i);
        EXPECT_EQ(s.world.collision_rect(got.l - 5, got.t - 5, got.l - 1, got.b, k, false), nullptr);
    }
}

TEST(PixelRule, NoSpriteNoBoxAndAnotherSpriteAsMask) {
    testing_rt::box_sprite("px_16", 16, 16);
    testing_rt::box_sprite("px_4", 4, 4);
    testing_rt::Scenario s("room r\nsize 320 240\nplace 1 px_thing 10 10\n");
    s.frames(1);
    rt::Instance* i = s.get(1);
    int l, t, r, b;
    // Without a sprite there is no box to report, and queries pass the instance by even at its own
    // position.
    EXPECT_FALSE(i->bbox(l, t, r, b));
    EXPECT_EQ(s.world.collision_point(10, 10, rt::find_class("px_thing"), false), nullptr);
    i->sprite = rt::find_sprite("px_16");
    // The mask sprite replaces the drawn one for collisions, so the box is 4 pixels wide, not 16.
    i->mask = rt::find_sprite("px_4");
    ASSERT_TRUE(i->bbox(l, t, r, b));
    EXPECT_EQ((Box{l, t, r, b}), (Box{10, 10, 13, 13}));
}

TEST(PixelRule, PlaceMeetingUsesTheBoxAtTheOffset) {
    testing_rt::box_sprite("px_16", 16, 16);
    testing_rt::Scenario s("room r\nsize 320 240\nplace 1 px_thing 0 0 sprite=px_16\nplace 2 px_other 16 0 sprite=px_16\n");
    s.frames(1);
    rt::Instance* a = s.get(1);
    rt::ClassId other = rt::find_class("px_other");
    // The other covers pixels 16 to 31. At 0.49 this box still ends at 15 and misses; at 0.5 it
    // rounds to 1 and ends at 16. Upwards, -15.5 rounds to -15, so its last row is 0 and they
    // touch, while -16 ends at -1.
    struct Case {
        double x, y;
        bool meets;
    } cases[] = {{0, 0, false}, {0.49, 0, false}, {0.5, 0, true}, {1, 0, true}, {31, 15, true}, {32, 0, false},
                 {16, 16, false}, {16, -16, false}, {16, -15.5, true}};
    for (const Case& c : cases) EXPECT_EQ(a->place_meeting(c.x, c.y, other), c.meets) << c.x << "," << c.y;
    // Only the tested offset counts: the instance itself stays at (0, 0), where it does not meet
    // the other.
    EXPECT_EQ(a->instance_place(1, 0, other), s.get(2));
    EXPECT_FALSE(a->place_meeting(0, 0, rt::find_class("px_thing")));  // never itself
}

TEST(PreciseMasks, PixelsOfTheMaskAgainstItsBox) {
    l_sprite();
    testing_rt::Scenario s("room r\nsize 320 240\nplace 1 px_thing 100 100 sprite=px_l\n");
    s.frames(1);
    rt::Instance* i = s.get(1);
    rt::ClassId k = rt::find_class("px_thing");
    // Mirrored, column c lies at pixel -(c + 1), so -11 is column 10: clear in row 2, solid in row
    // 14. Turned by 90 degrees, the row runs along x and column c lies at y -(c + 1), so (14, -11)
    // is that same solid pixel.
    struct Case {
        double xscale, angle;
        int px, py;  // room pixel, relative to the origin
        bool precise, box;
    } cases[] = {
        {1, 0, 2, 2, true, true},      {1, 0, 10, 2, false, true},    {1, 0, 10, 14, true, true},
        {1, 0, 3, 11, true, true},     {1, 0, 4, 11, false, true},    {1, 0, 16, 14, false, false},
        {-1, 0, -3, 2, true, true},    {-1, 0, -11, 2, false, true},  {-1, 0, -11, 14, true, true},
        {-1, 0, 2, 2, false, false},   {1, 90, 2, -3, true, true},    {1, 90, 2, -11, false, true},
        {1, 90, 14, -11, true, true},  {1, 90, 2, 2, false, false},
    };
    for (const Case& c : cases) {
        i->xscale = c.xscale;
        i->angle = c.angle;
        double px = 100 + c.px, py = 100 + c.py;
        EXPECT_EQ(s.world.collision_point(px, py, k, true) == i, c.precise)
            << "scale " << c.xscale << " angle " << c.angle << " at " << c.px << "," << c.py;
        EXPECT_EQ(s.world.collision_point(px, py, k, false) == i, c.box)
            << "scale " << c.xscale << " angle " << c.angle << " at " << c.px << "," << c.py;
        // Both x corners round to the same pixel, so this one-pixel rectangle must give the answer
        // of the precise point query.
        EXPECT_EQ(s.world.collision_rect(px, py, px + 0.4, py, k, true) == i, c.precise);
    }
    // A line through the hollow misses the mask, one that clips the stem meets it.
    i->xscale = 1;
    // The loop left the instance turned by 90 degrees; the lines below assume the upright L. The
    // first stays in columns 5 to 15 and rows 1 to 10, all hollow, and the last ends in column 1,
    // inside the stem.
    i->angle = 0;
    EXPECT_EQ(s.world.collision_line(105, 101, 115, 110, k, true), nullptr);
    EXPECT_EQ(s.world.collision_line(105, 101, 115, 110, k, false), i);
    EXPECT_EQ(s.world.collision_line(110, 101, 101, 110, k, true), i);
}

struct Toucher : rt::Instance {
    void touch(rt::Instance&) { testing_rt::note("touch"); }
};
rt::Registration<Toucher> reg_toucher("px_toucher", "", [](auto& c) { c.on_collision("px_thing", &Toucher::touch); });

TEST(PreciseMasks, InstancesMeetOnlyWhereBothMasksAreSolid) {
    l_sprite();
    testing_rt::box_sprite("px_4", 4, 4);
    // At (106, 102) the box lies wholly in the hollow, so the bounding boxes overlap but no solid
    // pixels do. At y 109 its last row is 112, the first row of the foot; at 108 it ends one row
    // above. At x 116 it is just past the L's last column, 115.
    struct Case {
        double x, y;  // of a 4 by 4 box against the L at (100, 100)
        bool meets;
    } cases[] = {{106, 102, false}, {103, 102, true}, {112, 109, true}, {112, 108, false}, {116, 112, false}};
    for (const Case& c : cases) {
        testing_rt::Scenario s("room r\nsize 320 240\nplace 1 px_thing 100 100 sprite=px_l\nplace 2 px_toucher " +
                               std::to_string(c.x) + " " + std::to_string(c.y) + " sprite=px_4\n");
        s.frames(2);
        // Only whether a touch was noted matters, not how often. The collision event,
        // place_meeting and overlaps must agree on each case.
        EXPECT_EQ(!testing_rt::events().empty(), c.meets) << c.x << "," << c.y;
        rt::Instance* box = s.get(2);
        EXPECT_EQ(box->place_meeting(box->x, box->y, rt::find_class("px_thing")), c.meets) << c.x << "," << c.y;
        EXPECT_EQ(s.world.overlaps(*box, *s.get(1)), c.meets);
    }
}

}  // namespace

namespace {

// The collision grid keeps boxes in 64-pixel cells; a box over several cells, or partly outside
// the room, is found once, wherever the query meets it.
TEST(Queries, BoxesAcrossCellsAndOutsideTheRoomAreFoundOnce) {
    // This sprite has no picture, so its box is given by hand; the edges are inclusive, hence 199
    // for a size of 200. Placed at 30 it covers 30 to 229, which is four cells each way.
    rt::SpriteDef big;
    big.name = "px_big";
    big.width = big.height = 200;
    big.bbox_right = big.bbox_bottom = 199;
    rt::define_sprite(big);
    testing_rt::box_sprite("px_16", 16, 16);
    testing_rt::Scenario s(R"(
room r
size 256 256
place 1 px_thing 30 30 sprite=px_big
place 2 px_thing -40 200 sprite=px_16
place 3 px_thing 250 250 sprite=px_16
)");
    s.frames(1);
    rt::World& w = s.world;
    rt::ClassId k = rt::find_class("px_thing");
    // Keeps the order the query returns, so the comparisons also require creation order and would
    // show an instance listed twice.
    auto ids = [&](double x1, double y1, double x2, double y2) {
        std::vector<int64_t> out;
        for (rt::Instance* i : w.collision_rect_all(x1, y1, x2, y2, k, false)) out.push_back(i->id().value);
        return out;
    };
    // The rectangle from 63 to 64 straddles the corner of four cells, all holding the big box, and
    // must still list it once. The one from -24 to 29 fits exactly between instance 2, which ends
    // at -25, and instance 1, which starts at 30.
    struct Case {
        double x1, y1, x2, y2;
        std::vector<int64_t> found;
    } cases[] = {
        {0, 0, 255, 255, {1, 3}},       {-100, -100, 400, 400, {1, 2, 3}}, {63, 63, 64, 64, {1}},
        {229, 229, 229, 229, {1}},      {230, 230, 230, 230, {}},          {-40, 215, -40, 215, {2}},
        {-30, 205, -30, 205, {2}},      {-24, 200, 29, 200, {}},           {265, 265, 300, 300, {3}},
        {200, 10, 240, 29, {}},         {200, 10, 240, 30, {1}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ids(c.x1, c.y1, c.x2, c.y2), c.found) << c.x1 << "," << c.y1 << " " << c.x2 << "," << c.y2;
        // The earliest created of them, asked with real corners, with whole ones, and with the
        // corners the other way round.
        rt::Instance* first = c.found.empty() ? nullptr : s.get(static_cast<int>(c.found[0]));
        // The table holds whole numbers only, so these casts lose nothing and the three calls ask
        // about the same area.
        int x1 = static_cast<int>(c.x1), y1 = static_cast<int>(c.y1), x2 = static_cast<int>(c.x2), y2 = static_cast<int>(c.y2);
        EXPECT_EQ(rt::collision_rect(c.x1, c.y1, c.x2, c.y2, k, false), first) << c.x1 << "," << c.y1;
        EXPECT_EQ(rt::collision_rect(x1, y1, x2, y2, k, false), first) << c.x1 << "," << c.y1;
        EXPECT_EQ(rt::collision_rect(x2, y2, x1, y1, k, false), first) << c.x1 << "," << c.y1;
    }
    EXPECT_EQ(w.collision_rect_count(-100, -100, 400, 400, k, false), 3);

    // Moving across cells, and growing, the grid follows.
    rt::Instance* small = s.get(3);
    // No frame runs before the next queries, so the writes alone must move the grid entry. The
    // second query checks that nothing stays behind at the old place.
    small->x = 70;
    small->y = 10;
    EXPECT_EQ(ids(70, 10, 70, 10), std::vector<int64_t>{3});
    EXPECT_EQ(ids(250, 250, 260, 260), std::vector<int64_t>{});
    // Ten times 16 pixels from x 70 reaches 229, so 229 is a hit and 230 a miss. The wide query
    // stops at row 29, just above the big box, and so finds only this one.
    small->xscale = 10;
    EXPECT_EQ(ids(229, 12, 229, 12), std::vector<int64_t>{3});
    EXPECT_EQ(ids(230, 12, 230, 12), std::vector<int64_t>{});
    EXPECT_EQ(ids(0, 0, 255, 29), std::vector<int64_t>{3});
    s.world.sleep(small);
    // The region starts at 225 and meets only the last five columns of the stretched box, far from
    // its position at 70: waking goes by the box, not by the position.
    s.world.wake_region(225, 10, 10, 10);
    EXPECT_TRUE(small->awake());
}

}  // namespace
