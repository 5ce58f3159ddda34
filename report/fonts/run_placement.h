// Where the glyphs of a text item go, from a face's metrics: the baseline one ascent below the
// box's top, the run's left end by the item's alignment, and a clip to the box when the run is
// wider than it. The PDF and cairo devices share it so that both draw the same page.
#pragma once

#include <optional>

#include "report/display_list.h"
#include "report/fonts/true_type_font.h"

namespace calha {

struct RunPlacement {
  double left = 0;      // mm
  double baseline = 0;  // mm
  double scale = 0;     // mm per font unit at the item's size
  std::optional<Box> clip;
};

// `advance` is the run's width in font units.
RunPlacement place_run(const TrueTypeFont& face, double size, const TextItem& item, long advance);

}  // namespace calha
