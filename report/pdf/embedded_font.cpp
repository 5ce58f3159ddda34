// The embedded face keeps one flag and one character per glyph of the face, so recording the glyphs
// of a text is an index per glyph; the subset's tag is a hash of the glyph set, so that two
// subsets of one face in a document get different names.
#include "report/pdf/embedded_font.h"

#include <cmath>
#include <cstdio>

#include "report/fonts/font_subset.h"

namespace calha {
namespace {

void hex4(std::string& out, unsigned value) {
  char digits[8];
  std::snprintf(digits, sizeof digits, "%04X", value & 0xFFFF);
  out += digits;
}

}  // namespace

EmbeddedFont::EmbeddedFont(const TrueTypeFont& face, std::string resource_name)
    : face_(&face),
      resource_name_(std::move(resource_name)),
      used_(face.glyph_count(), false),
      characters_(face.glyph_count(), 0) {}

void EmbeddedFont::use(std::span<const std::uint16_t> glyphs,
                       std::span<const char32_t> characters) {
  for (std::size_t i = 0; i < glyphs.size(); ++i) {
    const std::uint16_t glyph = glyphs[i];
    if (!used_[glyph]) {
      used_[glyph] = true;
      characters_[glyph] = characters[i];
    }
  }
}

int EmbeddedFont::to_pdf_units(int font_units) const {
  return static_cast<int>(std::lround(font_units * 1000.0 / face_->units_per_em()));
}

std::string EmbeddedFont::base_font() const {
  // The tag only has to differ between subsets of one face; a hash of the glyph set does.
  std::uint32_t hash = 2166136261u;
  for (std::size_t g = 0; g < used_.size(); ++g) {
    if (used_[g]) hash = (hash ^ static_cast<std::uint32_t>(g)) * 16777619u;
  }
  std::string tag;
  for (int i = 0; i < 6; ++i, hash /= 26) tag += static_cast<char>('A' + hash % 26);
  const std::string& name = face_->postscript_name();
  return tag + "+" + (name.empty() ? resource_name_ : name);
}

std::vector<std::uint8_t> EmbeddedFont::font_file() const { return subset_font(*face_, used_); }

std::string EmbeddedFont::widths() const {
  std::string out = "[";
  for (std::size_t g = 0; g < used_.size();) {
    if (!used_[g]) {
      ++g;
      continue;
    }
    out += std::to_string(g) + " [";
    for (; g < used_.size() && used_[g]; ++g) {
      out += std::to_string(to_pdf_units(face_->advance(static_cast<std::uint16_t>(g)))) + " ";
    }
    out += "] ";
  }
  return out + "]";
}

std::string EmbeddedFont::to_unicode() const {
  std::vector<std::uint16_t> mapped;
  for (std::size_t g = 0; g < used_.size(); ++g) {
    if (used_[g] && characters_[g] != 0) mapped.push_back(static_cast<std::uint16_t>(g));
  }
  std::string out =
      "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
      "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
      "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n"
      "1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n";
  for (std::size_t from = 0; from < mapped.size(); from += 100) {
    const std::size_t to = std::min(mapped.size(), from + 100);
    out += std::to_string(to - from) + " beginbfchar\n";
    for (std::size_t k = from; k < to; ++k) {
      out += '<';
      hex4(out, mapped[k]);
      out += "> <";
      const char32_t c = characters_[mapped[k]];
      if (c < 0x10000) {
        hex4(out, c);
      } else {
        hex4(out, 0xD800 + ((c - 0x10000) >> 10));
        hex4(out, 0xDC00 + ((c - 0x10000) & 0x3FF));
      }
      out += ">\n";
    }
    out += "endbfchar\n";
  }
  return out + "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
}

}  // namespace calha
