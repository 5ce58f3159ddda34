// The faces one text font prints with: the layout's own face and, for the characters it lacks, a
// fallback face. Measuring and both devices go through the same choice, so a text is laid out
// with the widths it prints with, and a text whose characters are all in its own face prints
// exactly as with that face alone. Control characters never print: line breaks and tabs print as
// a space, the others as nothing, so none reaches a PDF's text layer.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "report/fonts/true_type_font.h"

namespace calha {

// The glyph a character prints as.
struct GlyphChoice {
  const TrueTypeFont* face = nullptr;  // none: the character prints as nothing
  std::uint16_t glyph = 0;
  // What the glyph stands for in a PDF's text layer: U+FFFD for the missing glyph 0, a space for a
  // line break or a tab.
  char32_t character = 0;
};

// A text split into stretches of one face each.
struct ShapedText {
  struct Run {
    const TrueTypeFont* face;
    std::size_t first, count;  // in glyphs and characters
    double offset;             // from the text's start, in the own face's units
  };
  std::vector<std::uint16_t> glyphs;
  std::vector<char32_t> characters;
  std::vector<Run> runs;
  long advance = 0;  // the whole text, in the own face's units
};

class TextFaces {
 public:
  // `find_fallback` is asked once, at the first character the own face lacks, so a text that
  // needs no fallback never reads its file; it may answer null (none installed).
  TextFaces(const TrueTypeFont& own, std::function<const TrueTypeFont*()> find_fallback)
      : own_(&own), find_fallback_(std::move(find_fallback)) {}

  const TrueTypeFont& own() const { return *own_; }

  GlyphChoice choose(char32_t character) const;
  // The advance of a chosen glyph in the own face's units.
  double advance(const GlyphChoice& choice) const;
  // The advance of a UTF-8 text in the own face's units.
  long text_advance(std::string_view utf8) const;
  // Fills `shaped` (its buffers are reused) with the text's glyphs and runs.
  void shape(std::string_view utf8, ShapedText& shaped) const;

 private:
  const TrueTypeFont* fallback() const;

  const TrueTypeFont* own_;
  std::function<const TrueTypeFont*()> find_fallback_;
  mutable const TrueTypeFont* fallback_ = nullptr;
  mutable bool fallback_found_ = false;
};

}  // namespace calha
