// A banded report: the page setup, the pipeline its detail band runs over, the page header and
// footer, the detail and summary bands, the band that says there are no records, and the groups
// (outermost first) with their headers and footers. Elements are added to the bands and stay where
// they were added, so a screen may keep references to the ones its event handlers change.
#pragma once

#include <deque>
#include <functional>
#include <string>

#include "report/band.h"
#include "report/page_setup.h"

namespace calha {

class DataPipeline;

struct Group {
  explicit Group(std::string break_field) : break_field(std::move(break_field)) {}

  std::string break_field;  // a new group starts where this field's value changes
  bool new_page = false;    // every group but the first starts on a new page
  // The header prints again at the top of every page the group runs on to, so a continued page
  // still says which group it belongs to and carries its column headings.
  bool reprint_header = false;
  Band header;
  Band footer;
};

class Report {
 public:
  explicit Report(DataPipeline& pipeline) : pipeline(&pipeline) {}

  std::string name = "Relatório";  // what print jobs are called
  // What a file of the report says of itself (a PDF's title and author); a handler may set them
  // while the report runs.
  std::string title;
  std::string author;
  bool thumbnails = false;  // a preview shows a column of page thumbnails
  PageSetup page_setup;
  DataPipeline* pipeline;
  Band page_header;
  Band detail;
  Band summary;
  Band no_data;  // where the rows would be, on the one page of a report without records
  Band page_footer;
  std::deque<Group> groups;
  std::function<void()> before_print;  // once, before the first page is laid out

  Group& add_group(std::string break_field) { return groups.emplace_back(std::move(break_field)); }
};

}  // namespace calha
