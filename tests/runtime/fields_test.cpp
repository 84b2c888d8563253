// Fields of an enum type: level data sets them and the dump shows them as their numbers.
#include "fixture.hpp"

namespace {

enum class Mood : int { calm, cross, asleep };
enum Side : int { kLeft = -1, kRight = 1 };

struct Moody : rt::Instance {
    Mood mood = Mood::calm;
    Side side = kRight;
    Mood moods[2] = {};
};
rt::Registration<Moody> reg_moody("fl_moody", "", [](auto& c) {
    c.field("mood", &Moody::mood).field("side", &Moody::side).field("moods", &Moody::moods);
});

TEST(EnumFields, AreNumbersToLevelDataAndTheDump) {
    testing_rt::Scenario s("room r\nsize 64 64\nplace 1 fl_moody 0 0 mood=2 side=-1 moods[1]=1\n");
    s.frames(1);
    auto* m = s.find<Moody>("fl_moody");
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->mood, Mood::asleep);
    EXPECT_EQ(m->side, kLeft);
    EXPECT_EQ(m->moods[1], Mood::cross);

    const rt::FieldDef* mood = m->def().field("mood");
    ASSERT_NE(mood, nullptr);
    EXPECT_EQ(mood->type, rt::FieldType::Number);
    EXPECT_EQ(std::get<double>(mood->get(*m)), 2);
    EXPECT_EQ(std::get<double>(m->def().field("side")->get(*m)), -1);
    EXPECT_EQ(std::get<std::vector<double>>(m->def().field("moods")->get(*m)), (std::vector<double>{0, 1}));

    // A value that is no number is refused and leaves the field as it was.
    rt::ParamValue text;
    text.kind = rt::ParamValue::Kind::Text;
    text.text = "cross";
    EXPECT_EQ(mood->set(*m, text, -1), "expected a number");
    EXPECT_EQ(m->mood, Mood::asleep);
}

TEST(EnumFields, ABadValueInARoomNamesTheLine) {
    ASSERT_EQ(rt::finalize_classes(), "");
    rt::RoomResult r = rt::parse_room("room r\nsize 64 64\nplace 1 fl_moody 0 0 mood=\"cross\"\n", "bad.room");
    EXPECT_FALSE(r.room.has_value());
    EXPECT_NE(r.error.find("bad.room:3:"), std::string::npos) << r.error;
}

}  // namespace
