// Brazilian taxpayer numbers carry their real check digits.
#include "plantdb/sample_names.h"

#include <gtest/gtest.h>

namespace calha {
namespace {

// Nine-digit bases are zero-padded, so 12 prints as 000.000.012 before its two check digits; the
// company number takes an eight-digit root and a four-digit branch.
TEST(PlantdbSampleNames, TaxpayerNumbersHaveValidCheckDigits) {
  EXPECT_EQ(format_cpf(529982247), "529.982.247-25");
  EXPECT_EQ(format_cpf(111444777), "111.444.777-35");
  EXPECT_EQ(format_cpf(12), "000.000.012-44");
  EXPECT_EQ(format_cnpj(11222333, 1), "11.222.333/0001-81");
  EXPECT_EQ(format_cnpj(11444777, 1), "11.444.777/0001-61");
}

TEST(PlantdbSampleNames, TownsCarryTheirState) {
  for (const auto& town : sample_towns()) {
    // Each state must be a two-letter abbreviation with a numeric code above 10; the town's name
    // labels any failure.
    EXPECT_EQ(std::string(town.state).size(), 2u) << town.name;
    EXPECT_GT(town.state_code, 10) << town.name;
  }
}

}  // namespace
}  // namespace calha
