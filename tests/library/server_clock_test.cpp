// The server clock check of the modal report: more than 0.125 day (3 hours) apart either way
// refuses the screen; exactly 0.125 day still opens it.
#include "library/server_clock.h"

#include <gtest/gtest.h>

namespace calha::library {
namespace {

constexpr double kMinute = 1.0 / 1440;
constexpr double kLocal = 46005.5;  // 14/12/2025 12:00

TEST(ServerClock, RefusesOnlyMoreThanThreeHoursEitherWay) {
  const struct {
    double server_minus_local;
    bool refused;
  } cases[] = {
      {0, false},      {179 * kMinute, false}, {-179 * kMinute, false}, {0.125, false},
      {-0.125, false}, {181 * kMinute, true},  {-181 * kMinute, true},  {2.0, true},
  };
  for (const auto& c : cases)
    EXPECT_EQ(server_clock_too_far(DateTime(kLocal + c.server_minus_local), DateTime(kLocal)),
              c.refused)
        << c.server_minus_local * 1440 << " minutes";
}

}  // namespace
}  // namespace calha::library
