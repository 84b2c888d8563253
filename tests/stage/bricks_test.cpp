// Bricks, flip blocks and grab bricks: the bump and the two breaks of a brick, the flip block's
// turn, and lifting a grab brick into the hero's hands.
#include <algorithm>
#include <cmath>

#include "frame/fields.hpp"
#include "items/items_fixture.hpp"
#include "player/velto.hpp"
#include "stage/blockparent.hpp"

namespace {

using testing_items::floor_room;
using testing_items::Game;
using testing_items::look_of;
using velto::global;
using velto::Velto;

// A hero standing at x 100 under a block whose cell is (92, 128).
std::string under_block(const std::string& block) {
    return floor_room("place 1 velto 100 160\nplace 2 " + block + " 92 128\n");
}

// Jumps until the block starts its bump (the frame of the hit); false if it never does.
bool jump_into(Game& g, rt::Instance* block) {
    g.press(velto::jumpkey);
    for (int n = 0; n < 40; ++n) {
        g.frames(1);
        if (velto::number_field(*block, "ready") == 1) return true;
    }
    return false;
}

struct Piece {
    double x, y, direction, speed;
    std::string look;
    bool operator==(const Piece&) const = default;
};
std::ostream& operator<<(std::ostream& o, const Piece& p) {
    return o << "(" << p.x << ", " << p.y << " at " << p.direction << " speed " << p.speed << " " << p.look << ")";
}

// The pieces of the class and its kinds as they started, in order of direction. They have made
// one move, under their gravity.
std::vector<Piece> pieces(Game& g, const char* cls) {
    std::vector<Piece> out;
    for (rt::Instance* s : g.world.all(rt::find_class(cls))) {
        const double h = s->hspeed, v = double(s->vspeed) - double(s->gravity);
        out.push_back({s->xstart, s->ystart, std::round(std::atan2(-v, h) * 180 / M_PI),
                       std::round(std::hypot(h, v) * 100) / 100, look_of(s)});
    }
    std::sort(out.begin(), out.end(), [](const Piece& a, const Piece& b) { return a.direction < b.direction; });
    return out;
}

// Four pieces at speed 3: the right-moving pair from x + right, the other from x.
std::vector<Piece> burst(double x, double y, double right, const std::string& look) {
    return {{x + right, y, 45, 3, look}, {x + right, y, 60, 3, look}, {x, y, 120, 3, look}, {x, y, 135, 3, look}};
}

bool solid_at(Game& g, double x, double y) {
    return g.world.collision_rect(x, y, x, y, rt::find_class("solid"), false, nullptr) != nullptr;
}

// ---------------------------------------------------------------- bricks

TEST(Brick, SmallHeroBumpsItUpFourFramesAndDownFourAsOftenAsHeLikes) {
    Game g({under_block("brick")});
    global.state = 0;
    g.frames(3);
    rt::Instance* brick = g.find("brick");
    for (int bump = 0; bump < 2; ++bump) {
        SCOPED_TRACE(bump);
        ASSERT_TRUE(jump_into(g, brick));
        std::vector<double> rise{brick->y - 128};
        for (int n = 0; n < 8; ++n) {
            g.frames(1);
            rise.push_back(brick->y - 128);
        }
        EXPECT_EQ(rise, (std::vector<double>{-2, -4, -6, -8, -6, -4, -2, 0, 0}));
        EXPECT_EQ(velto::number_field(*brick, "ready"), 0);
        g.release(velto::jumpkey);
        g.frames(60);  // down on the floor again
    }
    EXPECT_EQ(g.count("brick"), 1);
    EXPECT_EQ(g.count("shard"), 0);
    EXPECT_EQ(g.starts_of("snd_break"), 0);
    EXPECT_TRUE(solid_at(g, 100, 136));
}

// A powered hero's hit breaks it at the top of its rise, every piece from its corner, into its
// colour's debris.
TEST(Brick, PoweredHitShattersAtTheTopOfTheRiseIntoItsColour) {
    const std::pair<const char*, const char*> colours[] = {
        {"brick", "shard"}, {"brick_blue", "shard_blue"}, {"brick_desert", "shard_desert"}, {"brick_snieg", "shard_snieg"}};
    for (auto [cls, shard] : colours) {
        SCOPED_TRACE(cls);
        Game g({under_block(cls)});
        global.state = 2;
        g.frames(3);
        rt::Instance* brick = g.find(cls);
        // The timed switch turns every `brick` into a coin and back into a plain one: the colours
        // are bricks of their own, not kinds of it.
        EXPECT_EQ(g.count("brick"), std::string(cls) == "brick" ? 1 : 0);
        ASSERT_TRUE(jump_into(g, brick));
        g.frames(3);
        ASSERT_EQ(g.count(cls), 1);
        EXPECT_EQ(double(brick->y), 120);
        g.frames(1);
        EXPECT_EQ(g.count(cls), 0);
        EXPECT_EQ(pieces(g, shard), burst(92, 120, 0, "spr_" + std::string(shard)));
        EXPECT_EQ(g.count("shard"), 4);  // its colour's pieces and no others
        EXPECT_EQ(g.starts_of("snd_break"), 1);
        EXPECT_FALSE(solid_at(g, 100, 136));  // its solid went with it
    }
}

// A bump from the side breaks it four frames later whatever the hero's form, the right-moving pair
// 8 pixels further right; a brick busy with a bump is left alone.
TEST(Brick, SideBumpShattersItFourFramesLater) {
    struct Case {
        const char* bumper;
        int form;
    } cases[] = {{"blockbumper", 0}, {"explosion", 0}, {"shell", 0}, {"spinner", 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bumper);
        Game g({floor_room("place 1 velto 100 160\nplace 2 brick 200 176\n")});
        global.state = c.form;
        g.frames(2);
        rt::Instance* brick = g.find("brick");
        const std::string bumper = c.bumper;
        if (bumper == "shell") {
            rt::Instance* s = g.make("shell", 150, 176);  // kicked toward the brick
            velto::set_number_field(*s, "thrownow", 1);
            s->hspeed = 3;
        } else if (bumper == "spinner") {
            g.hero()->x = 194;  // his tail reaches the brick beside him
            g.make("spinner", 194, 160);
        } else {
            g.make(c.bumper, 200, 176);
        }
        for (int n = 0; n < 40 && velto::number_field(*brick, "ready") == 0; ++n) g.frames(1);
        ASSERT_EQ(velto::number_field(*brick, "ready"), 1);
        EXPECT_FALSE(velto::sidebump(*brick, false));
        double last_y = brick->y;
        int frames = 0;
        while (g.count("brick") == 1 && frames < 10) {
            last_y = brick->y;
            g.frames(1);
            ++frames;
        }
        EXPECT_EQ(frames, 4);
        EXPECT_EQ(last_y, 170);
        EXPECT_EQ(pieces(g, "shard"), burst(200, 170, 8, "spr_shard"));
        EXPECT_EQ(g.starts_of("snd_break"), 1);
    }
}

// Coming down in a spin jump onto a brick breaks it the next frame and bounces him, but only a
// powered hero on foot.
TEST(Brick, FallingSpinJumpBreaksItOnlyForAPoweredHeroOnFoot) {
    struct Case {
        const char* name;
        int form;
        velto::Mount mount;
        int spin;
        bool breaks;
    } cases[] = {
        {"powered on foot", 1, velto::Mount::none, 1, true},
        {"small", 0, velto::Mount::none, 1, false},
        {"powered, mounted", 1, velto::Mount::shoe, 1, false},
        {"powered, plain jump", 1, velto::Mount::none, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Game g({floor_room("place 1 velto 300 160\nplace 2 brick 200 176\n")});
        global.state = c.form;
        g.frames(2);
        Velto* v = g.hero();
        global.drubo = c.mount;
        v->x = 208;
        v->y = 176 - 33;  // his box's bottom row two rows above the brick
        v->vspeed = 1;
        v->isjump = 1;
        v->stompstyle = c.spin;
        g.frames(1);
        EXPECT_EQ(g.count("brick"), 1);
        g.frames(1);
        EXPECT_EQ(g.count("brick"), c.breaks ? 0 : 1);
        if (c.breaks) {
            EXPECT_EQ(pieces(g, "shard"), burst(200, 176, 8, "spr_shard"));
            EXPECT_LT(double(v->vspeed), 0);  // bounced
        }
        g.frames(30);
        EXPECT_EQ(g.count("brick"), c.breaks ? 0 : 1);
    }
}

// ---------------------------------------------------------------- flip blocks

// Loop ends of the spinning block's animation until it turns solid again, or `most` frames pass.
int loops_until_solid(Game& g, int most) {
    int loops = 0;
    rt::Instance* f = g.find("flipblock_flip");
    double last = f ? double(f->frame) : 0;
    for (int n = 0; n < most && g.count("flipblock_flip") == 1; ++n) {
        g.frames(1);
        if (g.count("flipblock_flip") == 0) return loops + 1;
        if (double(f->frame) < last) ++loops;
        last = f->frame;
    }
    return loops;
}

TEST(FlipBlock, HitFromBelowBumpsThenSpinsOpenForEightLoops) {
    Game g({under_block("flipblock")});
    global.state = 0;
    g.frames(3);
    rt::Instance* block = g.find("flipblock");
    ASSERT_TRUE(jump_into(g, block));
    g.frames(7);
    EXPECT_EQ(double(block->y), 128);
    EXPECT_EQ(g.count("flipblock_flip"), 0);
    g.frames(1);
    EXPECT_EQ(g.count("flipblock"), 0);
    rt::Instance* flip = g.find("flipblock_flip");
    ASSERT_NE(flip, nullptr);
    EXPECT_EQ(flip->x, 92);
    EXPECT_EQ(flip->y, 128);
    EXPECT_FALSE(solid_at(g, 100, 136));
    g.release(velto::jumpkey);
    EXPECT_EQ(loops_until_solid(g, 1000), 8);
    rt::Instance* back = g.find("flipblock");
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->x, 92);
    EXPECT_EQ(back->y, 128);
    EXPECT_TRUE(solid_at(g, 100, 136));
    EXPECT_EQ(velto::number_field(*back, "ready"), 0);
}

TEST(FlipBlock, KeepsSpinningWhileTheHeroIsInsideIt) {
    Game g({floor_room("place 1 velto 300 160\nplace 2 flipblock 92 176\n")});
    g.frames(2);
    velto::sidebump(*g.find("flipblock"), false);  // a bump from the side turns it too
    g.frames(9);
    ASSERT_EQ(g.count("flipblock_flip"), 1);
    Velto* v = g.hero();
    v->x = 100;  // standing on the floor, his feet in its square
    rt::Instance* flip = g.find("flipblock_flip");
    int loops = 0;
    for (double last = flip->frame; loops < 10 && g.count("flipblock_flip") == 1; last = flip->frame) {
        g.frames(1);
        loops += double(flip->frame) < last;
    }
    EXPECT_EQ(loops, 10);
    EXPECT_EQ(g.count("flipblock"), 0);
    EXPECT_EQ(velto::number_field(*flip, "flips"), 0);
    v->x = 300;
    EXPECT_EQ(loops_until_solid(g, 60), 1);
    EXPECT_EQ(g.count("flipblock"), 1);
}

TEST(FlipBlock, PoweredSpinJumpBreaksItInYellowDebrisAtOnce) {
    Game g({floor_room("place 1 velto 300 160\nplace 2 flipblock 200 176\n")});
    global.state = 1;
    g.frames(2);
    Velto* v = g.hero();
    v->x = 208;
    v->y = 176 - 33;
    v->vspeed = 1;
    v->isjump = 1;
    v->stompstyle = 1;
    g.frames(1);
    EXPECT_EQ(g.count("flipblock"), 0);
    EXPECT_EQ(g.count("flipblock_flip"), 0);
    EXPECT_EQ(pieces(g, "shard"), burst(200, 176, 8, "spr_shard_y"));
    EXPECT_EQ(g.starts_of("snd_break"), 1);
    EXPECT_LT(double(v->vspeed), 0);
}

// ---------------------------------------------------------------- grab bricks

TEST(GrabBrick, RunKeyLiftsItIntoHisHandsAsTheLiftedBrickOfItsColour) {
    const std::pair<const char*, const char*> colours[] = {{"bluebrick", "thrownbrick"}, {"redbrick", "redbrick_th"}};
    for (auto [cls, lifted] : colours) {
        SCOPED_TRACE(cls);
        Game g({floor_room("place 1 velto 100 160\nplace 2 " + std::string(cls) + " 116 176\n")});
        g.frames(2);
        Velto* v = g.hero();
        g.press(rt::Key::Right);  // walks up against it
        g.frames(20);
        g.release(rt::Key::Right);
        g.frames(10);
        EXPECT_EQ(g.count_exact(cls), 1);  // touching it from the side, run key up
        g.press(velto::runkey);
        g.frames(1);
        EXPECT_EQ(g.count(cls), 0);
        rt::Instance* brick = g.find_any(lifted);
        ASSERT_NE(brick, nullptr);
        EXPECT_EQ(brick->class_name(), lifted);
        EXPECT_EQ(velto::number_field(*brick, "held"), 1);
        EXPECT_EQ(v->holding, velto::Holding::in_front);
        g.frames(1);
        EXPECT_EQ(double(brick->x), v->x + 2);
        EXPECT_EQ(double(brick->y), v->y + 15);
    }
}

TEST(GrabBrick, NotLiftedDuckingOrWithHandsFull) {
    for (const char* why : {"ducking", "hands full"}) {
        SCOPED_TRACE(why);
        Game g({floor_room("place 1 velto 100 160\nplace 2 bluebrick 116 176\n")});
        g.frames(2);
        Velto* v = g.hero();
        if (std::string(why) == "ducking") g.press(rt::Key::Down);
        else v->holding = velto::Holding::overhead;
        g.frames(3);
        g.press(velto::runkey);
        g.frames(3);
        EXPECT_EQ(g.count("bluebrick"), 1);
        EXPECT_EQ(g.count("thrownbrick"), 0);
    }
}

// Two side by side under him: one comes up, and the other only once his hands are empty again.
TEST(GrabBrick, OfTwoSideBySideOnlyOneIsLiftedUntilHisHandsAreEmpty) {
    Game g({floor_room("place 1 velto 208 160\nplace 2 bluebrick 192 176\nplace 3 redbrick 208 176\n")});
    g.frames(2);
    Velto* v = g.hero();
    v->y = 176 - 32;
    g.press(velto::runkey);
    g.frames(1);
    EXPECT_EQ(g.count("bluebrick"), 1);
    EXPECT_EQ(g.count("thrownbrick"), 1);
    g.frames(20);
    EXPECT_EQ(g.count("bluebrick"), 1);
    EXPECT_EQ(g.count("thrownbrick"), 1);
    g.release(velto::runkey);
    g.frames(1);
    EXPECT_EQ(v->holding, velto::Holding::empty);
    g.press(velto::runkey);
    g.frames(1);
    EXPECT_EQ(g.count("bluebrick"), 0);
    EXPECT_EQ(g.count("thrownbrick"), 2);
    EXPECT_EQ(v->holding, velto::Holding::in_front);
}

}  // namespace
