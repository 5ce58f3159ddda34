// Text as a person's search compares it: letter case and accents ignored, so "mestico" finds
// "Mestiço" and "SAO" finds "São". Each folded byte remembers the characters of the original it
// came from, so a match found in the folded text is marked on the original's own bytes.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace calha {

struct FoldedText {
  std::string text;  // lower case, without accents (UTF-8)
  // For each byte of text: where the original character it came from begins and ends.
  std::vector<std::uint32_t> from;
  std::vector<std::uint32_t> to;
};

// Folds UTF-8: letters to lower case (core/text's Latin mapping); the Latin-1 and Latin
// Extended-A letters with a diacritic to their base letter (ç to c, ã to a, ł to l), the ligatures
// and ß to their letters (æ to ae, œ to oe, ß to ss); combining marks (U+0300-U+036F, accents
// written apart) dropped; a no-break space to a space. Other characters, and bytes that are not
// UTF-8, are kept as they are.
FoldedText fold_for_search(std::string_view utf8);
// The folded text alone, into `out` (its memory reused): to tell cheaply whether a text matches.
void fold_for_search(std::string_view utf8, std::string& out);

}  // namespace calha
