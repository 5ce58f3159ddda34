// Each element's font is entered once in the report's font table and kept as its index, so a page
// item carries a small number instead of a font; the box is measured only when the element has no
// width or sizes itself, since a fixed box needs no measuring.
#include "report/text_element.h"

#include <algorithm>

namespace calha {

double TextElement::bottom(const TextMeasurer& measurer) const {
  return bounds.top + (bounds.height > 0 ? bounds.height : measurer.metrics(font).line_height());
}

void TextElement::prepare(FontTable& fonts) {
  auto found = std::find(fonts.begin(), fonts.end(), font);
  if (found == fonts.end()) found = fonts.insert(fonts.end(), font);
  font_id_ = static_cast<std::uint16_t>(found - fonts.begin());
}

void TextElement::print_text(PrintContext& context, std::string_view text) const {
  if (text.empty()) return;
  double left = bounds.left;
  double width = bounds.width;
  if (width <= 0) {
    width = context.measurer.text_width(font, text);
  } else if (auto_size) {
    const double measured = context.measurer.text_width(font, text);
    if (alignment == Alignment::Right) left += width - measured;
    if (alignment == Alignment::Centre) left += (width - measured) / 2;
    width = measured;
  }
  const double height =
      bounds.height > 0 ? bounds.height : context.measurer.metrics(font).line_height();
  const Box box{static_cast<float>(context.x + left), static_cast<float>(context.y + bounds.top),
                static_cast<float>(width), static_cast<float>(height)};
  context.page.add_text(box, font_id_, alignment, text);
}

}  // namespace calha
