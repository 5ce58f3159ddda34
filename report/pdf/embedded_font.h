// One face as the PDF embeds it: a Type 0 font with Identity-H encoding over a TrueType CID font,
// so a text is written as its glyph numbers. It records the glyphs the pages use, and at the end
// gives the subset font file, the widths of the used glyphs and the map back to Unicode that lets
// a reader search and copy the text.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "report/fonts/true_type_font.h"

namespace calha {

class EmbeddedFont {
 public:
  EmbeddedFont(const TrueTypeFont& face, std::string resource_name);

  const TrueTypeFont& face() const { return *face_; }
  const std::string& resource_name() const { return resource_name_; }  // "F1"

  // Marks glyphs of this face used; each stands in the text layer for the first character it was
  // used for.
  void use(std::span<const std::uint16_t> glyphs, std::span<const char32_t> characters);

  // "ABCDEF+LiberationSans-Bold": a tag that names this subset, then the face's PostScript name.
  std::string base_font() const;
  std::vector<std::uint8_t> font_file() const;
  std::string widths() const;              // the CID font's W array
  std::string to_unicode() const;          // the ToUnicode CMap
  int to_pdf_units(int font_units) const;  // thousandths of the em

 private:
  const TrueTypeFont* face_;
  std::string resource_name_;
  std::vector<bool> used_;
  std::vector<char32_t> characters_;  // the first character met for each glyph
};

}  // namespace calha
