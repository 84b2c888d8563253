#include "worldmap/savefile.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "frame/globals.hpp"

namespace velto {

namespace {

const rt::ClassRef kMapHero{"mapvelto"};
const rt::ClassRef kPanelParent{"panelparent"};

// Lines 2 to 13: what each holds, the values it may take, and where it lives.
struct SavedNumber {
    const char* what;
    long long min, max;
    long long (*get)();
    void (*set)(long long);
};

constexpr long long kBig = 2000000000;  // far beyond any score, life or coin count a play reaches

#define SAVED_INT(field) \
    [] { return static_cast<long long>(global.field); }, [](long long v) { global.field = static_cast<int>(v); }

constexpr int kOwnNumbers = 12;
const SavedNumber kNumbers[kOwnNumbers] = {
    {"the coin count", 0, kBig, SAVED_INT(coins)},
    {"the number of lives", 0, kBig, [] { return std::llround(rt::lives()); },
     [](long long v) { rt::lives() = static_cast<double>(v); }},
    {"the score", 0, kBig, [] { return std::llround(rt::score()); },
     [](long long v) { rt::score() = static_cast<double>(v); }},
    {"the power form", 0, 14, SAVED_INT(state)},
    {"the reserve item", 0, 14, SAVED_INT(reserveitem)},
    {"the red palace flag", 0, 1, SAVED_INT(palacered)},
    {"the blue palace flag", 0, 1, SAVED_INT(palaceblue)},
    {"the yellow palace flag", 0, 1, SAVED_INT(palaceyellow)},
    {"the green palace flag", 0, 1, SAVED_INT(palacegreen)},
    {"the mount", 0, 2, SAVED_INT(drubo)},
    {"the mount colour", 0, 3, SAVED_INT(ycolor)},
    {"the map card threshold", 0, kBig, [] { return std::llround(global.cardscore); },
     [](long long v) { global.cardscore = static_cast<double>(v); }},
};
#undef SAVED_INT

// Lines 14 to 29 are the inventory: the count, then the item codes of slots 1 to 15.
constexpr int kFirstInventoryLine = 14;

struct LineRule {
    const char* what;
    long long min, max;
};

// The rule of number `i` (0 is line 2).
LineRule rule_of(int i) {
    if (i < kOwnNumbers) return {kNumbers[i].what, kNumbers[i].min, kNumbers[i].max};
    if (i == kOwnNumbers) return {"the inventory count", 0, 15};
    return {"an inventory item", 0, 14};
}

// The map hero's own keys of the map table; every other key is a spot's identifier.
const char* const kHeroKeys[5] = {"returnx", "returny", "mapx", "mapy", "from"};
constexpr long long kMaxInstanceId = 9999999;

std::optional<long long> whole_number(const std::string& text) {
    long long v = 0;
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, v);
    if (text.empty() || ec != std::errc() || p != end) return std::nullopt;
    return v;
}

bool is_whole(double d) { return std::isfinite(d) && d == std::floor(d); }

// How far the map hero may stand from the room's corner: the map room's size once it exists.
void map_bounds(long long& w, long long& h) {
    w = h = 100000;
    rt::World* world = rt::World::current();
    if (!world) return;
    if (const rt::RoomDef* r = world->room_def(world->room_number_of("rmMapScreen"))) {
        w = r->width;
        h = r->height;
    }
}

// A key as a message quotes it: a few dozen characters at most, so a huge or strange key in a
// damaged file makes a short, readable refusal.
std::string entry(const std::string& key) { return "the map entry \"" + rt::clipped(key, 24) + "\""; }

std::string check_map_table(const rt::StrMap& table) {
    long long w, h;
    map_bounds(w, h);
    int hero_keys = 0;
    for (const auto& [key, value] : table.entries()) {
        const double* d = std::get_if<double>(&value);
        if (!d || !is_whole(*d)) return entry(key) + " is not a whole number";
        const char* const* hk = std::find(std::begin(kHeroKeys), std::end(kHeroKeys), key);
        if (hk != std::end(kHeroKeys)) {
            ++hero_keys;
            if (key == "from") {
                if (*d < 0 || *d > 3) return "the map entry \"from\" is not a way back";
                continue;
            }
            const long long limit = (key == "returnx" || key == "mapx") ? w : h;
            if (*d < 0 || *d >= static_cast<double>(limit))
                return entry(key) + " lies outside the map";
            continue;
        }
        std::optional<long long> id = whole_number(key);
        if (!id || *id < 1 || *id > kMaxInstanceId || std::to_string(*id) != key)
            return entry(key) + " names no map spot";
        if (*d < 0 || *d > 3) return entry(key) + " is out of range";
    }
    if (hero_keys != 0 && hero_keys != 5) return "the map hero's place is incomplete";
    return "";
}

// The map hero and every level and castle panel store their entries exactly as at room end.
void store_progress_for_save() {
    for (rt::Instance* i : rt::world().everything()) {
        if (i->removed() || !(i->is(kMapHero) || i->is(kPanelParent))) continue;
        if (rt::Handler h = i->def().resolved.room_end) (i->*h)();
    }
}

}  // namespace

const char* save_file_name(int file) {
    switch (file) {
        case 0: return "SaveA.sav";
        case 1: return "SaveB.sav";
        default: return "SaveC.sav";
    }
}

SaveData save_data_from_globals() {
    SaveData d;
    d.mapscreen = global.mapscreen;
    for (int i = 0; i < kOwnNumbers; ++i) d.numbers[i] = kNumbers[i].get();
    for (int k = 0; k < 16; ++k) d.numbers[kOwnNumbers + k] = global.inventory[k];
    return d;
}

std::vector<std::string> save_lines(const SaveData& data) {
    std::vector<std::string> lines;
    lines.push_back(data.mapscreen.write());
    for (long long v : data.numbers) lines.push_back(std::to_string(v));
    return lines;
}

void apply_save_data(const SaveData& data) {
    global.mapscreen = data.mapscreen;
    for (int i = 0; i < kOwnNumbers; ++i) kNumbers[i].set(data.numbers[i]);
    for (int k = 0; k < 16; ++k) global.inventory[k] = static_cast<int>(data.numbers[kOwnNumbers + k]);
}

SaveCheck parse_save(const std::vector<std::string>& lines) {
    auto refuse = [](std::string why) { return SaveCheck{std::nullopt, std::move(why)}; };
    if (lines.size() != kSaveLines)
        return refuse("it has " + std::to_string(lines.size()) + " lines instead of " + std::to_string(kSaveLines));
    // The map text's reader would stop at a NUL byte and take what comes before it as the whole.
    for (size_t i = 0; i < lines.size(); ++i)
        if (lines[i].find('\0') != std::string::npos) return refuse("line " + std::to_string(i + 1) + " holds a NUL byte");
    SaveData d;
    if (!d.mapscreen.read(lines[0])) return refuse("line 1: the map progress is not readable");
    if (std::string why = check_map_table(d.mapscreen); !why.empty()) return refuse("line 1: " + why);
    for (int i = 0; i < kSavedNumbers; ++i) {
        const int line = i + 2;
        const LineRule rule = rule_of(i);
        std::optional<long long> v = whole_number(lines[line - 1]);
        if (!v) return refuse("line " + std::to_string(line) + ": " + rule.what + " is not a whole number");
        if (*v < rule.min || *v > rule.max)
            return refuse("line " + std::to_string(line) + ": " + rule.what + " must be from " +
                          std::to_string(rule.min) + " to " + std::to_string(rule.max));
        d.numbers[i] = *v;
    }
    // Every slot up to the count holds an item; those beyond it carry no meaning.
    const long long count = d.numbers[kOwnNumbers];
    for (int slot = 1; slot <= count; ++slot)
        if (d.numbers[kOwnNumbers + slot] == 0)
            return refuse("line " + std::to_string(kFirstInventoryLine + slot) + ": inventory slot " +
                          std::to_string(slot) + " is empty but counted");
    return SaveCheck{std::move(d), ""};
}

bool writesave() {
    store_progress_for_save();
    const char* name = save_file_name(global.file);
    std::string text;
    for (const std::string& line : save_lines(save_data_from_globals())) {
        if (!text.empty()) text += '\n';
        text += line;
    }
    if (rt::file_write_text(name, text)) return true;
    std::fprintf(stderr, "velto: could not save %s in %s\n", name, rt::data_folder().c_str());
    return false;
}

SaveCheck load_save(int file) {
    const char* name = save_file_name(file);
    SaveCheck check;
    if (std::optional<std::vector<std::string>> lines = rt::file_read_lines(name)) {
        check = parse_save(*lines);
        if (check.data) return check;
        check.error = std::string(name) + " is damaged (" + check.error + ") and was not loaded";
    } else {
        check.error = std::string(name) + " could not be read";
    }
    std::fprintf(stderr, "velto: %s\n", check.error.c_str());
    return check;
}

std::string readsave() {
    SaveCheck check = load_save(global.file);
    if (check.data) apply_save_data(*check.data);
    return check.error;
}

}  // namespace velto
