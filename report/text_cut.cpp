// The longest part that fits is found by halving over the characters' boundaries (a text is cut
// rarely, and a run of a few hundred characters then costs about ten measurements), never inside
// a UTF-8 sequence.
#include "report/text_cut.h"

#include <vector>

#include "core/text.h"
#include "report/text_placement.h"

namespace calha {
namespace {

constexpr std::string_view kEllipsis = "…";

bool blank(char c) { return c == ' ' || c == '\t'; }

// The text keeping `count` characters on its kept side, with the mark on the other.
std::string with_mark(std::string_view text, const std::vector<std::size_t>& starts,
                      std::size_t count, CutKeeps keeps) {
  if (keeps == CutKeeps::Start) {
    std::string_view kept = text.substr(0, starts[count]);
    while (!kept.empty() && blank(kept.back())) kept.remove_suffix(1);
    return std::string(kept).append(kEllipsis);
  }
  std::string_view kept = text.substr(starts[starts.size() - 1 - count]);
  while (!kept.empty() && blank(kept.front())) kept.remove_prefix(1);
  return std::string(kEllipsis).append(kept);
}

}  // namespace

std::string cut_to_width(const TextMeasurer& measurer, const TextFont& font, std::string_view text,
                         double width, CutKeeps keeps) {
  std::vector<std::size_t> starts;  // where each character starts, and the text's end
  for (std::size_t i = 0; i < text.size();) {
    starts.push_back(i);
    next_code_point(text, i);
  }
  starts.push_back(text.size());
  const std::size_t characters = starts.size() - 1;
  std::size_t fits = 0, too_many = characters;  // kept characters: fits does, too_many does not
  while (too_many - fits > 1) {
    const std::size_t middle = fits + (too_many - fits) / 2;
    if (measurer.text_width(font, with_mark(text, starts, middle, keeps)) <= width + kClipSlack)
      fits = middle;
    else
      too_many = middle;
  }
  return with_mark(text, starts, fits, keeps);
}

}  // namespace calha
