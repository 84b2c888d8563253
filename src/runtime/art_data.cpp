/*
 * Turns art text and font-table text into sprite, background and font definitions. Both parsers
 * cut the text into lines and words with the same helpers and stop at the first bad line, giving
 * back an error with file and line and no definitions. An art file is read in one pass: the header
 * picks the kind, setting lines fill local variables, and a frame line takes the pixel rows below
 * it. Checks that need the whole file wait until after the loop, because settings may come in
 * several orders. The glyph check works on a finished sprite, apart from the parsers.
 */
#include "art_data.hpp"

#include "files.hpp"

#include <array>
#include <charconv>
#include <cstdlib>
#include <string_view>

namespace rt {

namespace {

constexpr int kMaxSide = 4096;
constexpr int kMaxFrames = 1024;
constexpr int kMaxGlyphSide = 256;  // a font's glyphs, their origin and the spacing between them

// The whole word must be a number: "12" passes, "12x" stops at the x and fails, and a value too
// big for int fails through the error code. `out` may already be changed when the answer is false
// ("12x" leaves 12 there), so callers must give up on false.
bool integer(const std::string& s, int& out) {
    if (s.empty()) return false;
    auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

int hex_digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// "#rrggbb" or "#rrggbbaa".
bool colour_of(const std::string& s, std::array<uint8_t, 4>& rgba) {
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return false;
    // Opaque unless a fourth pair of digits overwrites it in the loop.
    rgba[3] = 255;
    // k steps over pairs of digits after the '#'. For "#ff8000", k = 0, 2, 4 gives 255, 128, 0;
    // with nine characters k also reaches 6 and fills the alpha in rgba[3].
    for (size_t k = 0; k + 1 < s.size(); k += 2) {
        int hi = hex_digit(s[k + 1]), lo = hex_digit(s[k + 2]);
        if (hi < 0 || lo < 0) return false;
        rgba[k / 2] = static_cast<uint8_t>(hi * 16 + lo);
    }
    return true;
}

// Runs of blanks count as one separator, so no empty words come out and a blank line gives an
// empty list. The words are copies and do not depend on the text the line views.
std::vector<std::string> words_of(std::string_view line) {
    std::vector<std::string> w;
    for (size_t k = 0; k < line.size();) {
        if (is_blank(line[k])) {
            ++k;
            continue;
        }
        size_t end = k;
        while (end < line.size() && !is_blank(line[end])) ++end;
        w.emplace_back(line.substr(k, end - k));
        k = end;
    }
    return w;
}

// The file's lines as views into its text, each without its line break and trailing blanks.
std::vector<std::string_view> lines_of(const std::string& text) {
    // The views point into `text`, so it must outlive the list.
    std::vector<std::string_view> lines;
    std::string_view all(text);
    for (size_t k = 0; k < all.size();) {
        size_t end = all.find('\n', k);
        // The last line may lack a line break. A text that ends in one gives no extra empty line,
        // since k then equals the size.
        if (end == std::string_view::npos) end = all.size();
        // Blanks at the end are cut off before pixel rows are measured, so stray ones do not make
        // a row too wide.
        std::string_view l = all.substr(k, end - k);
        while (!l.empty() && (l.back() == '\r' || l.back() == ' ' || l.back() == '\t')) l.remove_suffix(1);
        // Empty lines are kept, so that index + 1 stays the line number in error messages.
        lines.push_back(l);
        k = end + 1;
    }
    return lines;
}

}  // namespace

ArtFileResult parse_art(const std::string& text, const std::string& file) {
    ArtFileResult res;
    const std::vector<std::string_view> lines = lines_of(text);
    size_t at = 0;  // index of the line being read
    // Reports the line that `at` points to when it is called; code that wants another line named
    // sets `at` first. Both results are dropped, so an error does not travel with half-read art.
    auto fail = [&](const std::string& why) {
        res.sprite.reset();
        res.background.reset();
        res.error = file + ":" + std::to_string(at + 1) + ": " + why;
        return res;
    };

    enum class Kind { None, Sprite, Background } kind = Kind::None;
    std::string name;
    // A width of 0 means no size has been read, and -1 that no frame count was declared.
    int width = 0, height = 0, xo = 0, yo = 0, declared_frames = -1;
    MaskKind mask = MaskKind::Box;
    bool have_box = false;
    int box[4] = {0, 0, -1, -1};
    std::array<std::array<uint8_t, 4>, 256> palette{};
    std::array<bool, 256> known{};
    known['.'] = true;  // transparent unless the palette says otherwise
    std::vector<Image> frames;
    int header_line = 0;

    for (; at < lines.size(); ++at) {
        std::string_view line = lines[at];
        size_t first = line.find_first_not_of(" \t");
        // Pixel rows do not pass this test, because the frame branch reads them itself. A '#' at
        // the start of a row is therefore a pixel and not a comment.
        if (first == std::string_view::npos || line[first] == '#') continue;
        std::vector<std::string> w = words_of(line);
        // The test above knows space and tab, while words_of asks is_blank. If that counts more
        // characters as blank, the list can be empty here, and w[0] would not exist.
        if (w.empty()) return fail("the line holds no command, only white space");
        const std::string& key = w[0];
        // False in a background, so the sprite-only keys fall through to the unknown-line error
        // there.
        bool sprite = kind == Kind::Sprite;
        if (kind == Kind::None) {
            if ((key != "sprite" && key != "background") || w.size() != 2)
                return fail("expected 'sprite NAME' or 'background NAME' first");
            if (!is_utf8(w[1])) return fail("the name is not UTF-8 text");
            kind = key == "sprite" ? Kind::Sprite : Kind::Background;
            name = w[1];
            header_line = static_cast<int>(at);
        } else if (key == "size") {
            if (w.size() != 3 || !integer(w[1], width) || !integer(w[2], height) || width < 1 || height < 1 ||
                width > kMaxSide || height > kMaxSide)
                return fail("expected 'size W H' from 1 to 4096");
            // Frames are allocated with the size known at that moment, so a later change would
            // leave them unequal. Before the first frame a repeated size simply replaces the
            // earlier one.
            if (!frames.empty()) return fail("'size' comes before the first frame");
        } else if (key == "origin" && sprite) {
            if (w.size() != 3 || !integer(w[1], xo) || !integer(w[2], yo) || xo < -kMaxSide || xo > kMaxSide ||
                yo < -kMaxSide || yo > kMaxSide)
                return fail("expected 'origin X Y'");
        } else if (key == "mask" && sprite) {
            if (w.size() != 2 || (w[1] != "box" && w[1] != "precise")) return fail("expected 'mask box' or 'mask precise'");
            mask = w[1] == "box" ? MaskKind::Box : MaskKind::Precise;
        } else if (key == "box" && sprite) {
            // The box is compared with the sprite after the loop, since the size may still follow.
            if (w.size() != 5) return fail("expected 'box LEFT TOP RIGHT BOTTOM'");
            for (int k = 0; k < 4; ++k)
                if (!integer(w[k + 1], box[k])) return fail("expected 'box LEFT TOP RIGHT BOTTOM'");
            have_box = true;
        } else if (key == "frames" && sprite) {
            if (w.size() != 2 || !integer(w[1], declared_frames) || declared_frames < 1 || declared_frames > kMaxFrames)
                return fail("expected 'frames N' from 1 to 1024");
        } else if (key == "color") {
            std::array<uint8_t, 4> rgba{};
            // The length counts bytes, so a character that takes several bytes in UTF-8 is
            // refused; the palette has one entry per byte value.
            if (w.size() != 3 || w[1].size() != 1 || !colour_of(w[2], rgba))
                return fail("expected 'color C #rrggbb' or 'color C #rrggbbaa' (C one character)");
            // A plain char may be negative, which would index outside the palette.
            unsigned char c = static_cast<unsigned char>(w[1][0]);
            // Pixels take their colour while they are read, so redefining a character affects the
            // frames below this line and leaves those above as they are.
            palette[c] = rgba;
            known[c] = true;
        } else if (key == "frame") {
            if (w.size() != 1) return fail("'frame' stands alone on its line; the pixel rows follow it");
            if (width < 1) return fail("'size' comes before the first frame");
            // H rows follow; each holds one or more frames side by side, a blank between them.
            size_t block = frames.size();
            // Kept so that a frame cut short by the end of the text is reported at its own line.
            size_t frame_line = at;
            int across = 0;
            for (int row = 0; row < height; ++row) {
                ++at;
                if (at >= lines.size()) {
                    at = frame_line;
                    return fail("the frame has " + std::to_string(row) + " of its " + std::to_string(height) + " rows");
                }
                std::string_view r = lines[at];
                // n frames of width w with n - 1 blanks between them take n * (w + 1) - 1
                // characters. With w = 16, a row of 50 gives 51 / 17 = 3 frames. A row of 49 gives
                // 2, which would need 33 characters, so the check below refuses it.
                int n = (static_cast<int>(r.size()) + 1) / (width + 1);
                if (row == 0) {
                    across = n;
                    if (across < 1 || static_cast<int>(r.size()) != across * (width + 1) - 1)
                        return fail("a row is " + std::to_string(r.size()) + " characters wide; frames are " +
                                    std::to_string(width) + " wide, a blank between them");
                    // Checked before the images are allocated, so an overlong row does not reserve
                    // memory for them.
                    if (static_cast<int>(frames.size()) + across > kMaxFrames) return fail("more than 1024 frames");
                    // The first row creates the images of the whole block; the later rows fill
                    // them in and must have the same width.
                    for (int k = 0; k < across; ++k) frames.emplace_back(width, height);
                } else if (static_cast<int>(r.size()) != across * (width + 1) - 1) {
                    return fail("a row is " + std::to_string(r.size()) + " characters wide, the block's first " +
                                std::to_string(across * (width + 1) - 1));
                }
                for (int k = 0; k < across; ++k) {
                    // With a width of 16, the second frame starts at column 17 and its separator
                    // is column 16. The first frame has none.
                    int start = k * (width + 1);
                    if (k > 0 && r[static_cast<size_t>(start - 1)] != ' ')
                        return fail("frames side by side are parted by one blank");
                    // Frames from earlier blocks come first in the list, so this block's are
                    // counted from `block`.
                    Image& img = frames[block + static_cast<size_t>(k)];
                    for (int x = 0; x < width; ++x) {
                        unsigned char c = static_cast<unsigned char>(r[static_cast<size_t>(start + x)]);
                        if (!known[c])
                            return fail(std::string("'") + static_cast<char>(c) + "' (column " +
                                        std::to_string(start + x + 1) + ") is not in the palette");
                        uint8_t* p = img.at(x, row);
                        for (int ch = 0; ch < 4; ++ch) p[ch] = palette[c][ch];
                    }
                }
            }
            if (static_cast<int>(frames.size()) > kMaxFrames) return fail("more than 1024 frames");
        } else {
            return fail("unknown line '" + clipped(key) + "' in " + (sprite ? std::string("a sprite") : std::string("a background")));
        }
    }

    at = static_cast<size_t>(header_line);  // what is missing is missing from the whole
    if (kind == Kind::None) return fail("the file holds no sprite or background");
    if (frames.empty()) return fail("'" + clipped(name) + "' has no frame");
    if (kind == Kind::Background) {
        if (frames.size() != 1) return fail("a background has exactly one frame");
        BackgroundDef b;
        b.name = name;
        b.image = std::move(frames[0]);
        res.background = std::move(b);
        return res;
    }
    // The declared count is a cross-check and may be left out; the rows decide how many frames
    // there are.
    if (declared_frames >= 0 && declared_frames != static_cast<int>(frames.size()))
        return fail("'frames " + std::to_string(declared_frames) + "' but the file has " + std::to_string(frames.size()));
    // Right and bottom are inclusive: a sprite 16 wide allows a right edge of at most 15.
    if (have_box && (box[0] < 0 || box[1] < 0 || box[0] > box[2] || box[1] > box[3] || box[2] >= width || box[3] >= height))
        return fail("the box lies outside the sprite or is turned inside out");
    SpriteDef d;
    d.name = name;
    d.width = width;
    d.height = height;
    d.xorigin = xo;
    d.yorigin = yo;
    d.mask_kind = mask;
    // Taken before the move in the next line, which empties the list.
    d.frame_count = static_cast<int>(frames.size());
    d.frames = std::move(frames);
    if (have_box) {
        d.bbox_left = box[0];
        d.bbox_top = box[1];
        d.bbox_right = box[2];
        d.bbox_bottom = box[3];
    }
    compute_masks(d);  // the precise masks, and the tight box when none is given
    // The masks had to be computed first because the same call finds the tight box. A box sprite
    // does without them afterwards.
    if (mask == MaskKind::Box) d.masks.clear();
    res.sprite = std::move(d);
    return res;
}

std::string check_glyphs(const SpriteDef& g) {
    // These limits are tighter than those of parse_art, which takes sides up to 4096, so a valid
    // sprite can still be refused as a font's glyphs. Exactly 256 passes.
    if (g.width > kMaxGlyphSide || g.height > kMaxGlyphSide)
        return "the glyphs of '" + g.name + "' are " + std::to_string(g.width) + " by " + std::to_string(g.height) +
               " pixels; a font's glyphs are at most 256 by 256";
    if (std::abs(g.xorigin) > kMaxGlyphSide || std::abs(g.yorigin) > kMaxGlyphSide)
        return "the glyphs of '" + g.name + "' have their origin at " + std::to_string(g.xorigin) + ", " +
               std::to_string(g.yorigin) + "; a font's origin is at most 256 from the corner";
    return {};
}

FontTableResult parse_font_table(const std::string& text, const std::string& file) {
    FontTableResult res;
    int lineno = 0;
    for (std::string_view line : lines_of(text)) {
        // Counted before comments and empty lines are skipped, so the number matches the text.
        ++lineno;
        size_t first = line.find_first_not_of(" \t");
        if (first == std::string_view::npos || line[first] == '#') continue;
        std::vector<std::string> w = words_of(line);
        FontSpec f;
        f.line = lineno;
        // One bad line also throws away the fonts read before it.
        auto fail = [&](const std::string& why) {
            res.fonts.clear();
            res.error = file + ":" + std::to_string(lineno) + ": " + why;
            return res;
        };
        // The word count is tested first, which keeps the later tests from reading words that are
        // not there.
        if (w.size() != 5 || !integer(w[2], f.first_char) || f.first_char < 0 || f.first_char > 255 ||
            (w[3] != "fixed" && w[3] != "proportional") || !integer(w[4], f.spacing))
            return fail("expected 'NAME GLYPHS FIRST fixed|proportional SPACING' (FIRST a character code)");
        if (f.spacing < -kMaxGlyphSide || f.spacing > kMaxGlyphSide)
            return fail("the spacing " + w[4] + " is out of range (from -256 to 256)");
        if (!is_utf8(w[0])) return fail("the font's name is not UTF-8 text");
        f.name = w[0];
        // Stored as a name; whether such a sprite exists is not checked here.
        f.glyphs = w[1];
        f.proportional = w[3] == "proportional";
        res.fonts.push_back(std::move(f));
    }
    return res;
}

}  // namespace rt
