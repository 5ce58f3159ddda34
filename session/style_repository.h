// Main_StyleRepository: the shared stock of grid looks that Global_Library owns. Plain data
// (colours as 0xRRGGBB, fonts by name and pixel height), so that every view draws from the same
// values; the data grid takes its default look from the style sheet Default.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace calha {

struct FontStyle {
  std::string name;
  int height_px = 0;  // character height in pixels
  bool bold = false;
  friend bool operator==(const FontStyle&, const FontStyle&) = default;
};

// One style (cxStyle…): a background colour, and a font and a text colour when the style sets them.
struct GridStyle {
  std::string name;
  std::uint32_t background = 0xFFFFFF;
  std::optional<FontStyle> font;
  std::optional<std::uint32_t> text_color;
};

// Which style a grid uses for each of its parts.
struct StyleSheet {
  std::string name;
  std::string caption;
  GridStyle content;
  GridStyle content_even;
  GridStyle content_odd;
  GridStyle inactive_selection;
  GridStyle selection;
  GridStyle footer;
  GridStyle group;
  GridStyle group_by_box;
  GridStyle header;
  GridStyle indicator;
  GridStyle preview;
  std::optional<GridStyle> band_header;  // banded table grids only
};

class StyleRepository {
 public:
  StyleRepository();

  // cxStyle2 … cxStyle23, then cxStyle1, as the repository declares them.
  const std::vector<GridStyle>& styles() const { return styles_; }
  // Throws std::out_of_range for a name the repository lacks.
  const GridStyle& style(std::string_view name) const;

  StyleSheet Default;   // for table grids
  StyleSheet Default2;  // for banded table grids

 private:
  std::vector<GridStyle> styles_;
};

}  // namespace calha
