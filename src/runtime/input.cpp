/*
 * Raw key and touch events wait in queue_ until begin_frame applies them in order and then works
 * out key states and edges against the frame before. device_down gives the shared view of what the
 * device holds, and begin_frame, release and clear all build on it. Between two begin_frame calls
 * the game may simulate, release or clear keys; these calls edit held_ at once, and the next
 * begin_frame takes the edited held_ as its previous state. Slot 0 of the key arrays stands for
 * Key::None, and the loops over keys skip it.
 */
#include "input.hpp"

#include <algorithm>
#include <cctype>

namespace rt {

namespace {

// Indexed by the value of Key, so the order must match the enum. A name too few would leave a null
// pointer at the end for key_from_name to compare with.
const char* const kKeyNames[kKeyCount] = {
    "none", "left", "right", "up", "down", "shift", "control", "alt", "delete", "space", "enter",
    "back", "escape", "backspace", "tab", "f1", "f2", "f3", "f4", "f5", "f6", "f7", "f8", "f9",
    "f10", "f11", "f12", "a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l", "m", "n",
    "o", "p", "q", "r", "s", "t", "u", "v", "w", "x", "y", "z", "0", "1", "2", "3", "4", "5",
    "6", "7", "8", "9",
};

int idx(Key k) { return static_cast<int>(k); }

}  // namespace

std::optional<Key> key_from_name(const std::string& name) {
    std::string low = name;
    // tolower is undefined for a negative value, so the lambda takes its character as unsigned.
    std::transform(low.begin(), low.end(), low.begin(), [](unsigned char c) { return std::tolower(c); });
    if (low == "ctrl") low = "control";
    if (low == "return") low = "enter";
    // Starts at 1, so "none" gives nullopt just as an unknown name does.
    for (int i = 1; i < kKeyCount; ++i)
        if (low == kKeyNames[i]) return static_cast<Key>(i);
    return std::nullopt;
}

std::string key_name(Key k) {
    int i = idx(k);
    return (i >= 0 && i < kKeyCount) ? kKeyNames[i] : "none";
}

void Input::device_key(Key k, bool down) {
    // Count equals kKeyCount, one past the last slot of the key arrays, so it must not reach the
    // queue.
    if (k == Key::None || k == Key::Count) return;
    Event e;
    e.key = k;
    e.down = down;
    queue_.push_back(e);
}

void Input::device_touch(int64_t id, double x, double y, bool down) {
    Event e;
    e.touch = true;
    e.id = id;
    e.x = x;
    e.y = y;
    e.down = down;
    queue_.push_back(e);
}

// What the device holds now: keys down, the keys they are mapped to, and the keys of virtual keys
// under a touch point.
std::array<bool, kKeyCount> Input::device_down() const {
    std::array<bool, kKeyCount> down = physical_;
    for (const VirtualKey& v : vkeys_)
        for (const TouchPoint& t : touches_)
            if (t.x >= v.x1 && t.x <= v.x2 && t.y >= v.y1 && t.y <= v.y2) {
                for (Key k : v.keys) down[idx(k)] = true;
                break;
            }
    // Mappings read `down` and write `mapped`, so they go one step and do not chain: with A mapped
    // to B and B to C, holding A gives A and B but not C.
    std::array<bool, kKeyCount> mapped = down;
    for (int i = 1; i < kKeyCount; ++i)
        if (down[i] && map_[i] != Key::None) mapped[idx(map_[i])] = true;
    // A virtual key may list Key::None, which must not count as held.
    mapped[0] = false;
    return mapped;
}

void Input::begin_frame() {
    for (auto& t : touches_) t.pressed = false;
    for (const Event& e : queue_) {
        if (e.touch) {
            auto it = std::find_if(touches_.begin(), touches_.end(), [&](const TouchPoint& t) { return t.id == e.id; });
            if (e.down) {
                if (it == touches_.end()) touches_.push_back({e.id, e.x, e.y, true});
                else {
                    // A second down event for a known id is a move, so `pressed` is not set again.
                    it->x = e.x;
                    it->y = e.y;
                }
            } else if (it != touches_.end()) {
                touches_.erase(it);
            }
            continue;
        }
        int i = idx(e.key);
        if (!e.down) {
            // A real release ends a simulated press of the same key, or of the key it is mapped
            // onto (letting go of Z ends a simulated Control), and a hold from before a clear.
            latched_[i] = false;
            if (map_[i] != Key::None) latched_[idx(map_[i])] = false;
            ignored_[i] = false;
        }
        // Up then down in one batch ends with the key down and ignored_ lifted, so a key held
        // through a clear gets a new pressed edge.
        physical_[i] = e.down;
    }
    queue_.clear();

    // A key released or cleared by the game stays up until whatever held it lets go.
    std::array<bool, kKeyCount> down = device_down();
    for (int i = 1; i < kKeyCount; ++i)
        if (!down[i]) ignored_[i] = false;
    // Picks up the game's own edits of held_: a key let go by release() shows no released edge
    // here, and one held by simulate_press() no pressed edge.
    prev_held_ = held_;
    std::array<bool, kKeyCount> now{};
    for (int i = 1; i < kKeyCount; ++i) {
        if (down[i] && !ignored_[i]) now[i] = true;
        if (latched_[i]) {
            now[i] = true;
            if (map_[i] != Key::None) now[idx(map_[i])] = true;
        }
    }
    for (int i = 1; i < kKeyCount; ++i) {
        bool latched_only = latched_[i] && !(down[i] && !ignored_[i]);
        pressed_[i] = now[i] && !prev_held_[i] && !latched_only;
        released_[i] = !now[i] && prev_held_[i];
        held_[i] = now[i];
    }
}

bool Input::held(Key k) const { return held_[idx(k)]; }
bool Input::pressed(Key k) const { return pressed_[idx(k)]; }
bool Input::released(Key k) const { return released_[idx(k)]; }
bool Input::any_held() const {
    return std::any_of(held_.begin() + 1, held_.end(), [](bool b) { return b; });
}

void Input::map_key(Key from, Key to) { map_[idx(from)] = to; }
void Input::unmap_key(Key from) { map_[idx(from)] = Key::None; }

void Input::simulate_press(Key k) {
    latched_[idx(k)] = true;
    held_[idx(k)] = true;  // held at once, for the handlers still to run this frame
}

void Input::release(Key k) {
    int i = idx(k);
    latched_[i] = false;
    // device_down includes mapped and virtual keys. With Z mapped to Control, releasing Control
    // while Z is down ignores Control until Z goes up; Z itself stays held.
    if (device_down()[i]) ignored_[i] = true;
    held_[i] = false;
    pressed_[i] = false;  // an up key has no pressed edge
}

void Input::clear() {
    // Queued events, mappings, touch points and virtual keys all survive a clear.
    ignored_ = device_down();
    latched_.fill(false);
    held_.fill(false);
    prev_held_.fill(false);
    pressed_.fill(false);
    released_.fill(false);
}

int Input::add_virtual_key(double x1, double y1, double x2, double y2, std::vector<Key> keys) {
    VirtualKey v;
    // Handles count up from 1 and are not handed out again after removal, so an old handle cannot
    // remove a newer virtual key.
    v.handle = next_vkey_++;
    v.x1 = x1;
    v.y1 = y1;
    v.x2 = x2;
    v.y2 = y2;
    v.keys = std::move(keys);
    vkeys_.push_back(std::move(v));
    return vkeys_.back().handle;
}

void Input::remove_virtual_key(int handle) {
    vkeys_.erase(std::remove_if(vkeys_.begin(), vkeys_.end(), [&](const VirtualKey& v) { return v.handle == handle; }),
                 vkeys_.end());
}

void Input::clear_virtual_keys() { vkeys_.clear(); }

std::vector<Key> Input::held_keys() const {
    std::vector<Key> out;
    for (int i = 1; i < kKeyCount; ++i)
        if (held_[i]) out.push_back(static_cast<Key>(i));
    return out;
}

}  // namespace rt
