// A fixed text. Its caption may change at print time (the report screen puts the chosen origins
// into one before the report prints).
#pragma once

#include <string>

#include "report/text_element.h"

namespace calha {

class Label : public TextElement {
 public:
  Label(std::string name, std::string caption, Bounds bounds, TextFont font,
        Alignment alignment = Alignment::Left)
      : TextElement(std::move(name), bounds, std::move(font), alignment),
        caption(std::move(caption)) {}

  std::string caption;

  void print(PrintContext& context) const override { print_text(context, caption); }
};

}  // namespace calha
