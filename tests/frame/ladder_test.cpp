// The score ladder, the pop-ups it creates, and the shared text and angle scripts.
#include <algorithm>

#include "frame/scripts.hpp"
#include "game_fixture.hpp"

namespace {

using testing_game::Game;

// A hitter with its own chain.
struct Hitter : rt::Instance {
    // Counts this hitter's victims: the value before a call picks the rung and the call raises it
    // by 1, so a hitter at 2 pays 400 and ends at 3.
    int hitpoint = 0;
};
rt::Registration<Hitter> reg_hitter("lt_hitter", "", [](auto& c) { c.field("hitpoint", &Hitter::hitpoint); });
// Something with no chain of its own.
struct Plain : rt::Instance {};
rt::Registration<Plain> reg_plain("lt_plain", "");

const char* kRoom = "room rmLadderTest\nsize 320 240\n";

// In rung order, one for each of the seven point rungs; the life rungs repeat the last.
const char* kKickSounds[] = {"snd_kick", "snd_kick2", "snd_kick3", "snd_kick4", "snd_kick5", "snd_kick6", "snd_kick7"};

void ensure_ladder_sounds() {
    for (const char* s : kKickSounds) testing_game::ensure_sound(s, 10);
    for (const char* s : {"snd_1up", "snd_lucky"}) testing_game::ensure_sound(s, 10);
}

TEST(Ladder, PaysByTheHittersOwnChainUpToALifePerVictim) {
    Game g({kRoom});
    ensure_ladder_sounds();
    g.frames(1);
    struct Rung {
        const char* popup;
        const char* sound;
        double score, lives;
    } rungs[] = {
        {"100pts", "snd_kick", 100, 0},     {"200pts", "snd_kick2", 200, 0},  {"400pts", "snd_kick3", 400, 0},
        {"800pts", "snd_kick4", 800, 0},    {"1000pts", "snd_kick5", 1000, 0}, {"2000pts", "snd_kick6", 2000, 0},
        {"4000pts", "snd_kick7", 4000, 0},  {"1uppts", "snd_kick7", 0, 1},    {"1uppts", "snd_kick7", 0, 1},
        {"1uppts", "snd_kick7", 0, 1},
    };
    auto* hitter = static_cast<Hitter*>(rt::create(rt::find_class("lt_hitter"), 0, 0));
    // The fractions test both sides of the rounding: 40.5 goes up to 41 and 20.4 down to 20.
    rt::Instance* victim = rt::create(rt::find_class("lt_plain"), 40.5, 20.4);
    for (int n = 0; n < 10; ++n) {
        const Rung& r = rungs[n];
        double score = rt::score(), lives = rt::lives();
        // snd_kick7 belongs to four rungs, so without emptying the log the count of its starts
        // would include the earlier ones.
        g.world.audio().clear_log();
        velto::pointscale(*victim, *hitter);
        EXPECT_EQ(hitter->hitpoint, n + 1);
        EXPECT_EQ(rt::score() - score, r.score) << n;
        EXPECT_EQ(rt::lives() - lives, r.lives) << n;
        const auto& log = g.world.audio().log();
        ASSERT_FALSE(log.empty()) << n;
        // The kick is sought in the first entry, since a life pop-up adds sounds of its own to the
        // same log.
        EXPECT_EQ(rt::sound_name(log.front().sound), r.sound) << n;
        EXPECT_EQ(log.front().priority, 0);
        EXPECT_EQ(g.starts_of(r.sound), 1) << n;
        // No frame runs in the loop, so the pop-ups of earlier rungs still exist; by the last rung
        // there are three 1uppts, and the last in the list is taken.
        rt::Instance* pop = rt::all(rt::find_class(r.popup)).back();
        EXPECT_EQ(double(pop->x), 41);  // the victim's place, rounded half up
        EXPECT_EQ(double(pop->y), 20);
    }
}

TEST(Ladder, SilentLadderPlaysNothingAndPaysEightPixelsLeft) {
    Game g({kRoom});
    ensure_ladder_sounds();
    g.frames(1);
    auto* hitter = static_cast<Hitter*>(rt::create(rt::find_class("lt_hitter"), 0, 0));
    hitter->hitpoint = 2;
    rt::Instance* victim = rt::create(rt::find_class("lt_plain"), 40.5, 20.5);
    g.world.audio().clear_log();
    velto::pointscale_silent(*victim, *hitter);
    EXPECT_TRUE(g.world.audio().log().empty());
    rt::Instance* pop = g.find("400pts");
    ASSERT_NE(pop, nullptr);
    // 40.5 rounds up to 41, and 8 less is 33; the height only rounds, from 20.5 to 21.
    EXPECT_EQ(double(pop->x), 33);
    EXPECT_EQ(double(pop->y), 21);
    EXPECT_EQ(hitter->hitpoint, 3);
}

TEST(Ladder, HitterWithoutAChainAlwaysPaysTheFirstRung) {
    Game g({kRoom});
    g.frames(1);
    rt::Instance* hitter = rt::create(rt::find_class("lt_plain"), 0, 0);
    // The hitter is its own victim here. Having no hitpoint to raise, it stays on the first rung:
    // three calls make 3 x 100 = 300.
    for (int n = 0; n < 3; ++n) velto::pointscale(*hitter, *hitter);
    EXPECT_EQ(g.world.count(rt::find_class("100pts")), 3);
    EXPECT_EQ(rt::score(), 300);
}

TEST(PopUp, AddsItsValueAtOnceRisesAboutNinetyPixelsAndVanishes) {
    Game g({kRoom});
    g.frames(1);
    // Only the id is kept: once the pop-up is gone, looking the id up gives null, which ends the
    // loop, where a pointer would dangle.
    rt::InstanceId pop = rt::create(rt::find_class("2000pts"), 50, 100)->id();
    EXPECT_EQ(rt::score(), 2000);
    double last_y = 100;
    int frames = 0;
    while (rt::Instance* p = g.world.get(pop)) {
        if (frames > 100) break;
        EXPECT_LE(double(p->y), last_y) << frames;
        // Noted before each frame runs, so after the loop it holds the height after 59 frames,
        // 11.5, and not a value from the 60th, in which the pop-up went.
        last_y = p->y;
        g.frames(1);
        ++frames;
    }
    EXPECT_EQ(frames, 60);  // gone in the frame its speed reached 0
    EXPECT_NEAR(last_y, 100 - 88.5, 1e-9);
    EXPECT_EQ(rt::score(), 2000);
}

TEST(PopUp, LifePopUpsAddLivesWithTheirSounds) {
    Game g({kRoom});
    ensure_ladder_sounds();
    testing_game::ensure_sound("snd_3up", 10);
    g.frames(1);
    rt::lives() = 2;
    rt::create(rt::find_class("1uppts"), 0, 0);
    rt::create(rt::find_class("3uppts"), 0, 0);
    // 2 + 1 + 3. No frame has run since the two were created, so the lives come from the creation
    // itself.
    EXPECT_EQ(rt::lives(), 6);
    EXPECT_EQ(rt::score(), 0);
    EXPECT_EQ(g.starts_of("snd_1up"), 1);
    EXPECT_EQ(g.starts_of("snd_3up"), 1);
    EXPECT_EQ(g.starts_of("snd_lucky"), 2);
}

TEST(Texts, ScoreAndTimeAreZeroFilled) {
    Game g({kRoom});
    struct Case {
        double score;
        // The width is a minimum: 1234 is filled to seven digits, but 12345678 keeps all its
        // eight.
        const char* text;
    } scores[] = {{0, "0000000"}, {1234, "0001234"}, {9999999, "9999999"}, {12345678, "12345678"}};
    for (const Case& c : scores) {
        rt::score() = c.score;
        EXPECT_EQ(velto::scoretext(), c.text);
    }
    EXPECT_EQ(velto::timetext(7), "007");
    EXPECT_EQ(velto::timetext(0), "000");
    EXPECT_EQ(velto::timetext(1234), "1234");
    EXPECT_EQ(velto::string_reverse("abc#d "), " d#cba");
    EXPECT_EQ(velto::string_reverse(""), "");
}

// A fixed font whose every character is 8 pixels wide.
rt::FontId eight_pixel_font() {
    rt::define_box_sprite("lt_glyphs", 8, 8, 0, 0, 96);
    rt::FontDef f;
    f.name = "lt_font";
    f.glyphs = rt::find_sprite("lt_glyphs");
    f.first_char = 32;
    return rt::define_font(f);
}

TEST(Texts, WordWrapMeasuresTheWholeResultEachTime) {
    Game g({kRoom});
    rt::FontId font = eight_pixel_font();
    ASSERT_EQ(rt::text_width(font, "ab "), 24);
    // The blank added after the last word counts: "hello world " is 12 characters or 96 pixels, so
    // it fits in 96 and breaks at 95. Likewise "aa bb " takes 48, which 40 cannot hold.
    struct Case {
        const char* text;
        int width;
        const char* wrapped;
    } cases[] = {
        {"hello world", 96, "hello world "},
        {"hello world", 95, "hello #world "},
        {"aa bb cc", 48, "aa bb #cc "},
        {"aa bb cc", 40, "aa #bb #cc "},
        // A word too long for a line: it and every later word stand on lines of their own.
        {"A B", 4, "#A #B "},
        {"toolongword a b", 40, "#toolongword #a #b "},
        {"a  b", 100, "a  b "},
        {"", 100, " "},
    };
    for (const Case& c : cases) EXPECT_EQ(velto::string_make_width(c.text, c.width, font), c.wrapped) << c.text;
}

// The wrap is linear in the text's length: a text of 40,000 words is laid out at once (measuring
// the whole result for each word took minutes). A "#" in the text starts a line of its own.
TEST(Texts, WordWrapOfALongTextIsQuickAndKeepsItsLines) {
    Game g({kRoom});
    rt::FontId font = eight_pixel_font();
    // After the "#", "cdefgh " takes 56 and fits in 64, but with "ij " the line would be 80. In
    // the next check "abcdefgh" fills 64 exactly.
    EXPECT_EQ(velto::string_make_width("ab#cdefgh ij", 64, font), "ab#cdefgh #ij ");
    EXPECT_EQ(velto::string_make_width("abcdefgh#ij kl", 64, font), "abcdefgh#ij kl ");
    std::string text;
    for (int i = 0; i < 40000; ++i) text += "word ";
    std::string wrapped = velto::string_make_width(text, 80, font);
    // Two words a line ("word word " is 80 pixels), and the blank the wrap adds at the end on one
    // of its own.
    EXPECT_EQ(std::count(wrapped.begin(), wrapped.end(), '#'), 20000);
    EXPECT_EQ(wrapped.substr(0, 25), "word word #word word #wor");
}

TEST(Turning, ShorterArcByAtMostTheStepThenOntoTheTarget) {
    Game g({kRoom});
    g.frames(1);
    rt::Instance* mover = rt::create(rt::find_class("lt_plain"), 0, 0);
    struct Case {
        double from, target, step;
        // The direction after each call in turn. From 350 to 10 is 20 the short way, so it passes
        // 0 in steps of 5 and then stays at 10; from 98 to 100 the rest is less than the step of
        // 4, so it lands on the target.
        std::vector<double> seen;
    } cases[] = {
        {350, 10, 5, {355, 0, 5, 10, 10}},
        {10, 350, 5, {5, 0, 355, 350}},
        {90, 100, 4, {94, 98, 100}},
        {100, 90, 20, {90}},
        {200, 10, 8, {208, 216}},  // 190 apart the plain way: across 0 instead
    };
    for (const Case& c : cases) {
        mover->direction = c.from;
        for (double want : c.seen) {
            velto::turn_towards_direction(*mover, c.target, c.step);
            EXPECT_DOUBLE_EQ(double(mover->direction), want) << c.from << " -> " << c.target;
        }
    }
}

}  // namespace
