// Helpers for the front end's scenarios: a save folder of the test's own, taps on room points,
// and a renderer that keeps the texts drawn.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "game_fixture.hpp"

namespace testing_frontend {

namespace fs = std::filesystem;

// Points the save folder at a fresh temporary folder while it lives.
class SaveFolder {
public:
    SaveFolder() : kept_(rt::data_folder()) {
        dir_ = fs::temp_directory_path() /
               ("velto_frontend_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        rt::set_data_folder(dir_.string());
    }
    ~SaveFolder() {
        rt::set_data_folder(kept_);
        fs::remove_all(dir_);
    }
    void write(const char* name, const std::string& text) { std::ofstream(dir_ / name, std::ios::binary) << text; }
    const fs::path& dir() const { return dir_; }

private:
    std::string kept_;
    fs::path dir_;
};

// A touch that begins on the room point (x, y) of the view (the screen shows the view stretched
// three times across and 8/3 times down), lifted a frame later.
inline void tap(testing_game::Game& g, double x, double y, int64_t id = 1) {
    const rt::View& v = g.world.view();
    g.world.input().device_touch(id, (x - v.x) * 3 + 1, (y - v.y) * 640.0 / 240 + 1, true);
    g.frames(1);
    g.world.input().device_touch(id, 0, 0, false);
}

// Keeps every text drawn in the last frame.
struct TextCapture : rt::Renderer {
    std::vector<std::string> texts;
    int frame = -1;
    void text(rt::FontId, double, double, const std::string& t, rt::HAlign, rt::VAlign, int, double) override {
        texts.push_back(t);
    }
    void begin_gui(rt::World&) override {}
};

}  // namespace testing_frontend
