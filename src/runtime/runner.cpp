/*
 * Turns command-line arguments into a game run, either in a window or headless for a set number of
 * frames with scripted input, a JSON dump and a screenshot. parse_options fills the Options that
 * run reads; run then calls load_game before start_world, because room files are checked against
 * the finished classes and resources. Errors travel as text, empty for success, until load_game,
 * start_world or run prints them and returns a nonzero exit code. The registered game values and
 * the boot hook are shared by the whole process and must be in place before start_world uses them.
 */
#include "runner.hpp"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

#include "draw.hpp"
#include "files.hpp"
#include "platform.hpp"
#include "resources.hpp"
#include "room.hpp"
#include "world.hpp"

#ifndef VELTO_DATA_DIR
// The last choice of resolve_data_dir. It is a relative path, so it depends on the folder the
// program is started from unless the build defines another one.
#define VELTO_DATA_DIR "data"
#endif

namespace rt {

namespace {

using json = nlohmann::json;

// The out-of-range message in parse_input_script spells this bound out as text, so the two have to
// change together.
constexpr double kMaxTouch = 100000;

// An empty set marks a value that can be read but not changed: set_game_value refuses it, while
// dump_snapshot still calls get. The getter is called anew for each snapshot, so it must stay
// callable for as long as the process dumps.
struct GameValue {
    std::string name;
    std::function<FieldValue()> get;
    GameValueSetter set;
};

// A static inside the function is built on the first call, so code that registers values during
// static initialisation works whatever order the source files are initialised in.
std::vector<GameValue>& game_values() {
    static std::vector<GameValue> v;
    return v;
}

// Kept inside a function for the same reason as game_values. The hook is empty until set_boot_hook
// is called, so it has to be tested before it is called.
std::function<void(World&)>& boot_hook() {
    static std::function<void(World&)> h;
    return h;
}

// The whole string must be the number: "12x", " 12" and "+12" all fail, as does a value too large
// for long long. For "12x" out has already become 12 when false is returned, so out means nothing
// unless the result is true.
bool to_ll(const std::string& s, long long& out) {
    if (s.empty()) return false;
    auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

// Follows the rules of to_ll, but "inf" and "nan" count as numbers here, so callers have to check
// the range or finiteness themselves.
bool to_double(const std::string& s, double& out) {
    if (s.empty()) return false;
    auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

// The last line throws if v holds none of the three types, so a new alternative in FieldValue
// needs its own branch. A number that is not finite ends up as null in the written JSON.
json field_json(const FieldValue& v) {
    if (auto* d = std::get_if<double>(&v)) return *d;
    if (auto* s = std::get_if<std::string>(&v)) return *s;
    return std::get<std::vector<double>>(v);
}

// "a,b,c" into its parts, the empty ones kept ("a,,b" and "a," hold one).
std::vector<std::string> comma_list(const std::string& text) {
    // Starting with one empty part means that "" gives one empty part rather than none, which is
    // how frame_list and --dump-classes come to refuse an empty value.
    std::vector<std::string> out(1);
    for (char c : text) {
        if (c == ',') out.emplace_back();
        else out.back() += c;
    }
    return out;
}

// "3,10,20" into numbers from 0 to kMaxFrame; false for anything else.
bool frame_list(const std::string& text, std::vector<long long>& out) {
    // Parts are appended as they are read, so a repeated --dump-at adds to the earlier frames, and
    // "3,x" returns false with 3 already in out.
    for (const std::string& part : comma_list(text)) {
        long long f;
        if (!to_ll(part, f) || f < 0 || f > kMaxFrame) return false;
        out.push_back(f);
    }
    return true;
}

// A --set value: a number, a "quoted text" (as it stands inside the quotes) or a name.
ParamValue value_of(const std::string& text) {
    ParamValue v;
    // A finite number returns with the kind v starts with. "inf" and "nan" fall through and are
    // taken as names.
    if (to_double(text, v.number) && std::isfinite(v.number)) return v;
    // The size test keeps a single quote mark from serving as both the opening and the closing
    // one, which would make size() - 2 wrap around. Quoting also keeps digits as text: "12" in
    // quotes becomes Text, while a bare 12 has already returned as a number.
    v.kind = text.size() >= 2 && text.front() == '"' && text.back() == '"' ? ParamValue::Kind::Text : ParamValue::Kind::Name;
    v.text = v.kind == ParamValue::Kind::Text ? text.substr(1, text.size() - 2) : text;
    return v;
}

}  // namespace

// Written by hand beside parse_options, so a new option has to be added in both. The default of 1
// for --frames is applied in run, not in the parser.
std::string usage_text() {
    return "usage: velto [options]\n"
           "  (no options)         play in a window\n"
           "  --fullscreen         start in full screen\n"
           "  --headless           run without a window or sound device\n"
           "  --room NAME          start in the room NAME of the room list\n"
           "  --room-file PATH     start in the room read from PATH\n"
           "  --frames N           headless: run N frames (default 1)\n"
           "  --input FILE         scripted input by frame (docs/cli.md)\n"
           "  --seed S             seed of the random generator (default 1)\n"
           "  --save-dir DIR       folder of the save files\n"
           "  --data-dir DIR       folder of the game's data\n"
           "  --dump FILE.json     write the world's state at the end (and at --dump-at frames)\n"
           "  --dump-at F1,F2,...  frames to add to the dump\n"
           "  --shot FILE.png      headless: write what the screen shows at the end\n"
           "  --set NAME=VALUE     set a game-wide value before the first room (NAME[I]=VALUE: an entry)\n"
           "  --dump-classes A,B   dump only the instances of these classes and their children\n"

           "  --list-pending       list the classes the code names that do not exist yet, and exit\n";
}

// Returns "" on success. On an error o keeps whatever was read before it, so it should not be
// used. --help only sets the flag and reading goes on, so a bad option after it is still reported.
std::string parse_options(const std::vector<std::string>& args, Options& o, bool& help) {
    help = false;
    // Moves i on to the value, so the loop does not read it as an option. The next argument is
    // taken whatever it looks like: "--room --headless" asks for a room named "--headless". Null
    // means the arguments ran out.
    auto need = [&](size_t& i, const std::string& opt) -> const std::string* {
        if (i + 1 >= args.size()) return nullptr;
        (void)opt;
        return &args[++i];
    };
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        const std::string* v = nullptr;
        if (a == "--help" || a == "-h") {
            help = true;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--fullscreen") {
            o.fullscreen = true;
        } else if (a == "--room" || a == "--room-file" || a == "--input" || a == "--save-dir" || a == "--dump" ||
                   a == "--shot" || a == "--data-dir") {
            if (!(v = need(i, a))) return a + " needs a value";
            // An empty text in Options stands for "not given" in the checks below and in run, so
            // an empty value has to be refused here.
            if (v->empty()) return a + " needs a value";
            if (a == "--room") o.room = *v;
            else if (a == "--room-file") o.room_file = *v;
            else if (a == "--input") o.input_file = *v;
            else if (a == "--save-dir") o.save_dir = *v;
            else if (a == "--dump") o.dump_file = *v;
            else if (a == "--shot") o.shot_file = *v;
            else o.data_dir = *v;
        } else if (a == "--frames") {
            if (!(v = need(i, a)) || !to_ll(*v, o.frames) || o.frames < 1) return "--frames needs a whole number of at least 1";
            if (o.frames > kMaxFrame) return "--frames is at most " + std::to_string(kMaxFrame);
        } else if (a == "--seed") {
            long long s;
            // Read as a signed number, so the largest seed accepted is the largest long long, not
            // the largest uint64_t.
            if (!(v = need(i, a)) || !to_ll(*v, s) || s < 0) return "--seed needs a whole number of at least 0";
            o.seed = static_cast<uint64_t>(s);
        } else if (a == "--dump-at") {
            if (!(v = need(i, a)) || !frame_list(*v, o.dump_at))
                return "--dump-at needs frame numbers separated by commas";
        } else if (a == "--set") {
            // The search for '=' comes first because front() needs a text that is not empty. Only
            // the shape is checked here; the name and value are judged in start_world, once the
            // world exists and the boot hook has run.
            if (!(v = need(i, a)) || v->find('=') == std::string::npos || v->front() == '=')
                return "--set needs NAME=VALUE";
            o.sets.push_back(*v);
        } else if (a == "--dump-classes") {
            if (!(v = need(i, a))) return "--dump-classes needs class names separated by commas";
            for (const std::string& name : comma_list(*v)) {
                if (name.empty()) return "--dump-classes needs class names separated by commas";
                o.dump_classes.push_back(name);
            }
        } else {
            return "unknown option '" + a + "'";
        }
    }
    // The checks between options wait until the loop is done, so the order of the arguments does
    // not matter.
    if (!o.room.empty() && !o.room_file.empty()) return "--room and --room-file cannot be used together";
    if (!o.headless) {
        // A negative frames count means that --frames was not given; run relies on the same
        // convention.
        if (o.frames >= 0 || !o.input_file.empty() || !o.dump_file.empty() || !o.dump_at.empty() || !o.shot_file.empty())
            return "--frames, --input, --dump, --dump-at and --shot need --headless";
    }
    if (!o.dump_at.empty() && o.dump_file.empty()) return "--dump-at needs --dump FILE";
    if (!o.dump_classes.empty() && o.dump_file.empty()) return "--dump-classes needs --dump FILE";
    return {};
}

// Gives either the events sorted by frame or an error with no events. Lines may come in any order,
// since sorting is the last step.
ScriptResult parse_input_script(const std::string& text, const std::string& file) {
    ScriptResult res;
    std::istringstream in(text);
    std::string line;
    int lineno = 0;
    // Drops the events read so far, so a script with one bad line never runs in part.
    auto fail = [&](const std::string& why) {
        res.events.clear();
        res.error = file + ":" + std::to_string(lineno) + ": " + why;
        return res;
    };
    while (std::getline(in, line)) {
        ++lineno;
        // Without a '#', find gives npos and substr keeps the whole line. The line was counted
        // before this, so comments and blank lines do not shift the numbers in errors.
        line = line.substr(0, line.find('#'));  // a comment runs to the end of the line
        if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
        std::istringstream ls(line);
        std::vector<std::string> w;
        std::string word;
        while (ls >> word) w.push_back(word);
        ScriptEvent e;
        if (w.size() < 2 || !to_ll(w[0], e.frame) || e.frame < 0) return fail("expected 'FRAME ACTION ...'");
        if (e.frame > kMaxFrame)
            return fail("the frame " + w[0] + " is out of range (from 0 to " + std::to_string(kMaxFrame) + ")");
        const std::string& act = w[1];
        if (act == "press" || act == "release" || act == "tap") {
            if (w.size() != 3) return fail("expected 'FRAME " + act + " KEY'");
            auto k = key_from_name(w[2]);
            if (!k) return fail("unknown key '" + clipped(w[2]) + "'");
            e.key = *k;
            e.type = act == "release" ? ScriptEvent::Type::Release : ScriptEvent::Type::Press;
            res.events.push_back(e);
            // A tap is a press and a release one frame apart: "10 tap KEY" presses at frame 10 and
            // releases at 11. At kMaxFrame the release falls one frame beyond the limit set for
            // written frames.
            if (act == "tap") {
                ScriptEvent up = e;
                up.frame = e.frame + 1;
                up.type = ScriptEvent::Type::Release;
                res.events.push_back(up);
            }
        } else if (act == "touch") {
            long long id;
            if (w.size() != 5 || !to_ll(w[2], id) || !to_double(w[3], e.x) || !to_double(w[4], e.y))
                return fail("expected 'FRAME touch ID X Y'");
            // Screen pixels, with room to spare beyond the screen's edges.
            if (!(std::abs(e.x) <= kMaxTouch && std::abs(e.y) <= kMaxTouch))
                return fail("the touch point " + clipped(w[3]) + " " + clipped(w[4]) + " is out of range (from -100000 to 100000)");
            e.type = ScriptEvent::Type::Touch;
            e.touch_id = id;
            res.events.push_back(e);
        } else if (act == "untouch") {
            long long id;
            if (w.size() != 3 || !to_ll(w[2], id)) return fail("expected 'FRAME untouch ID'");
            e.type = ScriptEvent::Type::Untouch;
            e.touch_id = id;
            res.events.push_back(e);
        } else {
            return fail("unknown action '" + act + "'");
        }
    }
    // feed_script walks the events in order and needs them sorted. The sort must be stable so that
    // events of one frame keep their written order: "10 tap KEY" followed by "11 press KEY"
    // releases and then presses at frame 11, leaving the key held.
    std::stable_sort(res.events.begin(), res.events.end(),
                     [](const ScriptEvent& a, const ScriptEvent& b) { return a.frame < b.frame; });
    return res;
}

// Registering a name again replaces its getter and setter in place, so the list holds one entry
// per name.
void register_game_value(const std::string& name, std::function<FieldValue()> get, GameValueSetter set) {
    auto& v = game_values();
    for (GameValue& g : v)
        if (g.name == name) {
            g.get = std::move(get);
            g.set = std::move(set);
            return;
        }
    v.push_back({name, std::move(get), std::move(set)});
}

// Splits at the first '=', so the value may contain more of them. For "hp[3]=5" the name part is
// "hp[3]" with the bracket at 2; substr(3, 5 - 2 - 2) gives "3", so the index is 3 and the name
// becomes "hp". Returns "" on success, otherwise the reason.
std::string set_game_value(const std::string& assignment) {
    size_t eq = assignment.find('=');
    if (eq == std::string::npos || eq == 0) return "expected NAME=VALUE";
    std::string name = assignment.substr(0, eq);
    int index = -1;
    if (size_t br = name.find('['); br != std::string::npos) {
        long long i;
        // Testing for the closing bracket first guarantees that it stands after the opening one,
        // so the length passed to substr cannot go below zero. "hp[]" leaves an empty index, which
        // to_ll refuses. The upper bound makes the cast to int exact.
        if (name.back() != ']' || !to_ll(name.substr(br + 1, name.size() - br - 2), i) || i < 0 || i > kMaxIndex)
            return "bad index in '" + clipped(name) + "'";
        index = static_cast<int>(i);
        name = name.substr(0, br);
    }
    ParamValue value = value_of(assignment.substr(eq + 1));
    // These two live in the current world rather than in the registered list, so they are matched
    // first and need a world made current beforehand, as start_world does.
    if (name == "score" || name == "lives") {
        World* w = World::current();
        if (!w) return "no world to set it in";
        if (index != -1) return "'" + name + "' is not an array";
        return set_game_number(name == "score" ? w->values().score : w->values().lives, value);
    }
    for (const GameValue& g : game_values())
        if (g.name == name) {
            if (!g.set) return "'" + name + "' cannot be set";
            // An index of -1 tells the setter that none was written; whether that suits the value
            // is for the setter to decide.
            return g.set(value, index);
        }
    return "no game-wide value named '" + clipped(name) + "'";
}

void set_boot_hook(std::function<void(World&)> hook) { boot_hook() = std::move(hook); }

// The option wins over the environment variable, which wins over the built-in default; a variable
// set to "" counts as unset. load_game and start_world both ask here, so resources and rooms come
// from the same folder.
std::string resolve_data_dir(const Options& o) {
    if (!o.data_dir.empty()) return o.data_dir;
    if (const char* e = std::getenv("VELTO_DATA"); e && *e) return e;
    return VELTO_DATA_DIR;
}

// Gives the world's present state as compact JSON on one line. An empty kinds list means no
// filter, so every instance is written.
std::string dump_snapshot(World& w, const std::vector<ClassId>& kinds) {
    json snap;
    snap["frame"] = w.frame_number();
    snap["room"] = w.room_name();
    snap["room_number"] = w.room();
    snap["room_built"] = w.room_built_frame();
    json values = json::object();
    values["score"] = w.values().score;
    values["lives"] = w.values().lives;
    // Written after score and lives into the same object, so a registered value with one of those
    // names would replace the world's number in the dump.
    for (const GameValue& g : game_values()) values[g.name] = field_json(g.get());
    snap["values"] = values;
    snap["view"] = {{"x", w.view().x}, {"y", w.view().y}};
    json playing = json::array();
    for (SoundId s : w.audio().playing()) playing.push_back(sound_name(s));
    snap["playing"] = playing;
    json insts = json::array();
    for (Instance* i : w.everything()) {
        // One match is enough, and an instance that fits several of the listed classes is still
        // written once.
        if (!kinds.empty() && std::none_of(kinds.begin(), kinds.end(), [&](ClassId k) { return i->is(k); })) continue;
        json o;
        o["id"] = i->id().value;
        o["class"] = i->class_name();
        o["awake"] = i->awake();
        // The casts hand the JSON library plain numbers whatever type the instance uses for these
        // fields.
        o["x"] = static_cast<double>(i->x);
        o["y"] = static_cast<double>(i->y);
        o["hspeed"] = static_cast<double>(i->hspeed);
        o["vspeed"] = static_cast<double>(i->vspeed);
        o["speed"] = static_cast<double>(i->speed);
        o["direction"] = static_cast<double>(i->direction);
        o["gravity"] = static_cast<double>(i->gravity);
        o["sprite"] = sprite_name(i->sprite);
        // The instance's own frame, unlike the outer "frame", which is the world's frame number
        // and is what run compares to avoid a repeated snapshot.
        o["frame"] = static_cast<double>(i->frame);
        o["anim_speed"] = static_cast<double>(i->anim_speed);
        o["xscale"] = static_cast<double>(i->xscale);
        o["yscale"] = static_cast<double>(i->yscale);
        o["angle"] = static_cast<double>(i->angle);
        o["alpha"] = i->alpha;
        o["visible"] = static_cast<bool>(i->visible);
        o["depth"] = static_cast<double>(i->depth);
        o["alarms"] = std::vector<double>(i->alarm.begin(), i->alarm.end());
        json f = json::object();
        for (const FieldDef* fd : i->def().fields) f[fd->name] = field_json(fd->get(*i));
        o["fields"] = f;
        insts.push_back(o);
    }
    snap["instances"] = insts;
    // Text the game made from bad bytes is shown replaced, never a failed dump.
    return snap.dump(-1, ' ', false, json::error_handler_t::replace);
}

namespace {

// Covers the sound history of the whole run, so the dump holds it once beside the snapshots. Stop
// events carry no loop or priority.
json sounds_json(World& w) {
    json s = json::array();
    for (const SoundEvent& e : w.audio().history()) {
        if (e.stop)
            s.push_back({{"frame", e.frame}, {"event", "stop"}, {"sound", sound_name(e.sound)}});
        else
            s.push_back({{"frame", e.frame}, {"event", "start"}, {"sound", sound_name(e.sound)}, {"loop", e.loop},
                         {"priority", e.priority}});
    }
    return s;
}

// Command-line errors found only once the classes and the world exist exit with 2, like the rest.
constexpr int kCommandLineError = 2;

}  // namespace

// Returns 0 or the exit code. The classes are finished first, and references are checked only when
// the resources loaded, so just the first failure is printed.
int load_game(const Options& o) {
    std::string err = finalize_classes();
    if (!err.empty()) {
        std::fprintf(stderr, "velto: %s\n", err.c_str());
        return 1;
    }
    err = load_resources(resolve_data_dir(o));
    if (err.empty()) err = check_references();
    if (!err.empty()) {
        std::fprintf(stderr, "velto: %s\n", err.c_str());
        return 1;
    }
    return 0;
}

// Needs load_game to have succeeded. The world is made current, the generator seeded and the save
// folder set before the boot hook runs, so the hook and the --set values find them ready. Returns
// 0 or the exit code.
int start_world(const Options& o, World& w) {
    std::string data = resolve_data_dir(o);
    w.make_current();
    w.random().seed(o.seed);
    set_data_folder(o.save_dir.empty() ? default_data_folder() : o.save_dir);

    std::string rooms_dir = data + "/rooms";
    std::error_code ec;
    // The overload with ec reports a failed lookup as false instead of throwing, so it is treated
    // like a missing list. That is an error only when no --room-file gives another room to start
    // in.
    if (std::filesystem::exists(rooms_dir + "/list.txt", ec)) {
        RoomListResult list = load_room_list(rooms_dir);
        if (!list.error.empty()) {
            std::fprintf(stderr, "velto: %s\n", list.error.c_str());
            return 1;
        }
        w.set_room_list(std::move(list.rooms));
    } else if (o.room_file.empty()) {
        std::fprintf(stderr, "velto: %s/list.txt: the room list is missing\n", rooms_dir.c_str());
        return 1;
    }
    int start = 0;
    if (!o.room_file.empty()) {
        RoomResult r = load_room_file(o.room_file);
        if (!r.room) {
            std::fprintf(stderr, "velto: %s\n", r.error.c_str());
            return 1;
        }
        // The extra room is checked together with copies of the listed ones, because placed ids
        // must be unique across them all. This happens before r.room is moved into the world.
        std::vector<RoomDef> all;
        for (int i = 0; i < w.room_count(); ++i) all.push_back(*w.room_def(i));
        all.push_back(*r.room);
        std::string dup = check_unique_ids(all);
        if (!dup.empty()) {
            std::fprintf(stderr, "velto: %s\n", dup.c_str());
            return 1;
        }
        w.add_room(std::move(*r.room));
        // The added room takes the last number: after a list of 12 rooms, numbered 0 to 11, it is
        // room 12.
        start = w.room_count() - 1;
    } else if (!o.room.empty()) {
        start = w.room_number_of(o.room);
        if (start < 0) {
            std::fprintf(stderr, "velto: no room named '%s' in the room list\n", o.room.c_str());
            return 1;
        }
    }

    if (boot_hook()) boot_hook()(w);
    // After the new-game values the boot sets, before the first room is built.
    for (const std::string& a : o.sets)
        if (std::string why = set_game_value(a); !why.empty()) {
            std::fprintf(stderr, "velto: --set %s: %s\n", clipped(a).c_str(), why.c_str());
            return kCommandLineError;
        }
    w.start(start);
    return 0;
}

// Hands over the events due up to frame f and moves next past them, so each is delivered once. The
// caller keeps next between calls, starting at 0: with events at frames 3, 3 and 5, the call for
// frame 3 leaves next at 2.
void feed_script(World& w, const ScriptResult& script, size_t& next, long long f) {
    for (; next < script.events.size() && script.events[next].frame <= f; ++next) {
        const ScriptEvent& e = script.events[next];
        switch (e.type) {
            case ScriptEvent::Type::Press: w.input().device_key(e.key, true); break;
            case ScriptEvent::Type::Release: w.input().device_key(e.key, false); break;
            case ScriptEvent::Type::Touch: w.input().device_touch(e.touch_id, e.x, e.y, true); break;
            // Lifting a touch is told by the id and the false flag; the event has no point, so
            // zeros fill the coordinates.
            case ScriptEvent::Type::Untouch: w.input().device_touch(e.touch_id, 0, 0, false); break;
        }
    }
}

// The input script and the class names are checked before the world is built, so a mistake there
// ends the run early. The class names can be looked up only after load_game.
int run(const Options& o) {
    if (int code = load_game(o)) return code;
    ScriptResult script;
    if (!o.input_file.empty()) {
        std::string text;
        if (std::string why = read_text_file(o.input_file, text); !why.empty()) {
            std::fprintf(stderr, "velto: %s: %s\n", o.input_file.c_str(),
                         why == "cannot be opened" ? "cannot open the input file" : ("the input file " + why).c_str());
            return 1;
        }
        script = parse_input_script(text, o.input_file);
        if (!script.error.empty()) {
            std::fprintf(stderr, "velto: %s\n", script.error.c_str());
            return 1;
        }
    }

    std::vector<ClassId> dump_kinds;
    for (const std::string& name : o.dump_classes) {
        ClassId k = find_class(name);
        if (!k) {
            std::fprintf(stderr, "velto: --dump-classes: no class named '%s'\n", clipped(name).c_str());
            return kCommandLineError;
        }
        dump_kinds.push_back(k);
    }

    World w;
    if (int code = start_world(o, w)) return code;
    if (!o.headless) return run_window(w, o);

    std::unique_ptr<Renderer> shot_renderer;
    if (!o.shot_file.empty()) {
        shot_renderer = make_offscreen_renderer();
        if (!shot_renderer) {
            std::fprintf(stderr, "velto: cannot make a renderer for the screenshot\n");
            return 1;
        }
        // The world gets a plain pointer while shot_renderer keeps ownership, so the renderer must
        // live until the last frame has run and the screenshot is saved.
        w.set_renderer(shot_renderer.get());
    }
    json snaps = json::array();
    std::vector<long long> dump_at = o.dump_at;
    // binary_search below needs sorted frames, and parse_options keeps them in the order they were
    // typed.
    std::sort(dump_at.begin(), dump_at.end());
    // Captures the locals by reference, so it may only be called while run is active. The question
    // is asked per call rather than per entry, so "--dump-at 5,5" does not by itself add two
    // snapshots. Frames the run never reaches add none.
    w.after_frame = [&](uint64_t f) {
        if (std::binary_search(dump_at.begin(), dump_at.end(), static_cast<long long>(f)))
            snaps.push_back(json::parse(dump_snapshot(w, dump_kinds)));
    };
    long long frames = o.frames < 0 ? 1 : o.frames;
    size_t next = 0;
    // The input for frame f is fed before that frame runs, so the game can react to it in the same
    // frame. A game that ends early stops the loop before the requested count.
    for (long long f = 0; f < frames && !w.ended(); ++f) {
        feed_script(w, script, next, f);
        w.run_frame();
    }
    int code = 0;
    if (!o.dump_file.empty()) {
        json out;
        json last = json::parse(dump_snapshot(w, dump_kinds));
        // The final state is always in the dump; it is added here unless the last snapshot already
        // has the same frame number.
        if (snaps.empty() || snaps.back()["frame"] != last["frame"]) snaps.push_back(last);
        out["snapshots"] = snaps;
        out["sounds"] = sounds_json(w);
        // write_whole_file returns an error text, empty when the file was written. A failure sets
        // the exit code but does not return, so a requested screenshot is still saved.
        bool written = write_whole_file(o.dump_file, out.dump(1, ' ', false, json::error_handler_t::replace) + "\n").empty();
        if (!written) {
            std::fprintf(stderr, "velto: %s: cannot write the dump\n", o.dump_file.c_str());
            code = 1;
        }
    }
    if (shot_renderer) {
        std::string e = save_screenshot(*shot_renderer, o.shot_file);
        if (!e.empty()) {
            std::fprintf(stderr, "velto: %s: %s\n", o.shot_file.c_str(), e.c_str());
            code = 1;
        }
    }
    return code;
}

}  // namespace rt
