// Thousands of damaged copies of a shipped room, a shipped sprite and a save go through their
// readers: each is refused with its file, line and reason, or loads whole and sound, never a crash
// (the sanitizer build runs this too).
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "game_fixture.hpp"
#include "mutations.hpp"
#include "runtime/art_data.hpp"
#include "worldmap/savefile.hpp"

namespace {

using testing_mutations::Mutator;
using testing_mutations::names_file_and_line;

// VELTO_DATA overrides the folder built into the test, but only when it is set and not empty. A
// file that cannot be opened gives an empty string here, so a wrong folder shows up later, in the
// check of the undamaged copy.
std::string data_file(const std::string& rel) {
    const char* dir = std::getenv("VELTO_DATA");
    std::ifstream f(std::string(dir && *dir ? dir : VELTO_DATA_DIR) + "/" + rel, std::ios::binary);
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
}

bool finite_within(double v, double limit) { return std::isfinite(v) && std::abs(v) <= limit; }

// What a loaded room promises: names and texts that can be shown and dumped, a grid inside the
// room, and positions the box arithmetic can take.
void expect_sound_room(const rt::RoomDef& r, const std::string& text) {
    // Collects each text the room would show. The dump at the end throws on a string that is not
    // valid UTF-8, so one call checks them all.
    nlohmann::json shown = nlohmann::json::array();
    shown.push_back(r.name);
    EXPECT_TRUE(r.width >= 1 && r.width <= rt::kMaxRoomSide && r.height >= 1 && r.height <= rt::kMaxRoomSide);
    // Tiles must lie inside the room, with the far edges excluded: in a room 320 wide, x may reach
    // 319. Placed instances may stand outside the room and are held only to the coordinate limit.
    for (const rt::PlacedInstance& t : r.tiles)
        EXPECT_TRUE(t.x >= 0 && t.x < r.width && t.y >= 0 && t.y < r.height) << text.substr(0, 200);
    for (const rt::PlacedInstance& p : r.instances) {
        EXPECT_TRUE(finite_within(p.x, rt::kMaxCoordinate) && finite_within(p.y, rt::kMaxCoordinate));
        for (const rt::Assignment& a : p.params) {
            if (a.value.kind != rt::ParamValue::Kind::Number) {
                shown.push_back(a.value.text);
                continue;
            }
            // Only positions and scales have a limit of their own. Other numbers get HUGE_VAL,
            // which infinity would pass, so the separate isfinite test is what refuses an infinite
            // value there.
            double limit = a.field == "x" || a.field == "y" ? rt::kMaxCoordinate
                           : a.field == "xscale" || a.field == "yscale" ? rt::kMaxScale
                                                                         : HUGE_VAL;
            EXPECT_TRUE(std::isfinite(a.value.number) && std::abs(a.value.number) <= limit) << a.field;
        }
    }
    EXPECT_NO_THROW((void)shown.dump()) << text.substr(0, 200);
}

TEST(DamagedFiles, RoomsAreRefusedByLineOrLoadSound) {
    testing_game::load_game_data_once();
    const std::string good = data_file("rooms/rmLevel1.room");
    // The undamaged copy has to parse first. Otherwise the refusals below would say nothing about
    // the damage.
    ASSERT_EQ(rt::parse_room(good, "level.room").error, "");
    Mutator m(1001);
    int loaded = 0;
    for (int i = 0; i < 1500; ++i) {
        std::string text = m.damage(good);
        rt::RoomResult r = rt::parse_room(text, "level.room");
        if (r.room) {
            ++loaded;
            EXPECT_EQ(r.error, "");
            expect_sound_room(*r.room, text);
        } else {
            EXPECT_TRUE(names_file_and_line(r.error, "level.room")) << r.error.substr(0, 200);
        }
    }
    // Comments, blanks and harmless changes load; most damage does not.
    EXPECT_GT(loaded, 40);
    // Both outcomes must be well represented, or one branch above would go almost untested. With
    // 1500 copies, at most 1399 may load, so at least 101 must be refused.
    EXPECT_LT(loaded, 1400);
}

TEST(DamagedFiles, ArtIsRefusedByLineOrLoadsSound) {
    const std::string good = data_file("sprites/hero/spr_velto_small_warp.art");
    ASSERT_EQ(rt::parse_art(good, "hero.art").error, "");
    Mutator m(2002);
    int loaded = 0;
    for (int i = 0; i < 1500; ++i) {
        std::string text = m.damage(good);
        rt::ArtFileResult r = rt::parse_art(text, "hero.art");
        if (r.sprite || r.background) {
            ++loaded;
            EXPECT_EQ(r.error, "");
            // Stops the test here because the next line dereferences the sprite; a result that
            // holds only a background also enters this branch.
            ASSERT_TRUE(r.sprite) << "a sprite file gave a background";
            const rt::SpriteDef& d = *r.sprite;
            EXPECT_TRUE(rt::is_utf8(d.name));
            EXPECT_TRUE(d.width >= 1 && d.width <= 4096 && d.height >= 1 && d.height <= 4096);
            // The stated count has to match the frames really held, so that code looping up to
            // frame_count stays inside the vector.
            EXPECT_TRUE(d.frame_count >= 1 && d.frame_count <= 1024 && d.frame_count == static_cast<int>(d.frames.size()));
            // The box edges are pixel positions inside the sprite: a sprite 16 wide allows a right
            // edge of 15 at most.
            EXPECT_TRUE(d.bbox_left >= 0 && d.bbox_right < d.width && d.bbox_top >= 0 && d.bbox_bottom < d.height);
        } else {
            EXPECT_TRUE(names_file_and_line(r.error, "hero.art")) << r.error.substr(0, 200);
        }
    }
    EXPECT_GT(loaded, 40);
    EXPECT_LT(loaded, 1400);
}

// The save's lines as the slot reader splits a file.
std::vector<std::string> lines_of(const std::string& text) {
    // A final newline adds no empty line, while blank lines in the middle are kept. One carriage
    // return is dropped from each line end, so both newline styles give the same lines.
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);) {
        if (!l.empty() && l.back() == '\r') l.pop_back();
        out.push_back(l);
    }
    return out;
}

TEST(DamagedFiles, SavesAreRefusedShortlyOrLoadWhatTheyWriteBack) {
    testing_game::Game g({"room rmSaveTest\nsize 320 240\n"});
    velto::SaveData d;
    for (int k = 0; k < velto::kSavedNumbers; ++k) d.numbers[static_cast<size_t>(k)] = 0;
    d.numbers[0] = 42;       // coins
    d.numbers[1] = 7;        // lives
    d.numbers[2] = 1234560;  // score
    d.numbers[12] = 2;       // two items in the inventory
    d.numbers[13] = 3;
    d.numbers[14] = 9;
    d.mapscreen.replace("20401", 1.0);
    d.mapscreen.replace("20402", 3.0);
    std::string good;
    for (const std::string& l : velto::save_lines(d)) good += l + "\n";
    // The sound save goes through the same splitting as the damaged ones, so a failure here points
    // to the writer or reader and not to the damage.
    ASSERT_TRUE(velto::parse_save(lines_of(good)).data);
    Mutator m(3003);
    int loaded = 0;
    for (int i = 0; i < 2000; ++i) {
        std::string text = m.damage(good);
        velto::SaveCheck c = velto::parse_save(lines_of(text));
        if (c.data) {
            ++loaded;
            // The second reading is compared with the first and not with the original save. Damage
            // may change a value and still leave a loadable file; what matters is that the loaded
            // values survive being written and read again, numbers and map entries alike.
            velto::SaveCheck again = velto::parse_save(velto::save_lines(*c.data));
            ASSERT_TRUE(again.data) << again.error;
            EXPECT_EQ(again.data->numbers, c.data->numbers);
            EXPECT_EQ(again.data->mapscreen.write(), c.data->mapscreen.write());
        } else {
            // The title shows the reason: short, whatever the file held.
            EXPECT_FALSE(c.error.empty());
            // Unlike the room and art readers, this one is not held to naming a file and line,
            // only to giving a reason under 120 bytes.
            EXPECT_LT(c.error.size(), 120u) << c.error.substr(0, 200);
        }
    }
    EXPECT_GT(loaded, 20);
    EXPECT_LT(loaded, 1900);
}

}  // namespace
