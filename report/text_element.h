// The common part of elements that print one line of text: font, alignment and auto-size. An
// element without a width is as wide as its text from its left edge. An auto-sized element with a
// width is as wide as its text too, anchored by its alignment: a left-aligned one at its left edge,
// a right-aligned one at its right edge (left + width), a centred one at its centre. Text wider
// than a fixed box is clipped to the box by the device.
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

  double bottom(const TextMeasurer& measurer) const override;
  void prepare(FontTable& fonts) override;

 protected:
  void print_text(PrintContext& context, std::string_view text) const;

 private:
  std::uint16_t font_id_ = 0;
};

}  // namespace calha
