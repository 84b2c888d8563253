// The level bot's search: it plays a level from its panel on the map, a few frames at a time,
// choosing each time the best of many short plans of key presses. Every plan is tried on a copy
// of the game (a forked process, so the copy is exact and costs nothing to make), scored by where
// it leaves the hero, and the first steps of the best are played for real. The same level and
// settings always give the same run.
#pragma once

#include <string>
#include <vector>

#include "bot/replay.hpp"

namespace velto::bot {

struct BotSettings {
    int level = 1;
    std::string data_dir;
    std::string save_dir;
    // The rooms the level passes through after its start room, in order (its sub-areas); the
    // last room is where the goal stands.
    std::vector<std::string> route;
    int plans = 32;          // plans tried at each choice
    int steps = 8;           // steps of a plan
    int step_frames = 8;     // frames of a step
    int jobs = 16;           // copies run at once
    long long max_frames = 40000;
    int max_backtracks = 40;  // times it may go back from a doomed spot
    bool verbose = false;
};

struct BotResult {
    std::vector<KeySet> held;  // the keys of every frame played
    std::string error;         // why the level could not be finished, or ""
};

// Plays the level; the game's data must be loaded (`rt::load_game`).
BotResult play_level(const BotSettings& s);

// The route of a level from data/replays/routes.txt ("LEVEL ROOM ROOM ..." lines; a level not
// listed goes from its start room straight to its goal).
std::vector<std::string> level_route(const std::string& data_dir, int level);

}  // namespace velto::bot
