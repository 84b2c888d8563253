// What a hit costs the hero, the stomp bounce, falling out of the room and the death sequence.
#include "frame/globals.hpp"
#include "frame/keys.hpp"
#include "frame/musicplayer.hpp"
#include "stage/terrain_fixture.hpp"

namespace {

using testing_terrain::floor_room;
using testing_terrain::Game;
using velto::global;
using velto::Velto;

// The sprite is 32 pixels tall with its origin at the top, so y 160 puts his feet on the floor's
// top at 192.
const std::string kLevel = floor_room("place 1 velto 100 160\n");

void ensure_sounds() {
    for (const char* s : {"snd_warp", "snd_ow", "snd_magic", "snd_dead", "snd_mamamia", "snd_explode"})
        testing_game::ensure_sound(s, 5);
}

// Raises the hurt event directly, with no enemy or contact. The damage is done before the call
// returns, so a test can check it without running a frame, and the hero may already be gone.
void hurt(Velto* v) { rt::user_event(v, Velto::hurt_event); }

TEST(Hurt, EachHitCostsOneStepOfProtection) {
    // The mount takes the hit before the form does: {1, 3} loses the mount and keeps form 3. On
    // foot, form 14 drops to 1, not 13, and 1 drops to 0; a hit at 0 with no mount kills. A null
    // sound skips the sound check.
    struct Case {
        int drubo, form;
        int drubo_after, form_after;
        bool dies;
        const char* sound;  // one the hit plays
    } cases[] = {
        {0, 14, 0, 1, false, "snd_warp"}, {0, 2, 0, 1, false, "snd_warp"}, {0, 1, 0, 0, false, "snd_warp"},
        {0, 0, 0, 0, true, "snd_dead"},   {1, 0, 0, 0, false, nullptr},    {1, 3, 0, 3, false, nullptr},
        {2, 0, 0, 0, false, "snd_magic"}, {2, 5, 0, 5, false, "snd_magic"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mount " << c.drubo << " form " << c.form);
        Game g({kLevel});
        ensure_sounds();
        global.state = c.form;
        g.frames(2);
        // Set after the two frames, so no step runs between mounting and the hit.
        global.drubo = c.drubo;
        Velto* v = g.hero();
        v->stompstyle = 1;
        // Hidden while mounted, so the later visibility check shows that the hit itself brings him
        // back into view.
        v->visible = c.drubo == 0;
        // Taken before the hit, because a fatal one removes the hero and leaves v dangling.
        // Looking up the id then gives null.
        rt::InstanceId id = v->id();
        hurt(v);
        EXPECT_EQ(global.drubo, c.drubo_after);
        EXPECT_EQ(global.state, c.form_after);
        if (c.sound) {
            EXPECT_EQ(g.starts_of(c.sound), 1);
        }
        // Leaves before the checks below, which read through v.
        if (c.dies) {
            EXPECT_EQ(g.world.get(id), nullptr);
            EXPECT_EQ(g.world.count(rt::find_class("deadvelto")), 1);
            continue;
        }
        EXPECT_EQ(g.starts_of("snd_dead"), 0);
        EXPECT_EQ(v->invincible, 1);
        EXPECT_EQ(v->alarm[Velto::invincibletimer], 120);
        EXPECT_EQ(v->alarm[Velto::blinkstart], 1);
        EXPECT_TRUE(v->visible);
        EXPECT_EQ(v->stompstyle, c.drubo == 2 ? 0 : 1);  // only the shoe's loss ends the spin stomp
        if (c.drubo == 2) {
            rt::Instance* puff = g.find("statuesmoke");
            ASSERT_NE(puff, nullptr);
            EXPECT_EQ(double(puff->y), v->y + 16);
        }
    }
}

TEST(Hurt, InvincibleAndBlinkingForOneHundredAndTwentyFramesEndingBright) {
    Game g({kLevel});
    ensure_sounds();
    global.state = 1;
    g.frames(2);
    Velto* v = g.hero();
    hurt(v);
    std::string seen;
    int ended = 0;
    // Runs 20 frames past the expected end to catch a blink that goes on too long. Character n - 1
    // of the string belongs to frame n.
    for (int n = 1; n <= 140; ++n) {
        g.frames(1);
        seen += v->alpha < 1 ? 'o' : '#';
        if (!ended && v->invincible == 0) ended = n;
    }
    EXPECT_EQ(ended, 120);
    // Four dim frames, then four bright, starting with the first frame after the hit. 120 frames
    // make 15 whole periods of 8, so the blinking stops on a bright stretch.
    EXPECT_EQ(seen.substr(0, 16), "oooo####oooo####");
    EXPECT_EQ(seen.substr(124), std::string(16, '#'));
    EXPECT_EQ(v->alpha, 1);
}

TEST(Hurt, TwoHarmfulContactsInOneFrameCostOneStep) {
    Game g({kLevel});
    ensure_sounds();
    global.state = 2;
    g.frames(2);
    Velto* v = g.hero();
    // Both blasts are placed to touch him in the same step. If each one counted, form 2 would fall
    // to 0 instead of 1.
    rt::create(rt::find_class("explosion"), v->x - 8, v->y);
    rt::create(rt::find_class("explosion"), v->x - 8, v->y + 16);
    g.frames(1);
    EXPECT_EQ(global.state, 1);
    EXPECT_EQ(g.starts_of("snd_ow"), 1);
}

TEST(Bounce, StompSpringsHigherWithTheJumpKeyHeld) {
    for (bool held : {false, true}) {
        Game g({kLevel});
        g.frames(2);
        // The frame after the press lets the key register as held before the bounce event reads
        // it.
        if (held) {
            g.press(velto::jumpkey);
            g.frames(1);
        }
        Velto* v = g.hero();
        rt::user_event(v, Velto::bounce_event);
        EXPECT_EQ(double(v->vspeed), held ? -6.5 : -4);
        EXPECT_EQ(v->jumpnow, 2);
    }
}

TEST(FallDeath, LeavingTheBottomOfAShortRoomKillsOncePastY460) {
    Game g({"room rmFallTest\nsize 320 240\nplace 1 velto 100 100\n"});
    ensure_sounds();
    g.frames(1);
    double last = 0;
    int frames = 0;
    // The hero is fetched again on each pass, since the frame may have removed him. last is read
    // before the frame, so it ends as his final height while alive, up to one step short of the
    // limit.
    while (Velto* v = g.hero()) {
        last = v->y;
        g.frames(1);
        if (++frames > 400) break;
    }
    EXPECT_LE(last, 460);
    EXPECT_GT(last, 455);
    rt::Instance* body = g.find("deadvelto");
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(double(body->y), 240 - 32);  // shown again at the bottom edge
    EXPECT_EQ(double(body->x), 100);
}

TEST(FallDeath, InATallRoomHeDiesAsSoonAsHisBoxHasLeftIt) {
    // He starts at y 600, already past the 460 of the short room, so living on from there shows
    // that the limit follows the room's height.
    Game g({"room rmTallFallTest\nsize 320 720\nplace 1 velto 100 600\n"});
    ensure_sounds();
    g.frames(1);
    double last = 0;
    int top = 0;
    while (Velto* v = g.hero()) {
        last = v->y;
        top = v->bbox_top();
        g.frames(1);
        if (last > 2000) break;
    }
    // The last box top seen alive is still on or just above row 719, the room's bottom row; the
    // next step takes the box out and kills him.
    EXPECT_LE(top, 719);
    EXPECT_GT(top, 715);
    double body = g.find("deadvelto")->y;  // where he was: his y is still inside the room
    EXPECT_GT(body, last);
    EXPECT_LT(body, 720);
}

TEST(FallDeath, AboveTheRoomHeDoesNotDie) {
    Game g({"room rmTopTest\nsize 320 240\nplace 1 velto 100 -40 vspeed=-20\n"});
    g.frames(10);
    ASSERT_NE(g.hero(), nullptr);
    EXPECT_EQ(g.find("deadvelto"), nullptr);
}

const std::string kClockLevel = floor_room(
    "place 1 velto 100 160\nplace 2 musicplayer 0 0 levelmusic=13 leveltime=300\n", "rmDeathTest");
// Empty rooms, loaded so that the end of the death sequence has somewhere to go.
const std::string kMap = "room rmMapScreen\nsize 320 240\n";
const std::string kGameOver = "room rmGameOver\nsize 320 240\n";

TEST(DeathSequence, StopsTheTuneAndClockTakesALifeHopsAtSixtyAndFallsAtFour) {
    Game g({kClockLevel, kMap, kGameOver});
    ensure_sounds();
    testing_game::ensure_sound("snd_music_13", 6000);
    testing_game::ensure_sound("snd_starman", 6000);
    rt::lives() = 4;
    global.state = 1;
    g.frames(10);
    rt::SoundId tune = rt::find_sound("snd_music_13");
    ASSERT_TRUE(g.world.audio().is_playing(tune));
    g.world.audio().play(rt::find_sound("snd_starman"), 99, true);
    Velto* v = g.hero();
    double x = v->x, y = v->y;
    // Dropped to the smallest form just before the hit, so a single hit is fatal.
    global.state = 0;
    hurt(v);
    auto* body = g.find("deadvelto");
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(double(body->x), x);
    EXPECT_EQ(double(body->y), y);
    EXPECT_EQ(rt::lives(), 3);
    EXPECT_EQ(global.died, 1);
    EXPECT_EQ(global.state, 0);
    EXPECT_FALSE(g.world.audio().is_playing(rt::find_sound("snd_starman")));
    // The newest entry in the log is snd_mamamia, so the one start of snd_dead came before it.
    const rt::SoundStart& dead = g.world.audio().log().back();
    EXPECT_EQ(rt::sound_name(dead.sound), "snd_mamamia");
    EXPECT_EQ(g.starts_of("snd_dead"), 1);
    auto* mp = g.find<velto::MusicPlayer>("musicplayer");
    EXPECT_EQ(mp->alarm[velto::MusicPlayer::clocktick], 0);
    double time = global.time;
    rt::InstanceId id = body->id();
    std::vector<double> ys;
    for (int n = 1; n <= 199; ++n) {
        g.frames(1);
        ys.push_back(g.world.get(id)->y);
    }
    EXPECT_FALSE(g.world.audio().is_playing(tune));
    EXPECT_EQ(global.time, time);
    // ys[58] is frame 59 and ys[59] is frame 60. The hop starts at -6 and gains 0.2 in the same
    // frame, a move of -5.8. At 0.2 a frame it takes 50 frames to get from -6 to 4, so the speed
    // checked at frame 199 is the capped one.
    EXPECT_EQ(ys[58], y);       // still for 60 frames
    EXPECT_EQ(ys[59], y - 6 + 0.2);  // then the hop
    EXPECT_DOUBLE_EQ(ys[198] - ys[197], 4);
    EXPECT_EQ(g.world.room(), 0);
    g.frames(2);
    EXPECT_EQ(g.world.room_name(), "rmMapScreen");
    EXPECT_EQ(rt::lives(), 3);
}

TEST(DeathSequence, WithTheLastLifeGoneItShowsTheGameOverRoom) {
    Game g({kClockLevel, kMap, kGameOver});
    ensure_sounds();
    rt::lives() = 1;
    g.frames(5);
    hurt(g.hero());
    EXPECT_EQ(rt::lives(), 0);
    g.frames(202);
    EXPECT_EQ(g.world.room_name(), "rmGameOver");
}

TEST(DeathSequence, ThingsThatKillInTheSameFrameTakeOneLifeOnly) {
    Game g({kClockLevel, kMap, kGameOver});
    ensure_sounds();
    // With one life left, a second deduction would show as a negative count.
    rt::lives() = 1;
    g.frames(5);
    Velto* v = g.hero();
    double x = v->x, y = v->y;
    // Lava and the clock each put a body in the hero's place; a second hit finds him gone.
    hurt(v);
    rt::create(rt::find_class("deadvelto"), x, y);
    rt::create(rt::find_class("deadvelto"), x, y);
    g.frames(1);
    EXPECT_EQ(g.world.count(rt::find_class("deadvelto")), 1);
    EXPECT_EQ(rt::lives(), 0);
    EXPECT_EQ(g.starts_of("snd_dead"), 1);
    g.frames(202);
    EXPECT_EQ(g.world.room_name(), "rmGameOver");
}

}  // namespace
