// Followers whose class runs its end step last see where every other instance ended the frame.
#include "fixture.hpp"

namespace {

using testing_rt::events;
using testing_rt::note;

struct Marker : rt::Instance {
    void end() { note("end", *this); }
};
struct Follower : Marker {};
struct FollowerChild : Follower {};

rt::Registration<Marker> reg_marker("eo_marker", "", [](auto& c) { c.on_end_step(&Marker::end); });
rt::Registration<Follower> reg_follower("eo_follower", "", [](auto& c) {
    c.on_end_step(&Follower::end);
    c.end_step_last();
});
rt::Registration<FollowerChild> reg_child("eo_follower_child", "eo_follower");

TEST(EndStepOrder, ClassesMarkedLastRunAfterEveryOtherInCreationOrder) {
    testing_rt::Scenario s(R"(
room rmEndOrder
size 320 240
place 1 eo_follower 0 0
place 2 eo_marker 0 0
place 3 eo_follower_child 0 0
place 4 eo_marker 0 0
)");
    s.frames(2);  // the build, then one full frame
    std::vector<std::string> want = {"end 2", "end 4", "end 1", "end 3"};
    EXPECT_EQ(events(), want);
}

}  // namespace
