// A generated slaughter day as the report sees it, for the benchmarks: an embedded plant database
// with a day of N animals, the rows of its busiest line read through the report query
// (cds_Relatorio) and every lot's reasons read through the reason query, so that the timed part
// is the report engine's alone.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "core/image.h"
#include "data/data_set.h"

namespace calha::bench {

struct ReportDay {
  int animals = 0;
  DataSet relatorio;                         // cds_Relatorio, all lots, situation "Todas"
  std::map<std::int64_t, DataSet> legendas;  // cds_Legenda of each lot
  std::shared_ptr<const Image> logo;         // the line's company logo
  double query_seconds = 0;                  // the report query alone, connect excluded
};

// Creates the day in a temporary folder (removed again) and reads it; N animals, seed 5.
ReportDay load_report_day(int animals);

}  // namespace calha::bench
