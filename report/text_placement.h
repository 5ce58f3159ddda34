// Where a text item's run goes in its box, from the run's width and its face's ascent and line
// height in page units (mm): the left end by the item's alignment, the baseline one ascent below
// the box's top, and a clip to the box when the run is wider than it. Every device places text
// through it (PDF and PNG from TrueType faces, the GDI screen and printer from GDI's metrics), so
// the preview cuts a text where the paper does.
#pragma once

#include <optional>

#include "report/display_list.h"

namespace calha {

// How far (mm) a run may pass its box before it is cut: rounding of the advances is no overflow.
constexpr double kClipSlack = 0.01;

struct TextPlacement {
  double left = 0;      // mm
  double baseline = 0;  // mm
  std::optional<Box> clip;
};

TextPlacement place_text(const TextItem& item, double width, double ascent, double line_height);

}  // namespace calha
