// Scenario fixture for the game's own classes: the game's data loaded once, fresh game-wide
// values, and a world with rooms given inline.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "frame/globals.hpp"
#include "runtime/runtime.hpp"

namespace testing_game {

inline void load_game_data_once() {
    static bool loaded = false;
    if (loaded) return;
    loaded = true;
    ASSERT_EQ(rt::finalize_classes(), "");
    const char* dir = std::getenv("VELTO_DATA");
    std::string data = dir && *dir ? dir : VELTO_DATA_DIR;
    ASSERT_EQ(rt::load_resources(data), "");
    ASSERT_EQ(rt::check_references(), "");
    rt::define_box_sprite("tf_box16", 16, 16);
}

// A sound the scenario listens for; defined with `frames` of length when the data lacks it.
inline rt::SoundId ensure_sound(const char* name, int frames = 60) {
    if (rt::SoundId s = rt::find_sound(name)) return s;
    rt::SoundDef d;
    d.name = name;
    d.length_frames = frames;
    return rt::define_sound(d);
}

class Game {
public:
    // The first room is the one the game starts in (its build is frame 0).
    explicit Game(const std::vector<std::string>& rooms) {
        load_game_data_once();
        world.make_current();
        velto::reset_globals();
        for (const std::string& text : rooms) {
            rt::RoomResult r = rt::parse_room(text, "inline.room");
            EXPECT_EQ(r.error, "");
            if (r.room) world.add_room(std::move(*r.room));
        }
        world.start(0);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) world.run_frame();
    }
    // Runs until the frame number `f` has run.
    void run_to(uint64_t f) {
        while (world.frame_number() < static_cast<int64_t>(f) && !world.ended()) world.run_frame();
    }
    void press(rt::Key k) { world.input().device_key(k, true); }
    void release(rt::Key k) { world.input().device_key(k, false); }

    template <class T = rt::Instance>
    T* find(const char* cls) {
        return static_cast<T*>(world.first(rt::find_class(cls)));
    }
    // Awake or not.
    template <class T = rt::Instance>
    T* find_any(const char* cls) {
        for (rt::Instance* i : world.everything())
            if (i->class_name() == cls) return static_cast<T*>(i);
        return nullptr;
    }
    int starts_of(const char* sound) {
        int n = 0;
        for (const rt::SoundStart& s : world.audio().log())
            if (rt::sound_name(s.sound) == sound) ++n;
        return n;
    }
    // Frame of the last start of a sound, or -1.
    long long started_at(const char* sound) {
        long long f = -1;
        for (const rt::SoundStart& s : world.audio().log())
            if (rt::sound_name(s.sound) == sound) f = static_cast<long long>(s.frame);
        return f;
    }

    rt::World world;
};

}  // namespace testing_game
