// One function over place_text, so the PDF and cairo devices turn a face's font units into
// millimetres and place a run with the very same arithmetic and so draw a text in the same spot.
#include "report/fonts/run_placement.h"

namespace calha {

RunPlacement place_run(const TrueTypeFont& face, double size, const TextItem& item, long advance) {
  constexpr double kMillimetresPerPoint = 25.4 / 72;
  RunPlacement placed;
  placed.scale = size / face.units_per_em() * kMillimetresPerPoint;
  static_cast<TextPlacement&>(placed) =
      place_text(item, static_cast<double>(advance) * placed.scale, face.ascender() * placed.scale,
                 (face.ascender() - face.descender()) * placed.scale);
  return placed;
}

}  // namespace calha
