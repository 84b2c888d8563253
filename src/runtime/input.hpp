// The input model: per frame, held / pressed / released for each key; key remaps; simulated
// presses; clearing; touch points and on-screen virtual keys. The device layer and the replay
// reader feed it raw events; the game reads only the per-frame state.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace rt {

enum class Key : uint8_t {
    None = 0,
    Left, Right, Up, Down,
    Shift, Control, Alt,
    Delete, Space, Enter, Back, Escape, Backspace, Tab,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Num0, Num1, Num2, Num3, Num4, Num5, Num6, Num7, Num8, Num9,
    Count
};

inline constexpr int kKeyCount = static_cast<int>(Key::Count);

// "left", "shift", "x", "f4", "0" ...; nullopt for an unknown name.
std::optional<Key> key_from_name(const std::string& name);
std::string key_name(Key k);

struct TouchPoint {
    int64_t id = 0;
    double x = 0, y = 0;  // screen-overlay pixels (960 by 640)
    bool pressed = false;  // began this frame
};

// An overlay rectangle that holds its keys while any touch point lies in it.
struct VirtualKey {
    int handle = 0;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    std::vector<Key> keys;
};

class Input {
public:
    // Raw events, queued for the next frame.
    void device_key(Key k, bool down);
    void device_touch(int64_t id, double x, double y, bool down);

    // Called once at the start of a frame: turns queued events into this frame's state.
    void begin_frame();

    bool held(Key k) const;
    bool pressed(Key k) const;
    bool released(Key k) const;
    bool any_held() const;

    // Pressing `from` acts as pressing `to` too.
    void map_key(Key from, Key to);
    void unmap_key(Key from);
    // Holds `k` without a pressed edge until the real key, or a key mapped onto it, is released,
    // or release() is called.
    void simulate_press(Key k);
    void release(Key k);
    // Every key up and every edge gone; keys still down count again only once pressed anew.
    void clear();

    const std::vector<TouchPoint>& touches() const { return touches_; }
    int add_virtual_key(double x1, double y1, double x2, double y2, std::vector<Key> keys);
    void remove_virtual_key(int handle);
    void clear_virtual_keys();

    // Keys held this frame, for the replay writer and the dump.
    std::vector<Key> held_keys() const;

private:
    std::array<bool, kKeyCount> device_down() const;

    struct Event {
        bool touch = false;
        Key key = Key::None;
        int64_t id = 0;
        double x = 0, y = 0;
        bool down = false;
    };
    std::vector<Event> queue_;
    std::array<bool, kKeyCount> physical_{};  // device state
    std::array<bool, kKeyCount> ignored_{};   // held by the device through a clear or release
    std::array<bool, kKeyCount> latched_{};   // simulated presses
    std::array<Key, kKeyCount> map_{};        // from -> to
    std::array<bool, kKeyCount> held_{};
    std::array<bool, kKeyCount> prev_held_{};
    std::array<bool, kKeyCount> pressed_{};
    std::array<bool, kKeyCount> released_{};
    std::vector<TouchPoint> touches_;
    std::vector<VirtualKey> vkeys_;
    int next_vkey_ = 1;
};

}  // namespace rt
