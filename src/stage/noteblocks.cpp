// The bouncy and talking blocks: note blocks throw the hero up when he lands on them (higher with
// the jump key held; the plain one hands out its item on the first landing, the warp one shoots
// him out of the room), the message block opens the message box, and the on/off block flips the
// level-wide state that makes the on/off platforms solid or hollow.
#include <iterator>
#include <string>

#include "frame/fields.hpp"
#include "frame/globals.hpp"
#include "frame/keys.hpp"
#include "frame/refs.hpp"
#include "player/hero.hpp"
#include "stage/itemblocks.hpp"
#include "stage/terrain.hpp"

namespace velto {

namespace {
const rt::ClassRef cls_notepowerup{"notepowerup"};
const rt::ClassRef cls_messagebox{"messagebox"};
const rt::ClassRef cls_onoffblock{"onoffblock"};
const rt::ClassRef cls_onoffplatform{"onoffplatform"};
const rt::SoundRef snd_bump{"snd_bump"};
const rt::SoundRef snd_spring{"snd_spring"};
const rt::SoundRef snd_superspring{"snd_superspring"};
const rt::SoundRef snd_message{"snd_message"};
const rt::SoundRef snd_hoohoo{"snd_hoohoo"};
const rt::SoundRef snd_magic{"snd_magic"};
const rt::SpriteRef spr_onoffblock{"spr_onoffblock"};
const rt::SpriteRef spr_onoffplatform{"spr_onoffplatform"};
const rt::SpriteRef spr_poutline{"spr_poutline"};
const rt::SpriteRef spr_messageblock{"spr_messageblock"};

constexpr double kAnimSpeed = 0.15;
constexpr double kPlainBounce = -5;

// What a note block does with a hero who lands on it holding the jump key.
enum class NoteKind { plain, yellow, warp };
struct NoteRow {
    NoteKind kind = NoteKind::plain;
    rt::SpriteRef look;
};

// The look of the item of each `notecode` from 1 (0 is nothing; past the table, an item without a
// look, which comes to nothing).
const rt::SpriteRef kNoteLooks[] = {
    "spr_3upmoon",  "spr_spring",    "spr_key",       "spr_spring_super", "spr_pswitch",
    "spr_fireflower", "spr_hammersuit", "spr_ruffkosuit", "spr_frogsuit",   "spr_iceflower",
    "spr_superflower", "spr_carrot",  "spr_ninjasuit", "spr_blueshell",    "spr_penguinsuit",
    "spr_hatch",    "spr_hatch_r",   "spr_hatch_y",   "spr_hatch_b",
};

struct NoteBlock : ItemBlock {
    static constexpr int diptimer = 3;
    static constexpr int kDipFrames = 4;

    int mypowerup = 0;  // its notecode, 0 once the item is out
    int myroom = 0;     // the warp block's room

    void create() {
        ItemBlock::create();
        sprite = row<NoteRow>().look;
    }
    void step() {
        ItemBlock::step();
        if (ready != 0) return;
        rt::Instance* h = rt::collision_rect(x, y - 1, x + 15, y - 1, cls::velto, false);
        if (h) land(*h);
    }
    void land(rt::Instance& h) {
        rt::audio().play(snd_bump, 0, false);
        ready = 1;
        vspeed = kBumpSpeed;
        alarm[diptimer] = kDipFrames;
        const bool held = rt::key_held(jumpkey);
        switch (row<NoteRow>().kind) {
            case NoteKind::plain:
                hero::launch(h, held ? -9 : kPlainBounce);
                if (held) rt::audio().play(snd_spring, 0, false);
                break;
            case NoteKind::yellow:
                hero::launch(h, held ? -11.5 : kPlainBounce);
                if (held) {
                    rt::audio().play(snd_superspring, 0, false);
                    rt::audio().play(snd_spring, 0, false);
                }
                break;
            case NoteKind::warp:
                if (!held) {
                    hero::launch(h, kPlainBounce);
                    break;
                }
                rt::audio().play(snd_spring, 0, false);
                if (rt::Instance* w = rt::create(cls::warpnoteblock, h.x, h.y)) {
                    set_number_field(*w, "direct", hero::facing(h));
                    set_number_field(*w, "myroom", myroom);
                }
                h.destroy();
                break;
        }
    }
    // At the bottom of the dip it heads home; the first time, with its item.
    void dip_end() {
        vspeed = -kBumpSpeed;
        alarm[bumpfall] = kBumpFrames;
        if (mypowerup <= 0) return;
        if (rt::Instance* item = rt::create(cls_notepowerup, x, y)) {
            if (mypowerup <= static_cast<int>(std::size(kNoteLooks))) item->sprite = kNoteLooks[mypowerup - 1];
        }
        mypowerup = 0;
    }
    void ending() override { ready = 0; }
};

const NoteRow kNotes[] = {
    {NoteKind::plain, "spr_noteblock"},
    {NoteKind::yellow, "spr_noteblock_yellow"},
    {NoteKind::warp, "spr_noteblock_warp"},
};
const char* const kNoteNames[] = {"noteblock", "noteblock_yellow", "noteblock_warp"};

template <int N>
void register_note(rt::ClassBuilder<NoteBlock>& c) {
    c.row(kNotes[N]);
    if (kNotes[N].kind == NoteKind::plain) c.field("mypowerup", &NoteBlock::mypowerup);
    if (kNotes[N].kind == NoteKind::warp) c.field("myroom", &NoteBlock::myroom).required("myroom").room_number("myroom");
    c.on_create(&NoteBlock::create);
    c.on_step(&NoteBlock::step);
    c.on_alarm(Block::bumptimer, &ItemBlock::rise_end);
    c.on_alarm(Block::bumpfall, &ItemBlock::sink_end);
    c.on_alarm(Block::bumpcoin, &ItemBlock::coin_due);
    c.on_alarm(NoteBlock::diptimer, &NoteBlock::dip_end);
}
rt::Registration<NoteBlock> reg_note(kNoteNames[0], "parblock", register_note<0>);
rt::Registration<NoteBlock> reg_note_yellow(kNoteNames[1], "parblock", register_note<1>);
rt::Registration<NoteBlock> reg_note_warp(kNoteNames[2], "parblock", register_note<2>);

// ---------------------------------------------------------------- the message block

struct MessageBlock : ItemBlock {
    static constexpr int rearmtimer = 3;
    static constexpr int kRearmFrames = 24;

    std::string varmsg = "No message has been set.";

    void create() {
        ItemBlock::create();
        sprite = spr_messageblock;
    }
    // Held until the box is gone: the box puts the block to sleep, and its countdown with it.
    void ending() override {
        rt::audio().play(snd_message, 0, false);
        rt::audio().play(snd_hoohoo, 0, false);
        if (rt::Instance* box = rt::create(cls_messagebox, 0, 0)) {
            if (const rt::FieldDef* f = box->def().field("varmsg")) {
                rt::ParamValue v;
                v.kind = rt::ParamValue::Kind::Text;
                v.text = varmsg;
                f->set(*box, v, -1);
            }
        }
        alarm[rearmtimer] = kRearmFrames;
    }
    void rearm() { ready = 0; }
};

rt::Registration<MessageBlock> reg_message("messageblock", "parblock", [](auto& c) {
    c.field("varmsg", &MessageBlock::varmsg);
    c.on_create(&MessageBlock::create);
    c.on_step(&ItemBlock::step);
    c.on_alarm(Block::bumptimer, &ItemBlock::rise_end);
    c.on_alarm(Block::bumpfall, &ItemBlock::sink_end);
    c.on_alarm(Block::bumpcoin, &ItemBlock::coin_due);
    c.on_alarm(MessageBlock::rearmtimer, &MessageBlock::rearm);
});

// ---------------------------------------------------------------- the on/off block and platforms

struct OnOffPlatform : rt::Instance {
    static constexpr int toggle_event = 0;

    rt::InstanceId mysolid;

    void create() {
        anim_speed = kAnimSpeed;
        sprite = spr_onoffplatform;
        if (global.onoffblock == 0) make_solid();
        else sprite = spr_poutline;
    }
    void make_solid() {
        if (rt::Instance* s = rt::create(cls::solid, x, y)) {
            s->visible = false;
            mysolid = s->id();
        }
    }
    void toggle() {
        if (global.onoffblock == 0) {
            sprite = spr_onoffplatform;
            if (!rt::exists(mysolid)) make_solid();
        } else {
            if (rt::Instance* s = rt::get(mysolid)) s->destroy();
            mysolid = {};
            sprite = spr_poutline;
        }
    }
};

struct OnOffBlock : ItemBlock {
    void create() {
        ItemBlock::create();
        sprite = spr_onoffblock;
        anim_speed = 0;
        frame = global.onoffblock;
    }
    void rise_top() {
        global.onoffblock = global.onoffblock == 0 ? 1 : 0;
        rise_end();
    }
    void ending() override {
        rt::audio().play(snd_magic, 0, false);
        for (rt::Instance* b : rt::all(cls_onoffblock)) b->frame = global.onoffblock;
        rt::user_event_all(cls_onoffplatform, OnOffPlatform::toggle_event);
        ready = 0;
    }
};

rt::Registration<OnOffBlock> reg_onoff("onoffblock", "parblock", [](auto& c) {
    c.on_create(&OnOffBlock::create);
    c.on_step(&ItemBlock::step);
    c.on_alarm(Block::bumptimer, &OnOffBlock::rise_top);
    c.on_alarm(Block::bumpfall, &ItemBlock::sink_end);
    c.on_alarm(Block::bumpcoin, &ItemBlock::coin_due);
});

rt::Registration<OnOffPlatform> reg_onoffplatform("onoffplatform", "", [](auto& c) {
    c.field("mysolid", &OnOffPlatform::mysolid);
    c.on_create(&OnOffPlatform::create);
    c.on_user(OnOffPlatform::toggle_event, &OnOffPlatform::toggle);
});
}  // namespace

}  // namespace velto
