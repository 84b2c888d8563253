// The sparks: they crawl round the edges of solid blocks with the block on their right-hand side,
// clockwise round a free-standing block and counter-clockwise along the inside of an enclosure.
// Each probes a few points around its box; the three differ only in their speed and where those
// points stand.
#include <string_view>

#include "enemies/walkers/contract.hpp"
#include "items/projectile.hpp"

namespace velto {

namespace {
const rt::SpriteRef spr_littlespark{"spr_littlespark"};
const rt::SpriteRef spr_fastspark{"spr_fastspark"};
const rt::SpriteRef spr_giantspark{"spr_giantspark"};

constexpr double kSparkAnim = 0.15;
constexpr int kStartFrames = 2;

struct Point {
    double dx, dy;
};

// A spark's numbers, all from its position (the top-left corner of its figure).
struct SparkKind {
    std::string_view cls;
    const rt::SpriteRef* look;
    double speed;
    Point tile_above, tile_left;  // at creation: a block on either sinks it into that block ...
    double nudge;                 // ... by this much up and left; else down and right
    Point below, above, left_of, right_of;      // the start: the first block found sets the way
    Point in_above, in_right, in_below, in_left;  // inner corners: two of these, by heading
    // Still in touch: a top in the box narrowed by `top_in` and stretched up and down by
    // `top_out`, or a block in the box stretched sideways by `side_out` and narrowed up and down
    // by `side_in`.
    int top_in, top_out, side_out, side_in;
    Point out_up, out_right, out_down, out_left;  // outer corners, by heading
};

// The fast spark's figure reaches a pixel beyond its position up and left (its box runs from
// x - 1 to x + 15), so its contact band meets an enclosure's inner corner and carries it round;
// a 16 by 16 box would lose the wall there and let it out through the corner.
const SparkKind kSparks[] = {
    {"littlespark", &spr_littlespark, 1, {8, -8}, {-8, 8}, 2, {8, 20}, {8, -1}, {-1, 8}, {20, 8},
     {8, -1}, {16, 8}, {8, 16}, {-1, 8}, 3, 1, 1, 3, {16, 16}, {-1, 16}, {-1, -1}, {16, -1}},
    {"fastspark", &spr_fastspark, 3, {8, -8}, {-8, 8}, 2, {8, 20}, {8, -1}, {-1, 8}, {20, 8},
     {11, -4}, {19, 11}, {11, 19}, {-4, 11}, 2, 2, 2, 2, {18, 18}, {-3, 18}, {-3, -3}, {18, -3}},
    {"giantspark", &spr_giantspark, 0.5, {16, -8}, {-8, 16}, 4, {16, 32}, {16, -1}, {-1, 16}, {32, 16},
     {16, -1}, {32, 16}, {16, 32}, {-1, 16}, 7, 2, 2, 7, {32, 32}, {-1, 32}, {-1, -1}, {32, -1}},
};

enum class Way { right, up, left, down };

struct Spark : ContactEnemy {
    static constexpr int starttimer = 0;

    const SparkKind& kind() const { return row<SparkKind>(); }
    bool solid_at(const Point& p) const { return motion::solid_in(x + p.dx, y + p.dy, x + p.dx, y + p.dy); }

    // Still, it counts as going right.
    Way way() const {
        if (hspeed > 0) return Way::right;
        if (hspeed < 0) return Way::left;
        if (vspeed < 0) return Way::up;
        if (vspeed > 0) return Way::down;
        return Way::right;
    }
    void go(Way w) {
        const double s = kind().speed;
        hspeed = w == Way::right ? s : w == Way::left ? -s : 0;
        vspeed = w == Way::down ? s : w == Way::up ? -s : 0;
    }

    void create() {
        const SparkKind& k = kind();
        sprite = *k.look;
        anim_speed = kSparkAnim;
        const double n = solid_at(k.tile_above) || solid_at(k.tile_left) ? -k.nudge : k.nudge;
        x += n;
        y += n;
        alarm[starttimer] = kStartFrames;
    }
    // One way only: against a floor and a wall at once the floor wins, where taking both would
    // send it off diagonally through the terrain.
    void start() {
        const SparkKind& k = kind();
        if (solid_at(k.below)) go(Way::right);
        else if (solid_at(k.above)) go(Way::left);
        else if (solid_at(k.left_of)) go(Way::down);
        else if (solid_at(k.right_of)) go(Way::up);
    }
    bool in_touch() const {
        const SparkKind& k = kind();
        int l, t, r, b;
        if (!bbox(l, t, r, b)) return false;
        return rt::collision_rect(l + k.top_in, t - k.top_out, r - k.top_in, b + k.top_out, cls::solidtop, false) ||
               motion::solid_in(l - k.side_out, t + k.side_in, r + k.side_out, b - k.side_in);
    }
    void step() {
        const SparkKind& k = kind();
        // An inner corner: a block ahead as well as on its right.
        switch (way()) {
            case Way::up:
                if (solid_at(k.in_above) && solid_at(k.in_right)) return go(Way::left);
                break;
            case Way::right:
                if (solid_at(k.in_right) && solid_at(k.in_below)) return go(Way::up);
                break;
            case Way::down:
                if (solid_at(k.in_below) && solid_at(k.in_left)) return go(Way::right);
                break;
            case Way::left:
                if (solid_at(k.in_left) && solid_at(k.in_above)) return go(Way::down);
                break;
        }
        if (in_touch()) return;
        // An outer corner: the block it left lies behind it on its right.
        switch (way()) {
            case Way::up:
                if (solid_at(k.out_up)) go(Way::right);
                break;
            case Way::right:
                if (solid_at(k.out_right)) go(Way::down);
                break;
            case Way::down:
                if (solid_at(k.out_down)) go(Way::left);
                break;
            case Way::left:
                if (solid_at(k.out_left)) go(Way::up);
                break;
        }
    }
    void leave_room() { destroy(); }
};

Contact spark_contact() {
    Contact c;
    c.rule = ContactRule::Spiky;
    c.bump = Knockout::Absent;
    return c;
}

rt::TableRegistration<Spark> reg_sparks(kSparks, enemy_parent, [](auto& c) {
    join_contract(c, spark_contact());
    c.on_create(&Spark::create);
    c.on_alarm(Spark::starttimer, &Spark::start);
    c.on_step(&Spark::step);
    c.on_outside_room(&Spark::leave_room);
    c.on_collision("parprojectile", [](Spark&, rt::Instance& shot) { rt::user_event(&shot, Projectile::fizzle_event); });
});

}  // namespace
}  // namespace velto
