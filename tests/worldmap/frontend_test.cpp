// The touch front end: the sound toggle, the credits and their way back, the store link, the
// on-screen keys, the Back key, the map's back arrow and the adverts.
#include "frame/globals.hpp"
#include "frame/keys.hpp"
#include "frontend_fixture.hpp"
#include "worldmap/adverts.hpp"
#include "worldmap/frontend_settings.hpp"

namespace {

using testing_frontend::tap;
using testing_game::Game;
using velto::global;

const char* kTitle = R"(
room rmTitleScreen
size 320 240
place 11 titlescreen 160 140
place 12 ekran_tytulowy 40 8
place 13 dzwiek_on 8 62
place 14 kredyty 288 62
place 15 virtual_keys 0 0
place 16 exit_game 0 0
)";
const char* kCredits = R"(
room room_kredyty
size 320 240
place 370001 tekst_kredyty 0 0
place 370003 strzalka_kredyty 8 8
)";

struct BrowserLog : rt::SystemServices {
    std::vector<std::string> opened;
    bool open_url(const std::string& url) override {
        opened.push_back(url);
        return true;
    }
};

rt::SpriteId look_of(Game& g, const char* cls) { return g.find(cls)->sprite; }

TEST(FrontEnd, TheSoundButtonMutesAndUnmutesAndAButtonMadeAgainKeepsTheMute) {
    Game g({kTitle});
    g.frames(2);
    EXPECT_EQ(look_of(g, "dzwiek_on"), rt::find_sprite("spr_dzwiek_on"));
    tap(g, 12, 70);
    EXPECT_EQ(global.sounds, 1);
    EXPECT_EQ(g.world.audio().gain(), 0);
    EXPECT_EQ(g.starts_of("snd_correct"), 1);
    g.frames(1);
    EXPECT_EQ(look_of(g, "dzwiek_on"), rt::find_sprite("spr_dzwiek_off"));

    // Back from the credits the title's button is made again: still muted.
    g.find("dzwiek_on")->destroy();
    rt::create(rt::find_class("dzwiek_on"), 8, 62);
    g.frames(1);
    EXPECT_EQ(global.sounds, 1);
    EXPECT_EQ(look_of(g, "dzwiek_on"), rt::find_sprite("spr_dzwiek_off"));

    tap(g, 12, 70);
    EXPECT_EQ(global.sounds, 0);
    EXPECT_EQ(g.world.audio().gain(), 1);
    EXPECT_EQ(g.starts_of("snd_correct"), 2);
}

TEST(FrontEnd, CreditsAndTheirBackArrow) {
    Game g({kTitle, kCredits});
    g.frames(2);
    tap(g, 296, 70);
    EXPECT_EQ(g.starts_of("snd_correct"), 1);
    g.frames(1);
    EXPECT_EQ(g.world.room_name(), "room_kredyty");
    // The title tune plays on in the credits; their arrow stops it and goes back.
    EXPECT_TRUE(g.world.audio().is_playing(rt::find_sound("snd_titlemusic")));
    tap(g, 12, 12);
    g.frames(3);
    EXPECT_EQ(g.world.room_name(), "rmTitleScreen");
    EXPECT_EQ(g.starts_of("snd_titlemusic"), 2);  // and the title starts it again
}

TEST(FrontEnd, TheBannerOpensTheStorePageOfTheSettings) {
    struct Case {
        const char* setting;
        std::vector<std::string> opened;
    } cases[] = {
        {"https://example.org/velto", {"https://example.org/velto"}},
        {"", {}},                                 // no store page: nothing opens
        {"http://example.org/velto", {}},         // only https is ever opened
        {"file:///etc/passwd", {}},
    };
    for (const Case& c : cases) {
        BrowserLog browser;
        rt::set_system_services(&browser);
        Game g({kTitle});  // loads the data, settings included
        rt::set_setting("store_page", c.setting);
        g.frames(2);
        tap(g, 160, 30);
        g.frames(3);  // held or not, one tap opens it once
        rt::set_system_services(nullptr);
        EXPECT_EQ(browser.opened, c.opened) << c.setting;
    }
    rt::set_setting("store_page", "");
}

TEST(FrontEnd, TheOnScreenKeys) {
    Game g({kTitle});
    g.frames(2);
    struct Case {
        double x, y;
        std::vector<rt::Key> held;
    };
    const Case cases[] = {
        {90, 500, {rt::Key::Left, velto::runkey}},
        {290, 639, {rt::Key::Right, velto::runkey}},
        {640, 300, {velto::firekey}},
        {840, 600, {velto::jumpkey}},
        {470, 500, {}},  // between the zones
        {90, 200, {}},   // above them
    };
    const rt::Key all[] = {rt::Key::Left, rt::Key::Right, velto::runkey, velto::firekey, velto::jumpkey};
    for (const Case& c : cases) {
        g.world.input().device_touch(5, c.x, c.y, true);
        g.frames(1);
        for (rt::Key k : all) {
            const bool want = std::find(c.held.begin(), c.held.end(), k) != c.held.end();
            EXPECT_EQ(rt::key_held(k), want) << c.x << "," << c.y << " " << rt::key_name(k);
        }
        g.world.input().device_touch(5, 0, 0, false);
        g.frames(1);
    }
}

TEST(FrontEnd, TheOnScreenKeysGoWithTheirRoom) {
    Game g({kTitle, kCredits});
    g.frames(2);
    rt::goto_room("room_kredyty");
    g.frames(2);
    g.world.input().device_touch(5, 90, 500, true);
    g.frames(1);
    EXPECT_FALSE(rt::key_held(rt::Key::Left));
}

TEST(FrontEnd, TheBackKeyEndsTheGame) {
    Game g({kTitle});
    g.frames(2);
    g.press(velto::backkey);
    g.frames(1);
    EXPECT_TRUE(g.world.ended());
}

// An advert service that says which calls it had.
struct FakeAdverts : velto::AdvertService {
    bool loaded = false;
    std::vector<std::string> calls;
    bool available() const override { return true; }
    void initialise(const std::string& unit) override { calls.push_back("init " + unit); }
    void load_interstitial() override { calls.push_back("load"); }
    bool interstitial_loaded() const override { return loaded; }
    void show_interstitial() override { calls.push_back("show"); }
};

TEST(FrontEnd, AdvertsShowOnlyWhatLoaded) {
    const char* room = R"(
room rmAdverts
size 320 240
place 1 show_google_ads 0 0
place 2 zaladuj_podczas_gry 0 0
)";
    const std::string init = "init unit-for-test";
    for (bool loads : {false, true}) {
        FakeAdverts ads;
        ads.loaded = loads;
        velto::set_advert_service(&ads);
        Game g({room});  // loads the data, settings included
        rt::set_setting("advert_unit", "unit-for-test");
        g.frames(6);
        velto::set_advert_service(nullptr);
        std::vector<std::string> want = {init, "load", init, "load"};
        if (loads) want.push_back("show");
        EXPECT_EQ(ads.calls, want) << loads;
    }
    // Off the phones the system's own service does nothing.
    EXPECT_FALSE(velto::advert_service().available());
    EXPECT_FALSE(velto::advert_service().interstitial_loaded());
}

// The map's back arrow waits while the map plays out a result or the save prompt is open.
const char* kMapRoom = R"(
room rmMapScreen
size 640 416
place 20001 mapvelto 64 64
place 20002 strzalka_mapa 0 0
place 20003 mapboxdrawer 0 0
)";

TEST(FrontEnd, TheMapBackArrowGoesToTheTitleWhenTheMapIsFree) {
    Game g({kMapRoom, kTitle});
    g.frames(2);
    rt::Instance* arrow = g.find("strzalka_mapa");
    EXPECT_EQ(arrow->x, g.world.view().x + 268);
    EXPECT_EQ(arrow->y, g.world.view().y + 20);
    tap(g, arrow->x + 4, arrow->y + 4);
    g.frames(1);
    EXPECT_EQ(g.world.room_name(), "rmTitleScreen");
}

TEST(FrontEnd, TheMapBackArrowIsRefusedDuringASequenceOrTheSavePrompt) {
    enum Busy { Clear, Death, Prompt };
    for (Busy busy : {Clear, Death, Prompt}) {
        Game g({kMapRoom, kTitle});
        g.frames(1);
        if (busy == Clear) global.clear = 1;  // the arrival plays out a clear
        if (busy == Death) global.died = 1;   // or walks back after a death
        g.world.goto_room(0);
        g.frames(3);
        if (busy == Prompt) rt::create(rt::find_class("savemenu"), 0, 0);
        tap(g, 272, 24);
        g.frames(1);
        EXPECT_EQ(g.world.room_name(), "rmMapScreen") << busy;
    }
}

}  // namespace
