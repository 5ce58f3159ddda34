// A field map list and its entries: keys found with ASCII letters in either case but otherwise
// exactly (the blank key is its own key), every entry under a key returned in list order,
// positions checked, and an entry's setters each storing their own value and nothing else.
#include "integration/field_map_list.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace calha {
namespace {

using enum TJSONTipoCampo;

TEST(JsonTipoCampo, OrdinalsFollowTheDeclarationOrder) {
  const TJSONTipoCampo in_order[] = {tpString, tpNumeric,  tpInteger, tpBoolean,
                                     tpDate,   tpDateTime, tpMoney};
  for (int ordinal = 0; ordinal < 7; ++ordinal) {
    EXPECT_EQ(static_cast<int>(in_order[ordinal]), ordinal);
  }
}

FieldMapList fixture() {
  return FieldMapList({
      {"DATA", "first_date", tpDate},
      {" ", "no_column_1", tpString},
      {"data", "second_date", tpDateTime},
      {"PESO", "weight", tpNumeric},
      {" ", "no_column_2", tpMoney},
      {"CÓDIGO", "code", tpInteger},
  });
}

std::vector<std::string> api_keys_for(const FieldMapList& list, const char* column) {
  std::vector<std::string> keys;
  for (const TDeDadosParaJSON* entry : list.entries_for(column)) {
    keys.push_back(entry->NomeColunaAPI());
  }
  return keys;
}

TEST(FieldMapList, LookupReturnsEveryEntryUnderTheKeyInOrder) {
  struct Case {
    const char* column;
    std::vector<std::string> api_keys;
  };
  const Case cases[] = {
      {"DATA", {"first_date", "second_date"}},
      {"data", {"first_date", "second_date"}},
      {"Data", {"first_date", "second_date"}},
      {" ", {"no_column_1", "no_column_2"}},
      {"PESO", {"weight"}},
      {"peso", {"weight"}},
      {"CÓDIGO", {"code"}},
      {"código", {}},  // only ASCII letters fold: Ó and ó are different keys
      {"", {}},        // the blank key is a blank, not an empty text
      {"  ", {}},
      {"PESO ", {}},  // nothing is trimmed
      {" PESO", {}},
      {"PES", {}},
      {"SEQUENCIA", {}},
  };
  const FieldMapList list = fixture();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("'") + c.column + "'");
    EXPECT_EQ(api_keys_for(list, c.column), c.api_keys);
  }
}

TEST(FieldMapList, PositionsKeepInsertionOrderAndDuplicates) {
  const FieldMapList list = fixture();
  ASSERT_EQ(list.size(), 6u);
  const char* keys[] = {"DATA", " ", "data", "PESO", " ", "CÓDIGO"};
  for (std::size_t i = 0; i < list.size(); ++i) EXPECT_EQ(list.key(i), keys[i]) << "position " << i;
  EXPECT_EQ(list.entry(4).NomeColunaAPI(), "no_column_2");
  EXPECT_EQ(list.entry(4).TipoDoCampoJSON(), tpMoney);

  std::vector<std::string> walked;
  for (const TDeDadosParaJSON& entry : list) walked.push_back(entry.NomeColunaAPI());
  EXPECT_EQ(walked, (std::vector<std::string>{"first_date", "no_column_1", "second_date", "weight",
                                              "no_column_2", "code"}));
}

TEST(FieldMapList, PositionPastTheEndThrows) {
  const FieldMapList list = fixture();
  EXPECT_THROW(list.entry(6), std::out_of_range);
  EXPECT_THROW(list.key(6), std::out_of_range);
  const FieldMapList empty({});
  EXPECT_EQ(empty.size(), 0u);
  EXPECT_THROW(empty.key(0), std::out_of_range);
  EXPECT_TRUE(empty.entries_for(" ").empty());
}

TEST(DeDadosParaJSON, EachSetterStoresOnlyItsOwnValue) {
  TDeDadosParaJSON entry("DATA_ABATE", "dt_abate", tpDate);
  EXPECT_EQ(entry.NomeColunaDataSet(), "DATA_ABATE");
  EXPECT_EQ(entry.NomeColunaAPI(), "dt_abate");
  EXPECT_EQ(entry.TipoDoCampoJSON(), tpDate);

  entry.SetNomeColunaDataSet(" ");
  EXPECT_EQ(entry.NomeColunaDataSet(), " ");
  EXPECT_EQ(entry.NomeColunaAPI(), "dt_abate");
  EXPECT_EQ(entry.TipoDoCampoJSON(), tpDate);

  entry.SetNomeColunaAPI("in_dt_abate");
  EXPECT_EQ(entry.NomeColunaDataSet(), " ");
  EXPECT_EQ(entry.NomeColunaAPI(), "in_dt_abate");
  EXPECT_EQ(entry.TipoDoCampoJSON(), tpDate);

  entry.SetTipoDoCampoJSON(tpDateTime);
  EXPECT_EQ(entry.NomeColunaDataSet(), " ");
  EXPECT_EQ(entry.NomeColunaAPI(), "in_dt_abate");
  EXPECT_EQ(entry.TipoDoCampoJSON(), tpDateTime);
}

}  // namespace
}  // namespace calha
