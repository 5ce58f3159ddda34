// Creation builds the whole file as a ReplacingFile, SQLite writing its temporary file by name, so
// a run that fails or is killed never leaves a half-made database under the asked name nor takes
// an old one away; a failure removes the half-made file and its journal.
#include "plantdb/plant_database.h"

#include <filesystem>
#include <stdexcept>
#include <system_error>

#include "core/replacing_file.h"
#include "core/role_password.h"
#include "core/text.h"
#include "plantdb/accounts.h"
#include "plantdb/extension.h"
#include "plantdb/schema.h"
#include "plantdb/sqlite_statement.h"
#include "plantdb/sqlite_transaction.h"

namespace calha {
namespace {

namespace fs = std::filesystem;

constexpr const char* kJournals[] = {"-journal", "-wal", "-shm"};

// SQLite opens an empty name and ":memory:" as a database that goes with the connection, and a name
// beginning with "file:" as a URI that may say the same (this build reads URIs).
bool names_a_file_on_disk(const std::string& path) {
  return !path.empty() && path != ":memory:" && !path.starts_with("file:");
}

}  // namespace

SqliteConnection open_plant_database(const std::string& path, bool create) {
  sqlite3* raw = nullptr;
  const int flags = SQLITE_OPEN_READWRITE | (create ? SQLITE_OPEN_CREATE : 0);
  const int rc = sqlite3_open_v2(path.c_str(), &raw, flags, nullptr);
  SqliteConnection db(raw);
  if (rc != SQLITE_OK)
    throw std::runtime_error("cannot open " + path + ": " +
                             (raw ? sqlite3_errmsg(raw) : sqlite3_errstr(rc)));
  sqlite3_extended_result_codes(raw, 1);
  execute_sql(raw, "PRAGMA foreign_keys = ON");
  register_plantdb_functions(raw, PlantAccess::Owner);
  return db;
}

PlantDatabaseSummary create_plant_database(const PlantDatabaseOptions& options) {
  if (!names_a_file_on_disk(options.path))
    throw std::invalid_argument("'" + excerpt(options.path) +
                                "' is no file on disk: SQLite would keep that database in memory "
                                "or read the name as a URI");
  if (!is_valid_account_name(options.user))
    throw std::invalid_argument("invalid user name '" + options.user + "'");
  if (options.user_password.empty()) throw std::invalid_argument("empty user password");
  if (!is_valid_role_password(options.role_password))
    throw std::invalid_argument(kRolePasswordRule);
  if (options.hash_iterations < kPasswordHashIterations ||
      options.hash_iterations > kMaxPasswordHashIterations)
    throw std::invalid_argument(password_hash_iterations_rule());
  if (options.day && (options.day->animals < 0 || options.day->animals > kMaxSampleAnimals))
    throw std::invalid_argument("the number of animals must be between 0 and " +
                                std::to_string(kMaxSampleAnimals));

  std::error_code error;
  const auto refuse_existing = [&] {
    if (!fs::exists(options.path, error)) return;
    if (!options.replace) throw std::runtime_error(options.path + " already exists");
    if (fs::is_directory(options.path, error))
      throw std::runtime_error(options.path + " is a folder");
  };
  refuse_existing();

  PlantDatabaseSummary summary;
  summary.path = fs::absolute(options.path, error).string();
  summary.user = to_upper_ascii(options.user);
  ReplacingFile file(options.path);
  try {
    {
      SqliteConnection db = open_plant_database(file.temporary(), true);
      SqliteTransaction transaction(db.get());
      create_plantdb_schema(db.get());
      create_role(db.get(), kPlantRole, options.role_password, options.hash_iterations);
      create_user(db.get(), options.user, options.user_password, true, options.hash_iterations);
      if (options.day) summary.day = generate_sample_day(db.get(), *options.day);
      transaction.commit();
    }
    refuse_existing();  // made meanwhile
    // An old file's journals would be played back into the new file.
    for (const char* journal : kJournals) remove_written_file(file.target() + journal);
    file.commit();
  } catch (...) {
    std::error_code ignored;
    for (const char* journal : kJournals) fs::remove(file.temporary() + journal, ignored);
    throw;
  }
  return summary;
}

}  // namespace calha
