/*
 * Turns room files into RoomDef values and checks the whole room list for consistency.
 * load_room_list takes the names from list.txt, has the room files parsed on worker threads
 * through load_room_file and parse_room, then gathers the results in list order and runs the
 * checks that need all rooms. The parsing helpers report a bad line by throwing Failure, which
 * parse_room turns into an error text with file and line. Class and background names are looked up
 * during parsing, so both must be registered before any room is read.
 */
#include "room.hpp"

#include "files.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <iomanip>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <sstream>
#include <string_view>
#include <unordered_map>

namespace rt {

namespace {

// Carries no file name, since the helpers do not know it; parse_room adds it where it catches
// this.
struct Failure {
    int line;
    std::string what;
};

// Accepts the word only if all of it is a number, so "12px" fails on the end pointer. from_chars
// takes no leading plus, hence the skip, but it does read "inf" and "nan", which the last test
// refuses.
bool parse_number(const std::string& s, double& out) {
    if (s.empty()) return false;
    const char* b = s.data();
    const char* e = b + s.size();
    if (*b == '+') ++b;
    auto r = std::from_chars(b, e, out);
    return r.ec == std::errc() && r.ptr == e && std::isfinite(out);
}

// A whole number; `too_big` tells one beyond any 64-bit number from one that is no number at all.
bool parse_int(const std::string& s, long long& out, bool* too_big = nullptr) {
    if (s.empty()) return false;
    auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    // On overflow from_chars still moves past all the digits, so a long run of nines ends at the
    // end of the word and counts as too big, while the same run with a letter after it is simply
    // no number. The output is left unset in that case.
    if (too_big) *too_big = r.ec == std::errc::result_out_of_range && r.ptr == s.data() + s.size();
    return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

// Fifteen digits keep large limits readable: the stream's default of six would show 16777215 as
// 1.67772e+07.
std::string range_text(double lo, double hi) {
    auto num = [](double v) {
        std::ostringstream o;
        o << std::setprecision(15) << v;
        return o.str();
    };
    return "from " + num(lo) + " to " + num(hi);
}

// Rooms are read on several threads at once (load_room_list): everything a room's reading
// touches is its own, but for the scratch instances a line's field values are tried on, which
// are made and dropped one at a time.
std::mutex& scratch_mutex() {
    static std::mutex m;
    return m;
}

// Splits a line into words; "quoted text" with \" \\ \n escapes stays one word (kept with its
// quotes so the caller can tell a text from a name).
std::vector<std::string> split_words(std::string_view line, int lineno) {
    // Most words hold no quote and are cut out in one piece. The slower loop below runs only for a
    // word with a quote somewhere in it, such as text="two words", where blanks inside the quotes
    // belong to the word.
    std::vector<std::string> out;
    out.reserve(8);
    size_t i = 0, n = line.size();
    while (i < n) {
        while (i < n && is_blank(line[i])) ++i;
        if (i >= n) break;
        // A word without quotes is taken whole.
        size_t end = i;
        while (end < n && !is_blank(line[end]) && line[end] != '"') ++end;
        if (end == n || is_blank(line[end])) {
            out.emplace_back(line.substr(i, end - i));
            i = end;
            continue;
        }
        std::string w;
        bool in_quote = false;
        while (i < n && (in_quote || !is_blank(line[i]))) {
            char c = line[i];
            if (c == '"') {
                // Quotes may open and close in the middle of a word; only a blank outside them
                // ends it.
                in_quote = !in_quote;
                w += c;
            } else if (in_quote && c == '\\' && i + 1 < n) {
                char e = line[++i];
                // The line break is put in here, but an escaped quote or backslash keeps its mark,
                // so that unquote can still tell it from the quote that ends the text. The word
                // "a\"b" leaves here unchanged and becomes a"b in unquote.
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
        // A backslash as the very last character also ends here: it has nothing to escape, is
        // added as it is, and the quote is still open.
        if (in_quote) throw Failure{lineno, "unterminated quoted text"};
        out.push_back(std::move(w));
    }
    return out;
}

// Removes the quotes and the escape marks of a quoted word.
std::string unquote(const std::string& w) {
    std::string out;
    // The bounds leave out the first and last character, which are the quotes themselves.
    for (size_t i = 1; i + 1 < w.size(); ++i) {
        if (w[i] == '\\' && i + 2 < w.size()) {
            // Takes the marked character as it is, so a doubled backslash gives one and does not
            // start another escape.
            out += w[++i];
            continue;
        }
        out += w[i];
    }
    return out;
}

// Sorts a value by its form, and the order matters: quotes are looked at first, so "12" in quotes
// is a text and 12 without them a number. Whatever is left is a name, which is not checked here;
// the field's own set decides in parse_assignment whether it fits.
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
    // Catches the empty value of a word like "field=" and a word with a quote in the wrong place,
    // such as ab"c".
    if (w.empty() || w.find('"') != std::string::npos) throw Failure{lineno, "bad value '" + clipped(w) + "'"};
    v.kind = ParamValue::Kind::Name;
    v.text = w;
    return v;
}

// The index may lie past the last word, which counts as a missing number, so callers need not
// count the words first. The range is the same on both sides of zero.
double need_number(const std::vector<std::string>& w, size_t i, int lineno, const char* what, double limit) {
    double d;
    if (i >= w.size() || !parse_number(w[i], d)) throw Failure{lineno, std::string("expected a number for ") + what};
    if (d < -limit || d > limit)
        throw Failure{lineno, std::string(what) + " " + clipped(w[i]) + " is out of range (" + range_text(-limit, limit) + ")"};
    return d;
}

int need_int(const std::vector<std::string>& w, size_t i, int lineno, const char* what, int lo, int hi) {
    long long v = 0;
    bool too_big = false;
    // A number too long for 64 bits is kept apart from a word that is no number, so that it gets
    // the out-of-range message. v holds nothing useful then, which is why too_big is tested before
    // it below.
    bool ok = i < w.size() && parse_int(w[i], v, &too_big);
    if (!ok && !too_big) throw Failure{lineno, std::string("expected a whole number for ") + what};
    if (too_big || v < lo || v > hi)
        throw Failure{lineno, std::string(what) + " " + clipped(w[i]) + " is out of range (" + range_text(lo, hi) + ")"};
    return static_cast<int>(v);
}

// The built-in fields whose size decides where an instance lies or how far it moves in a frame:
// beyond these the box and pixel arithmetic would leave the whole numbers.
struct FieldBound {
    const char* field;
    double lo, hi;
};
constexpr FieldBound kBuiltinBounds[] = {
    {"x", -kMaxCoordinate, kMaxCoordinate},  {"y", -kMaxCoordinate, kMaxCoordinate},
    {"xscale", -kMaxScale, kMaxScale},       {"yscale", -kMaxScale, kMaxScale},
    {"hspeed", -kMaxSpeed, kMaxSpeed},       {"vspeed", -kMaxSpeed, kMaxSpeed},
    {"speed", -kMaxSpeed, kMaxSpeed},        {"gravity", -kMaxSpeed, kMaxSpeed},
    {"friction", -kMaxSpeed, kMaxSpeed},     {"frame", -kMaxCoordinate, kMaxCoordinate},
    {"anim_speed", -kMaxSpeed, kMaxSpeed},   {"blend", 0, 16777215},
};

// The class found here is certain to exist, so parse_room follows class_def's pointer without
// testing it.
ClassId need_class(const std::string& name, int lineno) {
    ClassId c = find_class(name);
    if (!c) throw Failure{lineno, "unknown class '" + clipped(name) + "'"};
    return c;
}

// The assignment is tried on `scratch`, an instance of the class that is never built, so a value
// of the wrong kind or an unknown name fails the load rather than the room build.
// The first field a placed instance must set but does not, as "'NAME=...'", or "".
std::string missing_field(const ClassDef& d, const Params& params) {
    // Looks among the values given on the line, by the name of the resolved field; an index of -1
    // accepts any entry of it.
    auto given = [&](const std::string& name, int index) -> const Assignment* {
        for (const Assignment& a : params)
            if (a.def && a.def->name == name && (index < 0 || a.index == index)) return &a;
        return nullptr;
    };
    for (const FieldDef* f : d.fields) {
        bool needed = f->required;
        // The condition looks only at what the line itself sets. If the other field is left out,
        // its default is not consulted and this field is not needed on its account.
        if (!f->required_if.empty()) {
            const Assignment* cond = given(f->required_if, -1);
            needed = needed || (cond && cond->value.kind == ParamValue::Kind::Number &&
                                cond->value.number == f->required_if_value);
        }
        if (needed && !given(f->name, -1)) return "'" + f->name + "=...'";
        // The named field gives the number of entries that must be present. With a count of 3 and
        // entries [0] and [2] given, the loop stops at i = 1 and reports [1]. Without a numeric
        // count no entry is demanded.
        if (!f->entries_from.empty()) {
            const Assignment* count = given(f->entries_from, -1);
            int n = count && count->value.kind == ParamValue::Kind::Number ? static_cast<int>(count->value.number) : 0;
            for (int i = 0; i < n; ++i)
                if (!given(f->name, i)) return "'" + f->name + "[" + std::to_string(i) + "]=...' (it sets " + f->entries_from + "=" + std::to_string(n) + ")";
        }
    }
    return {};
}

// Cuts the word at its first '=', so the value may contain more of them, then reads an optional
// [index] and looks the field up. The scratch instance is the same for all words of a line, so
// each value is tried on top of those before it.
Assignment parse_assignment(const std::string& word, const ClassDef& d, Instance& scratch, int lineno) {
    size_t eq = word.find('=');
    if (eq == std::string::npos || eq == 0) throw Failure{lineno, "expected field=value, got '" + clipped(word) + "'"};
    Assignment a;
    std::string name = word.substr(0, eq);
    size_t br = name.find('[');
    if (br != std::string::npos) {
        if (name.back() != ']') throw Failure{lineno, "bad index in '" + clipped(name) + "'"};
        long long idx;
        bool too_big = false;
        // For "items[12]" the bracket is at 5 and the length is 9, so two characters from position
        // 6 are taken: "12".
        std::string digits = name.substr(br + 1, name.size() - br - 2);
        if (!parse_int(digits, idx, &too_big) && !too_big) throw Failure{lineno, "bad index in '" + clipped(name) + "'"};
        // idx is not set when the number was too big, so that test has to come first.
        if (too_big || idx < 0 || idx > kMaxIndex)
            throw Failure{lineno, "the index " + clipped(digits) + " in '" + clipped(name) + "' is out of range"};
        a.index = static_cast<int>(idx);
        name = name.substr(0, br);
    }
    a.field = name;
    a.value = parse_value(word.substr(eq + 1), lineno);
    // The class's own fields come before the built-in ones. A class field that shares a built-in
    // name is therefore not held to the bounds table, only to its own set.
    a.def = d.field(name);
    if (!a.def) {
        a.def = builtin_field(name);
        for (const FieldBound& b : kBuiltinBounds)
            if (a.def && name == b.field && a.value.kind == ParamValue::Kind::Number &&
                !(a.value.number >= b.lo && a.value.number <= b.hi))
                throw Failure{lineno, name + "=" + clipped(word.substr(eq + 1)) + " is out of range (" + range_text(b.lo, b.hi) + ")"};
    }
    if (!a.def) throw Failure{lineno, "class '" + d.name + "' has no field '" + clipped(name) + "'"};
    // An empty answer means the value was taken; otherwise the text says why not and is shown
    // after the field's name.
    std::string why = a.def->set(scratch, a.value, a.index);
    if (!why.empty()) throw Failure{lineno, name + ": " + why};
    return a;
}

// Where the tile grid reaches, to be checked against the room's size once it is known.
struct Reach {
    double far = 0;
    int line = 0;
    void extend(double to, int lineno) {
        if (to > far) far = to, line = lineno;
    }
};

}  // namespace

// Reads line by line, each one beginning with its command word, and stops at the first failure, in
// which case the result carries only an error. Checks that depend on the room's size wait until
// the last line, because 'size' may come after the tiles.
RoomResult parse_room(const std::string& text, const std::string& file) {
    RoomResult res;
    RoomDef room;
    room.file = file;
    std::istringstream in(text);
    std::string line;
    int lineno = 0;
    std::vector<PlacedInstance> legend;  // a cell's class and field values
    std::array<int16_t, 256> legend_of{};  // by character: its place in `legend` plus one, 0 for none
    bool have_size = false;
    bool in_grid = false;
    int cell_w = 16, cell_h = 16, grid_x = 0, grid_y = 0, grid_row = 0;
    Reach right, bottom;  // of the tile grid
    long long id_base = -1;
    long long next_auto = 1;
    try {
        while (std::getline(in, line)) {
            ++lineno;
            // Files with Windows line ends leave a carriage return on each line, which would
            // otherwise count as a tile or join the last word.
            if (!line.empty() && line.back() == '\r') line.pop_back();
            size_t first = line.find_first_not_of(" \t");
            if (first == std::string::npos || line[first] == '#') continue;
            // Names and texts are shown and dumped, so the whole line must be text.
            if (!is_utf8(line)) throw Failure{lineno, "the line is not UTF-8 text"};
            std::string_view rest = std::string_view(line).substr(first);
            // Rows are handled before the line is split into words, because in a row each blank is
            // an empty cell and a quote is a character like any other.
            if (rest.substr(0, 3) == "row" && (rest.size() == 3 || rest[3] == ' ')) {
                if (!in_grid) throw Failure{lineno, "'row' before 'tiles'"};
                // One space after 'row' is the separator and the rest are cells. A bare 'row' has
                // no cells but still moves the grid down by one.
                std::string_view cells = rest.size() > 4 ? rest.substr(4) : std::string_view();
                // Worked out in floating point so that a very long row cannot overflow an int.
                // With a grid x of 32 and cells 16 wide, 20 characters reach 352; empty cells
                // count as well, even trailing ones.
                double row_right = grid_x + static_cast<double>(cells.size()) * cell_w;
                double row_bottom = grid_y + static_cast<double>(grid_row + 1) * cell_h;
                // Checked at once against the largest room, and at the end against this one.
                if (row_right > kMaxRoomSide || row_bottom > kMaxRoomSide)
                    throw Failure{lineno, "the row reaches beyond the largest room (" + std::to_string(kMaxRoomSide) + " pixels)"};
                right.extend(row_right, lineno);
                bottom.extend(row_bottom, lineno);
                for (size_t c = 0; c < cells.size(); ++c) {
                    char ch = cells[c];
                    if (ch == '.' || ch == ' ') continue;
                    // Through unsigned char, since a plain char may be negative and would index
                    // before the array.
                    int at = legend_of[static_cast<unsigned char>(ch)];
                    if (at == 0) throw Failure{lineno, std::string("'") + clipped(std::string(1, ch)) + "' is not in the legend"};
                    const PlacedInstance& cell = legend[static_cast<size_t>(at - 1)];
                    // Doubling keeps the number of moves low over many rows, and the added row
                    // length means that the vector is moved at most once within a row.
                    if (room.tiles.capacity() == room.tiles.size()) room.tiles.reserve(room.tiles.size() * 2 + cells.size());
                    PlacedInstance p = cell;  // its field values shared with the legend's
                    // The cell's corner: with a grid x of 32 and cells 16 wide, the character at
                    // index 3 lands at 80.
                    p.x = grid_x + static_cast<double>(c) * cell_w;
                    p.y = grid_y + static_cast<double>(grid_row) * cell_h;
                    p.line = lineno;
                    room.tiles.push_back(std::move(p));
                }
                ++grid_row;
                continue;
            }
            auto w = split_words(rest, lineno);
            if (w.empty()) throw Failure{lineno, "the line holds no command, only white space"};
            const std::string& cmd = w[0];
            if (cmd == "room") {
                if (w.size() != 2) throw Failure{lineno, "expected 'room NAME'"};
                room.name = w[1];
            } else if (cmd == "size") {
                // Only surplus words are refused here; a missing width or height is reported by
                // need_int.
                if (w.size() > 3) throw Failure{lineno, "expected 'size W H'"};
                room.width = need_int(w, 1, lineno, "the width", 1, kMaxRoomSide);
                room.height = need_int(w, 2, lineno, "the height", 1, kMaxRoomSide);
                have_size = true;
            } else if (cmd == "color") {
                if (w.size() != 2 || w[1].size() != 7 || w[1][0] != '#') throw Failure{lineno, "expected 'color #rrggbb'"};
                unsigned v = 0;
                auto r = std::from_chars(w[1].data() + 1, w[1].data() + 7, v, 16);
                if (r.ec != std::errc() || r.ptr != w[1].data() + 7) throw Failure{lineno, "bad colour"};
                unsigned red = (v >> 16) & 255, green = (v >> 8) & 255, blue = v & 255;
                // Red goes into the lowest byte, the reverse of the written order: #ff8000 becomes
                // 255 + 128 * 256 = 33023.
                room.color = static_cast<int>(red | (green << 8) | (blue << 16));
            } else if (cmd == "view") {
                room.hborder = need_int(w, 1, lineno, "the horizontal border", 0, kMaxRoomSide);
                room.vborder = need_int(w, 2, lineno, "the vertical border", 0, kMaxRoomSide);
                // The follow part needs exactly five words; with any count but three or that form,
                // the line is refused.
                if (w.size() == 5 && w[3] == "follow") room.follow = need_class(w[4], lineno);
                else if (w.size() != 3) throw Failure{lineno, "expected 'view HBORDER VBORDER [follow CLASS]'"};
            } else if (cmd == "background") {
                RoomBackground b;
                b.layer = need_int(w, 1, lineno, "the layer", 0, 7);
                if (w.size() < 3) throw Failure{lineno, "expected a background name"};
                b.image = find_background(w[2]);
                if (!b.image) throw Failure{lineno, "unknown background '" + clipped(w[2]) + "'"};
                // An option with a value moves i on to that value itself. If the line ends right
                // after the option, the index is past the end and the number is reported as
                // missing.
                for (size_t i = 3; i < w.size(); ++i) {
                    if (w[i] == "x") b.x = need_number(w, ++i, lineno, "x", kMaxCoordinate);
                    else if (w[i] == "y") b.y = need_number(w, ++i, lineno, "y", kMaxCoordinate);
                    else if (w[i] == "htile") b.htiled = need_int(w, ++i, lineno, "htile", 0, 1) != 0;
                    else if (w[i] == "vtile") b.vtiled = need_int(w, ++i, lineno, "vtile", 0, 1) != 0;
                    else if (w[i] == "foreground") b.foreground = true;
                    else if (w[i] == "hidden") b.visible = false;
                    else throw Failure{lineno, "unknown background option '" + clipped(w[i]) + "'"};
                }
                room.backgrounds.push_back(b);
            } else if (cmd == "ids") {
                long long base;
                if (w.size() != 2 || !parse_int(w[1], base) || base <= 0 || base >= kFirstDynamicInstanceId)
                    throw Failure{lineno, "expected 'ids BASE' with 0 < BASE < 10000000"};
                id_base = base;
            } else if (cmd == "legend") {
                // The character must be a single byte, because the lookup table is indexed by
                // byte, and '.' is kept for empty cells.
                if (w.size() < 3 || w[1].size() != 1 || w[1] == ".")
                    throw Failure{lineno, "expected 'legend CHAR CLASS [field=value ...]'"};
                PlacedInstance cell;
                cell.cls = need_class(w[2], lineno);
                const ClassDef& d = *class_def(cell.cls);
                if (w.size() > 3) {
                    // The scratch instance is declared after the lock and so is destroyed before
                    // the lock is released; making, using and dropping it all happen under the
                    // mutex. The order of these two lines matters for that.
                    std::lock_guard<std::mutex> one_at_a_time(scratch_mutex());
                    std::unique_ptr<Instance> scratch = d.factory();
                    for (size_t i = 3; i < w.size(); ++i) cell.params.push_back(parse_assignment(w[i], d, *scratch, lineno));
                }
                // Giving a character a second time replaces its entry in place, so there are never
                // more than 256 entries and the index fits. Tiles already laid are copies and keep
                // the former meaning; only later rows see the new one.
                int16_t& at = legend_of[static_cast<unsigned char>(w[1][0])];
                if (at == 0) {
                    legend.push_back(std::move(cell));
                    at = static_cast<int16_t>(legend.size());
                } else {
                    legend[static_cast<size_t>(at - 1)] = std::move(cell);
                }
            } else if (cmd == "tiles") {
                if (w.size() < 3 || w.size() > 5) throw Failure{lineno, "expected 'tiles CW CH [X0 Y0]'"};
                cell_w = need_int(w, 1, lineno, "the cell width", 1, kMaxCell);
                cell_h = need_int(w, 2, lineno, "the cell height", 1, kMaxCell);
                grid_x = w.size() > 3 ? need_int(w, 3, lineno, "the grid x", 0, kMaxRoomSide) : 0;
                grid_y = w.size() > 4 ? need_int(w, 4, lineno, "the grid y", 0, kMaxRoomSide) : 0;
                // Each 'tiles' line starts a new grid from its own top row, so a room can hold
                // several grids with different cells.
                in_grid = true;
                grid_row = 0;
            } else if (cmd == "place") {
                if (w.size() < 5) throw Failure{lineno, "expected 'place ID CLASS X Y [field=value ...]'"};
                PlacedInstance p;
                p.line = lineno;
                if (w[1] == "*") {
                    if (id_base < 0) throw Failure{lineno, "'place *' needs an 'ids BASE' line first"};
                    // The counter starts at 1 and is not reset by a later 'ids' line: three places
                    // after 'ids 100' get 101, 102 and 103, and the next one after 'ids 200' gets
                    // 204.
                    p.id = id_base + next_auto++;
                } else {
                    long long id;
                    if (!parse_int(w[1], id) || id <= 0 || id >= kFirstDynamicInstanceId)
                        throw Failure{lineno, "instance id must be a whole number from 1 to 9999999"};
                    p.id = id;
                }
                // Needed for the counted ids: the base is checked on its own line, but base plus
                // counter can still pass the limit.
                if (p.id >= kFirstDynamicInstanceId) throw Failure{lineno, "instance id out of range"};
                p.cls = need_class(w[2], lineno);
                p.x = need_number(w, 3, lineno, "x", kMaxCoordinate);
                p.y = need_number(w, 4, lineno, "y", kMaxCoordinate);
                const ClassDef& d = *class_def(p.cls);
                if (w.size() > 5) {
                    // Locked only when the line has values to try, so plain placements on other
                    // threads do not wait. As with the legend, the instance must be gone before
                    // the lock is.
                    std::lock_guard<std::mutex> one_at_a_time(scratch_mutex());
                    std::unique_ptr<Instance> scratch = d.factory();
                    for (size_t i = 5; i < w.size(); ++i) p.params.push_back(parse_assignment(w[i], d, *scratch, lineno));
                }
                // Runs after all words are read, since a field's need can depend on another one
                // given later on the line.
                if (std::string why = missing_field(d, p.params); !why.empty())
                    throw Failure{lineno, "'" + w[2] + "' needs " + why};
                // Compares with the instances placed so far in this room; repeats between rooms
                // are found by check_unique_ids.
                for (const auto& q : room.instances)
                    if (q.id == p.id) throw Failure{lineno, "instance id " + std::to_string(p.id) + " is used twice"};
                room.instances.push_back(std::move(p));
            } else {
                throw Failure{lineno, "unknown line '" + clipped(cmd) + "'"};
            }
            // Commands other than 'tiles' and 'legend' close the grid, so rows after them need a
            // new 'tiles' line. A legend may stand between rows without disturbing the row count.
            if (cmd != "tiles" && cmd != "legend") in_grid = in_grid && cmd == "row";
        }
        // These failures belong to no one line and are reported at the last line read.
        if (room.name.empty()) throw Failure{lineno, "the file has no 'room NAME' line"};
        if (!have_size) throw Failure{lineno, "the file has no 'size W H' line"};
        if (right.far > room.width)
            throw Failure{right.line, "the row is wider than the room (it reaches x " + std::to_string(static_cast<long long>(right.far)) +
                                          ", the room is " + std::to_string(room.width) + " wide)"};
        if (bottom.far > room.height)
            throw Failure{bottom.line, "the row lies below the room (it reaches y " + std::to_string(static_cast<long long>(bottom.far)) +
                                           ", the room is " + std::to_string(room.height) + " high)"};
    } catch (const Failure& f) {
        // The room built so far is dropped and res.room stays empty, which is how load_room_list
        // recognises a failure.
        res.error = file + ":" + std::to_string(f.line) + ": " + f.what;
        return res;
    }
    // Every room of the list is kept from start-up on: no more room than its contents.
    room.tiles.shrink_to_fit();
    room.instances.shrink_to_fit();
    res.room = std::move(room);
    return res;
}

RoomResult load_room_file(const std::string& path) {
    std::string text;
    if (std::string why = read_text_file(path, text); !why.empty()) {
        RoomResult r;
        // Compares the exact wording of read_text_file's answer, as load_room_list does too, so a
        // change to that text must be made in these places as well.
        r.error = path + ": " + (why == "cannot be opened" ? "cannot open the room file" : "the room file " + why);
        return r;
    }
    return parse_room(text, path);
}

// Remembers for each id the room that used it first and reports the later room's line. The stored
// pointers lead into the vector passed in, which stays unchanged meanwhile.
std::string check_unique_ids(const std::vector<RoomDef>& rooms) {
    std::unordered_map<int64_t, const RoomDef*> seen;
    for (const RoomDef& r : rooms)
        for (const PlacedInstance& p : r.instances) {
            auto [it, fresh] = seen.emplace(p.id, &r);
            // A repeat inside the same room is let pass, because parse_room has already refused
            // it.
            if (!fresh && it->second != &r)
                return r.file + ":" + std::to_string(p.line) + ": instance id " + std::to_string(p.id) +
                       " is already used in room " + it->second->name;
        }
    return {};
}

namespace {
std::string number_text(double n) {
    std::ostringstream o;
    o << std::setprecision(15) << n;
    return o.str();
}
}  // namespace

// Can run only once all rooms are known, because a valid number lies below the size of the list.
// With 5 rooms, 4 passes, while 5, -1 and 2.5 are reported.
std::string check_room_numbers(const std::vector<RoomDef>& rooms) {
    for (const RoomDef& r : rooms)
        for (const PlacedInstance& p : r.instances)
            for (const Assignment& a : p.params) {
                // Looks only at fields marked as room numbers, and at those only when the value
                // was written as a number.
                if (!a.def || !a.def->room_number || a.value.kind != ParamValue::Kind::Number) continue;
                double n = a.value.number;
                if (n < 0 || n >= static_cast<double>(rooms.size()) || n != std::floor(n))
                    return r.file + ":" + std::to_string(p.line) + ": " + a.field + "=" + number_text(n) +
                           " names no room (the room list has rooms 0 to " + std::to_string(rooms.size() - 1) + ")";
            }
    return {};
}

RoomListResult load_room_list(const std::string& dir) {
    RoomListResult res;
    std::string list = dir + "/list.txt";
    std::string text;
    if (std::string why = read_text_file(list, text); !why.empty()) {
        res.error = list + ": " + (why == "cannot be opened" ? "cannot open the room list" : "the room list " + why);
        return res;
    }
    // The list's names up to the first bad line, whose error comes after those of the rooms
    // before it, as reading them one after another would find them.
    std::istringstream f(text);
    std::string line;
    int lineno = 0;
    std::vector<std::string> names;
    std::string bad_line;
    while (std::getline(f, line)) {
        ++lineno;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // No blank lines or comments are skipped, as a name's place in the list is its room's
        // number. Refusing slashes and dots keeps each name a plain file name inside the folder.
        if (line.empty() || line.find_first_of(" \t/\\.") != std::string::npos) {
            bad_line = list + ":" + std::to_string(lineno) + ": expected one room name (the line number is the room number)";
            break;
        }
        names.push_back(line);
    }
    // The rooms are read on worker threads, each into its own place.
    std::vector<RoomResult> read(names.size());
    // The vector has its full size beforehand and each call writes only its own element, so the
    // results need no lock. The loop below relies on all of them being finished when this returns.
    on_worker_threads(names.size(), 8, [&](size_t k) { read[k] = load_room_file(dir + "/" + names[k] + ".room"); });

    std::vector<RoomDef> rooms;
    rooms.reserve(names.size());
    for (size_t k = 0; k < names.size(); ++k) {
        // Going through the results in list order makes the reported error the same however the
        // threads were timed.
        RoomResult& r = read[k];
        if (!r.room) {
            res.error = r.error;
            return res;
        }
        // A room's own name must match its list entry, so a file copied without changing its
        // 'room' line is caught here.
        if (r.room->name != names[k]) {
            res.error = r.room->file + ": the file names room '" + r.room->name + "', the list '" + names[k] + "'";
            return res;
        }
        rooms.push_back(std::move(*r.room));
    }
    // Held back until here so that an error in a room listed earlier is reported first.
    if (!bad_line.empty()) {
        res.error = bad_line;
        return res;
    }
    if (rooms.empty()) {
        res.error = list + ": the room list is empty";
        return res;
    }
    std::string dup = check_unique_ids(rooms);
    // Only one error is returned, so the room numbers are looked at only when the ids are in
    // order.
    if (dup.empty()) dup = check_room_numbers(rooms);
    if (!dup.empty()) {
        res.error = dup;
        return res;
    }
    res.rooms = std::move(rooms);
    return res;
}

}  // namespace rt
