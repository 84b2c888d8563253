// Drawing with the device renderer, checked by pixels of an offscreen render.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>

#include "fixture.hpp"
#include "runtime/platform.hpp"
#include "runtime/sdl_renderer.hpp"

namespace {

using testing_rt::Scenario;

// A pixel as red, green, blue, alpha.
struct Px {
    int r = 0, g = 0, b = 0, a = 255;
    bool operator==(const Px& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
};
std::ostream& operator<<(std::ostream& os, const Px& p) {
    return os << "(" << p.r << "," << p.g << "," << p.b << "," << p.a << ")";
}
Px px(uint32_t argb) {
    return {static_cast<int>((argb >> 16) & 255), static_cast<int>((argb >> 8) & 255), static_cast<int>(argb & 255),
            static_cast<int>(argb >> 24)};
}
bool near(const Px& a, const Px& b, int tol = 2) {
    return std::abs(a.r - b.r) <= tol && std::abs(a.g - b.g) <= tol && std::abs(a.b - b.b) <= tol &&
           std::abs(a.a - b.a) <= tol;
}

const Px kRed{255, 0, 0}, kGreen{0, 255, 0}, kBlue{0, 0, 255}, kWhite{255, 255, 255}, kBlack{0, 0, 0},
    kYellow{255, 255, 0};

// A sprite from rows of palette characters ('.' transparent).
rt::SpriteId make_sprite(const std::string& name, std::vector<std::vector<std::string>> frames, int xo = 0, int yo = 0,
                         std::map<char, Px> palette = {}) {
    palette.emplace('R', kRed);
    palette.emplace('G', kGreen);
    palette.emplace('B', kBlue);
    palette.emplace('W', kWhite);
    palette.emplace('Y', kYellow);
    palette.emplace('h', Px{200, 100, 50, 128});  // half transparent
    rt::SpriteDef d;
    d.name = name;
    d.height = static_cast<int>(frames[0].size());
    d.width = static_cast<int>(frames[0][0].size());
    d.xorigin = xo;
    d.yorigin = yo;
    for (const auto& rows : frames) {
        rt::Image img(d.width, d.height);
        for (int y = 0; y < d.height; ++y)
            for (int x = 0; x < d.width; ++x) {
                char c = rows[static_cast<size_t>(y)][static_cast<size_t>(x)];
                if (c == '.') continue;
                Px p = palette.at(c);
                uint8_t* q = img.at(x, y);
                q[0] = static_cast<uint8_t>(p.r), q[1] = static_cast<uint8_t>(p.g), q[2] = static_cast<uint8_t>(p.b),
                q[3] = static_cast<uint8_t>(p.a);
            }
        d.frames.push_back(std::move(img));
    }
    rt::compute_masks(d);
    return rt::define_sprite(std::move(d));
}

// How many pixels of two screen-sized ARGB images differ.
int screen_pixels_differing(const SDL_Surface* want, const SDL_Surface* got) {
    int differ = 0;
    for (int y = 0; y < rt::kScreenHeight; ++y)
        for (int x = 0; x < rt::kScreenWidth; ++x)
            differ += static_cast<const uint32_t*>(want->pixels)[y * want->pitch / 4 + x] !=
                      static_cast<const uint32_t*>(got->pixels)[y * got->pitch / 4 + x];
    return differ;
}

// One instance whose handlers the test supplies.
struct Painter : rt::Instance {
    static inline std::function<void(Painter&)> on_create, on_draw, on_gui;
    void create() {
        if (on_create) on_create(*this);
    }
    void draw() {
        if (on_draw) on_draw(*this);
    }
    void gui() {
        if (on_gui) on_gui(*this);
    }
};
rt::Registration<Painter> reg_painter("dt_painter", "", [](auto& c) {
    c.on_create(&Painter::create);
    c.on_draw(&Painter::draw);
    c.on_draw_gui(&Painter::gui);
});

// Draw handlers that say where they ran; one class promises to paint only where its sprite is,
// one child keeps that promise with the draw it inherits, another draws its own way.
struct NotedDrawer : rt::Instance {
    void create() { sprite = testing_rt::box_sprite("dt_box8", 8, 8); }
    void draw() { testing_rt::note(std::string(rt::class_name_of(class_id())) + " " + std::to_string(int(x))); }
};
rt::Registration<NotedDrawer> reg_inside("dt_inside", "", [](auto& c) {
    c.on_create(&NotedDrawer::create);
    c.on_draw(&NotedDrawer::draw);
    c.draws_inside_sprite();
});
rt::Registration<NotedDrawer> reg_inside_child("dt_inside_child", "dt_inside", [](auto&) {});
rt::Registration<NotedDrawer> reg_inside_own("dt_inside_own", "dt_inside", [](auto& c) { c.on_draw(&NotedDrawer::draw); });
rt::Registration<NotedDrawer> reg_anywhere("dt_anywhere", "", [](auto& c) {
    c.on_create(&NotedDrawer::create);
    c.on_draw(&NotedDrawer::draw);
});

const char* kRoom = R"(
room rmDraw
size 640 480
color #0000ff
place 1 dt_painter 0 0
)";

class Draw : public ::testing::Test {
protected:
    void TearDown() override { Painter::on_create = Painter::on_draw = Painter::on_gui = nullptr; }
    Scenario& start(const char* room = kRoom) {
        s = std::make_unique<Scenario>(room);
        s->world.set_renderer(&r);
        return *s;
    }
    // Builds the room (its first frame draws) and runs `more` frames after it.
    void run(int more = 0) {
        if (!s) start();
        s->frames(1 + more);
    }
    Px view(int x, int y) { return px(r.view_pixel(x, y)); }
    Px screen(int x, int y) { return px(r.screen_pixel(x, y)); }

    rt::SdlRenderer r;
    std::unique_ptr<Scenario> s;
};

// ---------------------------------------------------------------- sprites

const std::vector<std::string> kStrip = {"RGYW", "WYGR"};  // 4 by 2, every pixel telling

TEST_F(Draw, OriginPixelIsThePositionRoundedHalfUpAndMirroringTurnsAboutIt) {
    rt::SpriteId spr = make_sprite("dt_strip", {kStrip}, 1, 0);
    Painter::on_draw = [&](Painter&) {
        rt::draw_sprite(spr, 0, 10.5, 20);                            // origin pixel 11
        rt::draw_sprite_ext(spr, 0, 30.49, 40, -1, 1, 0, 16777215, 1);  // origin pixel 30, mirrored
        rt::draw_sprite_ext(spr, 0, 50, 60, 1, -1, 0, 16777215, 1);     // flipped upside down
        rt::draw_sprite_ext(spr, 0, 70, 80, 2, 1, 0, 16777215, 1);      // twice as wide
    };
    run();
    // Sprite column sx lies at origin + sx - xorigin.
    EXPECT_EQ(view(9, 20), kBlue);  // the room colour
    EXPECT_EQ(view(10, 20), kRed);
    EXPECT_EQ(view(13, 20), kWhite);
    EXPECT_EQ(view(10, 21), kWhite);
    EXPECT_EQ(view(14, 20), kBlue);
    // Mirrored: sx covers origin - (sx + 1 - xorigin) up to origin - (sx - xorigin).
    EXPECT_EQ(view(31, 40), kBlue);
    EXPECT_EQ(view(30, 40), kRed);
    EXPECT_EQ(view(29, 40), kGreen);
    EXPECT_EQ(view(27, 40), kWhite);
    EXPECT_EQ(view(26, 40), kBlue);
    // Upside down: row 0 is the row just above the origin.
    EXPECT_EQ(view(49, 59), kRed);
    EXPECT_EQ(view(49, 58), kWhite);
    EXPECT_EQ(view(49, 60), kBlue);
    EXPECT_EQ(view(68, 80), kRed);
    EXPECT_EQ(view(69, 80), kRed);
    EXPECT_EQ(view(70, 80), kGreen);
}

TEST_F(Draw, DrawnPixelsAreWhereTheCollisionBoxSays) {
    rt::SpriteId spr = make_sprite("dt_strip", {kStrip}, 1, 0);
    start();
    struct Case {
        double x, y, xs, ys, angle;
    } cases[] = {{100.5, 100, 1, 1, 0}, {100.5, 100, -1, 1, 0}, {100, 99.5, 1, -1, 0}, {100, 100, 1, 1, 90},
                 {100, 100, -1, 1, 270}, {100, 100, 2, 3, 180}};
    for (const Case& c : cases) {
        Painter::on_draw = [&](Painter& p) {
            p.sprite = spr;
            p.x = c.x, p.y = c.y, p.xscale = c.xs, p.yscale = c.ys, p.angle = c.angle;
            rt::draw_self(p);
        };
        s->frames(1);
        auto* p = s->find<Painter>("dt_painter");
        int l = p->bbox_left(), t = p->bbox_top(), rr = p->bbox_right(), b = p->bbox_bottom();
        SCOPED_TRACE(testing::Message() << "x " << c.x << " y " << c.y << " scale " << c.xs << "," << c.ys << " angle "
                                        << c.angle << " box " << l << "," << t << ".." << rr << "," << b);
        for (int y = t - 1; y <= b + 1; ++y)
            for (int x = l - 1; x <= rr + 1; ++x) {
                bool inside = x >= l && x <= rr && y >= t && y <= b;
                EXPECT_EQ(view(x, y) != kBlue, inside) << "at " << x << "," << y;
            }
    }
}

TEST_F(Draw, RotationIsCounterClockwiseAboutTheOrigin) {
    rt::SpriteId spr = make_sprite("dt_strip", {kStrip});
    Painter::on_draw = [&](Painter&) {
        rt::draw_sprite_ext(spr, 0, 100, 100, 1, 1, 90, 16777215, 1);
        rt::draw_sprite_ext(spr, 0, 200, 100, 1, 1, -90, 16777215, 1);
    };
    run();
    // At 90 degrees the sprite's x axis points up the screen and its y axis to the right.
    EXPECT_EQ(view(100, 99), kRed);
    EXPECT_EQ(view(100, 98), kGreen);
    EXPECT_EQ(view(100, 96), kWhite);
    EXPECT_EQ(view(101, 99), kWhite);
    EXPECT_EQ(view(101, 96), kRed);
    EXPECT_EQ(view(100, 100), kBlue);
    // At -90 it points down and its y axis to the left.
    EXPECT_EQ(view(199, 100), kRed);
    EXPECT_EQ(view(199, 103), kWhite);
    EXPECT_EQ(view(198, 100), kWhite);
}

// What lies wholly outside the target is not drawn at all; what hangs over its edge, or reaches
// into it only once turned, is.
TEST_F(Draw, SpritesAtTheViewsEdgesAndTurnedIntoItAreDrawn) {
    rt::SpriteId strip = make_sprite("dt_strip", {kStrip});
    rt::SpriteId bar = make_sprite("dt_bar", {{"RRRRGGGG"}});
    Painter::on_draw = [&](Painter&) {
        rt::draw_sprite(strip, 0, -2, 10);                               // its right half shows
        rt::draw_sprite_ext(strip, 0, 320, 20, -1, 1, 0, 16777215, 1);   // mirrored back into the view
        rt::draw_sprite_ext(bar, 0, 50, -1, 1, 1, -90, 16777215, 1);     // a row above the view, turned down into it
        rt::draw_sprite(strip, 0, 330, 30);                              // wholly outside
    };
    run();
    EXPECT_EQ(view(0, 10), kYellow);
    EXPECT_EQ(view(1, 10), kWhite);
    EXPECT_EQ(view(2, 10), kBlue);
    EXPECT_EQ(view(319, 20), kRed);
    EXPECT_EQ(view(316, 20), kWhite);
    for (int y = 0; y <= 2; ++y) EXPECT_EQ(view(49, y), kRed) << "at 49," << y;
    for (int y = 3; y <= 6; ++y) EXPECT_EQ(view(49, y), kGreen) << "at 49," << y;
    EXPECT_EQ(view(49, 7), kBlue);
}

TEST_F(Draw, ADrawThatStaysOnItsSpriteIsLeftOutWhereItCannotShow) {
    start(R"(
room rmDrawers
size 640 480
place 1 dt_inside 100 100
place 2 dt_inside 500 100
place 3 dt_inside_child 500 110
place 4 dt_inside_own 500 120
place 5 dt_anywhere 500 130
place 6 dt_inside 318 100
)");
    run();
    EXPECT_EQ(testing_rt::events(), (std::vector<std::string>{"dt_inside 100", "dt_inside_own 500", "dt_anywhere 500",
                                                              "dt_inside 318"}));
}

// A large image with rows that are clear, partly see-through and opaque shows each row as a small
// image of the same pixels does, whole or in part.
TEST_F(Draw, ALargeImageOfClearHalfAndOpaqueRowsBlendsAsASmallOneDoes) {
    std::vector<std::string> rows;
    for (int y = 0; y < 96; ++y) rows.push_back(std::string(64, y < 32 ? '.' : y < 64 ? 'h' : 'R'));
    rows[40][5] = 'R';  // an opaque pixel in a see-through row
    rt::SpriteId big = make_sprite("dt_big", {rows});
    rt::SpriteId half = make_sprite("dt_half", {{"h"}});
    Painter::on_draw = [&](Painter&) {
        rt::draw_sprite(big, 0, 10, 10);
        rt::draw_sprite_part(big, 0, 0, 24, 64, 48, 100, 10);  // rows 24 to 71 only
        rt::draw_sprite(half, 0, 200, 10);
    };
    run();
    const Px blended = view(200, 10);
    EXPECT_NE(blended, kBlue);
    EXPECT_EQ(view(10, 10), kBlue);
    EXPECT_EQ(view(73, 41), kBlue);
    EXPECT_EQ(view(10, 42), blended);
    EXPECT_EQ(view(15, 50), kRed);
    EXPECT_EQ(view(73, 73), blended);
    EXPECT_EQ(view(10, 74), kRed);
    EXPECT_EQ(view(73, 105), kRed);
    EXPECT_EQ(view(10, 106), kBlue);
    // The part: rows 24 to 31 clear, 32 to 63 see-through, 64 to 71 opaque, then nothing.
    EXPECT_EQ(view(100, 10), kBlue);
    EXPECT_EQ(view(100, 18), blended);
    EXPECT_EQ(view(163, 49), blended);
    EXPECT_EQ(view(100, 50), kRed);
    EXPECT_EQ(view(163, 57), kRed);
    EXPECT_EQ(view(100, 58), kBlue);
}

TEST_F(Draw, BlendColourMultipliesThePixels) {
    rt::SpriteId spr = make_sprite("dt_white", {{"WW", "WW"}}, 0, 0);
    rt::SpriteId grey = make_sprite("dt_grey", {{"g"}}, 0, 0, {{'g', Px{128, 128, 128}}});
    Painter::on_draw = [&](Painter&) {
        rt::draw_sprite_ext(spr, 0, 10, 10, 1, 1, 0, 255, 1);       // red: blue is the top byte
        rt::draw_sprite_ext(spr, 0, 20, 10, 1, 1, 0, 16711680, 1);  // blue
        rt::draw_sprite_ext(grey, 0, 30, 10, 1, 1, 0, 65280, 1);    // green times grey
        rt::draw_sprite_ext(spr, 0, 40, 10, 1, 1, 0, 16777215, 1);  // white leaves it alone
    };
    run();
    EXPECT_EQ(view(10, 10), kRed);
    EXPECT_EQ(view(21, 11), kBlue);
    EXPECT_EQ(view(30, 10), (Px{0, 128, 0}));
    EXPECT_EQ(view(40, 10), kWhite);
}

TEST_F(Draw, AlphaAndAdditiveBlending) {
    rt::SpriteId green = make_sprite("dt_green", {{"G"}});
    rt::SpriteId red = make_sprite("dt_red", {{"R"}});
    rt::SpriteId half = make_sprite("dt_half", {{"h"}});
    Painter::on_draw = [&](Painter&) {
        rt::draw_sprite_ext(red, 0, 10, 10, 1, 1, 0, 16777215, 0.5);  // half red over blue
        rt::draw_sprite(half, 0, 20, 10);                              // the pixel's own alpha
        rt::draw_set_blend(rt::BlendMode::Additive);
        rt::draw_sprite(green, 0, 30, 10);                             // blue + green
        rt::draw_sprite_ext(red, 0, 40, 10, 1, 1, 0, 16777215, 0.5);   // blue + half red
        rt::draw_set_blend(rt::BlendMode::Normal);
        rt::draw_rect_color(50, 10, 50, 10, 16777215, 0.25);           // a quarter white
    };
    run();
    EXPECT_PRED3(near, view(10, 10), (Px{128, 0, 127}), 2);
    EXPECT_PRED3(near, view(20, 10), (Px{100, 50, 152}), 2);
    EXPECT_EQ(view(30, 10), (Px{0, 255, 255}));
    EXPECT_PRED3(near, view(40, 10), (Px{128, 0, 255}), 2);
    EXPECT_PRED3(near, view(50, 10), (Px{64, 64, 255}), 2);
}

TEST_F(Draw, ARedefinedSpriteDrawsItsNewPixelsAtEveryAlpha) {
    rt::SpriteId spr = make_sprite("dt_changing", {{"R"}});
    double alpha = 1;
    Painter::on_draw = [&](Painter&) {
        rt::draw_sprite_ext(spr, 0, 10, 10, 1, 1, 0, 16777215, alpha);
        rt::draw_sprite_ext(spr, 0, 20, 10, -1, 1, 0, 16777215, 0.5);
    };
    run();
    EXPECT_EQ(view(10, 10), kRed);
    EXPECT_PRED3(near, view(19, 10), (Px{128, 0, 127}), 2);
    EXPECT_EQ(make_sprite("dt_changing", {{"G"}}), spr);
    alpha = 0.5;
    s->frames(1);
    EXPECT_PRED3(near, view(10, 10), (Px{0, 128, 127}), 2);
    EXPECT_PRED3(near, view(19, 10), (Px{0, 128, 127}), 2);
}

TEST_F(Draw, OpaqueCopyReplacesWhatIsBelowWhateverItsAlpha) {
    rt::SpriteId spr = make_sprite("dt_holes", {{"h.W"}});
    Painter::on_draw = [&](Painter&) {
        rt::draw_set_blend(rt::BlendMode::Opaque);
        rt::draw_sprite(spr, 0, 10, 10);
        rt::draw_set_blend(rt::BlendMode::Normal);
        rt::draw_sprite(spr, 0, 10, 20);
    };
    run();
    EXPECT_EQ(view(10, 10), (Px{200, 100, 50, 128}));
    EXPECT_EQ(view(11, 10).a, 0);  // a clear pixel clears what was below
    EXPECT_EQ(view(12, 10), kWhite);
    EXPECT_EQ(view(11, 20), kBlue);  // normal blending leaves it
}

TEST_F(Draw, SpritePartAndFilledAndOutlinedRectanglesWithInclusiveCorners) {
    rt::SpriteId spr = make_sprite("dt_strip", {kStrip}, 3, 1);
    Painter::on_draw = [&](Painter&) {
        rt::draw_sprite_part(spr, 0, 1, 0, 2, 2, 10, 10);  // G Y / Y G, the origin ignored
        rt::draw_rect_color(20, 20, 22, 21, 255, 1);
        rt::draw_rect_color(30, 30, 34, 34, 65280, 1, true);
    };
    run();
    EXPECT_EQ(view(10, 10), kGreen);
    EXPECT_EQ(view(11, 10), kYellow);
    EXPECT_EQ(view(10, 11), kYellow);
    EXPECT_EQ(view(11, 11), kGreen);
    EXPECT_EQ(view(12, 10), kBlue);  // nothing beyond the part: the room colour
    EXPECT_EQ(view(9, 10), kBlue);
    EXPECT_EQ(view(20, 20), kRed);
    EXPECT_EQ(view(22, 21), kRed);
    EXPECT_EQ(view(23, 21), kBlue);
    EXPECT_EQ(view(22, 22), kBlue);
    EXPECT_EQ(view(30, 30), kGreen);
    EXPECT_EQ(view(34, 34), kGreen);
    EXPECT_EQ(view(32, 30), kGreen);
    EXPECT_EQ(view(32, 32), kBlue);  // an outline is hollow
}

// The renderer blends fills of the screen by itself; they must come out as SDL's own blended
// fill would: the same screen, filled by SDL, is the reference.
TEST_F(Draw, ABlendedFillOfTheScreenShowsWhatSdlsOwnFillShows) {
    rt::SpriteId spr = make_sprite("dt_holes", {{"h.W", "RGB"}});
    double alpha = 0;
    Painter::on_draw = [&](Painter&) {
        for (int i = 0; i < 40; ++i) rt::draw_sprite_ext(spr, 0, 7 * i, 5 * i, 1 + i % 3, 1, 0, 16777215, 0.3 + i % 7 / 10.0);
    };
    Painter::on_gui = [&](Painter&) {
        if (alpha > 0) rt::draw_rect_color(-5, 100, 600, 500, 0x3080c0, alpha);
    };
    run();
    SDL_Surface* before = SDL_ConvertSurfaceFormat(r.screen(), SDL_PIXELFORMAT_ARGB8888, 0);
    ASSERT_NE(before, nullptr);
    for (double a : {0.02, 0.5, 0.77, 1.0}) {
        alpha = a;
        s->frames(1);
        SDL_Surface* want = SDL_ConvertSurfaceFormat(before, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_Renderer* ref = SDL_CreateSoftwareRenderer(want);
        SDL_SetRenderDrawBlendMode(ref, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(ref, 0xc0, 0x80, 0x30, static_cast<Uint8>(std::lround(a * 255)));
        SDL_Rect rc{-5, 100, 606, 401};
        SDL_RenderFillRect(ref, &rc);
        SDL_RenderFlush(ref);
        SDL_Surface* got = r.screen();
        EXPECT_EQ(screen_pixels_differing(want, got), 0) << a;
        SDL_DestroyRenderer(ref);
        SDL_FreeSurface(want);
    }
    SDL_FreeSurface(before);
}

// A large see-through image drawn onto the screen comes out as SDL's own blit of it does, for
// every alpha, over every colour below, wholly or partly off the screen.
TEST_F(Draw, ALargeSeeThroughImageOnTheScreenShowsWhatSdlsOwnBlitShows) {
    rt::SpriteDef d;
    d.name = "dt_glass";
    d.width = 96;
    d.height = 64;
    rt::Image img(d.width, d.height);
    for (int y = 0; y < d.height; ++y)
        for (int x = 0; x < d.width; ++x) {
            uint8_t* q = img.at(x, y);
            int i = y * d.width + x;
            q[0] = static_cast<uint8_t>(i * 7), q[1] = static_cast<uint8_t>(255 - i * 3), q[2] = static_cast<uint8_t>(i * 13);
            q[3] = static_cast<uint8_t>(i % 256);  // every alpha, clear and opaque among them
        }
    d.frames.push_back(img);
    rt::compute_masks(d);
    rt::SpriteId glass = rt::define_sprite(std::move(d));
    rt::SpriteId stripes = make_sprite("dt_stripes", {{"RGBWYh"}});
    const SDL_Rect places[] = {{10, 300, 96, 64}, {-41, 500, 96, 64}, {899, 600, 96, 64}};
    bool glass_on = false;
    Painter::on_gui = [&](Painter&) {
        for (int x = 0; x < rt::kScreenWidth; x += 6)
            for (int y = 290; y < rt::kScreenHeight; ++y) rt::draw_sprite_ext(stripes, 0, x + y % 6, y, 1, 1, 0, 16777215, 1);
        if (glass_on)
            for (const SDL_Rect& p : places) rt::draw_sprite(glass, 0, p.x, p.y);
    };
    run();
    SDL_Surface* want = SDL_ConvertSurfaceFormat(r.screen(), SDL_PIXELFORMAT_ARGB8888, 0);
    ASSERT_NE(want, nullptr);
    SDL_Renderer* ref = SDL_CreateSoftwareRenderer(want);
    std::vector<uint32_t> argb;
    for (int i = 0; i < 96 * 64; ++i) {
        const uint8_t* p = img.rgba.data() + 4 * i;
        argb.push_back((uint32_t{p[3]} << 24) | (uint32_t{p[0]} << 16) | (uint32_t{p[1]} << 8) | p[2]);
    }
    SDL_Texture* t = SDL_CreateTexture(ref, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 96, 64);
    SDL_UpdateTexture(t, nullptr, argb.data(), 96 * 4);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    for (const SDL_Rect& p : places) SDL_RenderCopy(ref, t, nullptr, &p);
    SDL_RenderFlush(ref);
    glass_on = true;
    s->frames(1);
    SDL_Surface* got = r.screen();
    EXPECT_EQ(screen_pixels_differing(want, got), 0);
    SDL_DestroyTexture(t);
    SDL_DestroyRenderer(ref);
    SDL_FreeSurface(want);
}

// ---------------------------------------------------------------- the view and the screen

TEST_F(Draw, TheViewIsOffsetAndStretchedOntoTheScreen) {
    rt::SpriteId spr = make_sprite("dt_strip", {kStrip});
    Painter::on_create = [](Painter&) {
        rt::view().x = 100;
        rt::view().y = 50;
    };
    Painter::on_draw = [&](Painter&) {
        rt::draw_rect_color(100, 50, 100, 50, 255, 1);        // the view's top-left pixel
        rt::draw_rect_color(419, 289, 419, 289, 65280, 1);    // its bottom-right one
        rt::draw_sprite(spr, 0, 110, 60);
    };
    Painter::on_gui = [&](Painter&) { rt::draw_rect_color(900, 600, 900, 600, 16777215, 1); };
    run();
    EXPECT_EQ(view(0, 0), kRed);
    EXPECT_EQ(view(319, 239), kGreen);
    EXPECT_EQ(view(10, 10), kRed);
    EXPECT_EQ(screen(0, 0), kRed);
    EXPECT_EQ(screen(959, 639), kGreen);
    // Every view pixel is about three by two and two thirds screen pixels.
    EXPECT_EQ(screen(31, 28), kRed);
    EXPECT_EQ(screen(34, 28), kGreen);
    EXPECT_EQ(screen(31, 30), kWhite);
    EXPECT_EQ(screen(900, 600), kWhite);  // the overlay is drawn in screen pixels
}

TEST_F(Draw, AViewSurfaceOfTheGamesOwnIsShownOnlyWhereTheGameDrawsIt) {
    Painter::on_create = [](Painter&) { rt::set_view_surface(rt::surface_create(320, 240)); };
    bool draw_it = false;
    Painter::on_gui = [&](Painter&) {
        if (!draw_it) return;
        rt::draw_set_blend(rt::BlendMode::Opaque);
        rt::draw_surface_stretched(rt::view_surface(), 0, 0, 960, 640);
        rt::draw_set_blend(rt::BlendMode::Normal);
    };
    run();
    EXPECT_EQ(view(5, 5), kBlue);  // the game's surface holds the view
    EXPECT_EQ(px(r.surface_pixel(r.view_surface(), 5, 5)), kBlue);
    EXPECT_EQ(screen(15, 15), kBlack);
    draw_it = true;
    s->frames(1);
    EXPECT_EQ(screen(15, 15), kBlue);
}

TEST_F(Draw, BackgroundLayersTileWithTheirOffsetsAndForegroundsCoverInstances) {
    rt::BackgroundDef bg;
    bg.name = "dt_bg";
    bg.image = rt::Image(8, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 8; ++x) {
            uint8_t* p = bg.image.at(x, y);
            p[x < 4 ? 0 : 1] = 255;  // red left half, green right half
            p[3] = 255;
        }
    rt::BackgroundId id = rt::define_background(bg);
    rt::SpriteId spr = make_sprite("dt_white", {{"WW", "WW"}});
    Painter::on_create = [&](Painter&) {
        rt::BackgroundLayer& back = rt::world().background(0);
        back = rt::BackgroundLayer{};
        back.image = id;
        back.x = 4;
        back.y = 10;
        rt::BackgroundLayer& front = rt::world().background(1);
        front = rt::BackgroundLayer{};
        front.image = id;
        front.y = 30;
        front.foreground = true;
        front.htiled = false;
    };
    Painter::on_draw = [&](Painter&) { rt::draw_sprite(spr, 0, 0, 30); };
    run();
    EXPECT_EQ(view(0, 10), kGreen);  // image column 4
    EXPECT_EQ(view(4, 10), kRed);
    EXPECT_EQ(view(8, 13), kGreen);
    EXPECT_EQ(view(300, 10), kRed);  // tiled across
    EXPECT_EQ(view(0, 14), kBlue);   // not tiled down
    EXPECT_EQ(view(0, 30), kRed);    // the foreground covers the sprite
    EXPECT_EQ(view(8, 30), kBlue);   // and is not tiled
    rt::world().background(0).visible = false;
    s->frames(1);
    EXPECT_EQ(view(0, 10), kBlue);
}

TEST_F(Draw, RainIsTheSameForTheSameFrameAndGoesWhenStopped) {
    start();
    auto pixels = [&] {
        std::vector<uint32_t> v;
        for (int y = 0; y < 240; y += 1)
            for (int x = 0; x < 320; x += 1) v.push_back(r.view_pixel(x, y));
        return v;
    };
    s->frames(1);
    std::vector<uint32_t> dry = pixels();
    rt::rain_start();
    s->frames(1);
    std::vector<uint32_t> wet1 = pixels();
    EXPECT_NE(wet1, dry);
    s->frames(1);
    EXPECT_NE(pixels(), wet1);  // it falls
    rt::rain_stop();
    s->frames(1);
    EXPECT_EQ(pixels(), dry);

    // Another world at the same frame shows the same rain.
    rt::SdlRenderer r2;
    Scenario other(kRoom);
    other.world.set_renderer(&r2);
    other.frames(1);
    r2.set_rain(true);
    other.frames(1);
    std::vector<uint32_t> again;
    for (int y = 0; y < 240; ++y)
        for (int x = 0; x < 320; ++x) again.push_back(r2.view_pixel(x, y));
    EXPECT_EQ(again, wet1);
}

// ---------------------------------------------------------------- surfaces

TEST_F(Draw, ACopyCapturesTheViewImageAndLostSurfacesReadAsGone) {
    rt::SurfaceId view_img = 0, back = 0;
    rt::SpriteId spr = make_sprite("dt_strip", {kStrip});
    Painter::on_create = [&](Painter&) {
        view_img = rt::surface_create(320, 240);
        rt::set_view_surface(view_img);
    };
    Painter::on_draw = [&](Painter&) { rt::draw_sprite(spr, 0, 5, 5); };
    run();
    back = rt::surface_copy(view_img);
    ASSERT_TRUE(rt::surface_exists(back));
    EXPECT_EQ(px(r.surface_pixel(back, 5, 5)), kRed);
    EXPECT_EQ(px(r.surface_pixel(back, 0, 0)), kBlue);

    // Drawing into a surface uses its own pixels, whatever the view.
    rt::surface_set_target(back);
    rt::draw_rect_color(0, 0, 0, 0, 65280, 1);
    rt::surface_reset_target();
    EXPECT_EQ(px(r.surface_pixel(back, 0, 0)), kGreen);

    r.lose_surfaces();
    EXPECT_FALSE(rt::surface_exists(back));
    EXPECT_FALSE(rt::surface_exists(view_img));
    EXPECT_EQ(rt::surface_copy(back), 0);
    // The view goes on into the renderer's own image, shown on the screen.
    s->frames(1);
    EXPECT_EQ(view(5, 5), kRed);
    EXPECT_EQ(screen(15, 14), kRed);
    rt::SurfaceId again = rt::surface_create(320, 240);
    EXPECT_TRUE(rt::surface_exists(again));
    EXPECT_GT(again, back);
}

TEST_F(Draw, SurfaceIdsAreTheSameWithOrWithoutPixels) {
    auto script = [](rt::Renderer& rr) {
        std::vector<int> seen;
        rt::SurfaceId a = rr.surface_create(320, 240);
        rt::SurfaceId b = rr.surface_copy(a);
        rr.surface_free(a);
        rt::SurfaceId c = rr.surface_copy(a);  // gone: none
        rt::SurfaceId d = rr.surface_create(16, 16);
        for (int id : {a, b, c, d}) seen.push_back(id), seen.push_back(rr.surface_exists(id));
        return seen;
    };
    rt::Renderer base;
    EXPECT_EQ(script(r), script(base));
}

// ---------------------------------------------------------------- text

// Glyphs "A" (3 pixels of ink from column 1) and "B" (one pixel at column 2) in 6 by 4 frames.
rt::FontId make_font(const char* name, bool proportional, int spacing) {
    rt::SpriteId glyphs = make_sprite("dt_glyphs", {{".WWW..", ".W.W..", ".WWW..", ".W.W.."},
                                                    {"..W...", "..W...", "..W...", "..W..."}});
    rt::FontDef f;
    f.name = name;
    f.glyphs = glyphs;
    f.first_char = 'A';
    f.proportional = proportional;
    f.spacing = spacing;
    return rt::define_font(f);
}

TEST_F(Draw, TextWidthAndHeightFollowTheFontsSpacing) {
    rt::FontId prop = make_font("dt_prop", true, 1);
    rt::FontId fixed = make_font("dt_fixed", false, 0);
    struct Case {
        rt::FontId f;
        const char* text;
        int w, h;
    } cases[] = {
        {prop, "AB", 3 + 1 + 1 + 1, 4},
        {prop, "A#BB", 4, 8},  // widest line, all lines
        {prop, "A B", 4 + 4 + 2, 4},  // a character it lacks: half a frame plus the spacing
        {prop, "", 0, 4},
        {fixed, "AB", 12, 4},
        {fixed, "B#AAB#", 18, 12},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(rt::text_width(c.f, c.text), c.w) << c.text;
        EXPECT_EQ(rt::text_height(c.f, c.text), c.h) << c.text;
    }
    EXPECT_EQ(rt::text_width(rt::FontId(), "AB"), 0);
}

TEST_F(Draw, ProportionalTextLineBreaksAndCentring) {
    rt::FontId prop = make_font("dt_prop", true, 1);
    Painter::on_draw = [&](Painter&) {
        rt::draw_set_font(prop);
        rt::draw_set_color(65280);
        rt::draw_text(50, 60, "AB#BA");
        rt::draw_set_halign(rt::HAlign::Center);
        rt::draw_set_valign(rt::VAlign::Middle);
        rt::draw_text(100, 100, "AB");
        rt::draw_set_halign(rt::HAlign::Right);
        rt::draw_set_valign(rt::VAlign::Bottom);
        rt::draw_text(200, 100, "B");
    };
    run();
    // "A" ink at the pen, "B" after A's 3 pixels and 1 of spacing.
    EXPECT_EQ(view(50, 60), kGreen);
    EXPECT_EQ(view(52, 60), kGreen);
    EXPECT_EQ(view(53, 60), kBlue);
    EXPECT_EQ(view(54, 60), kGreen);
    EXPECT_EQ(view(55, 60), kBlue);
    // "#" starts the next line one glyph-frame lower.
    EXPECT_EQ(view(50, 64), kGreen);
    EXPECT_EQ(view(51, 64), kBlue);
    EXPECT_EQ(view(52, 64), kGreen);
    // Centred: 6 pixels wide about x 100, 4 high about y 100.
    EXPECT_EQ(view(97, 98), kGreen);
    EXPECT_EQ(view(101, 98), kGreen);
    EXPECT_EQ(view(96, 98), kBlue);
    EXPECT_EQ(view(97, 97), kBlue);
    EXPECT_EQ(view(97, 101), kGreen);
    // Right and bottom: "B" is 2 pixels of advance ending at x 200, above y 100.
    EXPECT_EQ(view(198, 96), kGreen);
    EXPECT_EQ(view(198, 99), kGreen);
    EXPECT_EQ(view(198, 100), kBlue);
}

TEST_F(Draw, TheDrawingStateStartsAfreshEachFrame) {
    std::vector<double> alphas;
    Painter::on_draw = [&](Painter&) {
        alphas.push_back(rt::draw_get_alpha());
        rt::draw_set_alpha(0.25);
        rt::draw_set_color(255);
    };
    run(1);
    EXPECT_EQ(alphas, (std::vector<double>{1, 1}));
    EXPECT_EQ(rt::draw_get_color(), 255);  // within the frame it holds
}

// ---------------------------------------------------------------- screenshots

TEST_F(Draw, AScreenshotHoldsWhatTheScreenShows) {
    Painter::on_gui = [&](Painter&) { rt::draw_rect_color(10, 20, 10, 20, 255, 1); };
    run();
    std::string path = (std::filesystem::temp_directory_path() / "velto_draw_test_shot.png").string();
    ASSERT_EQ(rt::save_screenshot(r, path), "");
    SDL_Surface* img = IMG_Load(path.c_str());
    ASSERT_NE(img, nullptr);
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(img, SDL_PIXELFORMAT_ARGB8888, 0);
    ASSERT_NE(argb, nullptr);
    EXPECT_EQ(argb->w, 960);
    EXPECT_EQ(argb->h, 640);
    auto at = [&](int x, int y) { return px(static_cast<uint32_t*>(argb->pixels)[y * argb->pitch / 4 + x]); };
    EXPECT_EQ(at(10, 20), kRed);
    EXPECT_EQ(at(100, 100), kBlue);
    SDL_FreeSurface(argb);
    SDL_FreeSurface(img);
    std::filesystem::remove(path);
    rt::Renderer plain;
    EXPECT_NE(rt::save_screenshot(plain, path), "");
}

}  // namespace
