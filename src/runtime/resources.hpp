// The runtime's resources: sprites (with their collision masks), backgrounds, sprite fonts,
// sounds and paths. Each is registered once under a unique name and gets a stable id (never 0).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ids.hpp"
#include "refs.hpp"

namespace rt {

// An RGBA image, 4 bytes a pixel (red, green, blue, alpha), rows top to bottom.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;

    Image() = default;
    Image(int w, int h) : width(w), height(h), rgba(static_cast<size_t>(w) * h * 4, 0) {}
    uint8_t alpha_at(int x, int y) const { return rgba[(static_cast<size_t>(y) * width + x) * 4 + 3]; }
    uint8_t* at(int x, int y) { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
    const uint8_t* at(int x, int y) const { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
};

enum class MaskKind { Box, Precise };

struct SpriteDef {
    std::string name;
    int width = 0;
    int height = 0;
    int xorigin = 0;
    int yorigin = 0;
    std::vector<Image> frames;  // may be empty for mask-only sprites defined in code
    int frame_count = 1;
    MaskKind mask_kind = MaskKind::Box;
    // Collision box in sprite pixels, inclusive edges.
    int bbox_left = 0, bbox_top = 0, bbox_right = -1, bbox_bottom = -1;
    // Precise masks: one per frame, width*height bytes, 1 where solid.
    std::vector<std::vector<uint8_t>> masks;

    bool has_box() const { return bbox_right >= bbox_left && bbox_bottom >= bbox_top; }
    bool mask_at(int frame, int sx, int sy) const;
};

struct BackgroundDef {
    std::string name;
    Image image;
};

struct FontDef {
    std::string name;
    SpriteId glyphs;        // one frame per glyph
    int first_char = 32;
    bool proportional = false;
    int spacing = 0;        // extra pixels between glyphs (negative draws them closer)
};

struct SoundScore;  // what a sound file describes, rendered to samples when first heard

struct SoundDef {
    std::string name;
    int length_frames = 1;  // how long the logical clock counts the sound as playing
    int sample_rate = 44100;
    size_t sample_count = 0;  // mono PCM samples it renders to (render_sound)
    std::shared_ptr<const SoundScore> score;  // none in code-defined sounds, which are silent
    bool music = false;
};

struct PathPoint {
    double x = 0, y = 0;
};

struct PathDef {
    std::string name;
    std::vector<PathPoint> points;
    bool closed = false;
    double length() const;
    // Position at a fraction 0..1 of the length.
    PathPoint at(double t) const;
};

// Registration and lookup. A second registration under a taken name replaces the old
// definition and keeps its id, so data can be reloaded.
SpriteId define_sprite(SpriteDef def);
BackgroundId define_background(BackgroundDef def);
FontId define_font(FontDef def);
SoundId define_sound(SoundDef def);
PathId define_path(PathDef def);

const SpriteDef* sprite_def(SpriteId id);
const BackgroundDef* background_def(BackgroundId id);
const FontDef* font_def(FontId id);
const SoundDef* sound_def(SoundId id);
const PathDef* path_def(PathId id);

SpriteId find_sprite(const std::string& name);
BackgroundId find_background(const std::string& name);
FontId find_font(const std::string& name);
SoundId find_sound(const std::string& name);
PathId find_path(const std::string& name);

// Name of a resource for dumps and messages; "" for none.
std::string sprite_name(SpriteId id);
std::string sound_name(SoundId id);
std::string background_name(BackgroundId id);
std::string path_name(PathId id);

// Builds the precise masks (alpha > 0) and, when the box is unset, the tight box of all frames.
void compute_masks(SpriteDef& def);

// Forgets every resource (tests start from nothing); refs look their names up again.
void clear_resources();

// A handy code-defined sprite: w by h, all solid, origin at (xo, yo).
SpriteId define_box_sprite(const std::string& name, int w, int h, int xo = 0, int yo = 0,
                           int frames = 1);

}  // namespace rt
