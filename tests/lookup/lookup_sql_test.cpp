// The marker rules of the lookup SQL convention on their own: the last line holding a marker's
// text is the marker, so a caller's SELECT that carries the markers' texts changes nothing. The
// lines after Open, searches and sorts are pinned on real queries in the dialogs' tests.
#include "lookup/lookup_sql.h"

#include <gtest/gtest.h>

namespace calha::lookup_sql {
namespace {

// A caller whose SELECT holds both marker texts, one of them inside its own line breaks.
const std::string kCallerWithMarkers =
    "SELECT 1 A /* Clausula ORDER BY */ FROM DUAL\n/* Clausula WHERE */ WHERE 1 = 1";

TEST(LookupSql, TheCallersOwnMarkerTextsNeverCount) {
  Lines lines = single_selection(kCallerWithMarkers, "");
  EXPECT_EQ(find_marker(lines, kWhereMarker), 3u);
  EXPECT_EQ(find_marker(lines, kOrderByMarker), 4u);

  put_search_line(lines, "WHERE \"A\" = :PESQUISA");
  put_order_line(lines, "A");
  put_search_line(lines, "WHERE \"A\" > :PESQUISA");
  put_order_line(lines, "B");
  EXPECT_EQ(lines, (Lines{"SELECT * FROM (", kCallerWithMarkers, ")", "/* Clausula WHERE */",
                          "WHERE \"A\" > :PESQUISA", "/* Clausula ORDER BY */", "ORDER BY \"B\""}));
}

TEST(LookupSql, TheTwoWrappers) {
  EXPECT_EQ(single_selection("SELECT 1 A FROM DUAL", "  Nome \"x\"  "),
            (Lines{"SELECT * FROM (", "SELECT 1 A FROM DUAL", ")", "/* Clausula WHERE */",
                   "/* Clausula ORDER BY */", "ORDER BY \"Nome \"\"x\"\"\""}));
  EXPECT_EQ(multi_selection("SELECT 1 A FROM DUAL"),
            (Lines{"SELECT T.*  FROM (", "SELECT 1 A FROM DUAL", ") T ", "/* Clausula WHERE */",
                   "/* Clausula ORDER BY */"}));
}

TEST(LookupSql, AMissingMarkerLineIsAnError) {
  Lines lines = {"SELECT 1 FROM DUAL"};
  EXPECT_THROW(put_search_line(lines, "WHERE 1 = 1"), std::logic_error);
  EXPECT_THROW(put_order_line(lines, "A"), std::logic_error);
}

}  // namespace
}  // namespace calha::lookup_sql
