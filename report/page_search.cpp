// The search keeps the matches of every page it has seen, from the first page on: the pages come
// from a generator that lays them out in order, so a page's matches are counted once, the
// occurrence number of a match is a sum, and going back over pages already seen costs nothing.
#include "report/page_search.h"

#include <algorithm>
#include <variant>

#include "core/search_folding.h"
#include "report/text_placement.h"

namespace calha {
namespace {

// Most texts do not match: each is folded into one reused buffer first, and only a text that
// matches is folded again with the origins of its bytes.
void scan(const Page& page, std::size_t index, std::string_view query,
          std::vector<TextMatch>& matches) {
  std::string buffer;
  const auto& items = page.items();
  for (std::size_t i = 0; i < items.size(); ++i) {
    const auto* item = std::get_if<TextItem>(&items[i]);
    if (!item) continue;
    fold_for_search(page.text(*item), buffer);
    if (buffer.find(query) == std::string::npos) continue;
    const FoldedText folded = fold_for_search(page.text(*item));
    for (auto at = folded.text.find(query); at != std::string::npos;
         at = folded.text.find(query, at + query.size())) {
      matches.push_back({index, i, folded.from[at], folded.to[at + query.size() - 1]});
    }
  }
}

}  // namespace

PageSearch::PageSearch(Pages pages, std::string_view query)
    : pages_(std::move(pages)), query_(fold_for_search(query).text) {}

const std::vector<TextMatch>* PageSearch::matches_on(std::size_t index) {
  while (scanned_.size() <= index && !page_count_) {
    const Page* page = pages_(scanned_.size());
    if (!page) {
      page_count_ = scanned_.size();
      break;
    }
    std::vector<TextMatch> matches;
    if (!query_.empty()) scan(*page, scanned_.size(), query_, matches);
    scanned_.push_back(std::move(matches));
  }
  return index < scanned_.size() ? &scanned_[index] : nullptr;
}

std::optional<PageSearch::Found> PageSearch::first_from(std::size_t index, std::size_t stop,
                                                        bool wrapped) {
  for (; index < stop; ++index) {
    const auto* matches = matches_on(index);
    if (!matches) break;
    if (!matches->empty()) return Found{matches->front(), wrapped};
  }
  return std::nullopt;
}

std::optional<PageSearch::Found> PageSearch::next(std::size_t from_page,
                                                  const std::optional<TextMatch>& after) {
  if (query_.empty()) return std::nullopt;
  const std::size_t start = after ? after->page : from_page;
  if (after) {
    if (const auto* matches = matches_on(start)) {
      const auto it = std::upper_bound(matches->begin(), matches->end(), *after);
      if (it != matches->end()) return Found{*it, false};
    }
  } else if (auto found = first_from(start, start + 1, false)) {
    return found;
  }
  if (auto found = first_from(start + 1, static_cast<std::size_t>(-1), false)) return found;
  return first_from(0, start + 1, true);
}

std::optional<PageSearch::Found> PageSearch::previous(std::size_t from_page,
                                                      const std::optional<TextMatch>& before) {
  if (query_.empty()) return std::nullopt;
  const std::size_t start = before ? before->page : from_page;
  if (before) {
    if (const auto* matches = matches_on(start)) {
      const auto it = std::lower_bound(matches->begin(), matches->end(), *before);
      if (it != matches->begin()) return Found{*std::prev(it), false};
    }
  }
  for (std::size_t index = start; index-- > 0;) {
    const auto* matches = matches_on(index);
    if (matches && !matches->empty()) return Found{matches->back(), false};
  }
  // Round past the first page: from the last page back to the one the search started on, which
  // lays out and searches every page.
  count();
  for (std::size_t index = *page_count_; index-- > start;) {
    if (!scanned_[index].empty()) return Found{scanned_[index].back(), true};
  }
  return std::nullopt;
}

std::size_t PageSearch::occurrence(const TextMatch& match) {
  const auto* matches = matches_on(match.page);
  if (!matches) return 0;
  std::size_t before = 0;
  for (std::size_t index = 0; index < match.page; ++index) before += scanned_[index].size();
  return before +
         static_cast<std::size_t>(std::lower_bound(matches->begin(), matches->end(), match) -
                                  matches->begin()) +
         1;
}

std::optional<std::size_t> PageSearch::total() const {
  if (!page_count_) return std::nullopt;
  std::size_t count = 0;
  for (const auto& matches : scanned_) count += matches.size();
  return count;
}

std::size_t PageSearch::count() {
  while (!page_count_) matches_on(scanned_.size());
  return *total();
}

Box match_box(const Page& page, const TextMatch& match, const TextMeasurer& measurer) {
  const auto& item = std::get<TextItem>(page.items()[match.item]);
  const std::string_view text = page.text(item);
  const TextFont& font = page.font(item.font);
  const FontMetrics metrics = measurer.metrics(font);
  const TextPlacement placed =
      place_text(item, measurer.text_width(font, text), metrics.ascent, metrics.line_height());
  double left = placed.left + measurer.text_width(font, text.substr(0, match.begin));
  double right =
      left + measurer.text_width(font, text.substr(match.begin, match.end - match.begin));
  const double top = placed.baseline - metrics.ascent;
  double bottom = top + metrics.line_height();
  if (placed.clip) {
    left = std::clamp<double>(left, placed.clip->left, placed.clip->right());
    right = std::clamp<double>(right, placed.clip->left, placed.clip->right());
    bottom = std::min<double>(bottom, placed.clip->bottom());
  }
  return Box{static_cast<float>(left), static_cast<float>(top), static_cast<float>(right - left),
             static_cast<float>(bottom - top)};
}

}  // namespace calha
