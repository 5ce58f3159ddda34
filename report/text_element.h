// The common part of elements that print one line of text: font, alignment and auto-size. An
// element without a width is as wide as its text from its left edge. An auto-sized element with a
// width is as wide as its text too, anchored by its alignment: a left-aligned one at its left edge,
// a right-aligned one at its right edge (left + width), a centred one at its centre, and grows to
// at most its max_width when it has one. Text wider than a fixed box, or than an auto-sized one's
// max_width, is cut with "…": a left-aligned or centred text keeps its start, a right-aligned one
// its end unless it keeps its start too (a text whose meaning is in its first words).
#pragma once

#include <cstdint>
#include <string_view>

#include "report/element.h"

namespace calha {

class TextElement : public Element {
 public:
  TextElement(std::string name, Bounds bounds, TextFont font, Alignment alignment)
      : Element(std::move(name), bounds), font(std::move(font)), alignment(alignment) {}

  TextFont font;
  Alignment alignment;
  bool auto_size = false;
  double max_width = 0;          // mm an auto-sized text grows to at most; 0 for no limit
  bool cut_keeps_start = false;  // a right-aligned text cut keeps its start, as the others do

  double bottom(const TextMeasurer& measurer) const override;
  void prepare(FontTable& fonts) override;

 protected:
  void print_text(PrintContext& context, std::string_view text) const;

 private:
  std::uint16_t font_id_ = 0;
};

}  // namespace calha
