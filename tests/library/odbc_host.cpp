// Stands in for the host application on Windows (the 32-bit production DLL, or its 64-bit twin)
// with the real plug-in, reaching a plant database through ODBC as a workstation does (here
// Wine's odbc32, unixODBC and the SQLite ODBC driver with the stand-in's extension, all of the
// build's bitness; odbc_host.sh sets the stage). A wrong password and a
// connection string with its own password reach the host as the plug-in's failure, their
// messages free of both; the right settings connect and bind a company. With the server lost
// under the open connection, a modeless report fails as the host's catchable exception and leaves
// no screen; with the server back, a modeless report opens and LibExit takes it away. The
// plug-in has no export that runs a query, so the report's queries run through the same session
// module, linked into this host, on the same settings.
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

#include "core/settings_text.h"
#include "data/query.h"
#include "reports/calha/report_queries.h"
#include "session/global_library.h"
#include "tests/library/host_harness.h"
#include "tests/support/environment.h"

using namespace calha::test;

namespace {

Plugin plugin;
std::string settings, wrong_password, connection_string_password;

// The database file's header, which the server loses and gets back: with the header wiped, every
// statement on the open connection fails as a dead server's would.
class DatabaseHeader {
 public:
  explicit DatabaseHeader(const std::string& file) : path_(file.begin(), file.end()) {}
  void wipe() {
    char zeros[kSize] = {};
    check(exchange(saved_, zeros), "the database file's header read and wiped");
  }
  void restore() {
    char ignored[kSize];
    check(exchange(ignored, saved_), "the database file's header written back");
  }

 private:
  static constexpr DWORD kSize = 100;
  // Reads the header into `read`, then writes `write` in its place.
  bool exchange(char* read, const char* write) {
    HANDLE file =
        CreateFileW(path_.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                    nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    DWORD done = 0;
    bool ok = ReadFile(file, read, kSize, &done, nullptr) && done == kSize &&
              SetFilePointer(file, 0, nullptr, FILE_BEGIN) == 0 &&
              WriteFile(file, write, kSize, &done, nullptr) && done == kSize;
    CloseHandle(file);
    return ok;
  }
  std::wstring path_;
  char saved_[kSize] = {};
};

bool report_screen_open() {
  return FindWindowW(L"CalhaForm", L"Relatório de Calha de Sangria") != nullptr;
}

bool mentions(const std::u16string& message, const std::string& ascii) {
  return message.find(std::u16string(ascii.begin(), ascii.end())) != std::u16string::npos;
}

void check_message(const std::u16string& message, const char* what) {
  check(!mentions(message, environment("CALHA_USER_PASSWORD")), what);
  check(!mentions(message, "wrong-pw-4-odbc-host"), what);
  check(!mentions(message, "cs-pw-4-odbc-host"), what);
  check(message.find_first_of(u"\r\n") == std::u16string::npos, "the message is one line");
}

// The report's production lines and lots through the session module on the same settings.
void run_report_queries() {
  calha::TGlobal_Library module;
  for (const auto& [name, value] :
       calha::connection_parameters(calha::SettingsText::from_host(settings.c_str())))
    module.DBXConnection.set_param(name, value);
  module.DBXConnection.open();
  const int company = std::atoi(environment("CALHA_TEST_COMPANY").c_str());
  module.SetEmpresa(company);

  calha::DataSet lines = calha::Query(module.DBXConnection, calha::Q_LinhaProducao_SQL()).open();
  check(
      static_cast<int>(lines.record_count()) == std::atoi(environment("CALHA_TEST_LINES").c_str()),
      "Q_LinhaProducao lists every active slaughter line");
  lines.first();
  check(!lines.empty() && lines.field("CODIGO_EMPRESA").as_int64() == company &&
            lines.field("CAMPO_ORDEM").as_int64() == 1,
        "the bound company's lines come first");

  calha::Query lots_query(module.DBXConnection, calha::Q_LoteAbate_SQL());
  lots_query.param("codigo_empresa") = calha::Value::float64(1);
  lots_query.param("data_abate") =
      calha::Value::date_time(calha::DateTime::from_date(2026, 12, 14));
  calha::DataSet lots = lots_query.open();
  check(static_cast<int>(lots.record_count()) ==
            std::atoi(environment("CALHA_TEST_LOTS").c_str()) + 1,
        "Q_LoteAbate lists every lot of the company's day, after all lots");
  lots.first();
  check(!lots.empty() && lots.field("PROPRIEDADE_RURAL").as_text() == "< Todos >",
        "all lots first");
  int sequence = 0;
  for (lots.next(); !lots.eof(); lots.next())
    check(lots.field("SEQUENCIA").as_int64() == ++sequence, "lots in their order");

  calha::DataSet text =
      calha::Query(module.DBXConnection, {"SELECT 'São João — ç' T FROM DUAL"}).open();
  check(text.field("T").as_text() == "São João — ç", "text in a statement arrives as it is");
}

}  // namespace

int main() {
  const std::string server = environment("CALHA_TEST_SERVER");
  check(!server.empty() && !environment("CALHA_USER_PASSWORD").empty(),
        "the stage set by odbc_host.sh");
  settings = stage_settings();
  wrong_password =
      "SERVER NAME=" + server + "\r\nUSER NAME=calha\r\nPASSWORD=wrong-pw-4-odbc-host\r\n";
  connection_string_password =
      "SERVER NAME=" + server.substr(0, server.find(";Database=")) +
      ";Database=/nao/existe/plant.db;NoCreat=1;PWD=cs-pw-4-odbc-host\r\nUSER NAME=calha\r\n";

  plugin = load_plugin(L"CalhaSangria.dll");
  if (!plugin.module) return finish("ODBC host");

  check_message(expect_failure(
                    "DBSyncXE with a wrong password returned normally",
                    [] { plugin.db_sync_xe(0, 0, wrong_password.c_str()); },
                    u"Logon recusado pelo banco de dados: [SQLite]ORA-01017"),
                "the refused logon's message holds no password");
  check_message(expect_failure(
                    "DBSyncXE without a database returned normally",
                    [] { plugin.db_sync_xe(0, 0, connection_string_password.c_str()); },
                    u"Conexão ao banco de dados recusada"),
                "the refused connection's message holds no password");
  expect_returns("DBSyncXE through ODBC", [] { plugin.db_sync_xe(0, 0, settings.c_str()); });
  expect_returns("SetEmpresa(2)", [] { plugin.set_empresa(2.0); });

  DatabaseHeader header(environment("CALHA_TEST_DATABASE_FILE"));
  header.wipe();
  check_message(expect_failure(
                    "a modeless report opened with the server lost returned normally",
                    [] { plugin.open_report(0, 0); }, u"O banco de dados recusou a instrução"),
                "the lost server's message holds no password");
  check(!report_screen_open(), "the failed report left no screen");
  header.restore();
  expect_returns("a modeless report with the server back", [] { plugin.open_report(0, 0); });
  check(report_screen_open(), "the modeless report screen is open");
  expect_returns("LibExit", [] { plugin.lib_exit(); });
  check(!report_screen_open(), "LibExit destroyed the screen left open");
  check(FreeLibrary(plugin.module) != 0, "FreeLibrary");

  try {
    run_report_queries();
  } catch (const std::exception& failure) {
    std::printf("report queries: %s\n", failure.what());
    check(false, "the report's queries through the session module");
  }
  return finish("ODBC host");
}
