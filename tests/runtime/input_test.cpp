// Input: held / pressed / released edges, remaps, simulated presses, releasing and clearing,
// virtual keys from touches, the key events' order, and the input-script reader.
#include "fixture.hpp"

namespace {

using rt::Key;
using testing_rt::note;

// "HPR" flags of a key: held, pressed, released ('-' where not).
std::string edges(const rt::Input& in, Key k) {
    // The result always has three characters in a fixed order, so a fresh press reads "HP-", a key
    // kept down "H--" and the frame of a release "--R".
    std::string s;
    s += in.held(k) ? 'H' : '-';
    s += in.pressed(k) ? 'P' : '-';
    s += in.released(k) ? 'R' : '-';
    return s;
}

// One frame of a script: what the device reports, then what the game calls, then the expected
// edges of the keys watched.
struct Step {
    // Lists changes only: an empty list leaves the keys as the device last reported them, so a key
    // pressed in one step stays down through later steps.
    std::vector<std::pair<Key, bool>> device;
    // May be left empty, in which case nothing is called.
    std::function<void(rt::Input&)> game;
    std::vector<std::string> want;  // one per watched key, after the game's calls
};

// One Input lives through the whole table, so a step's expected edges depend on the steps before
// it. `watch` and each `want` must list the keys in the same order and number, since the two
// vectors are compared whole.
void run_steps(const char* what, std::vector<Key> watch, const std::vector<Step>& steps) {
    rt::Input in;
    for (size_t f = 0; f < steps.size(); ++f) {
        // Device reports go in before begin_frame, which turns them into this frame's edges. The
        // game's calls come after it, as they would from a handler, so their effect is seen on top
        // of those edges.
        for (auto [k, down] : steps[f].device) in.device_key(k, down);
        in.begin_frame();
        if (steps[f].game) steps[f].game(in);
        std::vector<std::string> got;
        for (Key k : watch) got.push_back(edges(in, k));
        EXPECT_EQ(got, steps[f].want) << what << ", frame " << f;
    }
}

TEST(Input, HeldPressedReleasedEdges) {
    run_steps("edges", {Key::X, Key::Left},
              {
                  {{}, {}, {"---", "---"}},
                  {{{Key::X, true}}, {}, {"HP-", "---"}},
                  {{}, {}, {"H--", "---"}},
                  {{{Key::Left, true}}, {}, {"H--", "HP-"}},
                  {{{Key::X, false}}, {}, {"--R", "H--"}},
                  {{}, {}, {"---", "H--"}},
                  {{{Key::X, true}, {Key::Left, false}}, {}, {"HP-", "--R"}},
              });
}

TEST(Input, ARemapActsAsTheTargetKeyToo) {
    // Shift is held while either X or the real Shift is down. With X already down, the real Shift
    // press makes no second edge, and letting go of X alone gives no release. The unmap in frame 5
    // comes after begin_frame, so Shift still shows "HP-" there and gets its "--R" a frame later,
    // though X stays down.
    run_steps("remap", {Key::X, Key::Shift},
              {
                  {{}, [](rt::Input& in) { in.map_key(Key::X, Key::Shift); }, {"---", "---"}},
                  {{{Key::X, true}}, {}, {"HP-", "HP-"}},
                  {{{Key::Shift, true}}, {}, {"H--", "H--"}},
                  {{{Key::X, false}}, {}, {"--R", "H--"}},
                  {{{Key::Shift, false}}, {}, {"---", "--R"}},
                  {{{Key::X, true}}, [](rt::Input& in) { in.unmap_key(Key::X); }, {"HP-", "HP-"}},
                  {{}, {}, {"H--", "--R"}},
              });
}

TEST(Input, ASimulatedPressIsHeldWithoutAPressedEdgeUntilTheRealKeyIsReleased) {
    auto sim = [](rt::Input& in) { in.simulate_press(Key::Z); };
    run_steps("simulated, key up", {Key::Z},
              {
                  {{}, sim, {"H--"}},  // held at once, for the handlers still to run
                  {{}, {}, {"H--"}},
                  {{{Key::Z, true}}, {}, {"H--"}},  // the real press while latched makes no edge
                  {{}, {}, {"H--"}},
                  {{{Key::Z, false}}, {}, {"--R"}},  // the real release ends it
                  {{}, {}, {"---"}},
                  {{{Key::Z, true}}, {}, {"HP-"}},
              });
    // Here the real key is already down when the press is simulated. The two don't stack: one real
    // release ends both.
    run_steps("simulated, key down", {Key::Z},
              {
                  {{{Key::Z, true}}, {}, {"HP-"}},
                  {{}, sim, {"H--"}},
                  {{}, {}, {"H--"}},
                  {{{Key::Z, false}}, {}, {"--R"}},
                  {{}, {}, {"---"}},
              });
    // The game's release removes the held and pressed flags at once and gives no released edge.
    // The device never reports the key up, yet it still reads as up in the next frame.
    run_steps("pressed, then released by the game in the same frame", {Key::Z},
              {
                  {{{Key::Z, true}}, [](rt::Input& in) { in.release(Key::Z); }, {"---"}},
                  {{}, {}, {"---"}},
              });
    // A simulated press has no device release to wait for, so the game's release must drop it for
    // good: no "--R" appears then or in the next frame.
    run_steps("simulated, then released by the game", {Key::Z},
              {
                  {{}, sim, {"H--"}},
                  {{}, [](rt::Input& in) { in.release(Key::Z); }, {"---"}},
                  {{}, {}, {"---"}},
              });
}

TEST(Input, ReleasingAKeyMappedOntoASimulatedOneEndsTheSimulatedPress) {
    auto remap = [](rt::Input& in) { in.map_key(Key::Z, Key::Control); };
    auto sim = [](rt::Input& in) { in.simulate_press(Key::Control); };
    // Letting go of Z counts as the real release of Control because Z is mapped onto it, so the
    // simulated press ends with it and both keys show "--R".
    run_steps("Z held through the simulated press", {Key::Z, Key::Control},
              {
                  {{}, remap, {"---", "---"}},
                  {{{Key::Z, true}}, {}, {"HP-", "HP-"}},
                  {{}, sim, {"H--", "H--"}},
                  {{}, {}, {"H--", "H--"}},
                  {{{Key::Z, false}}, {}, {"--R", "--R"}},
                  {{}, {}, {"---", "---"}},
              });
    // Control is already held by the simulated press when Z goes down, so only Z gets a pressed
    // edge. The tap's release then ends both.
    run_steps("Z up, tapped later", {Key::Z, Key::Control},
              {
                  {{}, [&](rt::Input& in) { remap(in), sim(in); }, {"---", "H--"}},
                  {{{Key::Z, true}}, {}, {"HP-", "H--"}},
                  {{{Key::Z, false}}, {}, {"--R", "--R"}},
                  {{}, {}, {"---", "---"}},
              });
    // X is mapped to Shift, not Control, so its press and release must not touch the simulated
    // Control.
    run_steps("a key mapped elsewhere leaves it", {Key::Control},
              {
                  {{}, [](rt::Input& in) { in.map_key(Key::X, Key::Shift), in.simulate_press(Key::Control); }, {"H--"}},
                  {{{Key::X, true}}, {}, {"H--"}},
                  {{{Key::X, false}}, {}, {"H--"}},
              });
}

TEST(Input, ReleaseAndClearHoldAKeyUpUntilItIsPressedAnew) {
    for (bool use_clear : {false, true}) {
        // Both calls must pass the same table. The device's own release in frame 3 gives no "R",
        // because the key already read as up, but it is needed before the press in frame 4 can
        // count as new.
        auto act = [use_clear](rt::Input& in) {
            if (use_clear) in.clear();
            else in.release(Key::Right);
        };
        run_steps(use_clear ? "clear" : "release", {Key::Right},
                  {
                      {{{Key::Right, true}}, {}, {"HP-"}},
                      {{}, act, {"---"}},
                      {{}, {}, {"---"}},
                      {{{Key::Right, false}}, {}, {"---"}},
                      {{{Key::Right, true}}, {}, {"HP-"}},
                  });
    }
    rt::Input in;
    in.device_key(Key::A, true);
    in.begin_frame();
    in.simulate_press(Key::B);
    // Clears a real key and a simulated one together. The second begin_frame checks that A, still
    // down on the device, does not come back.
    in.clear();
    EXPECT_FALSE(in.any_held());
    EXPECT_FALSE(in.pressed(Key::A));
    in.begin_frame();
    EXPECT_FALSE(in.any_held());
}

TEST(Input, AClearedOrReleasedKeyStaysUpWhileATouchOrARemapHoldsIt) {
    rt::Input in;
    in.add_virtual_key(800, 500, 900, 600, {Key::X});
    in.map_key(Key::Z, Key::Control);
    in.device_touch(1, 850, 550, true);
    in.device_key(Key::Z, true);
    in.begin_frame();
    EXPECT_EQ(edges(in, Key::X), "HP-");
    EXPECT_EQ(edges(in, Key::Control), "HP-");
    in.clear();
    // The finger and Z are both still down, so a begin_frame that simply worked the keys out again
    // from their sources would bring them back. Two frames show the keys stay up beyond the first.
    for (int f = 0; f < 2; ++f) {
        in.begin_frame();
        EXPECT_EQ(edges(in, Key::X), "---") << f;
        EXPECT_EQ(edges(in, Key::Control), "---") << f;
        EXPECT_EQ(edges(in, Key::Z), "---") << f;
    }
    // The sources must be seen up for a frame before they can press the keys anew; the begin_frame
    // between lifting and pressing again provides it.
    in.device_touch(1, 0, 0, false);
    in.device_key(Key::Z, false);
    in.begin_frame();
    in.device_touch(2, 810, 510, true);
    in.device_key(Key::Z, true);
    in.begin_frame();
    EXPECT_EQ(edges(in, Key::X), "HP-");
    EXPECT_EQ(edges(in, Key::Control), "HP-");
    in.release(Key::Control);  // the run key, held through the remap
    in.begin_frame();
    EXPECT_EQ(edges(in, Key::Control), "---");
    // Releasing the target key leaves the source alone: Z stays held while Control reads as up.
    EXPECT_EQ(edges(in, Key::Z), "H--");
    // Control comes back only after Z itself goes up and down again.
    in.device_key(Key::Z, false);
    in.begin_frame();
    in.device_key(Key::Z, true);
    in.begin_frame();
    EXPECT_EQ(edges(in, Key::Control), "HP-");
}

TEST(Input, VirtualKeysAreHeldWhileATouchLiesInThem) {
    rt::Input in;
    int jump = in.add_virtual_key(800, 500, 900, 600, {Key::X});
    // One rectangle can hold several keys; a touch inside it presses Left and Z together.
    in.add_virtual_key(0, 500, 100, 600, {Key::Left, Key::Z});
    struct Frame {
        // Each entry is id, x, y and down. A touch not listed stays where it was, so touch 2 keeps
        // Left and Z held in the frame where touch 1 slides out to x = 901, one past the right
        // edge.
        std::vector<std::tuple<int, double, double, bool>> touches;
        std::string x, left, z;
    } frames[] = {
        {{{1, 850, 550, true}}, "HP-", "---", "---"},
        {{{1, 900, 600, true}}, "H--", "---", "---"},  // edges are inside
        {{{2, 50, 550, true}}, "H--", "HP-", "HP-"},
        {{{1, 901, 600, true}}, "--R", "H--", "H--"},  // slid out
        {{{2, 0, 0, false}}, "---", "--R", "--R"},
        {{{1, 0, 0, false}, {3, 850, 500, true}}, "HP-", "---", "---"},
    };
    for (size_t f = 0; f < std::size(frames); ++f) {
        for (auto [id, x, y, down] : frames[f].touches) in.device_touch(id, x, y, down);
        in.begin_frame();
        EXPECT_EQ(edges(in, Key::X), frames[f].x) << f;
        EXPECT_EQ(edges(in, Key::Left), frames[f].left) << f;
        EXPECT_EQ(edges(in, Key::Z), frames[f].z) << f;
    }
    // Touches 1 and 2 have been lifted, leaving touch 3. It landed in the last frame, so its
    // pressed flag is still set.
    ASSERT_EQ(in.touches().size(), 1u);
    EXPECT_EQ(in.touches()[0].id, 3);
    EXPECT_TRUE(in.touches()[0].pressed);
    // Touch 3 still lies in the rectangle, so X's release comes from the removal alone, at the
    // next begin_frame. The touch's own pressed flag has lasted just one frame.
    in.remove_virtual_key(jump);
    in.begin_frame();
    EXPECT_EQ(edges(in, Key::X), "--R");
    EXPECT_FALSE(in.touches()[0].pressed);
}

struct Keys : rt::Instance {
    void held(Key k) { note(std::to_string(id().value) + " held " + rt::key_name(k)); }
    void pressed(Key k) { note(std::to_string(id().value) + " pressed " + rt::key_name(k)); }
    void released(Key k) { note(std::to_string(id().value) + " released " + rt::key_name(k)); }
    void step() { note(std::to_string(id().value) + " step"); }
};
rt::Registration<Keys> reg_keys("in_keys", "", [](auto& c) {
    c.on_key_held(&Keys::held);
    c.on_key_pressed(&Keys::pressed);
    c.on_key_released(&Keys::released);
    c.on_step(&Keys::step);
});

TEST(Input, KeyEventsRunHeldThenPressedThenReleasedBeforeStep) {
    testing_rt::Scenario s("room r\nsize 64 64\nplace 1 in_keys 0 0\nplace 2 in_keys 0 0\n");
    s.press(Key::B);
    // The room build takes the first frame, so B is held well before the frame under test. The
    // events noted so far are then dropped.
    s.frames(2);
    testing_rt::events().clear();
    s.release(Key::B);
    s.press(Key::A);
    s.frames(1);
    // A, newly down, gets both a held and a pressed event, while B gets only a released one. Each
    // event runs for both instances, in creation order, before the next kind starts.
    EXPECT_EQ(testing_rt::events(), (std::vector<std::string>{"1 held a", "2 held a", "1 pressed a", "2 pressed a",
                                                              "1 released b", "2 released b", "1 step", "2 step"}));
}

TEST(InputScript, ReadsEventsByFrame) {
    // The events come back sorted by frame, not in line order: the touch at 5 is written after the
    // tap at 30 but is expected first. The tap becomes a press at 30 and a release at 31. Blank
    // lines and text after # are skipped.
    rt::ScriptResult r = rt::parse_input_script(R"(# frame action
10 press right

30 tap z   # comment
  5 touch 1 800.5 560
12 release right
50 untouch 1
)",
                                                "keys.txt");
    ASSERT_EQ(r.error, "");
    using T = rt::ScriptEvent::Type;
    struct Want {
        long long frame;
        T type;
        Key key;
    } want[] = {{5, T::Touch, Key::None}, {10, T::Press, Key::Right}, {12, T::Release, Key::Right},
                {30, T::Press, Key::Z},    {31, T::Release, Key::Z},   {50, T::Untouch, Key::None}};
    // Must stop here on a mismatch, since the loop below indexes r.events by the expected count.
    ASSERT_EQ(r.events.size(), std::size(want));
    for (size_t i = 0; i < std::size(want); ++i) {
        EXPECT_EQ(r.events[i].frame, want[i].frame) << i;
        EXPECT_EQ(r.events[i].type, want[i].type) << i;
        EXPECT_EQ(r.events[i].key, want[i].key) << i;
    }
    EXPECT_EQ(r.events[0].touch_id, 1);
    EXPECT_EQ(r.events[0].x, 800.5);
    EXPECT_EQ(r.events[0].y, 560);
}

TEST(InputScript, ABadLineNamesFileAndLine) {
    // Blank lines count towards the line number, as the second case shows. A negative or
    // non-numeric frame gets the same general error as a missing action, while a known action with
    // wrong arguments gets its own format.
    struct Case {
        const char* text;
        const char* error;
    } cases[] = {
        {"1 press\n", "keys.txt:1: expected 'FRAME press KEY'"},
        {"\n1 press x y\n", "keys.txt:2: expected 'FRAME press KEY'"},
        {"1 press banana\n", "keys.txt:1: unknown key 'banana'"},
        {"-1 press x\n", "keys.txt:1: expected 'FRAME ACTION ...'"},
        {"x press x\n", "keys.txt:1: expected 'FRAME ACTION ...'"},
        {"10\n", "keys.txt:1: expected 'FRAME ACTION ...'"},
        {"1 jump\n", "keys.txt:1: unknown action 'jump'"},
        {"1 touch 1 2\n", "keys.txt:1: expected 'FRAME touch ID X Y'"},
        {"1 touch 1 a 2\n", "keys.txt:1: expected 'FRAME touch ID X Y'"},
        {"1 untouch\n", "keys.txt:1: expected 'FRAME untouch ID'"},
    };
    for (const Case& c : cases) {
        rt::ScriptResult r = rt::parse_input_script(c.text, "keys.txt");
        EXPECT_EQ(r.error, c.error) << c.text;
        // A script with an error yields no events at all.
        EXPECT_TRUE(r.events.empty()) << c.text;
    }
}

TEST(InputScript, KeyNames) {
    // Capitals are accepted, as are the short forms "ctrl" and "return". The name "none" is
    // refused, so a script can't press Key::None.
    struct Case {
        const char* name;
        std::optional<Key> key;
    } cases[] = {{"left", Key::Left}, {"X", Key::X},         {"shift", Key::Shift}, {"ctrl", Key::Control},
                 {"return", Key::Enter}, {"f12", Key::F12}, {"0", Key::Num0},      {"9", Key::Num9},
                 {"none", std::nullopt}, {"", std::nullopt}, {"f13", std::nullopt}};
    for (const Case& c : cases) EXPECT_EQ(rt::key_from_name(c.name), c.key) << c.name;
    // Reading back the name of each key from 1 to kKeyCount - 1 must give the same key, so a key
    // added without a readable, unique name fails here.
    for (int k = 1; k < rt::kKeyCount; ++k) EXPECT_EQ(rt::key_from_name(rt::key_name(Key(k))), Key(k)) << k;
}

}  // namespace
