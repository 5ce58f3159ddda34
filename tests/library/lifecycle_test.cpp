// The host's whole story with the library, as the operations behind the exports see it: start-up on
// the first call, the session each DBSyncXE opens, SetEmpresa, failures, and LibExit. The library's
// state lives as long as the process, so the story is one test, told in the host's order.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <initializer_list>

#include "data/query.h"
#include "library/library_entry.h"
#include "session/global_library.h"
#include "tests/support/failure_text.h"
#include "tests/support/plant_fixture.h"

namespace calha {
namespace {

using test::PlantFixture;

std::string bound_company() {
  Query q(main_connection(), {"SELECT TORVA.PKG_TORVA.GET_EMPRESA EMPRESA FROM DUAL"});
  return q.open().field("EMPRESA").as_text();
}

TEST(Lifecycle, TheHostsCallsInOrder) {
  PlantFixture plant;
  EXPECT_EQ(Global_Library, nullptr);  // nothing happens at load

  // A null settings text is an empty one: the connection is attempted and refused.
  EXPECT_THROW(library::db_sync(nullptr), std::exception);
  ASSERT_NE(Global_Library, nullptr);
  EXPECT_FALSE(main_connection().connected());

  // Settings without a company bind company 0.
  library::db_sync(plant.settings().c_str());
  EXPECT_TRUE(main_connection().connected());
  EXPECT_EQ(bound_company(), "0");
  EXPECT_EQ(main_connection().openings(), 1);

  // SetEmpresa(12), then DBSyncXE with company 5: a new session on company 5.
  library::set_empresa(12);
  EXPECT_EQ(bound_company(), "12");
  library::db_sync(plant.settings("DEFAULT COMPANY=5\r\n").c_str());
  EXPECT_EQ(bound_company(), "5");
  EXPECT_EQ(main_connection().openings(), 2);

  // An implicit reopening runs the session start too.
  library::set_empresa(12);
  main_connection().close();
  EXPECT_EQ(bound_company(), "5");
  EXPECT_EQ(main_connection().openings(), 3);

  // A wrong user password fails; the right settings work again afterwards.
  const std::string wrong_user = "SERVER NAME=" + plant.path + "\nUSER NAME=calha\nPASSWORD=nope\n";
  EXPECT_THROW(library::db_sync(wrong_user.c_str()), std::exception);
  EXPECT_FALSE(main_connection().connected());
  library::db_sync(plant.settings("DEFAULT COMPANY=5").c_str());
  EXPECT_EQ(bound_company(), "5");

  // A wrong role password fails the same way (the connection itself stays open, but the session
  // can do nothing with the plant); the host calls again with the very same settings once the
  // installation is mended, and gets a full session.
  const std::string same = plant.settings("DEFAULT COMPANY=6");
  ::setenv("CALHA_ROLE_PASSWORD", "WRONGROLEPW", 1);
  EXPECT_THROW(library::db_sync(same.c_str()), std::exception);
  EXPECT_TRUE(main_connection().connected());
  for (const auto& attempt : std::initializer_list<std::function<void()>>{
           [] { bound_company(); }, [] { library::set_empresa(12); }})
    EXPECT_NE(test::failure_text(attempt).find("ORA-01031: insufficient privileges"),
              std::string::npos);
  ::setenv("CALHA_ROLE_PASSWORD", test::kRolePassword, 1);
  library::db_sync(same.c_str());
  EXPECT_EQ(bound_company(), "6");

  // The same settings again after SetEmpresa: a new session, back on the settings' company.
  library::set_empresa(12);
  library::db_sync(same.c_str());
  EXPECT_EQ(bound_company(), "6");

  // The report screen does not exist yet: a clear failure.
  EXPECT_THROW(library::open_report(true), std::exception);

  library::lib_exit();
  EXPECT_EQ(Global_Library, nullptr);
  EXPECT_NO_THROW(library::lib_exit());
  EXPECT_THROW(library::db_sync(plant.settings().c_str()), std::exception);
}

}  // namespace
}  // namespace calha
