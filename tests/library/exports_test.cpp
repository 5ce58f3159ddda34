// The exports as the Linux shared object offers them to a C++ host: the arguments reach the
// library's operations unchanged, and a failure reaches the caller as the library's own C++
// exception (the Windows boundary, which raises a structured exception instead, is tested by the
// probe host under Wine).
#include "library/exports.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "tests/library/export_cases.h"
#include "tests/library/fake_entry.h"

namespace calha::library {
namespace {

const fake::Arrival& only_arrival() {
  EXPECT_EQ(fake::arrivals().size(), 1u);
  return fake::arrivals().back();
}

class Exports : public testing::Test {
 protected:
  void SetUp() override { fake::arrivals().clear(); }
};

TEST_F(Exports, SettingsArriveAsTheHostsPointer) {
  for (const char* settings :
       {static_cast<const char*>(cases::kSettings), static_cast<const char*>(nullptr)}) {
    SCOPED_TRACE(settings ? "settings" : "null");
    fake::arrivals().clear();
    DBSyncXE(-1, 0x7FFFFFFF, settings);
    const fake::Arrival& arrival = only_arrival();
    EXPECT_EQ(arrival.operation, "db_sync");
    EXPECT_EQ(arrival.settings_pointer, settings);
    EXPECT_EQ(arrival.settings, settings ? settings : "");
  }
}

TEST_F(Exports, ModalFlagIsTheLowByteOnly) {
  for (const cases::ModalCase& c : cases::kModalCases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.register_value);
    fake::arrivals().clear();
    Ex_F_RRastreabilidade_CalhaSangria(0, c.register_value);
    EXPECT_EQ(only_arrival().operation, "open_report");
    EXPECT_EQ(only_arrival().modal, c.modal);
  }
}

TEST_F(Exports, CompanyCodeArrivesBitForBit) {
  for (double code : cases::kCompanyCodes) {
    SCOPED_TRACE(code);
    fake::arrivals().clear();
    SetEmpresa(code);
    EXPECT_EQ(std::bit_cast<std::uint64_t>(only_arrival().codigo_empresa),
              std::bit_cast<std::uint64_t>(code));
  }
}

TEST_F(Exports, FailureLeavesAsTheLibrarysException) {
  const auto message_of = [](auto call) -> std::string {
    try {
      call();
    } catch (const std::runtime_error& failure) {
      return failure.what();
    }
    return "returned normally";
  };
  EXPECT_EQ(message_of([] { DBSyncXE(0, 0, "USER NAME=op\nSERVER NAME=unreachable\n"); }),
            fake::kRefusedMessage);
  EXPECT_EQ(message_of([] { SetEmpresa(-7.5); }), fake::unknown_company_message(-7.5));
  LibExit();
  EXPECT_EQ(fake::arrivals().back().operation, "lib_exit");
}

}  // namespace
}  // namespace calha::library
