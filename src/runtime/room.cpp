#include "room.hpp"

#include <cctype>
#include <charconv>
#include <cmath>
#include <fstream>
#include <map>
#include <sstream>
#include <unordered_map>

namespace rt {

namespace {

struct Failure {
    int line;
    std::string what;
};

bool parse_number(const std::string& s, double& out) {
    if (s.empty()) return false;
    const char* b = s.data();
    const char* e = b + s.size();
    if (*b == '+') ++b;
    auto r = std::from_chars(b, e, out);
    return r.ec == std::errc() && r.ptr == e && std::isfinite(out);
}

bool parse_int(const std::string& s, long long& out) {
    if (s.empty()) return false;
    auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

// Splits a line into words; "quoted text" with \" \\ \n escapes stays one word (kept with its
// quotes so the caller can tell a text from a name).
std::vector<std::string> split_words(const std::string& line, int lineno) {
    std::vector<std::string> out;
    size_t i = 0, n = line.size();
    while (i < n) {
        while (i < n && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
        if (i >= n) break;
        std::string w;
        bool in_quote = false;
        while (i < n && (in_quote || !std::isspace(static_cast<unsigned char>(line[i])))) {
            char c = line[i];
            if (c == '"') {
                in_quote = !in_quote;
                w += c;
            } else if (in_quote && c == '\\' && i + 1 < n) {
                char e = line[++i];
                if (e == 'n') w += '\n';
                else if (e == '"' || e == '\\') {
                    w += '\\';
                    w += e;
                } else throw Failure{lineno, std::string("unknown escape \\") + e};
            } else {
                w += c;
            }
            ++i;
        }
        if (in_quote) throw Failure{lineno, "unterminated quoted text"};
        out.push_back(w);
    }
    return out;
}

// Removes the quotes and the escape marks of a quoted word.
std::string unquote(const std::string& w) {
    std::string out;
    for (size_t i = 1; i + 1 < w.size(); ++i) {
        if (w[i] == '\\' && i + 2 < w.size()) {
            out += w[++i];
            continue;
        }
        out += w[i];
    }
    return out;
}

ParamValue parse_value(const std::string& w, int lineno) {
    ParamValue v;
    if (w.size() >= 2 && w.front() == '"' && w.back() == '"') {
        v.kind = ParamValue::Kind::Text;
        v.text = unquote(w);
        return v;
    }
    double d;
    if (parse_number(w, d)) {
        v.kind = ParamValue::Kind::Number;
        v.number = d;
        return v;
    }
    if (w.empty() || w.find('"') != std::string::npos) throw Failure{lineno, "bad value '" + w + "'"};
    v.kind = ParamValue::Kind::Name;
    v.text = w;
    return v;
}

double need_number(const std::vector<std::string>& w, size_t i, int lineno, const char* what) {
    double d;
    if (i >= w.size() || !parse_number(w[i], d)) throw Failure{lineno, std::string("expected a number for ") + what};
    return d;
}

int need_int(const std::vector<std::string>& w, size_t i, int lineno, const char* what) {
    long long v;
    if (i >= w.size() || !parse_int(w[i], v)) throw Failure{lineno, std::string("expected a whole number for ") + what};
    return static_cast<int>(v);
}

ClassId need_class(const std::string& name, int lineno) {
    ClassId c = find_class(name);
    if (!c) throw Failure{lineno, "unknown class '" + name + "'"};
    return c;
}

// The assignment is tried on `scratch`, an instance of the class that is never built, so a value
// of the wrong kind or an unknown name fails the load rather than the room build.
Assignment parse_assignment(const std::string& word, const ClassDef& d, Instance& scratch, int lineno) {
    size_t eq = word.find('=');
    if (eq == std::string::npos || eq == 0) throw Failure{lineno, "expected field=value, got '" + word + "'"};
    Assignment a;
    std::string name = word.substr(0, eq);
    size_t br = name.find('[');
    if (br != std::string::npos) {
        if (name.back() != ']') throw Failure{lineno, "bad index in '" + name + "'"};
        long long idx;
        if (!parse_int(name.substr(br + 1, name.size() - br - 2), idx) || idx < 0)
            throw Failure{lineno, "bad index in '" + name + "'"};
        a.index = static_cast<int>(idx);
        name = name.substr(0, br);
    }
    a.field = name;
    a.value = parse_value(word.substr(eq + 1), lineno);
    a.def = d.field(name);
    if (!a.def) a.def = builtin_field(name);
    if (!a.def) throw Failure{lineno, "class '" + d.name + "' has no field '" + name + "'"};
    std::string why = a.def->set(scratch, a.value, a.index);
    if (!why.empty()) throw Failure{lineno, name + ": " + why};
    return a;
}

}  // namespace

RoomResult parse_room(const std::string& text, const std::string& file) {
    RoomResult res;
    RoomDef room;
    room.file = file;
    std::istringstream in(text);
    std::string line;
    int lineno = 0;
    std::map<char, ClassId> legend;
    bool have_size = false;
    bool in_grid = false;
    int cell_w = 16, cell_h = 16, grid_x = 0, grid_y = 0, grid_row = 0;
    long long id_base = -1;
    long long next_auto = 1;
    try {
        while (std::getline(in, line)) {
            ++lineno;
            if (!line.empty() && line.back() == '\r') line.pop_back();
            size_t first = line.find_first_not_of(" \t");
            if (first == std::string::npos || line[first] == '#') continue;
            std::string body = line.substr(first);
            if (body.rfind("row", 0) == 0 && (body.size() == 3 || body[3] == ' ')) {
                if (!in_grid) throw Failure{lineno, "'row' before 'tiles'"};
                std::string cells = body.size() > 4 ? body.substr(4) : std::string();
                for (size_t c = 0; c < cells.size(); ++c) {
                    char ch = cells[c];
                    if (ch == '.' || ch == ' ') continue;
                    auto it = legend.find(ch);
                    if (it == legend.end()) throw Failure{lineno, std::string("'") + ch + "' is not in the legend"};
                    PlacedInstance p;
                    p.cls = it->second;
                    p.x = grid_x + static_cast<double>(c) * cell_w;
                    p.y = grid_y + static_cast<double>(grid_row) * cell_h;
                    p.line = lineno;
                    room.tiles.push_back(p);
                }
                ++grid_row;
                continue;
            }
            auto w = split_words(body, lineno);
            const std::string& cmd = w[0];
            if (cmd == "room") {
                if (w.size() != 2) throw Failure{lineno, "expected 'room NAME'"};
                room.name = w[1];
            } else if (cmd == "size") {
                room.width = need_int(w, 1, lineno, "the width");
                room.height = need_int(w, 2, lineno, "the height");
                if (room.width <= 0 || room.height <= 0 || room.width > 100000 || room.height > 100000)
                    throw Failure{lineno, "room size out of range"};
                have_size = true;
            } else if (cmd == "color") {
                if (w.size() != 2 || w[1].size() != 7 || w[1][0] != '#') throw Failure{lineno, "expected 'color #rrggbb'"};
                unsigned v = 0;
                auto r = std::from_chars(w[1].data() + 1, w[1].data() + 7, v, 16);
                if (r.ec != std::errc() || r.ptr != w[1].data() + 7) throw Failure{lineno, "bad colour"};
                unsigned red = (v >> 16) & 255, green = (v >> 8) & 255, blue = v & 255;
                room.color = static_cast<int>(red | (green << 8) | (blue << 16));
            } else if (cmd == "view") {
                room.hborder = need_int(w, 1, lineno, "the horizontal border");
                room.vborder = need_int(w, 2, lineno, "the vertical border");
                if (w.size() == 5 && w[3] == "follow") room.follow = need_class(w[4], lineno);
                else if (w.size() != 3) throw Failure{lineno, "expected 'view HBORDER VBORDER [follow CLASS]'"};
            } else if (cmd == "background") {
                RoomBackground b;
                b.layer = need_int(w, 1, lineno, "the layer");
                if (b.layer < 0 || b.layer >= 8) throw Failure{lineno, "background layer must be 0 to 7"};
                if (w.size() < 3) throw Failure{lineno, "expected a background name"};
                b.image = find_background(w[2]);
                if (!b.image) throw Failure{lineno, "unknown background '" + w[2] + "'"};
                for (size_t i = 3; i < w.size(); ++i) {
                    if (w[i] == "x") b.x = need_number(w, ++i, lineno, "x");
                    else if (w[i] == "y") b.y = need_number(w, ++i, lineno, "y");
                    else if (w[i] == "htile") b.htiled = need_int(w, ++i, lineno, "htile") != 0;
                    else if (w[i] == "vtile") b.vtiled = need_int(w, ++i, lineno, "vtile") != 0;
                    else if (w[i] == "foreground") b.foreground = true;
                    else if (w[i] == "hidden") b.visible = false;
                    else throw Failure{lineno, "unknown background option '" + w[i] + "'"};
                }
                room.backgrounds.push_back(b);
            } else if (cmd == "ids") {
                long long base;
                if (w.size() != 2 || !parse_int(w[1], base) || base <= 0 || base >= kFirstDynamicInstanceId)
                    throw Failure{lineno, "expected 'ids BASE' with 0 < BASE < 10000000"};
                id_base = base;
            } else if (cmd == "legend") {
                if (w.size() != 3 || w[1].size() != 1 || w[1] == ".") throw Failure{lineno, "expected 'legend CHAR CLASS'"};
                legend[w[1][0]] = need_class(w[2], lineno);
            } else if (cmd == "tiles") {
                cell_w = need_int(w, 1, lineno, "the cell width");
                cell_h = need_int(w, 2, lineno, "the cell height");
                grid_x = w.size() > 3 ? need_int(w, 3, lineno, "the grid x") : 0;
                grid_y = w.size() > 4 ? need_int(w, 4, lineno, "the grid y") : 0;
                if (cell_w <= 0 || cell_h <= 0) throw Failure{lineno, "cell size must be positive"};
                in_grid = true;
                grid_row = 0;
            } else if (cmd == "place") {
                if (w.size() < 5) throw Failure{lineno, "expected 'place ID CLASS X Y [field=value ...]'"};
                PlacedInstance p;
                p.line = lineno;
                if (w[1] == "*") {
                    if (id_base < 0) throw Failure{lineno, "'place *' needs an 'ids BASE' line first"};
                    p.id = id_base + next_auto++;
                } else {
                    long long id;
                    if (!parse_int(w[1], id) || id <= 0 || id >= kFirstDynamicInstanceId)
                        throw Failure{lineno, "instance id must be a whole number from 1 to 9999999"};
                    p.id = id;
                }
                if (p.id >= kFirstDynamicInstanceId) throw Failure{lineno, "instance id out of range"};
                p.cls = need_class(w[2], lineno);
                p.x = need_number(w, 3, lineno, "x");
                p.y = need_number(w, 4, lineno, "y");
                const ClassDef& d = *class_def(p.cls);
                std::unique_ptr<Instance> scratch = d.factory();
                for (size_t i = 5; i < w.size(); ++i) p.params.push_back(parse_assignment(w[i], d, *scratch, lineno));
                for (const auto& q : room.instances)
                    if (q.id == p.id) throw Failure{lineno, "instance id " + std::to_string(p.id) + " is used twice"};
                room.instances.push_back(std::move(p));
            } else {
                throw Failure{lineno, "unknown line '" + cmd + "'"};
            }
            if (cmd != "tiles" && cmd != "legend") in_grid = in_grid && cmd == "row";
        }
        if (room.name.empty()) throw Failure{lineno, "the file has no 'room NAME' line"};
        if (!have_size) throw Failure{lineno, "the file has no 'size W H' line"};
    } catch (const Failure& f) {
        res.error = file + ":" + std::to_string(f.line) + ": " + f.what;
        return res;
    }
    res.room = std::move(room);
    return res;
}

RoomResult load_room_file(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    if (!f) {
        RoomResult r;
        r.error = path + ": cannot open the room file";
        return r;
    }
    std::stringstream ss;
    ss << f.rdbuf();
    return parse_room(ss.str(), path);
}

std::string check_unique_ids(const std::vector<RoomDef>& rooms) {
    std::unordered_map<int64_t, const RoomDef*> seen;
    for (const RoomDef& r : rooms)
        for (const PlacedInstance& p : r.instances) {
            auto [it, fresh] = seen.emplace(p.id, &r);
            if (!fresh && it->second != &r)
                return r.file + ":" + std::to_string(p.line) + ": instance id " + std::to_string(p.id) +
                       " is already used in room " + it->second->name;
        }
    return {};
}

RoomListResult load_room_list(const std::string& dir) {
    RoomListResult res;
    std::string list = dir + "/list.txt";
    std::ifstream f(list);
    if (!f) {
        res.error = list + ": cannot open the room list";
        return res;
    }
    std::string line;
    int lineno = 0;
    std::vector<RoomDef> rooms;
    while (std::getline(f, line)) {
        ++lineno;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line.find_first_of(" \t/\\.") != std::string::npos) {
            res.error = list + ":" + std::to_string(lineno) + ": expected one room name (the line number is the room number)";
            return res;
        }
        RoomResult r = load_room_file(dir + "/" + line + ".room");
        if (!r.room) {
            res.error = r.error;
            return res;
        }
        if (r.room->name != line) {
            res.error = r.room->file + ": the file names room '" + r.room->name + "', the list '" + line + "'";
            return res;
        }
        rooms.push_back(std::move(*r.room));
    }
    if (rooms.empty()) {
        res.error = list + ": the room list is empty";
        return res;
    }
    std::string dup = check_unique_ids(rooms);
    if (!dup.empty()) {
        res.error = dup;
        return res;
    }
    res.rooms = std::move(rooms);
    return res;
}

}  // namespace rt
