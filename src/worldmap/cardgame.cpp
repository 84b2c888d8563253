// The card game: 18 cards face down on a 6 by 3 grid; the cursor turns two at a time, a pair
// stays up, a miss turns back; the fives give an extra life, and two misses or nine pairs end it.
#include "frame/globals.hpp"
#include "frame/keys.hpp"

namespace velto {

namespace {
const rt::SpriteRef spr_cardgame_flip{"spr_cardgame_flip"};
const rt::SpriteRef spr_cardgame_cards{"spr_cardgame_cards"};
const rt::SpriteRef spr_cardgame_cursor{"spr_cardgame_cursor"};
const rt::SoundRef snd_move{"snd_move"};
const rt::SoundRef snd_correct{"snd_correct"};
const rt::SoundRef snd_1up{"snd_1up"};
const rt::SoundRef snd_lucky{"snd_lucky"};
const rt::SoundRef snd_wrong{"snd_wrong"};
const rt::SoundRef snd_bonusmusic{"snd_bonusmusic"};
const rt::ClassRef cls_card{"card"};
const rt::ClassRef cls_cardmanager{"cardmanager"};

// The limits are the outer cells of the grid: 40 + 5 * 48 = 280 and 56 + 2 * 64 = 184. Cards have
// to lie exactly on these cells, since Card::step compares positions for equality.
constexpr double kLeft = 40, kTop = 56, kRight = 280, kBottom = 184;
constexpr double kColumn = 48, kRow = 64;
constexpr int kCards = 18;
constexpr int kLuckyFace = 5;
constexpr double kTurnSpeed = 0.3;
constexpr double kLastTurnFrame = 5;
constexpr int kJudgeFrames = 20, kTurnBackFrames = 7, kResumeFrames = 10, kMissFrames = 50;

struct CardManager : rt::Instance {
    static constexpr int cardresume = 0, music_timer = 1;

    // 0 while the cursor may move and a card may be picked; 1 from a pick until resume, which
    // holds off both.
    int ready = 0;
    // 1 once the first card of a pair has finished turning, 0 again when the second has.
    int cardcount = 0;
    int oncard = -1;
    rt::InstanceId lastcard;
    // Counts matched cards, not pairs: each pair adds 2, so nine pairs reach kCards.
    int count = 0;
    int wrong = 0;

    void create() {
        sprite = spr_cardgame_cursor;
        depth = -10;  // over the cards
        count = 0;
    }
    void room_start();
    void start_music() { rt::audio().play(snd_bonusmusic, 99, true); }
    void step() {
        if (ready != 0) return;
        struct Move {
            rt::Key key;
            double dx, dy;
        };
        static constexpr Move kMoves[] = {
            {rt::Key::Up, 0, -kRow}, {rt::Key::Down, 0, kRow}, {rt::Key::Left, -kColumn, 0}, {rt::Key::Right, kColumn, 0}};
        for (const Move& m : kMoves) {
            if (!rt::key_pressed(m.key)) continue;
            const double nx = x + m.dx, ny = y + m.dy;
            // A step off the grid is dropped, without wrapping: Right from x 280 would give 328.
            // Each direction starts from the position the last one left, so Up and Right pressed
            // in the same frame move diagonally.
            if (nx < kLeft || nx > kRight || ny < kTop || ny > kBottom) continue;
            x = nx;
            y = ny;
            rt::audio().play(snd_move);
        }
    }
    void resume() {
        // Runs after a first card, a match or a miss. The end is tested here and not in judge, so
        // the last result stays on view for its delay before the room changes.
        if (wrong == 2 || count == kCards) {
            rt::audio().stop(snd_bonusmusic);
            rt::goto_room("rmMapScreen");
            return;
        }
        ready = 0;
    }
};

CardManager* manager() { return static_cast<CardManager*>(rt::first(cls_cardmanager)); }

struct Card : rt::Instance {
    static constexpr int paircheck = 0, turnback = 1;

    int mycard = 0;  // its face, 0 to 5

    void create() { face_down(); }
    void face_down() {
        sprite = spr_cardgame_flip;
        frame = 0;
        anim_speed = 0;
    }
    bool face_up() const { return sprite == spr_cardgame_cards; }
    // The speed tells turning up from turning back: turn_back steps the same sprite by hand at
    // speed 0, so animation_end ignores it.
    bool turning() const { return sprite == spr_cardgame_flip && anim_speed > 0; }

    void step() {
        CardManager* m = manager();
        if (!m || m->ready != 0 || !rt::key_pressed(jumpkey)) return;
        if (face_up() || turning() || m->x != x || m->y != y) return;
        // Locks the manager at once, so no other card can be picked while this one turns.
        m->ready = 1;
        rt::audio().play(snd_correct);
        frame = 0;
        anim_speed = kTurnSpeed;
    }
    void animation_end() {
        if (!turning()) return;
        sprite = spr_cardgame_cards;
        frame = mycard;
        anim_speed = 0;
        CardManager* m = manager();
        if (!m) return;
        if (m->cardcount == 0) {
            m->cardcount = 1;
            m->oncard = mycard;
            m->lastcard = id();
            m->alarm[CardManager::cardresume] = kResumeFrames;
        } else {
            // `ready` stays 1 here: no resume is set until judge has compared the pair, 20 frames
            // later.
            m->cardcount = 0;
            alarm[paircheck] = kJudgeFrames;
        }
    }
    // Runs on the second card of the pair; the first is known by its face in `oncard` and its id
    // in `lastcard`.
    void judge() {
        CardManager* m = manager();
        if (!m) return;
        if (m->oncard == mycard) {
            if (mycard == kLuckyFace) {
                rt::audio().play(snd_1up);
                rt::audio().play(snd_lucky);
                rt::lives() += 1;
            } else {
                rt::audio().play(snd_correct);
            }
            m->alarm[CardManager::cardresume] = kResumeFrames;
            m->count += 2;
            return;
        }
        rt::audio().play(snd_wrong);
        m->wrong += 1;
        alarm[turnback] = kTurnBackFrames;
        if (rt::Instance* first = rt::world().get(m->lastcard)) first->alarm[turnback] = kTurnBackFrames;
        // Outlasts the turn back: the flip shows frame 5 after 7 frames, 4 after 14 and 0 after
        // 42, so both cards lie face down before resume at 50.
        m->alarm[CardManager::cardresume] = kMissFrames;
    }
    // Face up it shows the last turning frame; then it steps back a frame every 7 to face down.
    void turn_back() {
        if (face_up()) {
            sprite = spr_cardgame_flip;
            frame = kLastTurnFrame;
            alarm[turnback] = kTurnBackFrames;
        } else if (frame > 0) {
            frame = frame - 1;
            alarm[turnback] = kTurnBackFrames;
        }
    }
};

void CardManager::room_start() {
    rt::input().clear();
    // Only a completed board is turned face down. With fewer matches, `count` and the cards are
    // left as they are, while the misses and a half-made pick are cleared below.
    if (count == kCards) {
        count = 0;
        for (rt::Instance* c : rt::all(cls_card)) static_cast<Card*>(c)->face_down();
    }
    alarm[music_timer] = 2;
    x = kLeft;
    y = kTop;
    ready = 0;
    cardcount = 0;
    wrong = 0;
    oncard = -1;
    lastcard = rt::InstanceId();
}

rt::Registration<CardManager> reg_manager("cardmanager", "", [](auto& c) {
    c.field("ready", &CardManager::ready);
    c.field("cardcount", &CardManager::cardcount);
    c.field("oncard", &CardManager::oncard);
    c.field("lastcard", &CardManager::lastcard);
    c.field("count", &CardManager::count);
    c.field("wrong", &CardManager::wrong);
    c.on_create(&CardManager::create);
    c.on_room_start(&CardManager::room_start);
    c.on_alarm(CardManager::music_timer, &CardManager::start_music);
    c.on_alarm(CardManager::cardresume, &CardManager::resume);
    c.on_step(&CardManager::step);
});
rt::Registration<Card> reg_card("card", "", [](auto& c) {
    c.field("mycard", &Card::mycard);
    c.on_create(&Card::create);
    c.on_step(&Card::step);
    c.on_animation_end(&Card::animation_end);
    c.on_alarm(Card::paircheck, &Card::judge);
    c.on_alarm(Card::turnback, &Card::turn_back);
});
}  // namespace

}  // namespace velto
