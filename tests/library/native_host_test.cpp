// A native host: loads libcalhasangria.so with dlopen, finds the four C symbols and calls them in
// the host's order. Natively a failure leaves an export as a C++ exception.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <stdexcept>

#include "tests/support/failure_text.h"
#include "tests/support/plant_fixture.h"

namespace calha {
namespace {

using test::PlantFixture;

// The four exports as the native host declares them; dlsym addresses are cast to these types, and
// each stays null until looked up.
struct Plugin {
  void* handle = nullptr;
  void (*db_sync_xe)(int, int, const char*) = nullptr;
  void (*set_empresa)(double) = nullptr;
  void (*lib_exit)() = nullptr;
  void (*open_report)(int, unsigned) = nullptr;
};

// A missing symbol is reported with its name and yields a null pointer, while the remaining
// lookups still run.
template <class Function>
Function symbol(void* handle, const char* name) {
  void* address = dlsym(handle, name);
  EXPECT_NE(address, nullptr) << name;
  return reinterpret_cast<Function>(address);
}

TEST(NativeHost, LoadsCallsInOrderAndUnloads) {
  PlantFixture plant(SampleDayOptions{DateTime::from_date(2026, 12, 14), 40, 7});
  Plugin p;
  // RTLD_NOW resolves every undefined symbol at load, so a missing dependency fails here rather
  // than at the first call.
  p.handle = dlopen(CALHA_PLUGIN_PATH, RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(p.handle, nullptr) << dlerror();
  p.db_sync_xe = symbol<decltype(p.db_sync_xe)>(p.handle, "DBSyncXE");
  p.set_empresa = symbol<decltype(p.set_empresa)>(p.handle, "SetEmpresa");
  p.lib_exit = symbol<decltype(p.lib_exit)>(p.handle, "LibExit");
  p.open_report = symbol<decltype(p.open_report)>(p.handle, "Ex_F_RRastreabilidade_CalhaSangria");

  const std::string wrong =
      "SERVER NAME=" + plant.path + "\r\nUSER NAME=calha\r\nPASSWORD=nope\r\n";
  // Before any session, a wrong password must fail with the database's logon refusal in its text.
  EXPECT_NE(test::failure_text([&] { p.db_sync_xe(0, 0, wrong.c_str()); }).find("ORA-01017"),
            std::string::npos);
  const std::string settings = plant.settings("DEFAULT COMPANY=1\r\n");
  // The first two arguments carry arbitrary values that the connection must not depend on.
  EXPECT_EQ(test::failure_text([&] { p.db_sync_xe(0x11, 0x22, settings.c_str()); }), "");
  EXPECT_EQ(test::failure_text([&] { p.set_empresa(2); }), "");
  EXPECT_NE(test::failure_text([&] { p.open_report(0, 1); }), "");
  EXPECT_EQ(test::failure_text([&] { p.lib_exit(); }), "");
  // A second LibExit after the library has ended must also pass without failure.
  EXPECT_EQ(test::failure_text([&] { p.lib_exit(); }), "");
  EXPECT_EQ(dlclose(p.handle), 0);
}

}  // namespace
}  // namespace calha
