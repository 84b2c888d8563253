// The music player of a level room: the room's tune, the level clock and the level-start card.
#pragma once

#include "runtime/runtime.hpp"

namespace velto {

struct MusicPlayer : rt::Instance {
    // Timers other objects set.
    static constexpr int musicstart = 0;
    static constexpr int musicstop = 1;
    static constexpr int clocktick = 2;
    static constexpr int hurryup_timer = 3;
    static constexpr int timeup_timer = 4;

    int levelmusic = 0;  // a tunenumber
    double leveltime = 0;
    bool timeup_pending = false;

    void create();
    void room_start();
    void start_music();
    void stop_music();
    void tick();
    void hurry_up();
    void time_up();
    void step();
};

MusicPlayer* the_musicplayer();

// The looped sound of a tune number ("snd_music_N").
rt::SoundId tune_sound(int tunenumber);

struct VeltoStart : rt::Instance {
    void create();
    void show();
    void finish();
    void draw();
};

}  // namespace velto
