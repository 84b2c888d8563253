// Loading the game's art, fonts and sounds from the data folder at start-up. Every file is read
// and checked before anything is defined, so a bad file leaves the resources as they were.
#include <algorithm>
#include <map>
#include <filesystem>
#include <set>
#include <sstream>

#include "art_data.hpp"
#include "files.hpp"
#include "runner.hpp"
#include "sound_data.hpp"

namespace rt {

namespace {

namespace fs = std::filesystem;

// The files of a folder and its subfolders with the extension, by path; none when the folder is
// missing. A folder that cannot be read is an error, never a file silently left out.
std::string files_in(const std::string& dir, const std::string& ext, std::vector<std::string>& out) {
    out.clear();
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) return {};
    fs::recursive_directory_iterator it(dir, ec), end;
    std::string failing = dir;  // a step fails on the folder it enters, else on the one it reads
    for (; !ec && it != end; it.increment(ec)) {
        std::error_code fe;
        failing = (it->is_directory(fe) ? it->path() : it->path().parent_path()).string();
        if (it->is_regular_file(fe) && it->path().extension() == ext) out.push_back(it->path().string());
    }
    if (ec) {
        out.clear();
        return failing + ": the folder cannot be read (" + ec.message() + ")";
    }
    std::sort(out.begin(), out.end());
    return {};
}

std::string read_text(const std::string& path, std::string& out) {
    std::string why = read_text_file(path, out);
    return why.empty() ? why : path + ": " + why;
}

// Reads and parses every file, several at once on worker threads (reading and parsing touch
// nothing shared); the results come back in the files' order, so what is defined from them, and
// the first error found, are as one file after another would give them.
template <class Result, class Parse>
std::vector<Result> parse_files(const std::vector<std::string>& paths, Parse parse) {
    std::vector<Result> out(paths.size());
    on_worker_threads(paths.size(), 32, [&](size_t k) {
        std::string text;
        if (std::string e = read_text(paths[k], text); !e.empty()) out[k].error = e;
        else out[k] = parse(text, paths[k]);
    });
    return out;
}

struct Loaded {
    std::vector<SpriteDef> sprites;
    std::vector<BackgroundDef> backgrounds;
    std::vector<FontSpec> fonts;
    std::vector<SoundDef> sounds;
};

// A name given twice is an error at its second file.
std::string duplicate(std::set<std::string>& seen, const std::string& name, const std::string& file) {
    if (seen.insert(name).second) return {};
    return file + ":1: '" + name + "' is defined by another file too";
}

std::string read_art(const std::string& data, Loaded& out) {
    std::set<std::string> sprites, backgrounds;
    for (const char* folder : {"sprites", "backgrounds", "fonts"}) {
        std::vector<std::string> paths;
        if (std::string e = files_in(data + "/" + folder, ".art", paths); !e.empty()) return e;
        std::vector<ArtFileResult> parsed = parse_files<ArtFileResult>(paths, parse_art);
        for (size_t k = 0; k < paths.size(); ++k) {
            const std::string& path = paths[k];
            ArtFileResult& r = parsed[k];
            if (!r.error.empty()) return r.error;
            if (r.sprite) {
                if (std::string e = duplicate(sprites, r.sprite->name, path); !e.empty()) return e;
                out.sprites.push_back(std::move(*r.sprite));
            } else {
                if (std::string e = duplicate(backgrounds, r.background->name, path); !e.empty()) return e;
                out.backgrounds.push_back(std::move(*r.background));
            }
        }
    }
    std::string table = data + "/fonts/fonts.txt";
    std::string text;
    std::error_code ec;
    if (fs::exists(table, ec)) {
        if (std::string e = read_text(table, text); !e.empty()) return e;
        FontTableResult r = parse_font_table(text, table);
        if (!r.error.empty()) return r.error;
        for (const FontSpec& f : r.fonts) {
            std::string at = table + ":" + std::to_string(f.line) + ": ";
            auto it = std::find_if(out.sprites.begin(), out.sprites.end(), [&](const SpriteDef& d) { return d.name == f.glyphs; });
            const SpriteDef* glyphs = it != out.sprites.end() ? &*it : sprite_def(find_sprite(f.glyphs));
            if (!glyphs) return at + "no glyph sprite named '" + clipped(f.glyphs) + "'";
            if (std::string e = check_glyphs(*glyphs); !e.empty()) return at + e;
        }
        out.fonts = std::move(r.fonts);
    }
    return {};
}

std::string read_sounds(const std::string& data, Loaded& out) {
    std::set<std::string> names;
    std::vector<std::string> paths;
    if (std::string e = files_in(data + "/sounds", ".sound", paths); !e.empty()) return e;
    std::vector<SoundFileResult> parsed = parse_files<SoundFileResult>(paths, parse_sound);
    for (size_t k = 0; k < paths.size(); ++k) {
        const std::string& path = paths[k];
        SoundFileResult& r = parsed[k];
        if (!r.error.empty()) return r.error;
        if (std::string e = duplicate(names, r.sound->name, path); !e.empty()) return e;
        out.sounds.push_back(std::move(*r.sound));
    }
    return {};
}

// data/settings.txt: `NAME VALUE` a line (the value is the rest of the line, may be empty);
// blank lines and `#` comments are skipped. The file is optional.
std::string read_settings(const std::string& data_dir, std::map<std::string, std::string>& out) {
    std::string path = data_dir + "/settings.txt";
    std::error_code ec;
    if (!fs::exists(path, ec)) return {};
    std::string text;
    if (std::string e = read_text(path, text); !e.empty()) return e;
    std::istringstream in(text);
    std::string line;
    int lineno = 0;
    while (std::getline(in, line)) {
        ++lineno;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        size_t first = line.find_first_not_of(" \t");
        if (first == std::string::npos || line[first] == '#') continue;
        size_t end = line.find_first_of(" \t", first);
        std::string name = line.substr(first, end == std::string::npos ? std::string::npos : end - first);
        std::string value;
        if (end != std::string::npos) {
            size_t v = line.find_first_not_of(" \t", end);
            if (v != std::string::npos) value = line.substr(v);
            while (!value.empty() && (value.back() == ' ' || value.back() == '\t')) value.pop_back();
        }
        if (out.count(name)) return path + ":" + std::to_string(lineno) + ": '" + name + "' is set twice";
        out[name] = value;
    }
    return {};
}

std::map<std::string, std::string>& settings_table() {
    static std::map<std::string, std::string> t;
    return t;
}

}  // namespace

void set_setting(const std::string& name, const std::string& value) { settings_table()[name] = value; }

const std::string& setting(const std::string& name) {
    static const std::string none;
    auto it = settings_table().find(name);
    return it == settings_table().end() ? none : it->second;
}

std::string load_resources(const std::string& data_dir) {
    std::error_code ec;
    if (!fs::is_directory(data_dir, ec)) return data_dir + ": the data folder is missing";
    Loaded l;
    if (std::string e = read_art(data_dir, l); !e.empty()) return e;
    if (std::string e = read_sounds(data_dir, l); !e.empty()) return e;
    std::map<std::string, std::string> settings;
    if (std::string e = read_settings(data_dir, settings); !e.empty()) return e;
    settings_table() = std::move(settings);
    for (SpriteDef& d : l.sprites) define_sprite(std::move(d));
    for (BackgroundDef& d : l.backgrounds) define_background(std::move(d));
    for (const FontSpec& f : l.fonts) {
        FontDef d;
        d.name = f.name;
        d.glyphs = find_sprite(f.glyphs);
        d.first_char = f.first_char;
        d.proportional = f.proportional;
        d.spacing = f.spacing;
        define_font(std::move(d));
    }
    for (SoundDef& d : l.sounds) define_sound(std::move(d));
    return {};
}

}  // namespace rt
