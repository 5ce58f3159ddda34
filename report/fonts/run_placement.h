// Where the glyphs of a text item go, from a TrueType face's metrics: place_text's placement with
// the run's width and the face's ascent and line height at the item's size, and the scale from
// font units to millimetres the PDF and cairo devices draw the glyphs with.
#pragma once

#include "report/fonts/true_type_font.h"
#include "report/text_placement.h"

namespace calha {

struct RunPlacement : TextPlacement {
  double scale = 0;  // mm per font unit at the item's size
};

// `advance` is the run's width in font units.
RunPlacement place_run(const TrueTypeFont& face, double size, const TextItem& item, long advance);

}  // namespace calha
