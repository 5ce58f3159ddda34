// The fallback face is looked up only when a character first misses the own face; widths are
// summed in the own face's units and the fallback's widths are scaled into them, rounded once at
// the end, so a text without fallback characters measures exactly as the own face alone.
#include "report/fonts/text_faces.h"

#include <cmath>

#include "core/text.h"

namespace calha {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool is_control(char32_t c) { return c < 0x20 || (c >= 0x7F && c < 0xA0); }

// Tab, line feed, vertical tab, form feed, carriage return and next line.
bool breaks_words(char32_t c) { return (c >= 0x09 && c <= 0x0D) || c == 0x85; }

}  // namespace

const TrueTypeFont* TextFaces::fallback() const {
  if (!fallback_found_) {
    fallback_found_ = true;
    fallback_ = find_fallback_ ? find_fallback_() : nullptr;
    if (fallback_ == own_) fallback_ = nullptr;
  }
  return fallback_;
}

GlyphChoice TextFaces::choose(char32_t character) const {
  if (is_control(character)) {
    if (!breaks_words(character)) return {};
    character = U' ';
  }
  if (const std::uint16_t glyph = own_->glyph(character)) return {own_, glyph, character};
  if (const TrueTypeFont* other = fallback()) {
    if (const std::uint16_t glyph = other->glyph(character)) return {other, glyph, character};
  }
  return {own_, 0, kReplacement};
}

double TextFaces::advance(const GlyphChoice& choice) const {
  if (!choice.face) return 0;
  const int units = choice.face->advance(choice.glyph);
  if (choice.face == own_) return units;
  return static_cast<double>(units) * own_->units_per_em() / choice.face->units_per_em();
}

long TextFaces::text_advance(std::string_view utf8) const {
  long own = 0;
  double other = 0;
  for (std::size_t i = 0; i < utf8.size();) {
    const GlyphChoice choice = choose(next_code_point(utf8, i));
    if (choice.face == own_) {
      own += own_->advance(choice.glyph);
    } else {
      other += advance(choice);
    }
  }
  return own + std::lround(other);
}

void TextFaces::shape(std::string_view utf8, ShapedText& shaped) const {
  shaped.glyphs.clear();
  shaped.characters.clear();
  shaped.runs.clear();
  double offset = 0;
  for (std::size_t i = 0; i < utf8.size();) {
    const GlyphChoice choice = choose(next_code_point(utf8, i));
    if (!choice.face) continue;
    if (shaped.runs.empty() || shaped.runs.back().face != choice.face) {
      shaped.runs.push_back({choice.face, shaped.glyphs.size(), 0, offset});
    }
    ++shaped.runs.back().count;
    shaped.glyphs.push_back(choice.glyph);
    shaped.characters.push_back(choice.character);
    offset += advance(choice);
  }
  shaped.advance = std::lround(offset);
}

}  // namespace calha
