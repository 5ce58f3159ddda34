// The layout runs as a sequence of small steps (one band, or the group bands between two records)
// so that a page can be handed out as soon as it is closed. A page closes when a band does not fit
// on it; it opens only when something is about to be placed, so no blank page is ever made. A
// group's last row looks ahead at the fixed part of the footers that follow it (their elements
// but the sub-report, which moves on its own); the summary cannot be foreseen so (the last
// footer's sub-report is known only once its before_print ran), so the last row, its footers and
// the summary are taken back from the open page and laid out again on the next, their events run
// again.
#include "report/page_generator.h"

#include <algorithm>
#include <stdexcept>

#include "report/data_pipeline.h"
#include "report/report_error.h"
#include "report/sub_report.h"

namespace calha {
namespace {

constexpr double kTolerance = 1e-6;  // mm: a band that ends exactly at the bottom fits

void prepare(const Band& band, FontTable& fonts) {
  for (const auto& element : band.elements()) element->prepare(fonts);
  if (const SubReport* sub_report = band.sub_report()) {
    for (const Band* child : {&sub_report->title, &sub_report->detail, &sub_report->summary}) {
      prepare(*child, fonts);
    }
  }
}

void bind(const Band& band, const DataPipeline& pipeline) {
  for (const auto& element : band.elements()) element->bind(pipeline);
}

}  // namespace

PageGenerator::PageGenerator(Report& report, const TextMeasurer& measurer, DateTime printed_at)
    : report_(report),
      measurer_(measurer),
      printed_at_(printed_at),
      fonts_(std::make_shared<FontTable>()) {}

const Page* PageGenerator::page(std::size_t index) {
  if (index < released_) throw std::logic_error("a page let go was asked for again");
  while (pages_ready() <= index && phase_ != Phase::Done) step();
  return index < pages_ready() ? &pages_[index - released_] : nullptr;
}

std::size_t PageGenerator::page_count() {
  while (phase_ != Phase::Done) step();
  return pages_ready();
}

void PageGenerator::release_pages_before(std::size_t index) {
  for (; released_ < index && !pages_.empty(); ++released_) pages_.pop_front();
}

void PageGenerator::step() {
  try {
    switch (phase_) {
      case Phase::Start:
        start();
        phase_ = records_ == 0 ? Phase::Summary : Phase::GroupHeaders;
        return;
      case Phase::GroupHeaders:
        for (std::size_t level = break_level_; level < report_.groups.size(); ++level) {
          const Group& group = report_.groups[level];
          if (group.new_page && record_ > 0 && open_) close_page();
          headers_open_ = level;
          place(group.header);
        }
        headers_open_ = report_.groups.size();
        phase_ = Phase::Detail;
        return;
      case Phase::Detail: {
        const std::optional<std::size_t> level =
            record_ + 1 == records_ ? std::optional<std::size_t>(0) : break_level();
        place(report_.detail, level ? footers_ending_here(*level) : 0);
        if (level) {
          break_level_ = *level;
          phase_ = Phase::GroupFooters;
        } else {
          ++record_;
        }
        return;
      }
      case Phase::GroupFooters:
        for (std::size_t level = report_.groups.size(); level-- > break_level_;) {
          place(report_.groups[level].footer);
          headers_open_ = level;
        }
        if (record_ + 1 == records_) {
          phase_ = Phase::Summary;
        } else {
          ++record_;
          phase_ = Phase::GroupHeaders;
        }
        return;
      case Phase::Summary:
        place(records_ > 0 ? report_.summary : report_.no_data);
        if (phase_ != Phase::Summary) return;  // the last row went to the next page: again
        ensure_page();
        close_page();
        phase_ = Phase::Done;
        return;
      case Phase::Done:
        return;
    }
  } catch (...) {
    open_.reset();
    phase_ = Phase::Done;
    throw;
  }
}

void PageGenerator::start() {
  if (report_.before_print) report_.before_print();
  const DataPipeline& pipeline = *report_.pipeline;
  records_ = pipeline.record_count();
  std::vector<const Band*> bands = {&report_.page_header, &report_.detail, &report_.summary,
                                    &report_.no_data, &report_.page_footer};
  break_fields_.clear();
  for (const Group& group : report_.groups) {
    const auto field = pipeline.field_index(group.break_field);
    if (!field) {
      throw ReportError("O campo " + group.break_field +
                        " que separa os grupos não existe nos dados do relatório.");
    }
    break_fields_.push_back(*field);
    bands.push_back(&group.header);
    bands.push_back(&group.footer);
  }
  for (const Band* band : bands) {
    prepare(*band, *fonts_);
    bind(*band, pipeline);
  }
}

std::optional<std::size_t> PageGenerator::break_level() const {
  const DataPipeline& pipeline = *report_.pipeline;
  for (std::size_t level = 0; level < break_fields_.size(); ++level) {
    const std::size_t field = break_fields_[level];
    if (!(pipeline.value(record_, field) == pipeline.value(record_ + 1, field))) return level;
  }
  return std::nullopt;
}

bool PageGenerator::main_record() const { return record_ < records_; }

// `keep_with` is the height that must follow the band on its page (the footers after a group's last
// row).
void PageGenerator::place(const Band& band, double keep_with) {
  placing_rows_ = &band == &report_.detail;
  if (main_record()) report_.pipeline->go_to(record_);
  if (band.before_print) band.before_print();
  if (!band.visible || band.empty()) return;

  const SubReport* sub_report = band.sub_report();
  if (sub_report && !sub_report->visible) sub_report = nullptr;
  const double fixed = fixed_height(band);
  double total = fixed;
  double gap_below = 0;
  if (sub_report) {
    const Bounds& at = sub_report->bounds;
    gap_below = std::max(0.0, band.height - at.top - at.height);
    total = std::max(fixed, at.top + sub_report->printed_height() + gap_below);
  }

  ensure_page();
  if (&band == &report_.summary && keep_summary_with_last_row(total)) return;
  if (!fits((sub_report ? fixed : total) + keep_with)) new_page();
  const double top = y_;
  if (placing_rows_ && record_ + 1 == records_) {
    last_row_ = LastRow{pages_.size(), open_->items().size(), top};
  }
  draw(band, report_.page_setup.margin_left, top, fits(total) ? total : fixed, report_.pipeline,
       record_, main_record());
  y_ = top + total;
  if (sub_report) place_sub_report(*sub_report, top, fixed, gap_below);
}

// A dynamic band with a sub-report is as high as its other visible elements reach; the
// sub-report's part is laid out apart, since it may move or cross pages.
double PageGenerator::fixed_height(const Band& band) const {
  if (!band.dynamic || !band.sub_report()) return band.height;
  double fixed = 0;
  for (const auto& element : band.elements()) {
    if (element->visible) fixed = std::max(fixed, element->bottom(measurer_));
  }
  return fixed;
}

// The fixed part of the footers that end at the current record, from `level` in, as they stand
// before their before_print runs.
double PageGenerator::footers_ending_here(std::size_t level) const {
  double height = 0;
  for (std::size_t i = level; i < report_.groups.size(); ++i) {
    const Band& footer = report_.groups[i].footer;
    if (footer.visible && !footer.empty()) height += fixed_height(footer);
  }
  return height;
}

// A summary that does not fit after the last footer would stand alone on the next page. When the
// last row, its footers and the summary fit on one page under the groups' headers, the row and
// the footers are taken back and the run goes back to the row, whose new page they then share.
bool PageGenerator::keep_summary_with_last_row(double summary_height) {
  if (fits(summary_height) || last_row_moved_ || !last_row_ || last_row_->page != pages_.size() ||
      last_row_->top <= body_top_ + kTolerance)
    return false;
  double room = body_height();
  for (const Group& group : report_.groups) {
    if (group.reprint_header) room -= reprinted_height(group.header, true);
  }
  if (y_ - last_row_->top + summary_height > room + kTolerance) return false;
  open_->truncate(last_row_->items);
  y_ = last_row_->top;
  last_row_moved_ = true;
  close_page();
  headers_open_ = report_.groups.size();
  phase_ = Phase::Detail;
  return true;
}

void PageGenerator::place_sub_report(const SubReport& sub_report, double band_top, double fixed,
                                     double gap_below) {
  const std::size_t page_before = pages_ready();
  y_ = band_top + sub_report.bounds.top;
  const double height = sub_report.printed_height();
  if (!fits(height) && sub_report.keep_together && height <= body_height()) new_page();

  const DataPipeline& pipeline = *sub_report.pipeline;
  for (const Band* band : {&sub_report.title, &sub_report.detail, &sub_report.summary}) {
    bind(*band, pipeline);
  }
  const std::size_t records = pipeline.record_count();
  place_child_band(sub_report.title, sub_report, 0, records > 0);
  for (std::size_t record = 0; record < records; ++record) {
    place_child_band(sub_report.detail, sub_report, record, true);
  }
  place_child_band(sub_report.summary, sub_report, records > 0 ? records - 1 : 0, records > 0);
  y_ += gap_below;
  if (pages_ready() == page_before) y_ = std::max(y_, band_top + fixed);
}

void PageGenerator::place_child_band(const Band& band, const SubReport& sub_report,
                                     std::size_t record, bool has_record) {
  placing_rows_ = false;
  if (has_record) sub_report.pipeline->go_to(record);
  if (band.before_print) band.before_print();
  if (!band.visible || band.empty()) return;
  if (!fits(band.height)) new_page();
  draw(band, report_.page_setup.margin_left + sub_report.bounds.left, y_, band.height,
       sub_report.pipeline, record, has_record);
  y_ += band.height;
}

// `continued`: a group header printed again on a page its group runs on to; `over_rows`: detail
// rows follow it on the page.
void PageGenerator::draw(const Band& band, double x, double y, double height,
                         const DataPipeline* pipeline, std::size_t record, bool has_record,
                         bool continued, bool over_rows) {
  PrintContext context{*open_,      measurer_, pipeline, record, has_record,
                       printed_at_, x,         y,        height, scratch_};
  for (const auto& element : band.elements()) {
    if (!element->visible) continue;
    if (element->header_print == HeaderPrint::OverRows && !over_rows) continue;
    if (element->header_print == HeaderPrint::WhenContinued && !continued) continue;
    element->print(context);
  }
}

void PageGenerator::ensure_page() {
  if (open_) return;
  const PageSetup& setup = report_.page_setup;
  open_.emplace(static_cast<int>(pages_ready()) + 1, setup.page_width(), setup.page_height(),
                fonts_);
  y_ = setup.margin_top;
  body_bottom_ = setup.page_height() - setup.margin_bottom - report_.page_footer.height;
  const Band& header = report_.page_header;
  if (main_record()) report_.pipeline->go_to(record_);
  if (header.before_print) header.before_print();
  if (header.visible) {
    draw(header, setup.margin_left, y_, header.height, report_.pipeline, record_, main_record());
    y_ += header.height;
  }
  body_top_ = y_;
  reprint_group_headers();
}

// On a page that continues groups, the headers of those that ask for it print again, outermost
// first, before anything else of the group; the page is opened for the band about to be placed,
// so whether detail rows follow is known.
void PageGenerator::reprint_group_headers() {
  const std::size_t open_groups = headers_open_;
  for (std::size_t level = 0; level < open_groups; ++level) {
    const Band& header = report_.groups[level].header;
    if (!report_.groups[level].reprint_header) continue;
    const double height = reprinted_height(header, placing_rows_);
    if (height <= 0) continue;
    draw(header, report_.page_setup.margin_left, y_, height, report_.pipeline, record_,
         main_record(), true, placing_rows_);
    y_ += height;
  }
  body_top_ = y_;
}

// Without rows under it, a header that has elements only for them is as high as its other
// elements reach.
double PageGenerator::reprinted_height(const Band& header, bool over_rows) const {
  if (!header.visible || header.empty()) return 0;
  const auto& elements = header.elements();
  const bool has_row_elements = std::any_of(elements.begin(), elements.end(), [](const auto& e) {
    return e->visible && e->header_print == HeaderPrint::OverRows;
  });
  if (over_rows || !has_row_elements) return header.height;
  double height = 0;
  for (const auto& element : elements) {
    if (element->visible && element->header_print != HeaderPrint::OverRows)
      height = std::max(height, element->bottom(measurer_));
  }
  return height;
}

void PageGenerator::close_page() {
  const PageSetup& setup = report_.page_setup;
  const Band& footer = report_.page_footer;
  if (main_record()) report_.pipeline->go_to(record_);
  if (footer.before_print) footer.before_print();
  if (footer.visible) {
    draw(footer, setup.margin_left, setup.page_height() - setup.margin_bottom - footer.height,
         footer.height, report_.pipeline, record_, main_record());
  }
  pages_.push_back(std::move(*open_));
  open_.reset();
}

// Opens the next page, unless the open one has nothing on it yet: a band higher than a whole
// page prints on a page of its own and runs over its bottom.
void PageGenerator::new_page() {
  if (y_ <= body_top_ + kTolerance) return;
  close_page();
  ensure_page();
}

bool PageGenerator::fits(double height) const { return y_ + height <= body_bottom_ + kTolerance; }

double PageGenerator::body_height() const {
  const PageSetup& setup = report_.page_setup;
  return setup.page_height() - setup.margin_top - setup.margin_bottom - report_.page_header.height -
         report_.page_footer.height;
}

}  // namespace calha
