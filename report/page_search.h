// Finding a text on a report's pages, as a person finds it in a document: letter case and accents
// ignored (core/search_folding), in reading order (page by page, a page's texts in drawing order),
// going on from the first page past the last. The text searched is the display lists' own, so
// every page the engine makes is searched alike, and pages are asked for only as far as the
// search needs them: the first match on the first page is found without laying out the rest.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "report/display_list.h"
#include "report/text_measurer.h"

namespace calha {

// What a viewer's find was asked, and what came of it.
enum class FindDirection { Next, Previous };
enum class FindOutcome {
  Found,
  Wrapped,   // found after going round past the last page (or, going back, the first)
  NotFound,  // the text is nowhere in the report: nothing moved
  NoText,    // nothing to look for (no text, or blanks only): nothing moved
};

// One match: bytes [begin, end) of the text of item `item` on the page at `page` (0-based).
struct TextMatch {
  std::size_t page = 0;
  std::size_t item = 0;
  std::size_t begin = 0;
  std::size_t end = 0;
  auto operator<=>(const TextMatch&) const = default;
};

class PageSearch {
 public:
  // `pages(index)` answers the page at that index, laying it out if need be, or null past the
  // last; the generator's page(). It is asked for pages in order, each once.
  using Pages = std::function<const Page*(std::size_t index)>;
  PageSearch(Pages pages, std::string_view query);

  struct Found {
    TextMatch match;
    bool wrapped = false;  // the search went past the last page (or the first) to find it
  };
  // The first match after `after`, or, without one, the first from the top of the page at
  // `from_page`; none when the text is nowhere in the report.
  std::optional<Found> next(std::size_t from_page, const std::optional<TextMatch>& after = {});
  // The last match before `before`, or, without one, the last above the top of the page at
  // `from_page`; going back past the first page lays out every page.
  std::optional<Found> previous(std::size_t from_page, const std::optional<TextMatch>& before = {});

  // The match's number among all the report's matches, from 1.
  std::size_t occurrence(const TextMatch& match);
  // How many matches the report has, once the search has seen its last page.
  std::optional<std::size_t> total() const;
  // How many matches the report has: every page is laid out and searched.
  std::size_t count();

 private:
  // The matches on the page at `index` (scanning the pages up to it), or null past the last page.
  const std::vector<TextMatch>* matches_on(std::size_t index);
  std::optional<Found> first_from(std::size_t index, std::size_t stop, bool wrapped);

  Pages pages_;
  std::string query_;                            // folded
  std::vector<std::vector<TextMatch>> scanned_;  // the pages from the first, in order
  std::optional<std::size_t> page_count_;
};

// Where a match is drawn on its page, mm: the stretch of the item's box under the matched
// characters, as text_placement places the item's text with the measurer's widths, clipped to
// the box.
Box match_box(const Page& page, const TextMatch& match, const TextMeasurer& measurer);

}  // namespace calha
