// The ODBC driver: one database session through the platform's driver manager (unixODBC on Linux,
// odbc32 on Windows), with the wide-character calls only (Wine's odbc32 implements no others). An
// Oracle back end gets each statement as it stands, a ? in place of each :name. A SQLite back end
// (the plant database stand-in through the SQLite ODBC driver, which loads the stand-in's
// extension) gets it through the Oracle dialect, and the user logs on to it as on the embedded
// driver. Statements run under automatic commit; every result is fetched whole.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "data/driver.h"
#include "data/odbc/odbc_column_kind.h"
#include "data/odbc/odbc_connect_string.h"

namespace calha {

class OdbcSession : public DriverSession {
 public:
  // Throws DatabaseError (the driver's SQLSTATE and message, cleaned of the connection string's
  // secrets) when the driver refuses the connection or the logon, or the back end is neither
  // Oracle nor SQLite.
  OdbcSession(const OdbcConnectString& connect, const std::string& user,
              const std::string& password);
  ~OdbcSession() override;
  OdbcSession(const OdbcSession&) = delete;
  OdbcSession& operator=(const OdbcSession&) = delete;

  ResultSet query(const std::string& sql, const NamedValues& params) override;
  std::int64_t execute(const std::string& sql, const NamedValues& params) override;
  bool returns_rows(const std::string& sql) override;

 private:
  struct Handles;   // environment and connection (ODBC's types stay out of this header)
  struct Prepared;  // a prepared statement with its markers and, for SQLite, its translation

  Prepared& prepare(const std::string& sql);
  // Has the driver hold the statement prepared; "refused" opens the error text.
  void prepare_with_driver(Prepared& prepared, const char* refused);
  // Binds the values, executes and lets the values go; "refused" opens the error text.
  void run(Prepared& prepared, const NamedValues& params, const char* refused);
  void forget(const std::string& sql);
  void log_on(const std::string& user, const std::string& password);

  std::unique_ptr<Handles> handles_;
  OdbcBackend backend_ = OdbcBackend::Oracle;
  std::vector<std::string> secrets_;
  std::unordered_map<std::string, std::unique_ptr<Prepared>> statements_;
};

}  // namespace calha
