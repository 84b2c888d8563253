// Art as data (docs/art.md): sprites, glyph strips and backgrounds as text pixel grids with a
// palette, and the table of sprite fonts.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "resources.hpp"

namespace rt {

struct ArtFileResult {
    std::optional<SpriteDef> sprite;          // a `sprite` file
    std::optional<BackgroundDef> background;  // a `background` file
    std::string error;                        // "file:line: reason"
};

// Reads one art file; a bad text gives an error and nothing else.
ArtFileResult parse_art(const std::string& text, const std::string& file);

struct FontSpec {
    std::string name;
    std::string glyphs;  // the glyph-strip sprite, one frame per character from `first_char`
    int first_char = 32;
    bool proportional = false;
    int spacing = 0;
    int line = 0;
};

struct FontTableResult {
    std::vector<FontSpec> fonts;
    std::string error;
};

// data/fonts/fonts.txt: `NAME GLYPHS FIRST fixed|proportional SPACING` a line; the spacing is
// from -256 to 256.
FontTableResult parse_font_table(const std::string& text, const std::string& file);

// A font's glyph sprite is at most 256 by 256 with its origin at most 256 from its corner; the
// reason when it is not, else "".
std::string check_glyphs(const SpriteDef& glyphs);

}  // namespace rt
