// A report inside a band, over a pipeline of its own: a title band once, a detail band per record
// and a summary band, all of fixed height, at the sub-report's left and top in its band. Kept
// together, it moves whole to the next page when it does not fit on the rest of the page; only
// when it is higher than a whole page does it run on over the next pages.
#pragma once

#include "report/band.h"
#include "report/element.h"

namespace calha {

class DataPipeline;

class SubReport : public Element {
 public:
  SubReport(std::string name, Bounds bounds, DataPipeline& pipeline)
      : Element(std::move(name), bounds), pipeline(&pipeline) {}

  DataPipeline* pipeline;
  Band title;
  Band detail;
  Band summary;
  bool keep_together = true;

  // The height it prints now: its visible bands, the detail once per record.
  double printed_height() const;
  // The page generator lays sub-reports out itself, since they may move or cross pages.
  double bottom(const TextMeasurer&) const override { return 0; }
  void print(PrintContext&) const override {}
};

}  // namespace calha
