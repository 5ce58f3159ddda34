// Lays a report out into pages, lazily: asking for page n lays out pages up to n and no further,
// so a preview shows the first page long before the last is known. Pages stay until the generator
// goes, unless a writer that has drawn them lets them go; the page count is known once the last
// page is laid out.
//
// Order of printing: the report's before_print once; then per record the headers of the groups
// that start there (a group with new_page starts on a new page, except the first group), the
// detail band, and the footers of the groups that end there (innermost first); the summary after
// the last record. Every page opens with the page header and closes with the page footer at the
// bottom margin, and a group that asks for it has its header printed again under the page header of
// every page it runs on to (its column headings only where detail rows follow, its continuation
// marks only there). A band that does not fit on the rest of the page goes to the next page;
// totals are never left alone: a group's last detail row goes to the next page with the footers
// that would not fit after it, and a summary that would open a page of its own takes the last
// record's row and footers with it when they fit on one page together. A report without records
// prints one page with the page header, the no-records band and the page footer.
#pragma once

#include <cstddef>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/date_time.h"
#include "report/display_list.h"
#include "report/report.h"
#include "report/text_measurer.h"

namespace calha {

class SubReport;

class PageGenerator {
 public:
  // `printed_at` is what the print date-time variable prints on every page.
  PageGenerator(Report& report, const TextMeasurer& measurer, DateTime printed_at);

  // The page at `index` (0-based), or null past the last page. Throws std::logic_error for a page
  // let go.
  const Page* page(std::size_t index);
  // Lays out every page and answers how many there are.
  std::size_t page_count();
  std::size_t pages_ready() const { return released_ + pages_.size(); }
  // Lets the display lists of the pages before `index` go: a device that writes each page once
  // (a file, a printer) needs them no more, and a long report then holds one page at a time.
  void release_pages_before(std::size_t index);
  const Report& report() const { return report_; }
  // For a second generator over the same report, laid out with another device's fonts: each
  // lays it out from its own start, on the same thread.
  Report& report() { return report_; }
  DateTime printed_at() const { return printed_at_; }
  bool complete() const { return phase_ == Phase::Done; }

 private:
  enum class Phase { Start, GroupHeaders, Detail, GroupFooters, Summary, Done };

  void step();
  void start();
  void place(const Band& band, double keep_with = 0);
  double fixed_height(const Band& band) const;
  double footers_ending_here(std::size_t level) const;
  bool keep_summary_with_last_row(double summary_height);
  void place_sub_report(const SubReport& sub_report, double band_top, double fixed,
                        double gap_below);
  void place_child_band(const Band& band, const SubReport& sub_report, std::size_t record,
                        bool has_record);
  void draw(const Band& band, double x, double y, double height, const DataPipeline* pipeline,
            std::size_t record, bool has_record, bool continued = false, bool over_rows = true);
  void ensure_page();
  void reprint_group_headers();
  double reprinted_height(const Band& header, bool over_rows) const;
  void close_page();
  void new_page();
  bool fits(double height) const;
  double body_height() const;
  bool main_record() const;
  std::optional<std::size_t> break_level() const;

  Report& report_;
  const TextMeasurer& measurer_;
  DateTime printed_at_;
  std::shared_ptr<FontTable> fonts_;
  std::deque<Page> pages_;    // the pages from `released_` on
  std::size_t released_ = 0;  // pages let go
  std::optional<Page> open_;
  double y_ = 0;
  double body_top_ = 0;
  double body_bottom_ = 0;
  Phase phase_ = Phase::Start;
  std::size_t records_ = 0;
  std::size_t record_ = 0;
  std::size_t break_level_ = 0;
  std::size_t headers_open_ = 0;  // groups whose header has printed and whose footer has not
  std::vector<std::size_t> break_fields_;  // the groups' break fields in the pipeline
  std::string scratch_;
  bool placing_rows_ = false;  // the band being placed is the detail band
  // Where the last record's row went on the open page, so that the summary can take it along.
  struct LastRow {
    std::size_t page = 0, items = 0;
    double top = 0;
  };
  std::optional<LastRow> last_row_;
  bool last_row_moved_ = false;  // once: it was laid out again on the summary's page
};

}  // namespace calha
