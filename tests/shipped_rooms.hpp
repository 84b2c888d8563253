// The shipped room list, loaded once, and reading the values its rooms place.
#pragma once

#include <cstdlib>
#include <string>
#include <vector>

#include "game_fixture.hpp"

namespace testing_game {

inline std::string rooms_dir() {
    const char* dir = std::getenv("VELTO_DATA");
    return std::string(dir && *dir ? dir : VELTO_DATA_DIR) + "/rooms";
}

inline const std::vector<rt::RoomDef>& shipped_rooms() {
    static std::vector<rt::RoomDef> rooms = [] {
        load_game_data_once();
        rt::RoomListResult r = rt::load_room_list(rooms_dir());
        EXPECT_EQ(r.error, "");
        return r.rooms;
    }();
    return rooms;
}

// A room's number in the shipped list, -1 for none.
inline int number_of(const std::string& name) {
    const auto& rooms = shipped_rooms();
    for (size_t i = 0; i < rooms.size(); ++i)
        if (rooms[i].name == name) return static_cast<int>(i);
    return -1;
}

// A placed number (`fallback` when the place line does not set it), or text.
inline double param(const rt::PlacedInstance& p, const std::string& field, double fallback = -1) {
    for (const rt::Assignment& a : p.params)
        if (a.field == field) return a.value.number;
    return fallback;
}
inline std::string text_param(const rt::PlacedInstance& p, const std::string& field) {
    for (const rt::Assignment& a : p.params)
        if (a.field == field) return a.value.text;
    return "";
}

}  // namespace testing_game
