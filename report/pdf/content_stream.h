// The drawing operators of one PDF page. Positions arrive in millimetres from the paper's top-left
// corner and leave as points from its bottom-left, with at most two decimals; the line width, the
// fill colour and the font are written only when they change, since a page repeats them hundreds
// of times.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "report/colour.h"
#include "report/display_list.h"

namespace calha {

class ContentStream {
 public:
  // Starts a new page's operators, keeping the buffer.
  void reset(double page_height_mm);
  const std::string& bytes() const { return out_; }

  void line(const LineItem& line);
  void rect(const RectItem& rect);
  void image(const Box& box, std::string_view name);
  // Glyphs (two-byte codes of an Identity-H font) with their baseline's left end at (x, baseline),
  // clipped to `clip` when given.
  void text(std::string_view font, double size, double x, double baseline,
            std::span<const std::uint16_t> glyphs, const std::optional<Box>& clip);

 private:
  void number(double points);
  void x(double mm);
  void y(double mm);
  void length(double mm);
  void line_width(float points);
  void fill(Colour colour);
  void op(std::string_view text) { out_ += text; }

  std::string out_;
  double page_height_ = 0;
  float line_width_ = -1;
  std::optional<Colour> fill_;
  std::string font_;
  double size_ = 0;
};

}  // namespace calha
