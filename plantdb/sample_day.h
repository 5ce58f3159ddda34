// A believable slaughter day for the plant database stand-in: the plant's fixed records and, for
// one date, the purchase orders with their cattle receipts and transit permits, the ranchers and
// farms behind them, the lots numbered within the day per company, the animals in slaughter order
// per line with their identification documents, and the inspection's anomaly records. The same
// seed, date and size always give the same rows.
#pragma once

#include <sqlite3.h>

#include <cstdint>

#include "core/date_time.h"

namespace calha {

inline constexpr int kMaxSampleAnimals = 1'000'000;

// The generated records go back this many days before the slaughter date (an animal's
// identification document is issued up to that long before), and no record may fall before the
// year 1: the earliest slaughter date is 0001-01-01 plus these days.
inline constexpr int kSampleDayLookBackDays = 900;
DateTime earliest_sample_day();

struct SampleDayOptions {
  DateTime date;  // the slaughter date; its time of day is ignored
  int animals = 1200;
  std::uint64_t seed = 1;
};

struct SampleDaySummary {
  int companies = 0;
  int lines = 0;
  int lots = 0;
  int animals = 0;
};

// Fills a plant database whose tables are still empty, in one transaction: on failure it throws
// std::runtime_error (std::invalid_argument for a size out of 0 .. kMaxSampleAnimals or a date
// before earliest_sample_day()) and leaves
// the database as it was.
SampleDaySummary generate_sample_day(sqlite3* db, const SampleDayOptions& options);

}  // namespace calha
