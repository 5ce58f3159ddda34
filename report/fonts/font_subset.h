// The font file a PDF embeds: the same glyph numbers, but only the outlines of the glyphs used and
// of the glyphs those are composed of; every other glyph is empty. It keeps the tables a PDF reader
// needs of an embedded TrueType font (cvt, fpgm, prep, glyf, head, hhea, hmtx, loca, maxp).
#pragma once

#include <cstdint>
#include <vector>

#include "report/fonts/true_type_font.h"

namespace calha {

// `used` holds one flag per glyph (shorter means the rest are unused); glyph 0 is always kept.
std::vector<std::uint8_t> subset_font(const TrueTypeFont& font, std::vector<bool> used);

}  // namespace calha
