#include "runner.hpp"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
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
#define VELTO_DATA_DIR "data"
#endif

namespace rt {

namespace {

using json = nlohmann::json;

std::vector<std::pair<std::string, std::function<FieldValue()>>>& game_values() {
    static std::vector<std::pair<std::string, std::function<FieldValue()>>> v;
    return v;
}

std::function<void(World&)>& boot_hook() {
    static std::function<void(World&)> h;
    return h;
}

bool to_ll(const std::string& s, long long& out) {
    if (s.empty()) return false;
    auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

bool to_double(const std::string& s, double& out) {
    if (s.empty()) return false;
    auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

json field_json(const FieldValue& v) {
    if (auto* d = std::get_if<double>(&v)) return *d;
    if (auto* s = std::get_if<std::string>(&v)) return *s;
    return std::get<std::vector<double>>(v);
}

std::string read_file(const std::string& path, bool& ok) {
    std::ifstream f(path, std::ios::binary);
    ok = static_cast<bool>(f);
    std::stringstream ss;
    if (ok) ss << f.rdbuf();
    return ss.str();
}

}  // namespace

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
           "  --shot FILE.png      headless: write what the screen shows at the end\n";
}

std::string parse_options(const std::vector<std::string>& args, Options& o, bool& help) {
    help = false;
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
        } else if (a == "--seed") {
            long long s;
            if (!(v = need(i, a)) || !to_ll(*v, s) || s < 0) return "--seed needs a whole number of at least 0";
            o.seed = static_cast<uint64_t>(s);
        } else if (a == "--dump-at") {
            if (!(v = need(i, a))) return "--dump-at needs a list of frames";
            std::stringstream ss(*v);
            std::string part;
            while (std::getline(ss, part, ',')) {
                long long f;
                if (!to_ll(part, f) || f < 0) return "--dump-at needs frame numbers separated by commas";
                o.dump_at.push_back(f);
            }
            if (o.dump_at.empty()) return "--dump-at needs a list of frames";
        } else {
            return "unknown option '" + a + "'";
        }
    }
    if (!o.room.empty() && !o.room_file.empty()) return "--room and --room-file cannot be used together";
    if (!o.headless) {
        if (o.frames >= 0 || !o.input_file.empty() || !o.dump_file.empty() || !o.dump_at.empty() || !o.shot_file.empty())
            return "--frames, --input, --dump, --dump-at and --shot need --headless";
    }
    if (!o.dump_at.empty() && o.dump_file.empty()) return "--dump-at needs --dump FILE";
    return {};
}

ScriptResult parse_input_script(const std::string& text, const std::string& file) {
    ScriptResult res;
    std::istringstream in(text);
    std::string line;
    int lineno = 0;
    auto fail = [&](const std::string& why) {
        res.events.clear();
        res.error = file + ":" + std::to_string(lineno) + ": " + why;
        return res;
    };
    while (std::getline(in, line)) {
        ++lineno;
        line = line.substr(0, line.find('#'));  // a comment runs to the end of the line
        if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
        std::istringstream ls(line);
        std::vector<std::string> w;
        std::string word;
        while (ls >> word) w.push_back(word);
        ScriptEvent e;
        if (w.size() < 2 || !to_ll(w[0], e.frame) || e.frame < 0) return fail("expected 'FRAME ACTION ...'");
        const std::string& act = w[1];
        if (act == "press" || act == "release" || act == "tap") {
            if (w.size() != 3) return fail("expected 'FRAME " + act + " KEY'");
            auto k = key_from_name(w[2]);
            if (!k) return fail("unknown key '" + w[2] + "'");
            e.key = *k;
            e.type = act == "release" ? ScriptEvent::Type::Release : ScriptEvent::Type::Press;
            res.events.push_back(e);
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
    std::stable_sort(res.events.begin(), res.events.end(),
                     [](const ScriptEvent& a, const ScriptEvent& b) { return a.frame < b.frame; });
    return res;
}

void register_game_value(const std::string& name, std::function<FieldValue()> get) {
    auto& v = game_values();
    for (auto& [n, g] : v)
        if (n == name) {
            g = std::move(get);
            return;
        }
    v.emplace_back(name, std::move(get));
}

void set_boot_hook(std::function<void(World&)> hook) { boot_hook() = std::move(hook); }

std::string resolve_data_dir(const Options& o) {
    if (!o.data_dir.empty()) return o.data_dir;
    if (const char* e = std::getenv("VELTO_DATA"); e && *e) return e;
    return VELTO_DATA_DIR;
}

std::string dump_snapshot(World& w) {
    json snap;
    snap["frame"] = w.frame_number();
    snap["room"] = w.room_name();
    snap["room_number"] = w.room();
    json values = json::object();
    values["score"] = w.values().score;
    values["lives"] = w.values().lives;
    for (auto& [n, g] : game_values()) values[n] = field_json(g());
    snap["values"] = values;
    snap["view"] = {{"x", w.view().x}, {"y", w.view().y}};
    json insts = json::array();
    for (Instance* i : w.everything()) {
        json o;
        o["id"] = i->id().value;
        o["class"] = i->class_name();
        o["awake"] = i->awake();
        o["x"] = static_cast<double>(i->x);
        o["y"] = static_cast<double>(i->y);
        o["hspeed"] = static_cast<double>(i->hspeed);
        o["vspeed"] = static_cast<double>(i->vspeed);
        o["gravity"] = static_cast<double>(i->gravity);
        o["sprite"] = sprite_name(i->sprite);
        o["frame"] = static_cast<double>(i->frame);
        o["visible"] = static_cast<bool>(i->visible);
        o["depth"] = static_cast<double>(i->depth);
        o["alarms"] = std::vector<double>(i->alarm.begin(), i->alarm.end());
        json f = json::object();
        for (const FieldDef* fd : i->def().fields) f[fd->name] = field_json(fd->get(*i));
        o["fields"] = f;
        insts.push_back(o);
    }
    snap["instances"] = insts;
    return snap.dump();
}

namespace {

json sounds_json(World& w) {
    json s = json::array();
    for (const SoundStart& st : w.audio().log())
        s.push_back({{"frame", st.frame}, {"sound", sound_name(st.sound)}, {"loop", st.loop}, {"priority", st.priority}});
    return s;
}

}  // namespace

int run(const Options& o) {
    std::string err = finalize_classes();
    if (!err.empty()) {
        std::fprintf(stderr, "velto: %s\n", err.c_str());
        return 1;
    }
    std::string data = resolve_data_dir(o);
    err = load_resources(data);
    if (!err.empty()) {
        std::fprintf(stderr, "velto: %s\n", err.c_str());
        return 1;
    }
    World w;
    w.make_current();
    w.random().seed(o.seed);
    set_data_folder(o.save_dir.empty() ? default_data_folder() : o.save_dir);

    std::string rooms_dir = data + "/rooms";
    if (std::filesystem::exists(rooms_dir + "/list.txt")) {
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
        std::vector<RoomDef> all;
        for (int i = 0; i < w.room_count(); ++i) all.push_back(*w.room_def(i));
        all.push_back(*r.room);
        std::string dup = check_unique_ids(all);
        if (!dup.empty()) {
            std::fprintf(stderr, "velto: %s\n", dup.c_str());
            return 1;
        }
        w.add_room(std::move(*r.room));
        start = w.room_count() - 1;
    } else if (!o.room.empty()) {
        start = w.room_number_of(o.room);
        if (start < 0) {
            std::fprintf(stderr, "velto: no room named '%s' in the room list\n", o.room.c_str());
            return 1;
        }
    }

    ScriptResult script;
    if (!o.input_file.empty()) {
        bool ok;
        std::string text = read_file(o.input_file, ok);
        if (!ok) {
            std::fprintf(stderr, "velto: %s: cannot open the input file\n", o.input_file.c_str());
            return 1;
        }
        script = parse_input_script(text, o.input_file);
        if (!script.error.empty()) {
            std::fprintf(stderr, "velto: %s\n", script.error.c_str());
            return 1;
        }
    }

    if (boot_hook()) boot_hook()(w);
    w.start(start);

    if (!o.headless) return run_window(w, o);

    std::unique_ptr<Renderer> shot_renderer;
    if (!o.shot_file.empty()) {
        shot_renderer = make_offscreen_renderer();
        if (!shot_renderer) {
            std::fprintf(stderr, "velto: cannot make a renderer for the screenshot\n");
            return 1;
        }
        w.set_renderer(shot_renderer.get());
    }
    json snaps = json::array();
    std::vector<long long> dump_at = o.dump_at;
    std::sort(dump_at.begin(), dump_at.end());
    w.after_frame = [&](uint64_t f) {
        if (std::binary_search(dump_at.begin(), dump_at.end(), static_cast<long long>(f)))
            snaps.push_back(json::parse(dump_snapshot(w)));
    };
    long long frames = o.frames < 0 ? 1 : o.frames;
    size_t next = 0;
    for (long long f = 0; f < frames && !w.ended(); ++f) {
        for (; next < script.events.size() && script.events[next].frame <= f; ++next) {
            const ScriptEvent& e = script.events[next];
            switch (e.type) {
                case ScriptEvent::Type::Press: w.input().device_key(e.key, true); break;
                case ScriptEvent::Type::Release: w.input().device_key(e.key, false); break;
                case ScriptEvent::Type::Touch: w.input().device_touch(e.touch_id, e.x, e.y, true); break;
                case ScriptEvent::Type::Untouch: w.input().device_touch(e.touch_id, 0, 0, false); break;
            }
        }
        w.run_frame();
    }
    int code = 0;
    if (!o.dump_file.empty()) {
        json out;
        json last = json::parse(dump_snapshot(w));
        if (snaps.empty() || snaps.back()["frame"] != last["frame"]) snaps.push_back(last);
        out["snapshots"] = snaps;
        out["sounds"] = sounds_json(w);
        std::ofstream f(o.dump_file, std::ios::binary);
        f << out.dump(1) << "\n";
        if (!f) {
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
