/*
 * Measures text and traces glyph outlines with FreeType, in the font's own units scaled to a font
 * size of 1. Text is taken apart one UTF-8 character at a time, and each character is turned into
 * a glyph id with its advance. That id is what `outline` expects. ASCII glyphs are looked up once,
 * when the font is opened.
 */
#include "backends/desktop/font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H
#include FT_OUTLINE_H

#include <array>
#include <bit>
#include <stdexcept>

namespace brivomar {
namespace {

constexpr char32_t kAsciiCount = 128;

// The lead byte is always removed, so a loop over the text ends even on broken input. The bytes C3
// A9 have a length of 2: C3 leaves 3, and 3 << 6 | 0x29 is E9, "é".
char32_t takeCharacter(std::string_view& text) {
    const auto lead = static_cast<unsigned char>(text.front());
    text.remove_prefix(1);
    if (lead < kAsciiCount) return lead;
    const int length = std::countl_one(lead);
    char32_t character = lead & (0x7F >> length);
    // A sequence that is cut short stops before the first byte that does not continue it, which
    // then starts the next character.
    for (int i = 1; i < length && !text.empty() && (text.front() & 0xC0) == 0x80; ++i) {
        character = character << 6 | (text.front() & 0x3F);
        text.remove_prefix(1);
    }
    return character;
}

/// Collects the steps that FreeType reports for an outline.
struct Tracer {
    using Vector = const FT_Vector*;
    using Verb = PathStep::Verb;

    static Tracer& of(void* self) { return *static_cast<Tracer*>(self); }

    static int move(Vector to, void* self) { return of(self).add({Verb::Move, of(self).at(to)}); }
    static int line(Vector to, void* self) { return of(self).add({Verb::Line, of(self).at(to)}); }
    static int conic(Vector control, Vector to, void* self) {
        Tracer& tracer = of(self);
        // A quadratic curve becomes a cubic one whose controls lie two thirds of the way from each
        // end to the single control. With ends 0 and 0.6 and control 0.3, they are 0.2 and 0.4.
        // The start is the end of the step before.
        const Point pull = tracer.at(control) * (2.0 / 3);
        return tracer.add({Verb::Curve, tracer.at(to), tracer.steps.back().to * (1.0 / 3) + pull,
                           tracer.at(to) * (1.0 / 3) + pull});
    }
    static int cubic(Vector control1, Vector control2, Vector to, void* self) {
        Tracer& tracer = of(self);
        return tracer.add({Verb::Curve, tracer.at(to), tracer.at(control1), tracer.at(control2)});
    }

    // FreeType's y grows upwards, so it is negated here. At 1000 units per em, (500, 700) becomes
    // (0.5, -0.7).
    Point at(Vector point) const { return Point(point->x, -point->y) * unit; }
    int add(const PathStep& step) {
        steps.push_back(step);
        // Any other answer would make FreeType stop tracing.
        return 0;
    }

    double unit = 0;
    std::vector<PathStep> steps;
};

}  // namespace

struct Font::Face {
    // This frees the face along with the library.
    ~Face() { FT_Done_FreeType(library); }

    double unit() const { return 1.0 / handle->units_per_EM; }

    Glyph lookUp(char32_t character) const {
        const FT_UInt id = FT_Get_Char_Index(handle, character);
        FT_Fixed advance = 0;
        FT_Get_Advance(handle, id, FT_LOAD_NO_SCALE, &advance);
        return {id, static_cast<double>(advance) * unit()};
    }

    FT_Library library = nullptr;
    /// Owned by the library.
    FT_Face handle = nullptr;
    std::array<Glyph, kAsciiCount> ascii;
};

Font::Font(const std::filesystem::path& file) : face(std::make_unique<Face>()) {
    if (FT_Init_FreeType(&face->library) != 0 ||
        FT_New_Face(face->library, file.c_str(), 0, &face->handle) != 0) {
        throw std::runtime_error("cannot read the font " + file.string());
    }
    for (char32_t each = 0; each < kAsciiCount; ++each) face->ascii[each] = face->lookUp(each);
}

// Defined here because destroying `face` needs the complete `Face`.
Font::~Font() = default;

double Font::width(std::string_view text) const {
    double total = 0;
    while (!text.empty()) total += takeGlyph(text).advance;
    return total;
}

Font::Glyph Font::takeGlyph(std::string_view& text) const {
    const char32_t character = takeCharacter(text);
    return character < kAsciiCount ? face->ascii[character] : face->lookUp(character);
}

std::vector<PathStep> Font::outline(unsigned glyph) const {
    if (FT_Load_Glyph(face->handle, glyph, FT_LOAD_NO_SCALE) != 0) return {};
    const FT_Outline_Funcs report{Tracer::move, Tracer::line, Tracer::conic, Tracer::cubic, 0, 0};
    Tracer tracer{.unit = face->unit()};
    FT_Outline_Decompose(&face->handle->glyph->outline, &report, &tracer);
    return std::move(tracer.steps);
}

}  // namespace brivomar
