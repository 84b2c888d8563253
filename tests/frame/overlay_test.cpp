// The overlays over a frozen game: the pause menu and the message box.
#include <algorithm>

#include "frame/fields.hpp"
#include "frame/globals.hpp"
#include "frame/messagebox.hpp"
#include "frame/musicplayer.hpp"
#include "stage/passage_fixture.hpp"

namespace {

using testing_passage::floor_room;
using testing_passage::Game;
using velto::global;

const std::string kLevel =
    floor_room("place 1 persistent 0 0\nplace 2 musicplayer 0 0 levelmusic=13\nplace 3 velto 100 160\n", "rmOverlay");
const std::string kMap = testing_passage::plain_room("rmMapScreen");
const std::string kGameOver = testing_passage::plain_room("rmGameOver");

// Every text drawn, in order.
struct TextRecorder : rt::Renderer {
    std::vector<std::string> texts;
    void text(rt::FontId, double, double, const std::string& t, rt::HAlign, rt::VAlign, int, double) override {
        texts.push_back(t);
    }
};

// -1 is the fallback and lies outside the choices 0 to 2, so a menu without the field fails every
// comparison.
int menu_choice(rt::Instance* menu) { return static_cast<int>(velto::number_field(*menu, "menu_choice", -1)); }

// A key pressed in one frame and let go in the next.
void tap(Game& g, rt::Key k) {
    g.press(k);
    g.frames(1);
    // The second frame lets the key be seen as up, so two taps of the same key are two presses and
    // not one long one.
    g.release(k);
    g.frames(1);
}

// Opens the pause menu with the pause key; returns it.
rt::Instance* pause(Game& g) {
    g.frames(5);
    // The tap runs two frames, the opening one and one more, so the menu handed back is ready for
    // its next key.
    tap(g, velto::pausekey);
    return g.find("pauseshade");
}

TEST(Pause, TheMenuFreezesTheGameAndIsReadyAfterTwoFrames) {
    Game g({kLevel});
    rt::Instance* menu = pause(g);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(g.starts_of("snd_pause"), 1);
    EXPECT_FALSE(g.find_any("velto")->awake());
    EXPECT_FALSE(g.find_any("camera")->awake());
    EXPECT_TRUE(g.find_any("persistent")->awake());
    tap(g, velto::pausekey);
    EXPECT_EQ(g.find("pauseshade"), nullptr);
    EXPECT_TRUE(g.find("velto")->awake());
    // One for opening and one for closing.
    EXPECT_EQ(g.starts_of("snd_pause"), 2);
}

TEST(Pause, ThePauseKeyInTheFirstTwoFramesDoesNotCloseIt) {
    Game g({kLevel});
    g.frames(5);
    // Created directly and not with the key, so the press that follows reaches the menu while
    // ready is still 0; pause() returns too late for that.
    rt::Instance* menu = rt::create(rt::find_class("pauseshade"), 0, 0);
    g.press(velto::pausekey);
    g.frames(1);  // its second frame
    EXPECT_EQ(velto::number_field(*menu, "ready"), 0);
    EXPECT_NE(g.find("pauseshade"), nullptr);
    g.release(velto::pausekey);
    g.frames(1);
    EXPECT_EQ(velto::number_field(*menu, "ready"), 1);
    g.press(velto::pausekey);
    g.frames(1);
    EXPECT_EQ(g.find("pauseshade"), nullptr);
    EXPECT_TRUE(g.find("velto")->awake());
    EXPECT_EQ(g.starts_of("snd_pause"), 2);
}

TEST(Pause, UpAndDownMoveTheChoiceWithinTheThreeLines) {
    Game g({kLevel});
    rt::Instance* menu = pause(g);
    const rt::Key keys[] = {rt::Key::Up, rt::Key::Down, rt::Key::Down, rt::Key::Down, rt::Key::Up};
    // Up at 0 and the third Down at 2 change nothing, which leaves three real moves and three
    // snd_move.
    const int want[] = {0, 1, 2, 2, 1};
    for (int i = 0; i < 5; ++i) {
        tap(g, keys[i]);
        EXPECT_EQ(menu_choice(menu), want[i]) << i;
    }
    EXPECT_EQ(g.starts_of("snd_move"), 3);
}

TEST(Pause, TheSelectedLineIsInLowerCaseTheOthersInCapitals) {
    // Declared before the game, so it is destroyed after it and the renderer pointer cannot
    // outlive its target.
    TextRecorder rec;
    Game g({kLevel});
    rt::Instance* menu = pause(g);
    g.world.set_renderer(&rec);
    g.frames(1);
    std::vector<std::string> first = rec.texts;
    rec.texts.clear();
    tap(g, rt::Key::Down);
    g.world.set_renderer(nullptr);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(first, (std::vector<std::string>{"continue", "RETURN TO MAPSCREEN", "QUIT GAME"}));
    // The tap drew two frames, and the earlier one may still show the old choice, so just the last
    // three lines are compared.
    ASSERT_GE(rec.texts.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(rec.texts.end() - 3, rec.texts.end()),
              (std::vector<std::string>{"CONTINUE", "return to mapscreen", "QUIT GAME"}));
}

TEST(Pause, ContinueWakesTheGame) {
    Game g({kLevel});
    pause(g);
    tap(g, velto::jumpkey);
    EXPECT_EQ(g.find("pauseshade"), nullptr);
    EXPECT_TRUE(g.find("velto")->awake());
}

TEST(Pause, ReturnGoesToTheMapOrWithNoLifeLeftToTheGameOverRoom) {
    struct Case {
        double lives;
        const char* room;
    } cases[] = {{3, "rmMapScreen"}, {0, "rmGameOver"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lives);
        Game g({kLevel, kMap, kGameOver});
        rt::SoundId tune = testing_game::ensure_sound("snd_music_13", 600);
        pause(g);
        g.world.audio().play(tune, 99, true);
        // Set after the pause, just before the choice is made, as lives decide the room: 0 leads
        // to rmGameOver.
        rt::lives() = c.lives;
        tap(g, rt::Key::Down);
        // Pressed without a release so that each frame can be checked: in the first the
        // musicplayer is awake with its alarm at 1 while the hero sleeps on; in the second the
        // tune stops; in the third snd_correct starts; in the fourth the room changes.
        g.press(velto::jumpkey);
        g.frames(1);
        rt::Instance* music = g.find_any("musicplayer");
        EXPECT_TRUE(music->awake());
        EXPECT_FALSE(g.find_any("velto")->awake());
        EXPECT_EQ(music->alarm[velto::MusicPlayer::musicstop], 1);
        g.frames(1);
        EXPECT_FALSE(g.world.audio().is_playing(tune));
        EXPECT_EQ(g.world.room_name(), "rmOverlay");
        g.frames(1);
        EXPECT_EQ(g.started_at("snd_correct"), g.world.frame_number());
        g.frames(1);
        EXPECT_EQ(g.world.room_name(), c.room);
        EXPECT_EQ(global.clear, 0);
        EXPECT_EQ(global.died, 0);
    }
}

TEST(Pause, QuitEndsTheGame) {
    Game g({kLevel});
    pause(g);
    tap(g, rt::Key::Down);
    tap(g, rt::Key::Down);
    tap(g, velto::jumpkey);
    EXPECT_TRUE(g.world.ended());
}

// ---- message box ----

int lines(const std::string& text) { return static_cast<int>(std::count(text.begin(), text.end(), '#')) + 1; }

// Gives "w0 w1 w2" for 3; as no two words are alike, a lost, doubled or swapped one shows up.
std::string words(int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += (i ? " w" : "w") + std::to_string(i);
    return s;
}

// The words of a text in order, line breaks and blanks aside.
std::vector<std::string> words_of(const std::string& text) {
    // The last element is the word being built, so the list starts with one empty string. A run of
    // breaks adds no second empty word, and the one left at the end is dropped, so an empty text
    // gives an empty list.
    std::vector<std::string> out(1);
    for (char c : text) {
        if (c == ' ' || c == '#') {
            if (!out.back().empty()) out.emplace_back();
        } else {
            out.back() += c;
        }
    }
    if (out.back().empty()) out.pop_back();
    return out;
}

TEST(MessagePage, WrapsAt210PixelsAndSplitsIntoPagesOfSevenLinesInReadingOrder) {
    Game g({kLevel});
    g.frames(1);
    struct Case {
        int words;
        int pages;
    } cases[] = {{1, 1}, {40, 1}, {60, 2}, {150, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.words);
        std::string message = words(c.words);
        std::vector<std::string> seen;
        int pages = 0;
        // Feeds each page's rest back in until none is left; the limit of 10 ends the loop should
        // the rest never shrink.
        while (!message.empty() && pages < 10) {
            velto::MessagePage page = velto::message_page(message);
            ++pages;
            EXPECT_NE(page.text.front(), '#') << "a page starts with a line break";
            EXPECT_NE(page.text.front(), ' ');
            EXPECT_LE(rt::text_height(global.messagefont, page.text), 70);
            EXPECT_LE(rt::text_width(global.messagefont, page.text), 210);  // its widest line
            // A page may be short only if it is the last: while text remains, all seven lines have
            // to be used.
            if (!page.rest.empty()) {
                EXPECT_EQ(lines(page.text), 7);
            }
            for (const std::string& w : words_of(page.text)) seen.push_back(w);
            message = page.rest;
        }
        EXPECT_EQ(pages, c.pages);
        EXPECT_EQ(seen, words_of(words(c.words)));
    }
}

TEST(MessagePage, KeepsTheWritersLineBreaks) {
    Game g({kLevel});
    g.frames(1);
    velto::MessagePage page = velto::message_page("  One#Two#Three#Four#Five#Six#Seven#Eight#Nine");
    EXPECT_EQ(page.text.substr(0, 4), "One#");
    EXPECT_EQ(lines(page.text), 7);
    // The leading blanks are gone, the writer's breaks are kept, and the blank after Nine is the
    // one the wrap adds.
    EXPECT_EQ(page.rest, "Eight#Nine ");
}

// A box as its creator makes it: created, then given its text.
rt::Instance* open_box(Game& g, const std::string& text) {
    g.frames(5);
    rt::Instance* box = rt::create(rt::find_class("messagebox"), 0, 0);
    rt::ParamValue v;
    v.kind = rt::ParamValue::Kind::Text;
    v.text = text;
    // Set by name through the class definition after creation, so the box has to pick its text up
    // in a later frame; open_box itself runs none after this.
    box->def().field("varmsg")->set(*box, v, -1);
    return box;
}

std::string text_of(rt::Instance* box, const char* field) {
    return std::get<std::string>(box->def().field(field)->get(*box));
}

TEST(MessageBox, TypesOneCharacterAFrameAndTheJumpKeyCompletesThenCloses) {
    TextRecorder rec;
    Game g({kLevel});
    rt::Instance* box = open_box(g, "Hello there");
    EXPECT_FALSE(g.find_any("velto")->awake());
    g.world.set_renderer(&rec);
    g.frames(4);
    EXPECT_EQ(text_of(box, "text"), "Hello there ");
    EXPECT_EQ(rec.texts, (std::vector<std::string>{"H", "He", "Hel", "Hell"}));
    tap(g, velto::jumpkey);
    EXPECT_EQ(rec.texts.back(), "Hello there ");  // shown whole at once
    EXPECT_NE(g.find("messagebox"), nullptr);
    tap(g, velto::jumpkey);
    g.world.set_renderer(nullptr);
    EXPECT_EQ(g.find("messagebox"), nullptr);
    EXPECT_TRUE(g.find("velto")->awake());
}

TEST(MessageBox, TheTypingTicksEverySevenFramesWhileAPageIsTyped) {
    Game g({kLevel});
    // 20 words make 69 characters, so at one a frame the page is still being typed after 50
    // frames, which hold seven full spans of 7.
    open_box(g, words(20));
    g.frames(50);
    EXPECT_EQ(g.starts_of("snd_kick3"), 7);
}

TEST(MessageBox, TheJumpKeyTurnsToTheNextPage) {
    Game g({kLevel});
    const std::string message = words(60);
    rt::Instance* box = open_box(g, message);
    g.frames(1);
    velto::MessagePage first = velto::message_page(message);
    EXPECT_EQ(text_of(box, "text"), first.text);
    EXPECT_EQ(text_of(box, "new_text"), first.rest);
    tap(g, velto::jumpkey);  // completes
    tap(g, velto::jumpkey);  // next page
    g.frames(1);
    EXPECT_EQ(text_of(box, "text"), velto::message_page(first.rest).text);
    EXPECT_EQ(text_of(box, "new_text"), "");
    EXPECT_EQ(words_of(text_of(box, "text")).front(), words_of(first.rest).front());
    // Each page takes two taps, so the two pages of this message close after the fourth.
    tap(g, velto::jumpkey);
    tap(g, velto::jumpkey);
    EXPECT_EQ(g.find("messagebox"), nullptr);
}

}  // namespace
