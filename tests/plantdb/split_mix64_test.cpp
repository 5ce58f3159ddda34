// The generator's random numbers: the published SplitMix64 sequence, and draws that stay in their
// ranges and never pick what has no weight.
#include "plantdb/split_mix64.h"

#include <gtest/gtest.h>

namespace calha {
namespace {

TEST(PlantdbSplitMix64, FollowsTheReferenceSequence) {
  SplitMix64 random(0);
  EXPECT_EQ(random.next(), 0xe220a8397b1dcdafULL);
  EXPECT_EQ(random.next(), 0x6e789e6aa1b965f4ULL);
  EXPECT_EQ(random.next(), 0x06c45d188009454fULL);
}

TEST(PlantdbSplitMix64, DrawsStayInTheirRanges) {
  SplitMix64 random(42);
  bool saw_low = false, saw_high = false;
  for (int i = 0; i < 2000; ++i) {
    const int n = random.between(3, 7);
    ASSERT_GE(n, 3);
    ASSERT_LE(n, 7);
    saw_low |= n == 3;
    saw_high |= n == 7;
    const double u = random.unit();
    ASSERT_GE(u, 0.0);
    ASSERT_LT(u, 1.0);
    const int weights[] = {0, 5, 0, 1};
    const auto w = random.weighted(weights);
    ASSERT_TRUE(w == 1 || w == 3) << w;
  }
  EXPECT_TRUE(saw_low && saw_high);
  EXPECT_EQ(random.below(1), 0u);
  EXPECT_FALSE(random.chance(0.0));
  EXPECT_TRUE(random.chance(1.0));
}

}  // namespace
}  // namespace calha
