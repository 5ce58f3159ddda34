// The drawing operators of one PDF page. Positions arrive in millimetres from the paper's top-left
// corner and leave as points from its bottom-left, in hundredths; the line width, the fill colour
// and the font are written only when they change, consecutive texts share one text object and
// move relative to each other, and vertical rules that continue one another (the columns of
// consecutive detail bands) are drawn as one rule. Those rules are drawn at the next filled box or
// picture or at the end of the page, so nothing that was painted over them comes out under them.
// The page looks as the display list says; the stream is about half as long as a naive one.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "report/colour.h"
#include "report/display_list.h"

namespace calha {

class ContentStream {
 public:
  // Starts a new page's operators, keeping the buffer.
  void reset(double page_height_mm);
  // The page's operators, complete.
  std::string_view finish();

  void line(const LineItem& line);
  void rect(const RectItem& rect);
  void image(const Box& box, std::string_view name);
  // Glyphs (two-byte codes of an Identity-H font) with their baseline's left end at (x, baseline),
  // clipped to `clip` when given.
  void text(std::string_view font, double size, double x, double baseline,
            std::span<const std::uint16_t> glyphs, const std::optional<Box>& clip);

 private:
  struct Rule {
    float x, top, bottom, weight;
  };

  void number(long long hundredths);
  long long x(double mm) const;
  long long y(double mm) const;
  void point(double x_mm, double y_mm);
  void length(double mm);
  void line_width(float points);
  void fill(Colour colour);
  void end_text();
  void draw_rules();
  void op(std::string_view text) { out_ += text; }

  std::string out_;
  double page_height_ = 0;
  float line_width_ = -1;
  std::optional<Colour> fill_;
  std::string font_;
  double size_ = 0;
  bool in_text_ = false;
  long long text_x_ = 0, text_y_ = 0;  // the current text line's start, hundredths of a point
  std::vector<Rule> rules_;
};

}  // namespace calha
