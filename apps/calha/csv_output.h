// A query's rows as CSV, the way every calha command prints them: a header of the column names in
// result order, then one line per row; NULL an empty field; numbers with a full stop, as Oracle
// shows its decimal NUMBER (15 significant digits: 3.3, never 3.3000000000000003); date-times
// YYYY-MM-DD HH:MM:SS; blobs 0x and hex; a field with a comma, quote or line break in quotes.
#pragma once

#include <functional>
#include <iosfwd>
#include <string_view>

#include "data/data_set.h"

namespace calha {

enum class CsvTexts {
  // As stored, for programs that read the values back (calha sql on standard output).
  AsStored,
  // For a file a person opens in a spreadsheet, as spreadsheet exports write texts: a text that
  // begins with = + - @, a tab or a carriage return gets a leading ' so no program reads it as a
  // formula; control characters (C0 but tab and line breaks, DEL, C1) and the marks that turn the
  // direction of the text around (U+202A to U+202E, U+2066 to U+2069, U+200E, U+200F, U+061C)
  // become U+FFFD, as bytes that are no UTF-8 do. Numbers, dates and blobs are not texts.
  ForSpreadsheets,
};

void print_csv(const DataSet& data, std::ostream& out, CsvTexts texts = CsvTexts::AsStored);
// The same, handed to `write` some lines at a time (a file that streams, so the text is never
// whole in memory).
void print_csv(const DataSet& data, const std::function<void(std::string_view)>& write,
               CsvTexts texts = CsvTexts::AsStored);

}  // namespace calha
