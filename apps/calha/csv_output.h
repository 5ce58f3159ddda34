// A query's rows as CSV, the way every calha command prints them: a header of the column names in
// result order, then one line per row; NULL an empty field; numbers with a full stop, as Oracle
// shows its decimal NUMBER (15 significant digits: 3.3, never 3.3000000000000003); date-times
// YYYY-MM-DD HH:MM:SS; blobs 0x and hex; a field with a comma, quote or line break in quotes.
#pragma once

#include <iosfwd>

#include "data/data_set.h"

namespace calha {

void print_csv(const DataSet& data, std::ostream& out);

}  // namespace calha
