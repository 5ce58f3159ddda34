// SetFlagKey and SetFlagField on a data set of four fields whose flags all differ, so each rule
// shows on its own, including a missing name that fails after changing the names before it.
#include "forms/provider_flags.h"

#include <gtest/gtest.h>

#include "data/database_error.h"
#include "tests/support/failure_text.h"

namespace calha {
namespace {

// Four fields with flags that differ, so that each rule shows on its own.
DataSet animals() {
  // ID_ANIMAL and SEQUENCIA keep the default flags, which the "no keys" case shows to be InUpdate
  // and InWhere. BRINCO adds Hidden, OBS has only InWhere and InKey, and both of these are marked
  // required.
  ResultSet r;
  r.columns = {{"ID_ANIMAL", Value::Kind::Int32},
               {"SEQUENCIA", Value::Kind::Int32},
               {"BRINCO", Value::Kind::WideText},
               {"OBS", Value::Kind::WideText}};
  r.columns[2].flags = {ProviderFlags{pfInUpdate, pfInWhere, pfHidden}, true};
  r.columns[3].flags = {ProviderFlags{pfInWhere, pfInKey}, true};
  r.rows = {{Value::int32(1), Value::int32(7), Value::wide_text("BR1"), Value::null()}};
  return DataSet(std::move(r));
}

// Collects each field's provider flags in field order, so an expected vector is compared position
// by position.
std::vector<ProviderFlags> provider_flags(DataSet& d) {
  std::vector<ProviderFlags> out;
  for (std::size_t i = 0; i < d.field_count(); ++i) out.push_back(d.field_flags(i).provider);
  return out;
}

// kKey is the set every key field ends with; kFetched is the default set of the first two fields.
const ProviderFlags kKey{pfInUpdate, pfInWhere, pfInKey};
const ProviderFlags kFetched{pfInUpdate, pfInWhere};

TEST(SetFlagKey, KeyFieldsGetAllThreeFlagsAndTheOthersLeaveTheWhereClause) {
  const struct {
    const char* what;
    std::vector<std::string> keys;
    std::vector<ProviderFlags> expected;
  } cases[] = {
      {"two keys, listed out of field order",
       {"SEQUENCIA", "ID_ANIMAL"},
       {kKey, kKey, ProviderFlags{pfInUpdate, pfHidden}, ProviderFlags{pfInKey}}},
      {"a key that was hidden and required",
       {"BRINCO"},
       {ProviderFlags{pfInUpdate}, ProviderFlags{pfInUpdate}, kKey, ProviderFlags{pfInKey}}},
      {"names compare exactly: lower case is no key",
       {"id_animal", "SEQUENCIA"},
       {ProviderFlags{pfInUpdate}, kKey, ProviderFlags{pfInUpdate, pfHidden},
        ProviderFlags{pfInKey}}},
      {"a name the data set lacks is no error",
       {"NOPE", "ID_ANIMAL", "ID_ANIMAL"},
       {kKey, ProviderFlags{pfInUpdate}, ProviderFlags{pfInUpdate, pfHidden},
        ProviderFlags{pfInKey}}},
      {"no keys change nothing",
       {},
       {kFetched, kFetched, ProviderFlags{pfInUpdate, pfInWhere, pfHidden},
        ProviderFlags{pfInWhere, pfInKey}}},
  };
  for (const auto& c : cases) {
    DataSet d = animals();
    SetFlagKey(d, c.keys);
    EXPECT_EQ(provider_flags(d), c.expected) << c.what;
    // SetFlagKey never touches the required flag.
    EXPECT_TRUE(d.field_flags("BRINCO").required) << c.what << ": the required flag stays";
  }
}

TEST(SetFlagField, NamedFieldsGetExactlyTheFlagsAndLoseTheRequiredFlag) {
  DataSet d = animals();
  // Unlike SetFlagKey, "obs" finds OBS here. The named fields get exactly the given flags, with
  // nothing kept from before, and they lose their required flag.
  SetFlagField(d, {"obs", "BRINCO"}, ProviderFlags{pfHidden});
  EXPECT_EQ(provider_flags(d),
            (std::vector<ProviderFlags>{kFetched, kFetched, ProviderFlags{pfHidden},
                                        ProviderFlags{pfHidden}}));
  EXPECT_FALSE(d.field_flags("OBS").required);
  EXPECT_FALSE(d.field_flags("BRINCO").required);

  // An empty flag set is accepted and clears every provider flag of the field.
  SetFlagField(d, {"BRINCO"}, ProviderFlags{});
  EXPECT_EQ(d.field_flags("BRINCO").provider, ProviderFlags{});
}

TEST(SetFlagField, AMissingNameFailsAfterTheNamesBeforeIt) {
  DataSet d = animals();
  // The first missing name throws the error text shown. SEQUENCIA, listed before it, has already
  // changed, while BRINCO, listed after it, keeps its flags and its required mark.
  const std::string failure = test::failure_text([&] {
    SetFlagField(d, {"SEQUENCIA", "NOPE", "BRINCO"}, ProviderFlags{pfInKey});
  });
  EXPECT_EQ(failure, "field 'NOPE' not found");
  // The error thrown for a missing name is a DatabaseError.
  EXPECT_THROW(SetFlagField(d, {"NOPE"}, {}), DatabaseError);
  EXPECT_EQ(d.field_flags("SEQUENCIA").provider, ProviderFlags{pfInKey});
  EXPECT_EQ(d.field_flags("BRINCO").provider, (ProviderFlags{pfInUpdate, pfInWhere, pfHidden}));
  EXPECT_TRUE(d.field_flags("BRINCO").required);
}

}  // namespace
}  // namespace calha
