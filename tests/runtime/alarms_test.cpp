// The alarm pass: instance by instance in creation order, alarms ascending; a running alarm
// counts down by 1 and fires on reaching 0 or below; one armed during the pass counts from the
// next frame; 0 is stopped.
#include "fixture.hpp"

namespace {

using testing_rt::note;

std::string fired(const rt::Instance& i, int alarm) {
    return std::to_string(i.id().value) + ":" + std::to_string(alarm) + "@" +
           std::to_string(rt::world().frame_number());
}

struct Clock : rt::Instance {
    template <int N>
    void ring() {
        note(fired(*this, N));
    }
};
template <int... N>
void ring_all(rt::ClassBuilder<Clock>& c, std::integer_sequence<int, N...>) {
    (c.on_alarm(N, &Clock::ring<N>), ...);
}
rt::Registration<Clock> reg_clock("al_clock", "", [](auto& c) { ring_all(c, std::make_integer_sequence<int, 12>()); });

// Alarm 0 re-arms itself for 2 frames and arms alarm 1 for 1 frame.
struct Rearm : rt::Instance {
    void first() {
        note(fired(*this, 0));
        alarm[0] = 2;
        alarm[1] = 1;
    }
    void second() { note(fired(*this, 1)); }
};
rt::Registration<Rearm> reg_rearm("al_rearm", "", [](auto& c) {
    c.on_alarm(0, &Rearm::first);
    c.on_alarm(1, &Rearm::second);
});

// Alarm 0 arms alarm 3 of instance 2, stops its alarm 5 and shortens its running alarm 4.
struct Poker : rt::Instance {
    void poke() {
        note(fired(*this, 0));
        rt::Instance* t = rt::get(rt::InstanceId(2));
        t->alarm[3] = 1;
        t->alarm[4] = 1;
        t->alarm[5] = 0;
    }
};
rt::Registration<Poker> reg_poker("al_poker", "", [](auto& c) { c.on_alarm(0, &Poker::poke); });

TEST(Alarms, CountDownFromAboveZeroAndFireAtZeroOrBelow) {
    struct Case {
        const char* value;
        int64_t fires_at;  // -1: never
    } cases[] = {{"1", 1}, {"3", 3}, {"0.5", 1}, {"1.5", 2}, {"2.25", 3}, {"0", -1}, {"-2", -1}};
    for (const Case& c : cases) {
        testing_rt::Scenario s(std::string("room r\nsize 64 64\nplace 1 al_clock 0 0 alarm[0]=") + c.value + "\n");
        s.frames(6);
        std::vector<std::string> want;
        if (c.fires_at >= 0) want.push_back("1:0@" + std::to_string(c.fires_at));
        EXPECT_EQ(testing_rt::events(), want) << c.value;
        if (c.fires_at >= 0) {
            EXPECT_EQ(s.get(1)->alarm[0], 0) << "a fired alarm reads 0: " << c.value;
        }
    }
}

TEST(Alarms, InstanceByInstanceInCreationOrderAlarmsAscending) {
    // Instance 9 is placed first, so it comes first whatever the ids say.
    testing_rt::Scenario s(R"(
room r
size 64 64
place 9 al_clock 0 0 alarm[11]=1 alarm[2]=1 alarm[5]=1
place 3 al_clock 0 0 alarm[7]=1 alarm[0]=1
)");
    s.frames(2);
    EXPECT_EQ(testing_rt::events(), (std::vector<std::string>{"9:2@1", "9:5@1", "9:11@1", "3:0@1", "3:7@1"}));
}

TEST(Alarms, ArmedDuringThePassCountsFromTheNextFrame) {
    testing_rt::Scenario s("room r\nsize 64 64\nplace 1 al_rearm 0 0 alarm[0]=1\n");
    s.frames(6);
    // Alarm 1, armed by alarm 0 in frame 1, is not counted in frame 1 although it comes later in
    // the pass; alarm 0 re-armed for 2 fires every other frame.
    EXPECT_EQ(testing_rt::events(),
              (std::vector<std::string>{"1:0@1", "1:1@2", "1:0@3", "1:1@4", "1:0@5"}));
}

TEST(Alarms, ChangedByAnEarlierInstanceDuringThePass) {
    testing_rt::Scenario s(R"(
room r
size 64 64
place 1 al_poker 0 0 alarm[0]=1
place 2 al_clock 0 0 alarm[4]=5 alarm[5]=1
)");
    s.frames(4);
    // In frame 1 the poker arms alarm 3 and shortens alarm 4 before instance 2's turn: both count
    // from frame 2. Alarm 5, stopped before its turn, never fires.
    EXPECT_EQ(testing_rt::events(), (std::vector<std::string>{"1:0@1", "2:3@2", "2:4@2"}));
}

TEST(Alarms, ArmedInStepCountsInTheNextAlarmPass) {
    testing_rt::Scenario s("room r\nsize 64 64\nplace 1 al_clock 0 0\n");
    s.frames(2);
    s.get(1)->alarm[6] = 2;  // as a step handler of frame 1 would
    s.frames(3);
    EXPECT_EQ(testing_rt::events(), (std::vector<std::string>{"1:6@3"}));
}

}  // namespace
