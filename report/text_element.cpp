// Each element's font is entered once in the report's font table and kept as its index, so a page
// item carries a small number instead of a font. A text with a box is measured to know whether it
// must be cut; the cut text goes to the page, so every device draws the same letters and "…".
#include "report/text_element.h"

#include <algorithm>
#include <string>

#include "report/text_cut.h"
#include "report/text_placement.h"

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
  std::string cut;
  if (width <= 0) {
    width = context.measurer.text_width(font, text);
  } else {
    const double measured = context.measurer.text_width(font, text);
    if (auto_size) {
      const double sized = max_width > 0 ? std::min(measured, max_width) : measured;
      if (alignment == Alignment::Right) left += width - sized;
      if (alignment == Alignment::Centre) left += (width - sized) / 2;
      width = sized;
    }
    if (measured > width + kClipSlack) {
      const bool keeps_end = alignment == Alignment::Right && !cut_keeps_start;
      cut = cut_to_width(context.measurer, font, text, width,
                         keeps_end ? CutKeeps::End : CutKeeps::Start);
      text = cut;
    }
  }
  const double height =
      bounds.height > 0 ? bounds.height : context.measurer.metrics(font).line_height();
  const Box box{static_cast<float>(context.x + left), static_cast<float>(context.y + bounds.top),
                static_cast<float>(width), static_cast<float>(height)};
  context.page.add_text(box, font_id_, alignment, text);
}

}  // namespace calha
