#include "bot/search.hpp"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <memory>
#include <random>
#include <sstream>

#include "frame/globals.hpp"
#include "player/hero.hpp"
#include "stage/roomchange.hpp"

namespace velto::bot {

namespace {

const rt::ClassRef cls_deadvelto{"deadvelto"};
const rt::ClassRef cls_flagpole{"flagpole"};
const rt::ClassRef cls_parboss{"parboss"};
const rt::ClassRef cls_endboss{"endboss"};
const rt::ClassRef cls_axe{"axe"};
const rt::ClassRef cls_wheelrider{"triclo_enemy"};

constexpr const char* kMapRoom = "rmMapScreen";

enum : KeySet { kLeft = 1, kRight = 2, kUp = 4, kDown = 8, kJump = 16, kRun = 32 };

// One step of a plan: keys held for the step, the jump key only for its first `jump` frames.
struct Move {
    KeySet keys;
    int jump;
    double weight;  // how often a random plan picks it
};

const std::vector<Move> kMoves = {
    {kRight | kRun, 0, 4},          {kRight | kRun | kJump, 99, 3}, {kRight | kRun | kJump, 3, 1.5},
    {kRight, 0, 1},                 {kRight | kJump, 99, 1},        {0, 0, 1},
    {kJump, 99, 0.5},               {kLeft, 0, 1},                  {kLeft | kJump, 99, 0.7},
    {kLeft | kRun, 0, 0.5},         {kDown, 0, 0.6},                {kUp, 0, 0.4},
};

KeySet keys_of(const Move& m, int frame_in_step) {
    KeySet k = m.keys & ~static_cast<KeySet>(kJump);
    if ((m.keys & kJump) && frame_in_step < m.jump) k |= kJump;
    return k;
}

void hold(rt::World& w, KeySet keys) {
    for (size_t i = 0; i < kBotKeys.size(); ++i) w.input().device_key(kBotKeys[i], (keys >> i) & 1u);
}

// Where the hero must go in the room he is in.
struct Target {
    double x = 0, y = 0;
    bool pipe = false;        // stand on it and go down (or up, for a door)
    bool boss = false;        // beat the bosses of the room first
    std::string next_room;    // the room the target leads to ("" for the goal)
};

// How much is left of the room's bosses: their hit points (one for a boss without them) and the
// wheel's riders. Every hit the hero lands makes it smaller.
double boss_left(rt::World& w) {
    double left = 0;
    for (rt::Instance* i : w.everything()) {
        if (i->is(cls_wheelrider)) {
            left += 1;
        } else if (i->is(cls_parboss)) {
            const rt::FieldDef* hp = rt::class_def(i->class_id())->field("hitpoints");
            const rt::FieldValue v = hp ? hp->get(*i) : rt::FieldValue(1.0);
            left += std::holds_alternative<double>(v) ? std::get<double>(v) : 1;
        }
    }
    return left;
}

Target target_in(rt::World& w, const std::vector<std::string>& route) {
    Target t;
    const std::string& here = w.room_name();
    auto at = std::find(route.begin(), route.end(), here);
    std::string next = at == route.end() ? (route.empty() ? "" : route.front())
                                         : (at + 1 == route.end() ? "" : *(at + 1));
    if (!next.empty()) {
        int number = w.room_number_of(next);
        for (rt::Instance* i : w.everything()) {
            auto* m = dynamic_cast<RoomChangeMarker*>(i);
            if (!m) continue;
            bool leads = (i->is(cls::warproom) && m->myroom == number) ||
                         (i->is(cls::warpnextroom) && number == w.room() + 1);
            if (leads) {
                t.x = i->x + 16;
                t.y = i->y - 16;
                t.pipe = true;
                t.next_room = next;
                return t;
            }
        }
    }
    // A boss arena: the end-of-boss goal once it shows, the axe of a bridge, else the boss.
    if (rt::Instance* goal = rt::first(cls_endboss); goal && goal->visible) {
        t.x = goal->x;
        t.y = goal->y;
        return t;
    }
    if (rt::Instance* axe = rt::first(cls_axe)) {
        t.x = axe->x + 8;
        t.y = axe->y;
        return t;
    }
    for (rt::Instance* i : w.everything())
        if (i->is(cls_parboss) || i->is(cls_wheelrider)) {
            t.x = i->x;
            t.y = i->y;
            t.boss = true;
            return t;
        }
    for (rt::Instance* i : w.everything())
        if (i->is(cls_flagpole)) {
            t.x = i->x + 8;
            t.y = i->y;
            return t;
        }
    t.x = w.room_width();
    return t;
}

struct Outcome {
    enum Kind { Moving, Dead, WrongRoom, NextRoom, Cleared } kind = Moving;
};

Outcome::Kind judge(rt::World& w, const std::string& room, const Target& t) {
    if (global.clear != 0) return Outcome::Cleared;
    if (rt::exists(cls_deadvelto)) return Outcome::Dead;
    if (w.room_name() != room) return w.room_name() == t.next_room ? Outcome::NextRoom : Outcome::WrongRoom;
    return Outcome::Moving;
}

// The score of a plan, played from the world as it stands (in a copy of the game).
double score_plan(rt::World& w, const std::vector<int>& plan, int step_frames, const Target& t) {
    std::string room = w.room_name();
    int form = static_cast<int>(global.state);
    double hx = 0, hy = 0;
    if (rt::Instance* h = hero::find()) hx = h->x, hy = h->y;
    int f = 0;
    for (int m : plan)
        for (int i = 0; i < step_frames; ++i, ++f) {
            hold(w, keys_of(kMoves[static_cast<size_t>(m)], i));
            w.run_frame();
            switch (judge(w, room, t)) {
                case Outcome::Cleared: return 1e9 - f;
                case Outcome::NextRoom: return 1e8 - f;
                case Outcome::Dead: return -1e9 + f;
                case Outcome::WrongRoom: return -5e8 + f;
                case Outcome::Moving: break;
            }
            if (rt::Instance* h = hero::find()) hx = h->x, hy = h->y;
        }
    double score = -std::fabs(t.x - hx);
    if (t.pipe && hy > t.y) score -= (hy - t.y);
    // Against a boss every hit counts for more than any way walked.
    if (t.boss) score = -0.25 * std::fabs(t.x - hx) - 2000 * boss_left(w);
    // A form lost is a hit taken; a form gained would let the run lean on a power-up.
    if (static_cast<int>(global.state) != form) score -= 3000;
    if (global.state != Form::small) score -= 3000;
    return score;
}

// Tries every plan in a forked copy of the game, `jobs` at a time; the scores in plan order.
std::vector<double> score_plans(rt::World& w, const std::vector<std::vector<int>>& plans, int step_frames,
                                const Target& t, int jobs) {
    std::vector<double> scores(plans.size(), -std::numeric_limits<double>::infinity());
    size_t started = 0;
    while (started < plans.size()) {
        size_t batch_end = std::min(plans.size(), started + static_cast<size_t>(jobs));
        std::vector<std::pair<pid_t, int>> running;
        for (size_t i = started; i < batch_end; ++i) {
            int fds[2];
            if (::pipe(fds) != 0) continue;
            pid_t pid = ::fork();
            if (pid == 0) {
                ::close(fds[0]);
                double s = score_plan(w, plans[i], step_frames, t);
                ssize_t wrote = ::write(fds[1], &s, sizeof s);
                ::_exit(wrote == sizeof s ? 0 : 1);
            }
            ::close(fds[1]);
            if (pid < 0) {
                ::close(fds[0]);
                continue;
            }
            running.emplace_back(pid, fds[0]);
            (void)i;
        }
        size_t k = started;
        for (auto [pid, fd] : running) {
            double s = 0;
            if (::read(fd, &s, sizeof s) == sizeof s) scores[k] = s;
            ::close(fd);
            int status = 0;
            ::waitpid(pid, &status, 0);
            ++k;
        }
        started = batch_end;
    }
    return scores;
}

int pick_move(std::mt19937& rng) {
    static std::discrete_distribution<int> dist = [] {
        std::vector<double> w;
        for (const Move& m : kMoves) w.push_back(m.weight);
        return std::discrete_distribution<int>(w.begin(), w.end());
    }();
    return dist(rng);
}

// The plans of one choice: the best plan of the last choice moved on by a step, variations of it,
// and fresh random ones.
std::vector<std::vector<int>> make_plans(const std::vector<int>& best, const BotSettings& s, std::mt19937& rng) {
    std::vector<std::vector<int>> plans;
    std::vector<int> shifted(best.begin() + (best.empty() ? 0 : 1), best.end());
    while (static_cast<int>(shifted.size()) < s.steps) shifted.push_back(0);
    plans.push_back(shifted);
    for (size_t m = 0; m < 3; ++m) plans.push_back(std::vector<int>(static_cast<size_t>(s.steps), static_cast<int>(m)));
    std::uniform_int_distribution<int> step(0, s.steps - 1);
    while (static_cast<int>(plans.size()) < s.plans / 2) {
        std::vector<int> p = shifted;
        int changes = 1 + static_cast<int>(rng() % 3);
        for (int c = 0; c < changes; ++c) p[static_cast<size_t>(step(rng))] = pick_move(rng);
        plans.push_back(p);
    }
    while (static_cast<int>(plans.size()) < s.plans) {
        std::vector<int> p;
        for (int i = 0; i < s.steps; ++i) p.push_back(pick_move(rng));
        plans.push_back(p);
    }
    return plans;
}

void play(rt::World& w, std::vector<KeySet>& held, KeySet keys) {
    hold(w, keys);
    held.push_back(keys);
    w.run_frame();
}

}  // namespace

std::vector<std::string> level_route(const std::string& data_dir, int level) {
    std::string text;
    std::vector<std::string> route;
    if (!rt::read_text_file(data_dir + "/replays/routes.txt", text).empty()) return route;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream words(line);
        int n = 0;
        if (!(words >> n) || n != level) continue;
        for (std::string room; words >> room;) route.push_back(room);
    }
    return route;
}

namespace {

// A fresh game from the start of the run, brought to where the keys of `held` take it: the game is
// the same frame by frame for the same keys, so this is the run as it stood at that frame.
std::unique_ptr<rt::World> replayed(const rt::Options& o, const std::vector<KeySet>& held) {
    reset_globals();
    auto w = std::make_unique<rt::World>();
    if (rt::start_world(o, *w) != 0) return nullptr;
    for (KeySet k : held) {
        hold(*w, k);
        w->run_frame();
    }
    return w;
}

}  // namespace

BotResult play_level(const BotSettings& s) {
    BotResult r;
    rt::Options o;
    if (std::string err = replay_options(s.level, s.data_dir, s.save_dir, o); !err.empty()) {
        r.error = err;
        return r;
    }
    std::unique_ptr<rt::World> world = replayed(o, {});
    if (!world) {
        r.error = "the world did not start";
        return r;
    }
    // On the map: wait for the map hero, then the jump key on the panel until the level starts.
    play(*world, r.held, 0);  // the map's build
    for (int tries = 0; world->room_name() == kMapRoom; ++tries) {
        if (tries > 20) {
            r.error = "the map did not enter the level";
            return r;
        }
        for (int i = 0; i < 40; ++i) play(*world, r.held, 0);
        play(*world, r.held, kJump);
        for (int i = 0; i < 40 && world->room_name() == kMapRoom; ++i) play(*world, r.held, 0);
    }
    const size_t level_start = r.held.size();
    std::vector<std::string> route = s.route;
    route.insert(route.begin(), world->room_name());

    std::mt19937 rng(static_cast<unsigned>(s.level) * 7919u + 17u);
    std::vector<int> best;
    long long room_frames = 0;
    int backtracks = 0;
    std::string room = world->room_name();
    // Where the run is doomed (every plan dies), it goes back a few choices and plays on from
    // there with other plans; each time further back.
    auto back_up = [&](const char* why) -> bool {
        if (++backtracks > s.max_backtracks) {
            r.error = std::string(why) + " in " + world->room_name() + ", and going back did not help";
            return false;
        }
        size_t back = static_cast<size_t>(s.step_frames) * static_cast<size_t>(3 + 2 * ((backtracks - 1) % 6));
        size_t keep = r.held.size() > level_start + back ? r.held.size() - back : level_start;
        r.held.resize(keep);
        world.reset();
        world = replayed(o, r.held);
        if (!world) {
            r.error = "the world did not start again";
            return false;
        }
        if (s.verbose) std::fprintf(stderr, "%s: back to frame %zu\n", why, keep);
        room = world->room_name();
        best.clear();
        return true;
    };
    while (global.clear == 0) {
        rt::World& w = *world;
        if (static_cast<long long>(r.held.size()) > s.max_frames) {
            r.error = "no goal after " + std::to_string(s.max_frames) + " frames (in " + w.room_name() + ")";
            return r;
        }
        if (w.room_name() == kMapRoom) {
            r.error = "back on the map without the goal (the hero died?)";
            return r;
        }
        if (w.room_name() != room) {
            room = w.room_name();
            room_frames = 0;
            best.clear();
        }
        Target t = target_in(w, route);
        std::vector<std::vector<int>> plans = make_plans(best, s, rng);
        std::vector<double> scores = score_plans(w, plans, s.step_frames, t, s.jobs);
        // When every plan ends in a death, look wider: many more fresh plans.
        for (int wider = 0; wider < 2 && *std::max_element(scores.begin(), scores.end()) < -5e8; ++wider) {
            BotSettings more = s;
            more.plans = s.plans * 3;
            std::vector<std::vector<int>> extra = make_plans({}, more, rng);
            std::vector<double> extra_scores = score_plans(w, extra, s.step_frames, t, s.jobs);
            plans.insert(plans.end(), extra.begin(), extra.end());
            scores.insert(scores.end(), extra_scores.begin(), extra_scores.end());
        }
        size_t pick = static_cast<size_t>(std::max_element(scores.begin(), scores.end()) - scores.begin());
        if (scores[pick] < -5e8) {
            if (!back_up("every plan dies")) return r;
            continue;
        }
        best = plans[pick];
        if (s.verbose && room_frames % 80 == 0) {
            rt::Instance* h = hero::find();
            std::fprintf(stderr, "frame %zu %s hero %.0f,%.0f target %.0f best %.0f\n", r.held.size(),
                         room.c_str(), h ? h->x : -1.0, h ? h->y : -1.0, t.x, scores[pick]);
        }
        const Move& m = kMoves[static_cast<size_t>(best.front())];
        bool died = false;
        for (int i = 0; i < s.step_frames && global.clear == 0; ++i) {
            play(w, r.held, keys_of(m, i));
            if (rt::exists(cls_deadvelto)) {
                died = true;
                break;
            }
            if (w.room_name() != room) break;
        }
        if (died && !back_up("the hero died")) return r;
        room_frames += s.step_frames;
    }
    // The goal: hands off until the map has marked the panel and saved.
    rt::World& w = *world;
    for (int i = 0; i < 3000 && w.room_name() != kMapRoom; ++i) play(w, r.held, 0);
    for (int i = 0; i < 200; ++i) play(w, r.held, 0);
    if (w.room_name() != kMapRoom) r.error = "the goal did not lead back to the map";
    return r;
}

}  // namespace velto::bot
