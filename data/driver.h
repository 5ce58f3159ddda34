// The seam between the connection and a database back end. A driver session is one open
// database session; it runs Oracle SQL texts with named parameter values and translates them
// itself when its back end is not Oracle.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/value.h"
#include "data/parameter_list.h"
#include "data/result_set.h"

namespace calha {

// Parameter values by name (names as written in the SQL text, matched without regard to case).
using NamedValues = std::vector<std::pair<std::string, Value>>;

class DriverSession {
 public:
  virtual ~DriverSession() = default;
  virtual ResultSet query(const std::string& sql, const NamedValues& params) = 0;
  // Runs a statement without result; answers the number of rows it changed.
  virtual std::int64_t execute(const std::string& sql, const NamedValues& params) = 0;
  // Whether the statement is a query (it returns rows), as the back end reads it; runs nothing.
  virtual bool returns_rows(const std::string& sql) = 0;
};

// Opens a session for the connection parameters (Database, User_Name, Password, ...), choosing
// the driver from Database; throws DatabaseError when no driver serves it or the logon fails.
std::unique_ptr<DriverSession> open_driver_session(const ParameterList& params);

}  // namespace calha
