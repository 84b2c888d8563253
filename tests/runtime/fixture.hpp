// Scenario helpers: a world built from an inline room, run for some frames with scripted keys.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/runtime.hpp"

namespace testing_rt {

// What the test classes' handlers did, in order; each Scenario starts it empty.
inline std::vector<std::string>& events() {
    static std::vector<std::string> v;
    return v;
}
inline void note(const std::string& what) { events().push_back(what); }
// "what 12": the event with the instance's id.
inline void note(const std::string& what, const rt::Instance& i) { note(what + " " + std::to_string(i.id().value)); }

// A solid w by h box sprite (defined again on each call, so it survives a resource reload).
inline rt::SpriteId box_sprite(const std::string& name, int w, int h, int xo = 0, int yo = 0) {
    return rt::define_box_sprite(name, w, h, xo, yo);
}

// A world whose one room is parsed from `room_text`; the room build is frame 0.
class Scenario {
public:
    explicit Scenario(const std::string& room_text, uint64_t seed = 1) {
        std::string err = rt::finalize_classes();
        EXPECT_EQ(err, "");
        events().clear();
        world.make_current();
        world.random().seed(seed);
        rt::RoomResult r = rt::parse_room(room_text, "inline.room");
        EXPECT_EQ(r.error, "");
        if (r.room) world.add_room(std::move(*r.room));
        world.start(0);
    }
    // Adds another room to the list (its number is returned).
    int add_room(const std::string& text) {
        rt::RoomResult r = rt::parse_room(text, "inline.room");
        EXPECT_EQ(r.error, "");
        if (r.room) world.add_room(std::move(*r.room));
        return world.room_count() - 1;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) world.run_frame();
    }
    void press(rt::Key k) { world.input().device_key(k, true); }
    void release(rt::Key k) { world.input().device_key(k, false); }

    template <class T = rt::Instance>
    T* find(const char* cls) {
        return static_cast<T*>(world.first(rt::find_class(cls)));
    }
    // A placed instance by its id, awake or asleep; null when gone.
    template <class T = rt::Instance>
    T* get(int64_t id) {
        return static_cast<T*>(world.get(rt::InstanceId(id)));
    }

    rt::World world;
};

}  // namespace testing_rt
