// The net enemies: the net climber and the net spark crawl across a climbable net, stand a moment
// past its edge, swap to the other side and come back. On the far side nothing reaches them but
// blasts, the ice shot, the tongue and, for the climber, the punch of a hero climbing the net.
#include <cmath>

#include "enemies/walkers/contract.hpp"
#include "frame/refs.hpp"
#include "items/projectile.hpp"
#include "player/hero.hpp"

namespace velto {

namespace {
const rt::SpriteRef spr_netturtak{"spr_netturtak"};
const rt::SpriteRef spr_netturtak2{"spr_netturtak2"};
const rt::SpriteRef spr_netturtakturn{"spr_netturtakturn"};
const rt::SpriteRef spr_netspark{"spr_netspark"};
const rt::SpriteRef spr_shell{"spr_shell"};

constexpr double kCrawl = 0.75;
constexpr double kCrawlAnim = 0.15;
constexpr int kPastEdge = 10;   // frames it stands past the edge before it swaps sides
constexpr int kEdgeQuiet = 10;  // frames after the swap before it looks for the edge again
// The side of the net is its drawing depth; the net itself is drawn between the two.
constexpr double kNearSide = 0;
constexpr double kFarSide = 10;

// Heading codes, and their ways.
enum Heading : int { down, right, up, left };
constexpr double kWay[4][2] = {{0, 1}, {1, 0}, {0, -1}, {-1, 0}};

// The heading a crawler takes from its placed position: down on a 32 by 32 grid point, right on a
// 32 by 16 one, up on a 16 by 32 one, left anywhere else. A room's `ready` is set after this.
int heading_by_grid(double x, double y) {
    auto on = [](double v, double step) { return std::fmod(v, step) == 0; };
    if (on(x, 32) && on(y, 32)) return down;
    if (on(x, 32) && on(y, 16)) return right;
    if (on(x, 16) && on(y, 32)) return up;
    return left;
}

// What a crawler shows on each side and while it stands at the edge; none keeps its one look.
struct NetLooks {
    rt::SpriteRef near_look, far_look, turn_look;
};

struct NetCrawler : ContactEnemy {
    static constexpr int swaptimer = 0;
    static constexpr int edgetimer = 1;

    int ready = left;
    int bam = 0;  // 1 while it does not look for the edge

    const NetLooks& looks() const { return row<NetLooks>(); }
    bool far_side() const { return depth != kNearSide; }

    void create() {
        sprite = looks().near_look;
        ready = heading_by_grid(x, y);
        depth = kNearSide;
        bam = 0;
        anim_speed = kCrawlAnim;
    }
    void go() {
        const int h = ready & 3;
        hspeed = kWay[h][0] * kCrawl;
        vspeed = kWay[h][1] * kCrawl;
    }
    // Off the net it stops and waits to swap sides, turned toward the way it came.
    void step() {
        if (bam != 0 || place_meeting(x, y, cls::climb)) return;
        hspeed = 0;
        vspeed = 0;
        alarm[swaptimer] = kPastEdge;
        bam = 1;
        if (!looks().turn_look.empty()) {
            sprite = looks().turn_look;
            frame = ready == down || ready == left ? 0 : 1;
            anim_speed = 0;
        }
    }
    void swap_sides() {
        const bool to_far = !far_side();
        depth = to_far ? kFarSide : kNearSide;
        const rt::SpriteRef& look = to_far ? looks().far_look : looks().near_look;
        if (!look.empty()) sprite = look;
        alarm[edgetimer] = kEdgeQuiet;
        anim_speed = kCrawlAnim;
        ready = (ready + 2) & 3;  // back the way it came
        go();
    }
    void edge_check_on() { bam = 0; }
    void leave_room() { destroy(); }
    // The tail spin reaches only the near side.
    void spun(rt::Instance& spinner) {
        if (!far_side()) touch_spinner(spinner);
    }
};

// A shared reaction that only reaches the near side.
template <class T, void (Enemy::*React)(rt::Instance&)>
void near_only(T& self, rt::Instance& other) {
    if (!self.far_side()) (self.*React)(other);
}

template <class T>
void crawler(rt::ClassBuilder<T>& c, const NetLooks& looks) {
    c.row(looks);
    c.field("ready", static_cast<int T::*>(&T::ready));
    c.field("bam", static_cast<int T::*>(&T::bam));
    c.on_create(&T::create);
    c.on_room_start(&T::go);
    c.on_step(&T::step);
    c.on_alarm(T::swaptimer, &T::swap_sides);
    c.on_alarm(T::edgetimer, &T::edge_check_on);
    c.on_outside_room(&T::leave_room);
    c.on_collision("spinner", &T::spun);
    c.on_collision("invincibility", &near_only<T, &Enemy::touch_killer>);
    c.on_collision("redbrick_th", &near_only<T, &Enemy::touch_redbrick>);
    c.on_collision("thrownbrick", &near_only<T, &Enemy::touch_thrownbrick>);
    c.on_collision("shell", &near_only<T, &Enemy::touch_shell>);
    c.on_collision("roundgrubbit_hold", &near_only<T, &Enemy::touch_body>);
    c.on_collision("parcarry", &near_only<T, &Enemy::touch_carried>);
}

// ---------------------------------------------------------------- the net climber

// Stomped, it leaves its shell; every other kill drops the shell as its corpse.
Contact climber_contact() {
    Contact c;
    c.stomp.cls = "enemy_stomped";
    c.stomp.at = {0, 16};
    c.stomp.look = spr_shell;
    c.stomp.mirrored = true;
    c.spin = Knockout::Corpse;
    c.bump = Knockout::Absent;
    return c;
}

struct Netturtak : NetCrawler {
    // On the far side only the punch of a hero on the net reaches it; on the near side it is
    // stompable.
    void touch(rt::Instance& hero) {
        if (far_side()) {
            if (hero::punching(hero)) kill(hero);
            return;
        }
        touch_hero(hero);
    }
    void shell_corpse() {
        if (rt::Instance* c = rt::create(cls::enemy_dead, x - 8, y + 16)) c->sprite = spr_shell;
    }
};

rt::Registration<Netturtak> reg_netturtak("netturtak", std::string(enemy_parent("netturtak")), [](auto& c) {
    c.row(climber_contact());
    crawler(c, NetLooks{spr_netturtak, spr_netturtak2, spr_netturtakturn});
    c.on_user(Enemy::leavecorpse_event, &Netturtak::shell_corpse);
    c.on_collision("velto", &Netturtak::touch);
    c.on_collision("parprojectile", &near_only<Netturtak, &Enemy::touch_projectile>);
});

// ---------------------------------------------------------------- the net spark

bool on_far_side(const ContactEnemy& self) { return self.depth != kNearSide; }

Contact spark_contact() {
    Contact c;
    c.rule = ContactRule::Spiky;
    c.guard = on_far_side;
    c.spin = Knockout::Corpse;
    c.bump = Knockout::Absent;
    return c;
}

struct Netspark : NetCrawler {
    void shot(rt::Instance& shot) {
        if (!far_side()) rt::user_event(&shot, Projectile::fizzle_event);
    }
};

rt::Registration<Netspark> reg_netspark("netspark", std::string(enemy_parent("netspark")), [](auto& c) {
    c.row(spark_contact());
    c.on_collision("velto", &ContactEnemy::touch_hero);
    crawler(c, NetLooks{spr_netspark, {}, {}});
    c.on_collision("parprojectile", &Netspark::shot);
});

}  // namespace
}  // namespace velto
