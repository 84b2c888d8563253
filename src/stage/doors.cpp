// Doors. The hero stands in front of a door on the ground and presses Up; the door opens, he
// steps in, and 55 frames later the door follows the room-change marker standing at its
// position, or lets him out at the point of an in-room marker under it (or at the same door)
// behind the freeze and fade. Hidden doors work only while the timed switch shows them; locked
// ones wait for the key; a boarded one is broken open by an explosion.
#include "frame/camera.hpp"
#include "frame/persistent.hpp"
#include "frame/refs.hpp"
#include "player/hero.hpp"
#include "stage/roomchange.hpp"

namespace velto {

namespace {
const rt::SpriteRef spr_door{"spr_door"};
const rt::SpriteRef spr_door_hidden{"spr_door_hidden"};
const rt::SpriteRef spr_door_inside{"spr_door_inside"};
const rt::SpriteRef spr_door_lock{"spr_door_lock"};
const rt::SpriteRef spr_door_bomb{"spr_door_bomb"};
const rt::SoundRef snd_door{"snd_door"};
const rt::SoundRef snd_break{"snd_break"};
const rt::ClassRef cls_door{"door"};
const rt::ClassRef cls_shard{"shard"};

// Doors are drawn behind the hero (depth 0) and in front of the stepped-in `doorvelto` (2).
constexpr double kDoorDepth = 1;
constexpr int kActionFrames = 55;
constexpr double kOpening = 0.15;
constexpr int kInsideShownBelow = 4;  // the door's own frames from here on cover the doorway
// The hero in the doorway: his centre on the door's, his feet on its bottom (the door's origin is
// half-way down its 32 pixels).
constexpr double kHeroX = 8, kHeroY = -16;
constexpr double kLockY = -4;

// Each door class's row.
struct DoorLook {
    const rt::SpriteRef* sprite = nullptr;
    bool hidden = false;  // starts invisible: the timed switch shows it
};
constexpr DoorLook kPlain{&spr_door, false};
constexpr DoorLook kHidden{&spr_door_hidden, true};
constexpr DoorLook kBoarded{&spr_door_bomb, false};

void take_look(rt::Instance& door) {
    const DoorLook& l = door.row<DoorLook>();
    if (l.sprite) door.sprite = *l.sprite;
    door.visible = !l.hidden;
    door.depth = kDoorDepth;
    door.anim_speed = 0;
    door.frame = 0;
}

bool boxes_touch(const rt::Instance& a, const rt::Instance& b) {
    int al, at, ar, ab, bl, bt, br, bb;
    if (!a.bbox(al, at, ar, ab) || !b.bbox(bl, bt, br, bb)) return false;
    return al <= br && bl <= ar && at <= bb && bt <= ab;
}

struct Door : rt::Instance {
    int set = 0;  // 1 once the destination of an in-room marker under it is taken
    double postx = 0, posty = 0;

    void create() { take_look(*this); }

    void take_destination(rt::Instance& m) {
        if (set != 0) return;
        auto& marker = static_cast<InRoomMarker&>(m);
        set = 1;
        postx = marker.postx + kDoorOffset;
        posty = marker.posty;
    }

    // Up pressed with the hero on the ground in front of it.
    void key_pressed(rt::Key k) {
        if (k != rt::Key::Up || !visible) return;
        rt::Instance* v = hero::find();
        if (!v || hero::jumping(*v) || !boxes_touch(*v, *this)) return;
        rt::audio().play(snd_door, 0, false);
        anim_speed = kOpening;
        rt::create(cls::doorvelto, x + kHeroX, y + kHeroY);
        v->destroy();
        alarm[0] = kActionFrames;
    }
    void closed() {
        anim_speed = 0;
        frame = 0;
    }

    // A door on a room-change marker keeps its arrival point, whichever of the two it is.
    void act() {
        for (const rt::ClassRef* kind : {&cls::warpnextroom, &cls::warproom})
            if (auto* m = static_cast<RoomChangeMarker*>(rt::collision_point(x, y, *kind, false))) {
                m->leave(kDoorOffset);
                return;
            }
        rt::Instance* hero = rt::create(cls::velto, x + kHeroX, y + kHeroY);
        if (rt::Instance* figure = rt::first(cls::doorvelto)) figure->destroy();
        if (Camera* cam = the_camera()) {
            cam->docamera = 1;
            cam->alarm[Camera::busytimer] = 2;
        }
        if (hero && set == 1 && rt::collision_point(x, y, cls::postchange, false)) {
            hero->x = postx;
            hero->y = posty;
        }
        startfade();
    }

    void draw() {
        if (frame < kInsideShownBelow) rt::draw_sprite(spr_door_inside, 0, x, y);
        rt::draw_sprite(sprite, frame, x, y);
    }
};

// Cannot be entered; the key turns it into its open kind.
struct LockedDoor : rt::Instance {
    void create() { take_look(*this); }
    void draw() {
        rt::draw_sprite(sprite, 0, x, y);
        rt::draw_sprite(spr_door_lock, 0, x, y + kLockY);
    }
};

struct BoardedDoor : rt::Instance {
    void create() { take_look(*this); }
    // Only the explosion itself, not its kinds.
    void blown(rt::Instance& blast) {
        if (blast.class_id() != rt::ClassId(cls::explosion)) return;
        rt::audio().play(snd_break, 0, false);
        for (double dir : {45.0, 60.0, 120.0, 135.0})
            if (rt::Instance* s = rt::create(cls_shard, x, y)) {
                s->speed = 3;
                s->direction = dir;
            }
        rt::create(cls_door, x, y);
        destroy();
    }
};

const auto door = [](auto& c, const DoorLook& look) {
    c.row(look);
    c.field("set", &Door::set);
    c.field("postx", &Door::postx);
    c.field("posty", &Door::posty);
    c.on_create(&Door::create);
    c.on_key_pressed(&Door::key_pressed);
    c.on_animation_end(&Door::closed);
    c.on_alarm(0, &Door::act);
    c.on_draw(&Door::draw);
    c.on_collision("postchange", &Door::take_destination);
};
rt::Registration<Door> reg_door("door", "", [](auto& c) { door(c, kPlain); });
rt::Registration<Door> reg_door_hidden("door_hidden", "", [](auto& c) { door(c, kHidden); });

const auto locked = [](auto& c, const DoorLook& look) {
    c.row(look);
    c.on_create(&LockedDoor::create);
    c.on_draw(&LockedDoor::draw);
};
rt::Registration<LockedDoor> reg_locked("door_locked", "", [](auto& c) { locked(c, kPlain); });
rt::Registration<LockedDoor> reg_hidden_locked("door_hidden_locked", "", [](auto& c) { locked(c, kHidden); });

rt::Registration<BoardedDoor> reg_bomb("door_bomb", "", [](auto& c) {
    c.row(kBoarded);
    c.on_create(&BoardedDoor::create);
    c.on_collision("explosion", &BoardedDoor::blown);
});
}  // namespace
}  // namespace velto
