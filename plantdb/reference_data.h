// The sample plant's fixed records: companies (two with logos, one trading office without lines),
// production lines (active and inactive, slaughter and other processes), towns, slaughter
// destinations with their disqualifying reasons, reasons, age classes and breeds. The same for
// every seed; what a day generator needs of them comes back with the ids they got.
#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace calha {

struct ReferenceLine {
  std::int64_t id = 0;
  int share = 0;  // of the company's animals
};

struct ReferenceCompany {
  int code = 0;
  int share = 0;                               // of the day's animals
  std::vector<std::string> buying_states;      // where its farms are
  std::vector<ReferenceLine> slaughter_lines;  // active, process 'M'
};

struct ReferenceDestination {
  std::int64_t id = 0;
  int share = 0;                        // of the purchase orders
  bool traced = false;                  // has a traceability classification
  bool needs_document = false;          // an animal without DIA is not eligible
  bool age_limit = false;               // older than 36 months is not eligible
  std::set<std::string> disqualifying;  // reasons with DESCLASSIFICA = 1
};

struct ReferenceReason {
  std::string code;        // SIGLA
  int anomaly_share = 0;   // how often inspection records it
  int document_share = 0;  // how often it marks an identification document
  std::string inspection_point;
};

struct ReferenceTown {
  std::int64_t id = 0;
  std::string state;
  int state_code = 0;
};

struct WeightedId {
  std::int64_t id = 0;
  int share = 0;
};

struct ReferenceData {
  std::vector<ReferenceCompany> companies;  // every company, also those without slaughter lines
  int line_count = 0;
  std::vector<ReferenceDestination> destinations;
  std::vector<ReferenceReason> reasons;
  std::vector<std::int64_t> ages;  // youngest class first
  std::vector<WeightedId> breeds;
  std::vector<ReferenceTown> towns;
};

ReferenceData insert_reference_data(sqlite3* db);

}  // namespace calha
