// A plant database file as a whole: creating one (schema, role, user and, when asked, a generated
// slaughter day) and opening one the way the plant database's own code wants its connections:
// foreign keys checked and the stored functions registered.
#pragma once

#include <sqlite3.h>

#include <memory>
#include <optional>
#include <string>

#include "plantdb/password_hash.h"
#include "plantdb/sample_day.h"

namespace calha {

struct SqliteCloser {
  void operator()(sqlite3* db) const { sqlite3_close(db); }
};
using SqliteConnection = std::unique_ptr<sqlite3, SqliteCloser>;

// Opens (or, with create, creates) the file with PRAGMA foreign_keys on and the stored functions
// registered for the owner (PlantAccess::Owner: no session's rules); throws std::runtime_error.
SqliteConnection open_plant_database(const std::string& path, bool create = false);

inline constexpr const char* kPlantRole = "TORVA_USER";

struct PlantDatabaseOptions {
  std::string path;
  bool replace = false;  // an existing file is refused unless this is set
  std::string user = "calha";
  // Secrets: only their hashes reach the file; they are never printed or put in an error.
  std::string user_password;
  std::string role_password;            // as Oracle reads it without quotes: is_valid_role_password
  std::optional<SampleDayOptions> day;  // none: schema, role and user only
  // The work factor of the role's and the user's password hashes: kPasswordHashIterations (the
  // least) to kMaxPasswordHashIterations.
  int hash_iterations = kPasswordHashIterations;
};

struct PlantDatabaseSummary {
  std::string path;  // absolute
  std::string user;  // as stored (upper case)
  SampleDaySummary day;
};

// All or nothing: the file is built beside the asked name as a ReplacingFile (a temporary
// "NAME.<8 hex digits>.partial") and renamed over it once complete, so an old file stays whole
// until then and a replaced one keeps its permissions; on failure the partial file is removed (a
// killed run may leave it behind, never a half file under the asked name) and std::runtime_error
// is thrown: FileError, in Portuguese, for the file itself; std::invalid_argument for a path that
// is no file on disk ("", ":memory:", a "file:" URI), a bad user name, an empty user password, a
// role password is_valid_role_password refuses or a size out of range.
PlantDatabaseSummary create_plant_database(const PlantDatabaseOptions& options);

}  // namespace calha
