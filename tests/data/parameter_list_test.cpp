// The parameter list: names found whatever their case, the order of first setting kept, and set
// and remove reporting whether anything changed.
#include "data/parameter_list.h"

#include <gtest/gtest.h>

namespace calha {
namespace {

TEST(ParameterList, NamesIgnoreCaseAndKeepTheirOrder) {
  ParameterList p;
  EXPECT_TRUE(p.set("Database", "a.db"));
  EXPECT_TRUE(p.set("User_Name", "calha"));
  EXPECT_FALSE(p.set("DATABASE", "a.db"));  // unchanged
  EXPECT_TRUE(p.set("database", "b.db"));
  EXPECT_EQ(p.value("Database"), "b.db");
  EXPECT_EQ(p.entries().front().first, "Database");
  EXPECT_EQ(p.value("missing"), "");
  EXPECT_TRUE(p.remove("USER_NAME"));
  EXPECT_FALSE(p.remove("USER_NAME"));
  EXPECT_FALSE(p.contains("User_Name"));
  EXPECT_EQ(p.entries().size(), 1u);
}

}  // namespace
}  // namespace calha
