/*
 * Registers the room changer and one idle enemy body under three different parent classes, so that
 * scenarios can create them by name and compare how each parent's children are treated.
 */
#include "frame/frame_classes.hpp"

namespace testing_game {
namespace {
struct Sprites {
    Sprites() {}
};
rt::Registration<RoomGoer> reg_goer("tf_goer", "", [](auto& c) {
    c.field("target", &RoomGoer::target);
    c.on_alarm(0, &RoomGoer::go);
});
rt::Registration<IdleEnemy> reg_enemy("tf_enemy", "parenemy", [](auto& c) { c.on_create(&IdleEnemy::create); });
rt::Registration<IdleEnemy> reg_sleeper("tf_deact", "deactivation", [](auto& c) { c.on_create(&IdleEnemy::create); });
rt::Registration<IdleEnemy> reg_active("tf_active", "parenemyactive", [](auto& c) { c.on_create(&IdleEnemy::create); });
}  // namespace
}  // namespace testing_game
