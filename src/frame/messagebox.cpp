// The message box: types out a text page by page over the frozen game. The jump key first shows
// a page being typed whole, then turns to the next page, and closes the box after the last.
#include <vector>

#include "frame/globals.hpp"
#include "frame/keys.hpp"
#include "frame/messagebox.hpp"
#include "frame/overlay.hpp"
#include "frame/scripts.hpp"

namespace velto {

namespace {
const rt::SpriteRef spr_messagebox{"spr_messagebox"};
const rt::SoundRef snd_kick3{"snd_kick3"};

constexpr int kWrapWidth = 210;
constexpr int kPageHeight = 70;
constexpr int kTypingFrames = 7;
constexpr double kBoxX = 48, kBoxY = 39;
constexpr double kTextX = 54, kTextY = 43;
constexpr double kBoxAlpha = 0.7;

std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines(1);
    for (char c : text) {
        if (c == '#') lines.emplace_back();
        else lines.back() += c;
    }
    return lines;
}

std::string joined(const std::vector<std::string>& lines, size_t from, size_t to) {
    std::string out;
    for (size_t i = from; i < to; ++i) out += (i > from ? "#" : "") + lines[i];
    return out;
}
}  // namespace

// The page takes as many whole wrapped lines as fit in the box's height (at least one); the rest
// keeps its lines, in reading order, for the next page.
MessagePage message_page(const std::string& message) {
    std::string text = string_make_width(message, kWrapWidth, global.messagefont);
    size_t first = text.find_first_not_of(' ');
    text.erase(0, first == std::string::npos ? text.size() : first);
    MessagePage page{text, ""};
    if (rt::text_height(global.messagefont, text) <= kPageHeight) return page;
    std::vector<std::string> lines = lines_of(text);
    size_t fit = 1;
    while (fit < lines.size() && rt::text_height(global.messagefont, joined(lines, 0, fit + 1)) <= kPageHeight) ++fit;
    page.text = joined(lines, 0, fit);
    page.rest = joined(lines, fit, lines.size());
    return page;
}

namespace {
struct MessageBox : FrozenScreen {
    std::string varmsg = "Message not set.";
    int showing = 0;
    std::string text;
    std::string new_text;
    int a = 1;  // one more than the number of characters shown

    void create() {
        varmsg = "Message not set.";
        showing = 0;
        freeze_behind();
        alarm[0] = 1;
        alarm[1] = kTypingFrames;
    }
    void prepare_page() {
        MessagePage page = message_page(varmsg);
        text = page.text;
        new_text = page.rest;
        a = 1;
        showing = 1;
    }
    bool typing() const { return a <= static_cast<int>(text.size()); }
    void typing_tick() {
        if (showing == 1 && typing()) {
            rt::audio().stop(snd_kick3);
            rt::audio().play(snd_kick3, 0, false);
        }
        alarm[1] = kTypingFrames;
    }
    // One more character each frame.
    void draw() {
        draw_back();
        const rt::View& v = rt::view();
        rt::draw_sprite_ext(spr_messagebox, 0, v.x + kBoxX, v.y + kBoxY, 1, 1, 0, 16777215, kBoxAlpha);
        if (showing != 1) return;
        if (typing()) ++a;
        rt::draw_set_font(global.messagefont);
        rt::draw_set_color(16777215);
        rt::draw_set_alpha(1);
        rt::draw_set_halign(rt::HAlign::Left);
        rt::draw_set_valign(rt::VAlign::Top);
        rt::draw_text(v.x + kTextX, v.y + kTextY, text.substr(0, a - 1));
    }
    void key_pressed(rt::Key k) {
        if (k != jumpkey || showing != 1) return;
        if (typing()) {
            a = static_cast<int>(text.size()) + 1;
            return;
        }
        showing = 0;
        if (!new_text.empty()) {
            varmsg = new_text;
            alarm[0] = 1;
            return;
        }
        rt::world().wake_all();
        free_back();
        rt::input().clear();
        destroy();
    }
};

rt::Registration<MessageBox> reg("messagebox", "", [](auto& c) {
    c.field("varmsg", &MessageBox::varmsg);
    c.field("showing", &MessageBox::showing);
    c.field("text", &MessageBox::text);
    c.field("new_text", &MessageBox::new_text);
    c.field("a", &MessageBox::a);
    FrozenScreen::register_back<MessageBox>(c);
    c.on_create(&MessageBox::create);
    c.on_alarm(0, &MessageBox::prepare_page);
    c.on_alarm(1, &MessageBox::typing_tick);
    c.on_draw(&MessageBox::draw);
    c.on_key_pressed(&MessageBox::key_pressed);
});
}  // namespace
}  // namespace velto
