// A long replay of random keys through the shipped game, from level 1 on: the dump taken every
// 600 frames and the sounds started must hash to the figure recorded before the runtime's
// data layout changed. A change of the game's own rules changes the figure too; then record the
// new one printed here, once the change is known to be meant.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <random>

#include "game_fixture.hpp"
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

constexpr uint64_t kSeed = 20240611;
constexpr int kFrames = 6000;
constexpr uint64_t kExpected = 12262868822086749158ull;

uint64_t fnv(uint64_t h, const std::string& s) {
    for (unsigned char c : s) h = (h ^ c) * 1099511628211ull;
    return h;
}

TEST(Replay, LongRandomInputGivesTheRecordedDump) {
    testing_game::load_game_data_once();
    const char* dir = std::getenv("VELTO_DATA");
    rt::RoomListResult list = rt::load_room_list(std::string(dir && *dir ? dir : VELTO_DATA_DIR) + "/rooms");
    ASSERT_EQ(list.error, "");
    fs::path saves = fs::temp_directory_path() / ("velto_replay_" + std::to_string(::getpid()));
    fs::remove_all(saves);
    std::string kept = rt::data_folder();
    rt::set_data_folder(saves.string());

    rt::World world;
    world.make_current();
    velto::reset_globals();
    world.random().seed(kSeed);
    world.set_room_list(std::move(list.rooms));
    world.create(rt::find_class("persistent"), 0, 0);  // as the game's start-up does
    world.start(world.room_number_of("rmLevel1"));

    // Each frame a key goes down with one chance in `press` and up with one in `release`: right
    // is held most of the time, so the run goes on through the level.
    struct Flip {
        rt::Key key;
        unsigned press, release;
        bool down = false;
    };
    Flip keys[] = {{rt::Key::Right, 4, 40},  {rt::Key::Left, 60, 6},    {rt::Key::Up, 90, 10},
                   {rt::Key::Down, 90, 10},  {rt::Key::Shift, 10, 12},  {rt::Key::Control, 8, 30},
                   {rt::Key::Alt, 30, 4},    {rt::Key::Space, 400, 2}};
    std::mt19937_64 gen(kSeed);
    uint64_t h = 14695981039346656037ull;
    for (int f = 0; f < kFrames && !world.ended(); ++f) {
        for (Flip& k : keys)
            if (gen() % (k.down ? k.release : k.press) == 0) world.input().device_key(k.key, k.down = !k.down);
        world.run_frame();
        if (f % 600 == 599) h = fnv(h, rt::dump_snapshot(world));
    }
    h = fnv(h, rt::dump_snapshot(world));
    for (const rt::SoundStart& s : world.audio().log())
        h = fnv(h, std::to_string(s.frame) + rt::sound_name(s.sound) + std::to_string(s.priority) + (s.loop ? "l" : "o"));

    rt::set_data_folder(kept);
    fs::remove_all(saves);
    std::printf("replay: room %s, frame %lld, checksum %llu\n", world.room_name().c_str(),
                static_cast<long long>(world.frame_number()), static_cast<unsigned long long>(h));
    EXPECT_EQ(h, kExpected);
}

}  // namespace
