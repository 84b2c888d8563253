// The device side: keys and touches from SDL, the system services, and the real window under
// Xvfb showing exactly what the headless screenshot shows.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "runtime/runtime.hpp"
#include "runtime/sdl_input.hpp"
#include "runtime/system.hpp"

// The first tests run in process: they feed SDL codes, window sizes and touch points to the
// runtime and compare the answers with tables worked out by hand. The last one runs the built
// binary twice as a child process, once in a window on a private X server and once headless, and
// compares the two PNG files pixel by pixel. Its helpers build on each other: spawn starts a
// child, wait_for reaps it within a time limit, and Xvfb uses both to own the server. Installed
// system services are global state, so a test that sets them has to reset them before it ends.
extern char** environ;

namespace {

namespace fs = std::filesystem;

// ---------------------------------------------------------------- keys and touches

TEST(Devices, SdlKeysMapToTheGamesKeys) {
    struct Case {
        SDL_Keycode sym;
        SDL_Scancode scan;
        rt::Key key;
    } cases[] = {
        {SDLK_LEFT, SDL_SCANCODE_LEFT, rt::Key::Left},       {SDLK_DOWN, SDL_SCANCODE_DOWN, rt::Key::Down},
        {SDLK_LSHIFT, SDL_SCANCODE_LSHIFT, rt::Key::Shift},  {SDLK_RSHIFT, SDL_SCANCODE_RSHIFT, rt::Key::Shift},
        {SDLK_LCTRL, SDL_SCANCODE_LCTRL, rt::Key::Control},  {SDLK_RCTRL, SDL_SCANCODE_RCTRL, rt::Key::Control},
        {SDLK_LALT, SDL_SCANCODE_LALT, rt::Key::Alt},        {SDLK_RALT, SDL_SCANCODE_RALT, rt::Key::Alt},
        {SDLK_DELETE, SDL_SCANCODE_DELETE, rt::Key::Delete}, {SDLK_SPACE, SDL_SCANCODE_SPACE, rt::Key::Space},
        {SDLK_RETURN, SDL_SCANCODE_RETURN, rt::Key::Enter},  {SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, rt::Key::Escape},
        {SDLK_AC_BACK, SDL_SCANCODE_AC_BACK, rt::Key::Back}, {SDLK_UNKNOWN, SDL_SCANCODE_AC_BACK, rt::Key::Back},
        {SDLK_F1, SDL_SCANCODE_F1, rt::Key::F1},             {SDLK_F4, SDL_SCANCODE_F4, rt::Key::F4},
        {SDLK_F12, SDL_SCANCODE_F12, rt::Key::F12},          {SDLK_a, SDL_SCANCODE_A, rt::Key::A},
        {SDLK_r, SDL_SCANCODE_R, rt::Key::R},                {SDLK_x, SDL_SCANCODE_X, rt::Key::X},
        {SDLK_z, SDL_SCANCODE_Z, rt::Key::Z},                {SDLK_0, SDL_SCANCODE_0, rt::Key::Num0},
        {SDLK_9, SDL_SCANCODE_9, rt::Key::Num9},
    };
    // One row pairs SDLK_UNKNOWN with the AC_BACK scancode, so the scancode has to be enough by
    // itself when the keycode says nothing.
    for (const Case& c : cases) {
        auto k = rt::key_from_sdl(c.sym, c.scan);
        // Ends the test on an unmapped key, because the next line dereferences the result.
        ASSERT_TRUE(k) << SDL_GetKeyName(c.sym);
        EXPECT_EQ(*k, c.key) << SDL_GetKeyName(c.sym);
    }
    EXPECT_FALSE(rt::key_from_sdl(SDLK_CAPSLOCK, SDL_SCANCODE_CAPSLOCK));
}

TEST(Devices, TheOverlayFitsTheWindowKeepingItsProportions) {
    // A window size, then the rectangle expected inside it. For 1920 by 1080 the scale is the
    // smaller of 1920/960 = 2 and 1080/640 = 1.6875, so the width is 960 * 1.6875 = 1620 and the
    // 300 pixels left over are split into 150 on each side. For 960 by 1280 the width limits the
    // scale to 1, which leaves 320 above and below.
    struct Case {
        int ww, wh, x, y, w, h;
    } cases[] = {{960, 640, 0, 0, 960, 640}, {1920, 1080, 150, 0, 1620, 1080}, {960, 1280, 0, 320, 960, 640},
                 {480, 320, 0, 0, 480, 320}};
    for (const Case& c : cases) {
        rt::Letterbox b = rt::Letterbox::fit(c.ww, c.wh);
        EXPECT_EQ(b.x, c.x) << c.ww << "x" << c.wh;
        EXPECT_EQ(b.y, c.y) << c.ww << "x" << c.wh;
        EXPECT_EQ(b.w, c.w) << c.ww << "x" << c.wh;
        EXPECT_EQ(b.h, c.h) << c.ww << "x" << c.wh;
    }
    double x, y;
    // The bar comes off before the scale: (960 - 150) / 1.6875 = 480 and 540 / 1.6875 = 320, so
    // the middle of the window lands on the middle of the overlay.
    rt::Letterbox::fit(1920, 1080).to_overlay(150 + 810, 540, x, y);
    EXPECT_DOUBLE_EQ(x, 480);
    EXPECT_DOUBLE_EQ(y, 320);
}

TEST(Devices, ATouchInAVirtualKeysAreaHoldsItsKeys) {
    // The left-hand area of the touch controls, touched in a letterboxed 1920 by 1080 window.
    rt::Input in;
    in.add_virtual_key(0, 240, 180, 640, {rt::Key::Left, rt::Key::Control});
    rt::Letterbox box = rt::Letterbox::fit(1920, 1080);
    double x, y;
    box.to_overlay(150 + 100, 700, x, y);  // overlay (59.3, 414.8)
    in.device_touch(7, x, y, true);
    // The touch shows in the key state after begin_frame, which also sets the edge: pressed holds
    // for this one frame.
    in.begin_frame();
    EXPECT_TRUE(in.held(rt::Key::Left));
    EXPECT_TRUE(in.pressed(rt::Key::Left));
    EXPECT_TRUE(in.held(rt::Key::Control));
    EXPECT_FALSE(in.held(rt::Key::Right));
    // With no new touch event the finger still counts as down, so held stays while pressed goes
    // out.
    in.begin_frame();
    EXPECT_TRUE(in.held(rt::Key::Left));
    EXPECT_FALSE(in.pressed(rt::Key::Left));
    // Sliding out of the area lets go, as does lifting the finger.
    box.to_overlay(150 + 100, 300, x, y);  // above the area
    // The same finger, 7, now at overlay height 300 / 1.6875 = 177.8, which is less than the
    // area's top edge at 240.
    in.device_touch(7, x, y, true);
    in.begin_frame();
    EXPECT_FALSE(in.held(rt::Key::Left));
    EXPECT_TRUE(in.released(rt::Key::Left));
    box.to_overlay(150 + 100, 700, x, y);
    in.device_touch(7, x, y, true);
    // This frame makes the keys held again, so that the lift after it is a change from held to not
    // held and released can report it.
    in.begin_frame();
    in.device_touch(7, 0, 0, false);
    in.begin_frame();
    EXPECT_FALSE(in.held(rt::Key::Control));
    EXPECT_TRUE(in.released(rt::Key::Control));
}

// ---------------------------------------------------------------- system services

struct CountingServices : rt::SystemServices {
    // Every address that got through the check, in order; it tells a refusal by the runtime from
    // one by the service.
    std::vector<std::string> opened;
    // Differs from the 960 by 640 reported with no services set, so the test can tell which of the
    // two answered.
    rt::DisplaySize display_size() const override { return {1920, 1080}; }
    bool open_url(const std::string& url) override {
        opened.push_back(url);
        return true;
    }
};

TEST(Devices, OnlyHttpsAddressesAreEverOpened) {
    EXPECT_EQ(rt::os_type(), "linux");
    EXPECT_EQ(rt::display_size().width, 960);
    EXPECT_EQ(rt::display_size().height, 640);
    EXPECT_FALSE(rt::open_url("https://example.com/"));  // headless opens nothing

    // From here a refusal can only come from the runtime's own check, since this service accepts
    // whatever it is given.
    CountingServices s;
    rt::set_system_services(&s);
    for (const char* bad : {"http://example.com/", "file:///etc/passwd", "javascript:alert(1)", "https://",
                            "https:///path", "https://exa mple.com", "https://example.com/\n--help", "ftp://x",
                            "-https://x", ""})
        EXPECT_FALSE(rt::open_url(bad)) << bad;
    EXPECT_TRUE(s.opened.empty());
    EXPECT_TRUE(rt::open_url("https://example.com/store?id=1"));
    EXPECT_TRUE(rt::open_url("HTTPS://example.com"));
    EXPECT_EQ(s.opened.size(), 2u);
    EXPECT_EQ(rt::display_size().width, 1920);
    // The runtime was given the address of a local object, so it must be cleared before s goes out
    // of scope.
    rt::set_system_services(nullptr);
    EXPECT_EQ(rt::display_size().width, 960);
}

// ---------------------------------------------------------------- the window

bool on_path(const std::string& exe) {
    const char* path = std::getenv("PATH");
    if (!path) return false;
    std::string p = path;
    // With no colon left, end becomes p.size() and start moves one past it, which ends the loop. A
    // trailing colon gives one more pass with an empty entry.
    for (size_t start = 0; start <= p.size();) {
        size_t end = p.find(':', start);
        if (end == std::string::npos) end = p.size();
        fs::path f = fs::path(p.substr(start, end - start)) / exe;
        // Empty entries are skipped; joined with exe they would give a bare relative name and test
        // the current directory.
        if (!p.substr(start, end - start).empty() && access(f.c_str(), X_OK) == 0) return true;
        start = end + 1;
    }
    return false;
}

// Starts a program with extra environment variables; returns its pid or -1.
pid_t spawn(const std::vector<std::string>& args, const std::vector<std::string>& extra_env,
            const posix_spawn_file_actions_t* actions = nullptr, bool search = false) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        std::string kv = *e;
        bool replaced = false;
        // Names are compared up to and including the '=', so DISPLAY= does not match DISPLAY_X=.
        // An inherited variable that is overridden is dropped, and the child sees each overridden
        // name once.
        for (const std::string& x : extra_env)
            if (kv.substr(0, kv.find('=') + 1) == x.substr(0, x.find('=') + 1)) replaced = true;
        if (!replaced) env.push_back(kv);
    }
    env.insert(env.end(), extra_env.begin(), extra_env.end());
    // These hold bare pointers into args and env, so env has to be complete before they are taken:
    // a later push_back could move its strings. Both lists end in a null pointer, as posix_spawn
    // requires.
    std::vector<char*> argv, envp;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    for (const std::string& e : env) envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    pid_t pid = -1;
    int r = search ? posix_spawnp(&pid, argv[0], actions, nullptr, argv.data(), envp.data())
                   : posix_spawn(&pid, argv[0], actions, nullptr, argv.data(), envp.data());
    // posix_spawn returns the error number itself, and pid is not to be relied on after a failure.
    return r == 0 ? pid : -1;
}

// Waits for a child at most `seconds`; its exit code, or -1 when it had to be killed.
int wait_for(pid_t pid, int seconds) {
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    int status = 0;
    while (std::chrono::steady_clock::now() < until) {
        // WNOHANG makes this a poll, repeated every 20 ms until the deadline. A child ended by a
        // signal has no exit code and gives -1 too.
        if (waitpid(pid, &status, WNOHANG) == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    kill(pid, SIGKILL);
    // Collects the killed child, which would otherwise stay behind as a zombie.
    waitpid(pid, &status, 0);
    return -1;
}

// An X server of our own on a display number it picks itself, stopped when done.
class Xvfb {
public:
    Xvfb() {
        // The child inherits the write end and is told its number through -displayfd; the read end
        // stays here.
        int fds[2];
        if (pipe(fds) != 0) return;
        posix_spawn_file_actions_t fa;
        posix_spawn_file_actions_init(&fa);
        posix_spawn_file_actions_addclose(&fa, fds[0]);
        pid_ = spawn({"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0", "1280x800x24", "-nolisten", "tcp"},
                     {}, &fa, true);
        posix_spawn_file_actions_destroy(&fa);
        // While this copy of the write end is open, a server that dies early would not show as end
        // of file, and the read loop would sit out its 10 seconds.
        close(fds[1]);
        // Xvfb writes its display number once it accepts clients.
        std::string got;
        char c;
        pollfd p{fds[0], POLLIN, 0};
        while (pid_ > 0 && poll(&p, 1, 10000) == 1 && read(fds[0], &c, 1) == 1 && c != '\n') got += c;
        close(fds[0]);
        // Reading "99" and a newline gives ":99". When nothing arrives the name stays empty, which
        // is how the caller learns that the start failed.
        if (!got.empty()) display_ = ":" + got;
    }
    ~Xvfb() {
        if (pid_ <= 0) return;
        // SIGTERM lets the server shut down by itself; wait_for turns to SIGKILL after 10 seconds.
        kill(pid_, SIGTERM);
        wait_for(pid_, 10);
    }
    const std::string& display() const { return display_; }

private:
    pid_t pid_ = -1;
    std::string display_;
};

// Brings a PNG of any pixel layout to 32-bit ARGB, so that two images can be compared as whole
// words. Gives null if loading or converting fails; otherwise the caller frees the surface.
SDL_Surface* load_argb(const std::string& path) {
    SDL_Surface* img = IMG_Load(path.c_str());
    if (!img) return nullptr;
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(img, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(img);
    return argb;
}

TEST(Window, ShowsExactlyWhatTheHeadlessScreenshotShows) {
    if (!on_path("Xvfb")) GTEST_SKIP() << "Xvfb is not on PATH";
    // The process id keeps test processes running at the same time out of each other's directory.
    fs::path dir = fs::temp_directory_path() / ("velto_window_test_" + std::to_string(getpid()));
    fs::create_directories(dir);
    std::string window_png = (dir / "window.png").string(), headless_png = (dir / "headless.png").string();
    // Both runs stop after the same number of frames, so the pictures show the same moment of the
    // room.
    const int frames = 40;
    {
        Xvfb x;
        ASSERT_FALSE(x.display().empty()) << "Xvfb did not start";
        // The drivers of the X server leak a little at exit; that is not ours to find here.
        pid_t win = spawn({VELTO_BINARY, "--room", "rmTemplate"},
                          {"DISPLAY=" + x.display(), "SDL_AUDIODRIVER=dummy", "VELTO_WINDOW_FRAMES=" + std::to_string(frames),
                           "VELTO_WINDOW_SHOT=" + window_png, "ASAN_OPTIONS=detect_leaks=0"});
        ASSERT_GT(win, 0);
        ASSERT_EQ(wait_for(win, 60), 0) << "the window run failed";
    }
    pid_t head = spawn({VELTO_BINARY, "--headless", "--room", "rmTemplate", "--frames", std::to_string(frames), "--shot", headless_png}, {});
    ASSERT_GT(head, 0);
    ASSERT_EQ(wait_for(head, 60), 0);

    SDL_Surface* a = load_argb(window_png);
    SDL_Surface* b = load_argb(headless_png);
    ASSERT_NE(a, nullptr) << window_png;
    ASSERT_NE(b, nullptr) << headless_png;
    EXPECT_EQ(a->w, 960);
    EXPECT_EQ(a->h, 640);
    // The loop below takes its bounds from a and reads b with them, so the sizes must agree first.
    ASSERT_EQ(a->w, b->w);
    ASSERT_EQ(a->h, b->h);
    long differing = 0;
    int fx = -1, fy = -1;
    bool one_colour = true;
    uint32_t first = static_cast<uint32_t*>(a->pixels)[0];
    for (int y = 0; y < a->h; ++y)
        for (int x = 0; x < a->w; ++x) {
            // The pitch is the row length in bytes and may include padding; divided by 4 it counts
            // pixels, for example 3840 / 4 = 960.
            uint32_t pa = static_cast<uint32_t*>(a->pixels)[y * a->pitch / 4 + x];
            uint32_t pb = static_cast<uint32_t*>(b->pixels)[y * b->pitch / 4 + x];
            one_colour = one_colour && pa == first;
            // The count goes up at every difference, but its old value is 0 only at the first, so
            // fx and fy keep that place.
            if (pa != pb && differing++ == 0) {
                fx = x;
                fy = y;
            }
        }
    EXPECT_EQ(differing, 0) << "first at " << fx << "," << fy;
    // Two equally blank pictures would pass the comparison, so the window must also show more than
    // one colour.
    EXPECT_FALSE(one_colour) << "the window showed one flat colour";
    SDL_FreeSurface(a);
    SDL_FreeSurface(b);
    fs::remove_all(dir);
}

}  // namespace
