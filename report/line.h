// A straight black rule from (left, top) to (left + width, top + height) of the given weight in
// points. A vertical rule may follow its band: it then runs the band's whole printed height, so
// the rules of consecutive detail bands join into columns.
#pragma once

#include "report/element.h"

namespace calha {

class Line : public Element {
 public:
  Line(std::string name, Bounds bounds, double weight)
      : Element(std::move(name), bounds), weight(weight) {}

  // A vertical rule at `left` the height of its band.
  static Line band_high(std::string name, double left, double weight) {
    Line line(std::move(name), {left, 0, 0, 0}, weight);
    line.follows_band = true;
    return line;
  }

  double weight;
  bool follows_band = false;

  double bottom(const TextMeasurer& measurer) const override {
    return follows_band ? 0 : Element::bottom(measurer);
  }
  void print(PrintContext& context) const override {
    const double x = context.x + bounds.left;
    const double y = context.y + bounds.top;
    const double height = follows_band ? context.band_height - bounds.top : bounds.height;
    context.page.add_line(static_cast<float>(x), static_cast<float>(y),
                          static_cast<float>(x + bounds.width), static_cast<float>(y + height),
                          static_cast<float>(weight));
  }
};

}  // namespace calha
