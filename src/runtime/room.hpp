// Rooms as the room files describe them (docs/rooms.md), checked against the class registry and
// the resources when they are read: a bad file gives one error naming the file and line, and
// nothing of it is kept.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "classes.hpp"

namespace rt {

// The bounds a room file's numbers keep, so every position and box stays well inside the whole
// numbers the collision grid and the pixels use.
inline constexpr int kMaxRoomSide = 100000;        // room width and height, tile grid origin
inline constexpr int kMaxCell = 4096;              // tile cell width and height
inline constexpr double kMaxCoordinate = 1000000;  // placed x and y, background offsets, frame
inline constexpr double kMaxScale = 1000;          // xscale and yscale
inline constexpr double kMaxSpeed = 100000;        // speeds, gravity, friction, anim_speed (a frame)
inline constexpr int kMaxIndex = 1000000;          // an array field's index

struct Assignment {
    std::string field;      // as written, without the index
    int index = -1;         // anibg[2] -> 2
    ParamValue value;
    const FieldDef* def = nullptr;  // the class's own field or a built-in
};

struct PlacedInstance {
    int64_t id = 0;       // 0 for tiles: they get a dynamic id
    ClassId cls;
    double x = 0, y = 0;
    std::vector<Assignment> params;
    int line = 0;
};

struct RoomBackground {
    int layer = 0;
    BackgroundId image;
    double x = 0, y = 0;
    bool htiled = true, vtiled = false, foreground = false, visible = true;
};

struct RoomDef {
    std::string name;
    std::string file;
    int width = 320, height = 240;
    int color = 0;  // 24-bit, blue in the top byte
    int hborder = 120, vborder = 80;
    ClassId follow;
    std::vector<RoomBackground> backgrounds;
    std::vector<PlacedInstance> tiles;      // from the tile grid, row by row
    std::vector<PlacedInstance> instances;  // the place lines, in order
};

struct RoomResult {
    std::optional<RoomDef> room;
    std::string error;  // "file:line: reason"
};

RoomResult parse_room(const std::string& text, const std::string& file);
RoomResult load_room_file(const std::string& path);

// data/rooms/list.txt: one room name a line; line N (from 0) is room N, read from NAME.room in the
// same folder. Instance ids must be unique across all rooms.
// The first placed room number (a field marked as one) that names no room of the list, as
// "file:line: reason", or "".
std::string check_room_numbers(const std::vector<RoomDef>& rooms);

struct RoomListResult {
    std::vector<RoomDef> rooms;
    std::string error;
};
RoomListResult load_room_list(const std::string& dir);

// Checks that no placed id repeats across rooms; returns an error text or "".
std::string check_unique_ids(const std::vector<RoomDef>& rooms);

}  // namespace rt
