// The art files: sprites, backgrounds, glyph strips and the font table, and the game's own fonts.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "runtime/art_data.hpp"
#include "runtime/runtime.hpp"

namespace {

namespace fs = std::filesystem;

// Two blocks give three frames: the first holds two, parted by a space, and the second holds one,
// so the 'frames 3' line has to agree with what the grids add up to. Colour s carries a fourth hex
// pair, its alpha, while r leaves it out and comes out fully opaque.
const char* kGood = R"(# two frames side by side
sprite at_arrow
size 3 2
origin 1 1
mask precise
frames 3
color r #ff0000
color s #00ff0080
frame
r.. .r.
rrs .rs
frame
..r
.rr
)";

TEST(Art, ASpriteFileGivesItsFramesPaletteAndPreciseMask) {
    rt::ArtFileResult r = rt::parse_art(kGood, "at.art");
    // These are fatal checks because the next lines dereference r.sprite, which a failed parse
    // leaves empty.
    ASSERT_EQ(r.error, "");
    ASSERT_TRUE(r.sprite);
    const rt::SpriteDef& d = *r.sprite;
    EXPECT_EQ(d.name, "at_arrow");
    EXPECT_EQ(d.width, 3);
    EXPECT_EQ(d.height, 2);
    EXPECT_EQ(d.xorigin, 1);
    EXPECT_EQ(d.yorigin, 1);
    EXPECT_EQ(d.frame_count, 3);
    ASSERT_EQ(d.frames.size(), 3u);
    // Frames side by side come left to right, then the next block.
    EXPECT_EQ(d.frames[0].at(0, 0)[0], 255);
    EXPECT_EQ(d.frames[0].alpha_at(1, 0), 0);
    // Pixel (2, 1) is the 's' ending the second row 'rrs': #00ff0080 gives green 255 here and
    // alpha 0x80 = 128 in the next check.
    EXPECT_EQ(d.frames[0].at(2, 1)[1], 255);
    EXPECT_EQ(d.frames[0].alpha_at(2, 1), 128);
    // Frame 1 is the right half of the first block, '.r.' over '.rs', so column 1 is counted from
    // after the parting space.
    EXPECT_EQ(d.frames[1].alpha_at(1, 0), 255);
    EXPECT_EQ(d.frames[2].alpha_at(2, 0), 255);
    EXPECT_EQ(d.frames[2].alpha_at(0, 1), 0);
    // The mask comes from the pixels, the box is the tight box of all frames.
    EXPECT_EQ(d.mask_kind, rt::MaskKind::Precise);
    // The arguments are frame, x, y. Row 0 of frame 0 is 'r..', so x 0 is solid and x 1 is not;
    // frame 2 has '..r' there.
    EXPECT_TRUE(d.mask_at(0, 0, 0));
    EXPECT_FALSE(d.mask_at(0, 1, 0));
    EXPECT_TRUE(d.mask_at(2, 2, 0));
    // Box edges are inclusive: 3 by 2 pixels filled to every side give right 2 and bottom 1, not 3
    // and 2. No single frame decides this; the box spans all of them.
    EXPECT_EQ(d.bbox_left, 0);
    EXPECT_EQ(d.bbox_right, 2);
    EXPECT_EQ(d.bbox_top, 0);
    EXPECT_EQ(d.bbox_bottom, 1);
}

TEST(Art, BoxMasksTakeTheGivenBoxOrTheTightOne) {
    // The grid uses 'r' before any colour line has defined it. Characters are looked up as the
    // rows are read, so palette order matters and this text must fail.
    rt::ArtFileResult given = rt::parse_art("sprite a\nsize 4 4\nbox 1 1 2 3\nframe\n....\n.r..\n....\n....\n"
                                            "color r #ff0000\n",
                                            "a.art");
    // The palette line after the frame comes too late for it.
    EXPECT_NE(given.error, "");
    // The same sprite with the colour moved ahead of the frame parses. The box numbers are left,
    // top, right, bottom, and they stand although only pixel (1, 1) is inked.
    given = rt::parse_art("sprite a\nsize 4 4\nbox 1 1 2 3\ncolor r #ff0000\nframe\n....\n.r..\n....\n....\n", "a.art");
    ASSERT_EQ(given.error, "");
    EXPECT_EQ(given.sprite->mask_kind, rt::MaskKind::Box);
    // A box mask keeps no per-pixel data; mask_at has to answer from the box alone.
    EXPECT_TRUE(given.sprite->masks.empty());
    EXPECT_EQ(given.sprite->bbox_right, 2);
    EXPECT_EQ(given.sprite->bbox_bottom, 3);
    EXPECT_TRUE(given.sprite->mask_at(0, 2, 3));  // a box mask is solid all over the box
    // Without a box line the box comes from the ink: pixels (1, 1) and (2, 2) give left 1, top 1,
    // right 2, bottom 2.
    rt::ArtFileResult tight = rt::parse_art("sprite a\nsize 4 4\ncolor r #ff0000\nframe\n....\n.r..\n..r.\n....\n", "a.art");
    ASSERT_EQ(tight.error, "");
    EXPECT_EQ(tight.sprite->bbox_left, 1);
    EXPECT_EQ(tight.sprite->bbox_top, 1);
    EXPECT_EQ(tight.sprite->bbox_right, 2);
    EXPECT_EQ(tight.sprite->bbox_bottom, 2);
}

TEST(Art, ABackgroundIsOneImage) {
    rt::ArtFileResult r = rt::parse_art("background at_bg\nsize 2 1\ncolor # #102030\nframe\n#.\n", "bg.art");
    ASSERT_EQ(r.error, "");
    ASSERT_TRUE(r.background);
    EXPECT_FALSE(r.sprite);
    EXPECT_EQ(r.background->image.width, 2);
    // Index 2 is blue, the last pair of #102030. The '#' must not start a comment here, or the row
    // would be lost.
    EXPECT_EQ(r.background->image.at(0, 0)[2], 0x30);  // '#' is a palette character inside a grid
    EXPECT_EQ(r.background->image.alpha_at(1, 0), 0);
}

TEST(Art, ABadFileNamesItsLineAndGivesNothing) {
    struct Case {
        const char* text;
        int line;
        // A part of the message only, searched for anywhere after the file and line prefix, so the
        // wording around it may change.
        const char* says;
    } cases[] = {
        {"size 2 2\n", 1, "expected 'sprite NAME'"},
        {"sprite a\nsize 2 0\n", 2, "expected 'size W H'"},
        {"sprite a\nframe\n..\n", 2, "'size' comes before"},
        {"sprite a\nsize 2 1\nframe\n.z\n", 4, "'z' (column 2) is not in the palette"},
        {"sprite a\nsize 2 1\nframe\n...\n", 4, "a row is 3 characters wide"},
        {"sprite a\nsize 2 1\nframe\n..x..\n", 4, "frames side by side are parted"},
        {"sprite a\nsize 2 2\nframe\n..\n", 3, "the frame has 1 of its 2 rows"},
        {"sprite a\nsize 2 1\nframes 2\nframe\n..\n", 1, "'frames 2' but the file has 1"},
        {"sprite a\nsize 2 1\nbox 0 0 2 0\nframe\n..\n", 1, "the box lies outside"},
        {"sprite a\nsize 2 1\ncolor r red\n", 3, "expected 'color C #rrggbb'"},
        {"sprite a\nsize 2 1\nmask round\n", 3, "expected 'mask box' or 'mask precise'"},
        {"sprite a\nsize 2 1\nwobble 3\n", 3, "unknown line 'wobble'"},
        {"sprite a\nsize 2 1\n", 1, "'a' has no frame"},
        {"background b\nsize 1 1\norigin 0 0\n", 3, "unknown line 'origin' in a background"},
        {"background b\nsize 1 1\nframe\n.\nframe\n.\n", 1, "a background has exactly one frame"},
        {"# nothing\n", 1, "holds no sprite or background"},
        {"sprite a\nsize 2 1\n\v\n", 3, "the line holds no command, only white space"},
        {"sprite a\nsize 2 1\norigin -2147483648 0\n", 3, "expected 'origin X Y'"},
        {"sprite a\xff\nsize 2 1\n", 1, "the name is not UTF-8 text"},
    };
    // The name given to parse_art is just a label for messages; no such file is opened. Each bad
    // text must leave both results empty, whichever kind it began to describe.
    for (const Case& c : cases) {
        rt::ArtFileResult r = rt::parse_art(c.text, "bad.art");
        EXPECT_FALSE(r.sprite) << c.text;
        EXPECT_FALSE(r.background) << c.text;
        std::string want = "bad.art:" + std::to_string(c.line) + ": ";
        EXPECT_EQ(r.error.substr(0, want.size()), want) << r.error;
        EXPECT_NE(r.error.find(c.says), std::string::npos) << r.error;
    }
}

TEST(Art, MoreFramesSideBySideThanASpriteHoldsAreRefusedBeforeTheyAreMade) {
    std::string row = ".";
    for (int k = 1; k < 1025; ++k) row += " .";
    rt::ArtFileResult r = rt::parse_art("sprite a\nsize 1 1\nframe\n" + row + "\n", "wide.art");
    EXPECT_EQ(r.error, "wide.art:4: more than 1024 frames");
}

TEST(Art, TheFontTableReadsOneFontALine) {
    rt::FontTableResult t = rt::parse_font_table("# comment\nf1 spr_a 33 proportional -1\n\nf2 spr_b 48 fixed 0\n", "fonts.txt");
    ASSERT_EQ(t.error, "");
    ASSERT_EQ(t.fonts.size(), 2u);
    EXPECT_EQ(t.fonts[0].first_char, 33);
    EXPECT_TRUE(t.fonts[0].proportional);
    EXPECT_EQ(t.fonts[0].spacing, -1);
    EXPECT_EQ(t.fonts[1].line, 4);
    EXPECT_FALSE(t.fonts[1].proportional);
    // In turn: an unknown width mode, a first character that is no number, a missing spacing, a
    // spacing far out of range, one that would wrap to 0 if cut to 32 bits, and a line of white
    // space that is not a plain blank one.
    for (const char* bad : {"f1 spr_a 33 wide 0\n", "f1 spr_a x fixed 0\n", "f1 spr_a 33 fixed\n", "f1 spr_a 33 fixed 2147483647\n",
                            "f1 spr_a 33 fixed 4294967296\n", "\v\n"}) {
        rt::FontTableResult b = rt::parse_font_table(bad, "fonts.txt");
        EXPECT_TRUE(b.fonts.empty());
        // rfind with position 0 can match only at the start, so this is a starts-with test. The
        // load tests below use it the same way.
        EXPECT_EQ(b.error.rfind("fonts.txt:1: ", 0), 0u) << b.error;
    }
    // One step past the lower limit of -256, so the bound itself is pinned down.
    EXPECT_EQ(rt::parse_font_table("f1 spr_a 33 fixed -257\n", "fonts.txt").error,
              "fonts.txt:1: the spacing -257 is out of range (from -256 to 256)");
}

// A data folder of its own in the temporary folder.
class DataFolder {
public:
    // The process id keeps test processes running side by side apart, and a leftover folder of the
    // same name is emptied first. Within one process every DataFolder has the same path, so only
    // one may be alive at a time.
    DataFolder() : root_(fs::temp_directory_path() / ("velto_art_test_" + std::to_string(::getpid()))) {
        fs::remove_all(root_);
        fs::create_directories(root_);
    }
    ~DataFolder() { fs::remove_all(root_); }
    void write(const std::string& rel, const std::string& text) {
        fs::path p = root_ / rel;
        // Creates the folders in between, so a caller can name a nested path directly.
        fs::create_directories(p.parent_path());
        // The stream is a temporary: it is flushed and closed at the end of this statement, so a
        // load that follows reads the full text.
        std::ofstream(p) << text;
    }
    std::string path() const { return root_.string(); }

private:
    fs::path root_;
};

TEST(Art, LoadingDefinesSpritesBackgroundsAndFonts) {
    DataFolder d;
    d.write("sprites/at_one.art", "sprite at_one\nsize 1 1\ncolor w #ffffff\nframe\nw\n");
    d.write("backgrounds/at_sky.art", "background at_sky\nsize 1 1\ncolor w #ffffff\nframe\nw\n");
    // Two glyphs side by side in 2 by 2 cells: the first inks one column, the second both. The
    // font starts at 65, so they are 'A' and 'B'.
    d.write("fonts/at_glyphs.art", "sprite at_glyphs\nsize 2 2\ncolor w #ffffff\nframe\nw. ww\nw. ww\n");
    d.write("fonts/fonts.txt", "at_font at_glyphs 65 proportional 1\n");
    ASSERT_EQ(rt::load_resources(d.path()), "");
    EXPECT_TRUE(rt::find_sprite("at_one"));
    EXPECT_TRUE(rt::find_background("at_sky"));
    const rt::FontDef* f = rt::font_def(rt::find_font("at_font"));
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->glyphs, rt::find_sprite("at_glyphs"));
    EXPECT_EQ(f->first_char, 65);
    EXPECT_TRUE(f->proportional);
    EXPECT_EQ(f->spacing, 1);
    // The spacing of 1 is added after every glyph, the last included: 1 + 1 for 'A' and 2 + 1 for
    // 'B' make 5, not 4.
    EXPECT_EQ(rt::text_width(rt::find_font("at_font"), "AB"), 1 + 1 + 2 + 1);  // widths from the pixels
}

TEST(Art, ABadFileStopsTheLoadAndNothingIsDefined) {
    struct Case {
        const char* file;
        const char* text;
        const char* error;  // after the data folder
    } cases[] = {
        {"sprites/zz_bad.art", "sprite at_never2\nsize 1 1\nframe\nq\n", "/sprites/zz_bad.art:4: 'q'"},
        {"sprites/zz_twice.art", "sprite at_never\nsize 1 1\nframe\n.\n", "/sprites/zz_twice.art:1: 'at_never' is defined by another file too"},
        {"fonts/fonts.txt", "at_font2 at_nowhere 32 fixed 0\n", "/fonts/fonts.txt:1: no glyph sprite named 'at_nowhere'"},
        {"sounds/zz.sound", "effect at_snd\nwave sine\n", "/sounds/zz.sound:2: wave is"},
        // A font's glyphs and their origin are bounded, so no text's width leaves the whole numbers.
        {"fonts/fonts.txt", "at_font3 at_never 32 fixed 0\nat_font4 at_wide 32 fixed 0\n",
         "/fonts/fonts.txt:2: the glyphs of 'at_wide' are 257 by 1 pixels; a font's glyphs are at most 256 by 256"},
        {"fonts/fonts.txt", "at_font5 at_far 32 fixed 0\n",
         "/fonts/fonts.txt:1: the glyphs of 'at_far' have their origin at 0, -300; a font's origin is at most 256 from the corner"},
    };
    for (const Case& c : cases) {
        // Made anew for each case and removed at its end, so one case's bad file cannot reach the
        // next.
        DataFolder d;
        // These files are valid by themselves; the two font sprites only break the limits once a
        // font uses them. Each case then adds the one file that spoils the load.
        d.write("sprites/at_never.art", "sprite at_never\nsize 1 1\nframe\n.\n");
        d.write("backgrounds/at_never_bg.art", "background at_never_bg\nsize 1 1\nframe\n.\n");
        d.write("fonts/at_wide.art", "sprite at_wide\nsize 257 1\nframe\n" + std::string(257, '.') + "\n");
        d.write("fonts/at_far.art", "sprite at_far\nsize 1 1\norigin 0 -300\nframe\n.\n");
        d.write(c.file, c.text);
        std::string err = rt::load_resources(d.path());
        EXPECT_EQ(err.rfind(d.path() + c.error, 0), 0u) << err;
        // at_never comes from a good file, so finding it would mean that definitions were made
        // before all the files had been checked.
        EXPECT_FALSE(rt::find_sprite("at_never")) << c.file;
        EXPECT_FALSE(rt::find_background("at_never_bg")) << c.file;
    }
    EXPECT_NE(rt::load_resources("/nonexistent/velto/data"), "");
}

// Many files are read at once; the fault told is still the first in the files' order.
TEST(Art, OfManyFilesTheFirstBadOneIsTold) {
    DataFolder d;
    // File names run from 100 to 199 so that their text order is also their number order; the
    // sprites inside are at_many0 to at_many99.
    for (int k = 0; k < 100; ++k)
        d.write("sprites/at_many" + std::to_string(100 + k) + ".art",
                "sprite at_many" + std::to_string(k) + "\nsize 1 1\nframe\n.\n");
    // Both added files are faulty, and 150b sorts before 190b. The message must name 150b even if
    // a parallel read finishes 190b first.
    d.write("sprites/at_many150b.art", "sprite at_bad1\nsize 1 1\nframe\nq\n");
    d.write("sprites/at_many190b.art", "sprite at_bad2\nsize 2 1\nframe\n.\n");
    std::string err = rt::load_resources(d.path());
    EXPECT_EQ(err.rfind(d.path() + "/sprites/at_many150b.art:4: 'q'", 0), 0u) << err;
    EXPECT_FALSE(rt::find_sprite("at_many0"));
}

// A folder the game cannot open stops the load with its name, never an uncaught error.
TEST(Art, AFolderThatCannotBeReadIsNamed) {
    DataFolder d;
    d.write("sprites/locked/at_locked.art", "sprite at_locked\nsize 1 1\nframe\n.\n");
    fs::path locked = fs::path(d.path()) / "sprites/locked";
    fs::permissions(locked, fs::perms::none);
    std::error_code ec;
    // Permissions do not bind every user, root for one, so the folder is tried first. The left
    // operand of || runs first and sets ec before it is read.
    bool still_opens = fs::directory_iterator(locked, ec) != fs::directory_iterator() || !ec;
    if (still_opens) {
        // The rights go back before the skip returns, since DataFolder's destructor has to empty
        // this folder.
        fs::permissions(locked, fs::perms::owner_all);
        GTEST_SKIP() << "this user reads every folder";
    }
    std::string err = rt::load_resources(d.path());
    // Restored before the checks and the cleanup, because the destructor cannot list a folder
    // without rights.
    fs::permissions(locked, fs::perms::owner_all);
    EXPECT_EQ(err.rfind(locked.string() + ": the folder cannot be read", 0), 0u) << err;
    EXPECT_FALSE(rt::find_sprite("at_locked"));
}

// The game's fonts as the data supplies them.
class GameFonts : public ::testing::Test {
protected:
    // Runs once before the first test of the suite; the tests share what it loads and only read
    // it.
    static void SetUpTestSuite() {
        const char* dir = std::getenv("VELTO_DATA");
        // VELTO_DATA wins when it is set and not empty; otherwise the folder compiled in is used.
        ASSERT_EQ(rt::load_resources(dir && *dir ? dir : VELTO_DATA_DIR), "");
    }
    static const rt::FontDef& font(const char* name) {
        const rt::FontDef* f = rt::font_def(rt::find_font(name));
        EXPECT_NE(f, nullptr) << name;
        // Stands in for a missing font, so the failure is recorded and the caller still gets a
        // valid reference instead of a null dereference.
        static rt::FontDef none;
        return f ? *f : none;
    }
};

TEST_F(GameFonts, TheFourFontsHaveTheirFirstCharactersSpacingAndGlyphs) {
    // First character plus glyph count gives the range covered: 32 + 95 and 33 + 94 both end at
    // 126, the last printable ASCII character, and 48 + 10 ends at '9'.
    struct Case {
        const char* name;
        int first, glyphs;
        bool proportional;
        int spacing;
    } cases[] = {{"messagefont", 32, 95, false, 0}, {"font", 33, 94, true, -1}, {"wdigits", 48, 10, false, 0},
                 {"gdigits", 48, 10, false, 0}};
    for (const Case& c : cases) {
        const rt::FontDef& f = font(c.name);
        EXPECT_EQ(f.first_char, c.first) << c.name;
        EXPECT_EQ(f.proportional, c.proportional) << c.name;
        EXPECT_EQ(f.spacing, c.spacing) << c.name;
        const rt::SpriteDef* g = rt::sprite_def(f.glyphs);
        ASSERT_NE(g, nullptr) << c.name;
        EXPECT_EQ(g->frame_count, c.glyphs) << c.name;
        // Every glyph but the blank has ink.
        for (int k = c.first == 32 ? 1 : 0; k < g->frame_count; ++k) {
            bool ink = false;
            const rt::Image& img = g->frames[static_cast<size_t>(k)];
            // Both loops stop at the first pixel with any alpha; one is enough to count as ink.
            for (int y = 0; y < img.height && !ink; ++y)
                for (int x = 0; x < img.width && !ink; ++x) ink = img.alpha_at(x, y) > 0;
            EXPECT_TRUE(ink) << c.name << " glyph " << k;
        }
    }
}

TEST_F(GameFonts, FixedFontsAdvanceByTheFrameAndTheMenuFontByItsPixels) {
    rt::FontId msg = rt::find_font("messagefont"), menu = rt::find_font("font"), digits = rt::find_font("wdigits");
    int cell = rt::sprite_def(font("messagefont").glyphs)->width;
    EXPECT_EQ(rt::text_width(msg, "iiii"), 4 * cell);
    EXPECT_EQ(rt::text_width(msg, "WWWW"), 4 * cell);
    // Only the order is checked, not exact widths, so the glyphs may be redrawn as long as 'i'
    // stays narrower than 'W'.
    EXPECT_LT(rt::text_width(menu, "iiii"), rt::text_width(menu, "WWWW"));
    EXPECT_EQ(rt::text_width(digits, "0123456"), 7 * rt::sprite_def(font("wdigits").glyphs)->width);
    // '#' breaks the line in drawn text, so the string has three lines, each as high as one glyph
    // frame.
    EXPECT_EQ(rt::text_height(msg, "a#b#c"), 3 * rt::sprite_def(font("messagefont").glyphs)->height);
}

TEST_F(GameFonts, TheTestSpritesHaveTheirMasks) {
    const rt::SpriteDef* block = rt::sprite_def(rt::find_sprite("spr_test_block"));
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(block->mask_kind, rt::MaskKind::Box);
    // Inclusive edges again: 15 is the last column of a box 16 pixels wide that starts at 0.
    EXPECT_EQ(block->bbox_right, 15);
    EXPECT_EQ(block->bbox_bottom, 15);
    const rt::SpriteDef* slope = rt::sprite_def(rt::find_sprite("spr_test_slope"));
    ASSERT_NE(slope, nullptr);
    EXPECT_EQ(slope->mask_kind, rt::MaskKind::Precise);
    EXPECT_TRUE(slope->mask_at(0, 15, 0));  // the high corner
    EXPECT_TRUE(slope->mask_at(0, 0, 15));
    EXPECT_FALSE(slope->mask_at(0, 0, 0));
    // The probes sit on both sides of the diagonal between the two solid corners, where x + y is
    // 15: (7, 7) sums to 14 and is empty, (8, 8) sums to 16 and is solid.
    EXPECT_FALSE(slope->mask_at(0, 7, 7));
    EXPECT_TRUE(slope->mask_at(0, 8, 8));
}

}  // namespace
