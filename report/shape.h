// A rectangle: filled with a colour, outlined with a black pen of the given weight, or both.
#pragma once

#include <optional>

#include "report/element.h"

namespace calha {

class Shape : public Element {
 public:
  Shape(std::string name, Bounds bounds, std::optional<Colour> fill, double pen_weight)
      : Element(std::move(name), bounds), fill(fill), pen_weight(pen_weight) {}

  std::optional<Colour> fill;
  double pen_weight;  // points; 0 for no outline

  void print(PrintContext& context) const override {
    context.page.add_rect(
        {static_cast<float>(context.x + bounds.left), static_cast<float>(context.y + bounds.top),
         static_cast<float>(bounds.width), static_cast<float>(bounds.height)},
        fill, static_cast<float>(pen_weight));
  }
};

}  // namespace calha
