#include "report/fonts/run_placement.h"

#include <algorithm>

namespace calha {

RunPlacement place_run(const TrueTypeFont& face, double size, const TextItem& item, long advance) {
  constexpr double kMillimetresPerPoint = 25.4 / 72;
  constexpr double kSlack = 0.01;  // mm a run may pass its box before it is clipped
  RunPlacement placed;
  placed.scale = size / face.units_per_em() * kMillimetresPerPoint;
  const double width = static_cast<double>(advance) * placed.scale;
  const Box& box = item.box;
  placed.left = box.left;
  if (item.alignment == Alignment::Right) placed.left = box.right() - width;
  if (item.alignment == Alignment::Centre) placed.left = box.left + (box.width - width) / 2;
  placed.baseline = box.top + face.ascender() * placed.scale;
  if (width > box.width + kSlack) {
    const double line = (face.ascender() - face.descender()) * placed.scale;
    placed.clip =
        Box{box.left, box.top, box.width, static_cast<float>(std::max<double>(box.height, line))};
  }
  return placed;
}

}  // namespace calha
