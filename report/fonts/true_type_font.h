// A TrueType font file, mapped or held whole: the metrics the layout measures with, the
// character-to-glyph map, and the tables the PDF device embeds. Only fonts with TrueType outlines
// (a glyf table) are accepted; every offset is checked against the file before it is read. A font
// without a character map (a subset made for a PDF) maps every character to glyph 0.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace calha {

class FontError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class TrueTypeFont {
 public:
  // Throws FontError when the bytes are no TrueType font this reader understands.
  explicit TrueTypeFont(std::vector<std::uint8_t> bytes);
  // The file's bytes as FontFile reads them: mapped, not copied.
  static TrueTypeFont read_file(const std::filesystem::path& file);
  // The tables point into the bytes, which the font shares with nobody who could move them:
  // moving keeps them, copying would not.
  TrueTypeFont(TrueTypeFont&&) = default;
  TrueTypeFont(const TrueTypeFont&) = delete;
  TrueTypeFont& operator=(const TrueTypeFont&) = delete;

  int units_per_em() const { return units_per_em_; }
  int ascender() const { return ascender_; }    // above the baseline, font units
  int descender() const { return descender_; }  // below the baseline, negative
  int cap_height() const { return cap_height_; }
  double italic_angle() const { return italic_angle_; }
  std::array<int, 4> bounding_box() const { return bbox_; }
  const std::string& postscript_name() const { return postscript_name_; }
  std::uint16_t glyph_count() const { return glyph_count_; }

  // The glyph for a character; 0 (the font's "missing" glyph) when it has none.
  std::uint16_t glyph(char32_t character) const;
  int advance(std::uint16_t glyph) const;  // font units

  // The whole file, for a rasteriser that reads the outlines itself.
  std::span<const std::uint8_t> bytes() const { return bytes_; }
  // A table's bytes (tags of four characters: "glyf", "cvt "); empty when the font has none.
  std::span<const std::uint8_t> table(std::string_view tag) const;
  // The outline bytes of one glyph, from its loca entry to the next.
  std::span<const std::uint8_t> glyph_data(std::uint16_t glyph) const;

 private:
  explicit TrueTypeFont(std::shared_ptr<const std::vector<std::uint8_t>> bytes);
  // `owner` keeps `bytes` where they are for the font's life.
  TrueTypeFont(std::shared_ptr<const void> owner, std::span<const std::uint8_t> bytes);
  void read_metrics();
  void read_character_map();
  void read_names();

  std::shared_ptr<const void> owner_;
  std::span<const std::uint8_t> bytes_;
  std::unordered_map<std::uint32_t, std::span<const std::uint8_t>> tables_;
  int units_per_em_ = 1000;
  int ascender_ = 0, descender_ = 0, cap_height_ = 0;
  double italic_angle_ = 0;
  std::array<int, 4> bbox_{};
  std::string postscript_name_;
  std::uint16_t glyph_count_ = 0;
  bool long_loca_ = false;
  std::vector<std::uint16_t> advances_;
  std::vector<std::uint16_t> basic_plane_;  // glyph per character below U+10000
  std::unordered_map<char32_t, std::uint16_t> other_planes_;
};

}  // namespace calha
