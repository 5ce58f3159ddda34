// A single forward scan that copies the text between matches and resumes after each replacement,
// so a replacement that holds the marker is never replaced again and the text is copied only once.
#include "core/substitui_texto.h"

namespace calha {

std::string SubstituiTexto(std::string_view text, std::string_view find,
                           std::string_view replacement) {
  if (find.empty()) return std::string(text);
  std::string result;
  result.reserve(text.size());
  std::size_t rest = 0;
  for (std::size_t at = text.find(find, rest); at != std::string_view::npos;
       at = text.find(find, rest)) {
    result.append(text, rest, at - rest);
    result.append(replacement);
    rest = at + find.size();
  }
  result.append(text, rest);
  return result;
}

}  // namespace calha
