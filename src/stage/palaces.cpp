// The palace areas: outline blocks that are solid ground in every room entered after their
// colour's palace was pressed on the world map. Each reads its flag once, when it is made.
#include "frame/globals.hpp"
#include "frame/looks.hpp"
#include "stage/terrain.hpp"

namespace velto {

namespace {
// The palace flag an area reads.
struct PalaceFlag {
    int Globals::* flag = nullptr;
};

constexpr int kSolidFrame = 0;
constexpr int kOutlineFrame = 1;

struct Area : Piece {
    void create() {
        Piece::create();
        anim_speed = 0;
        const PalaceFlag& p = row<PalaceFlag>();
        if (p.flag && global.*p.flag == 1) {
            frame = kSolidFrame;
            rt::create(cls::solid, x, y);
        } else {
            frame = kOutlineFrame;
        }
    }
};

auto area(int Globals::* flag) {
    return [flag](auto& c) {
        named_look(c);
        c.row(PalaceFlag{flag});
        c.on_create(&Area::create);
    };
}

rt::Registration<Area> reg_area_red("area_red", "", area(&Globals::palacered));
rt::Registration<Area> reg_area_blue("area_blue", "", area(&Globals::palaceblue));
rt::Registration<Area> reg_area_yellow("area_yellow", "", area(&Globals::palaceyellow));
rt::Registration<Area> reg_area_green("area_green", "", area(&Globals::palacegreen));

}  // namespace
}  // namespace velto
