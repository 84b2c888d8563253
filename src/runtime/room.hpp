// Rooms as the room files describe them (docs/rooms.md), checked against the class registry and
// the resources when they are read: a bad file gives one error naming the file and line, and
// nothing of it is kept.
#pragma once

#include <memory>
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

// A placed instance's field values. The tiles of one legend character share its list, so a
// room of many tiles keeps one copy; a list is copied only when one sharing it is added to.
class Params {
public:
    using const_iterator = std::vector<Assignment>::const_iterator;
    const_iterator begin() const { return list_ ? list_->begin() : none().begin(); }
    const_iterator end() const { return list_ ? list_->end() : none().end(); }
    size_t size() const { return list_ ? list_->size() : 0; }
    bool empty() const { return size() == 0; }
    const Assignment& operator[](size_t i) const { return (*list_)[i]; }
    void push_back(Assignment a) {
        if (!list_) list_ = std::make_shared<std::vector<Assignment>>();
        else if (list_.use_count() > 1) list_ = std::make_shared<std::vector<Assignment>>(*list_);
        list_->push_back(std::move(a));
    }

private:
    static const std::vector<Assignment>& none() {
        static const std::vector<Assignment> n;
        return n;
    }
    std::shared_ptr<std::vector<Assignment>> list_;
};

struct PlacedInstance {
    ClassId cls;
    int line = 0;
    int64_t id = 0;  // 0 for tiles: they get a dynamic id
    double x = 0, y = 0;
    Params params;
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
