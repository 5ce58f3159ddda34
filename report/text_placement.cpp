// A run measured a hair wider than its box (rounding of the advances) is not cut: clipping it
// would shave its last glyph's edge for nothing.
#include "report/text_placement.h"

#include <algorithm>

namespace calha {

TextPlacement place_text(const TextItem& item, double width, double ascent, double line_height) {
  const Box& box = item.box;
  TextPlacement placed;
  placed.left = box.left;
  if (item.alignment == Alignment::Right) placed.left = box.right() - width;
  if (item.alignment == Alignment::Centre) placed.left = box.left + (box.width - width) / 2;
  placed.baseline = box.top + ascent;
  if (width > box.width + kClipSlack)
    placed.clip = Box{box.left, box.top, box.width,
                      static_cast<float>(std::max<double>(box.height, line_height))};
  return placed;
}

}  // namespace calha
