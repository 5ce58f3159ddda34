// The sub-report's printed height is computed from its pipeline's record count and its bands'
// fixed heights, so the page layout decides whether it fits before printing any of it.
#include "report/sub_report.h"

#include "report/data_pipeline.h"

namespace calha {

double SubReport::printed_height() const {
  const auto height = [](const Band& band) { return band.visible ? band.height : 0.0; };
  return height(title) + height(detail) * static_cast<double>(pipeline->record_count()) +
         height(summary);
}

}  // namespace calha
