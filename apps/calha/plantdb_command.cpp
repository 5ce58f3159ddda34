// `calha plantdb create FILE ...`: makes an embedded plant database for the demo and the tests.
// The passwords of the role and of the user come from the installation's environment, never from
// the command line (which other users of the machine can read) and never from the program.
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>

#include "apps/calha/command_input.h"
#include "apps/calha/commands.h"
#include "core/date_time.h"
#include "core/role_password.h"
#include "plantdb/accounts.h"
#include "plantdb/plant_database.h"

namespace calha {
namespace {

// The usage line is printed alone when the first word is not "create", and it is appended to the
// "no FILE given" complaint.
constexpr const char* kUsage =
    "usage: calha plantdb create FILE [--date YYYY-MM-DD] [--animals N] [--seed N] [--user NAME] "
    "[--iterations N] [--empty] [--force]";

// An empty variable counts as unset, so an exported but empty password is refused; the UsageError
// makes the command end with status 2.
std::string required_secret(const char* variable) {
  const char* value = std::getenv(variable);
  if (!value || !*value)
    throw UsageError(std::string("the environment variable ") + variable + " is not set");
  return value;
}

// The loop starts at index 1 to skip "create". Each option is taken at most once and exactly one
// FILE is allowed; the words may come in any order.
PlantDatabaseOptions parse_create(const Args& args) {
  PlantDatabaseOptions options;
  std::optional<DateTime> date;
  std::optional<int> animals;
  std::optional<std::uint64_t> seed;
  std::optional<std::string> user;
  std::optional<int> iterations;
  bool empty = false, force = false, have_path = false, reading_options = true;
  const auto take_path = [&](const std::string& word) {
    if (have_path) throw UsageError("only one FILE, not also '" + word + "'");
    options.path = word;
    have_path = true;
  };
  for (std::size_t i = 1; i < args.size(); ++i) {
    const std::string& word = args[i];
    if (!reading_options) {
      take_path(word);
      continue;
    }
    // After "--" every word counts as a path, so `-- -a -b` still fails with "only one FILE".
    if (word == "--") {  // the options end: FILE may begin with "-"
      reading_options = false;
      continue;
    }
    // This consumes the next word whatever it begins with, so in `--user --force` the word
    // "--force" is taken as the user name and checked as one.
    const auto value = [&]() -> const std::string& {
      if (i + 1 >= args.size()) throw UsageError(word + " needs a value");
      return args[++i];
    };
    const auto once = [&](bool given) {
      if (given) throw UsageError(word + " given twice");
    };
    if (word == "--date") {
      once(date.has_value());
      const std::string& text = value();
      date = parse_iso_date(text);
      if (!date) throw UsageError("--date wants a date as YYYY-MM-DD, not '" + text + "'");
      // The date is compared by its day count, so any day from the earliest sample day onward
      // passes.
      if (date->days() < earliest_sample_day().days())
        throw UsageError("--date wants " + earliest_sample_day().format_iso().substr(0, 10) +
                         " or later (the generated records go back " +
                         std::to_string(kSampleDayLookBackDays) + " days), not '" + text + "'");
    } else if (word == "--animals") {
      once(animals.has_value());
      const std::string& text = value();
      // parse_number refuses a sign, so a negative count cannot get through and only the upper
      // bound needs a check here; 0 is accepted.
      animals = parse_number<int>(text);
      if (!animals || *animals > kMaxSampleAnimals)
        throw UsageError("--animals wants a whole number from 0 to " +
                         std::to_string(kMaxSampleAnimals) + ", not '" + text + "'");
    } else if (word == "--seed") {
      once(seed.has_value());
      const std::string& text = value();
      seed = parse_number<std::uint64_t>(text);
      if (!seed)
        throw UsageError("--seed wants a whole number from 0 to 2^64-1, not '" + text + "'");
    } else if (word == "--user") {
      once(user.has_value());
      user = value();
      if (!is_valid_account_name(*user))
        throw UsageError(
            "--user wants a database user name (a letter, then letters, digits or _ $ #; "
            "at most 30), not '" +
            *user + "'");
    } else if (word == "--iterations") {
      once(iterations.has_value());
      const std::string& text = value();
      iterations = parse_number<int>(text);
      if (!iterations || *iterations < kPasswordHashIterations ||
          *iterations > kMaxPasswordHashIterations)
        throw UsageError("--iterations: " + password_hash_iterations_rule() + ", not '" + text +
                         "'");
    } else if (word == "--empty") {
      once(empty);
      empty = true;
    } else if (word == "--force") {
      once(force);
      force = true;
    } else if (word.starts_with("-") && word != "-") {
      throw UsageError("unknown option " + word);
    } else {
      take_path(word);
    }
  }
  if (!have_path) throw UsageError(std::string("no FILE given; ") + kUsage);
  // --empty still takes --user, --iterations and --force, since those shape the schema, role and
  // user rather than the day.
  if (empty && (date || animals || seed))
    throw UsageError("--empty creates no slaughter day: it takes no --date, --animals or --seed");
  options.replace = force;
  if (user) options.user = *user;
  if (iterations) options.hash_iterations = *iterations;
  // The defaults are today, 1200 animals and seed 1, so two runs on the same day without options
  // generate the same data.
  if (!empty)
    options.day = SampleDayOptions{date.value_or(DateTime::today()), animals.value_or(1200),
                                   seed.value_or(1)};
  // With an error_code, exists does not throw; a path whose status cannot be read answers false,
  // so only a path that is known to exist is refused.
  std::error_code error;
  if (!force && std::filesystem::exists(options.path, error))
    throw UsageError(options.path + " already exists (--force replaces it)");
  // The environment is read only after every word has been checked, so a mistake on the command
  // line is reported before a missing password is.
  options.role_password = required_secret(kRolePasswordSetting);
  if (!is_valid_role_password(options.role_password)) throw UsageError(kRolePasswordRule);
  options.user_password = required_secret("CALHA_USER_PASSWORD");
  return options;
}

void print_summary(const PlantDatabaseSummary& summary, const PlantDatabaseOptions& options,
                   std::ostream& out) {
  out << "Created the plant database " << summary.path << ": " << summary.day.companies
      << " companies, " << summary.day.lines << " production lines, " << summary.day.lots
      << " slaughter lots and " << summary.day.animals << " animals";
  // options.day is empty only with --empty, and then the summary says that no day was generated.
  if (options.day)
    out << " slaughtered on " << options.day->date.format_iso().substr(0, 10) << " (seed "
        << options.day->seed << ")";
  else
    out << " (schema, role and user only)";
  out << "; role " << kPlantRole << " and user " << summary.user
      << ", who may see every company.\n";
}

}  // namespace

int plantdb_command(const Args& args, std::ostream& out, std::ostream& err) {
  if (args.empty() || args[0] != "create") {
    err << kUsage << "\n";
    return 2;
  }
  PlantDatabaseOptions options;
  try {
    options = parse_create(args);
  } catch (const UsageError& error) {
    err << "calha plantdb: " << error.what() << "\n";
    return 2;
  }
  // Failures from here on are the work's own (creating the database or printing the summary), so
  // they get status 1, while usage mistakes got 2.
  try {
    print_summary(create_plant_database(options), options, out);
    return 0;
  } catch (const std::exception& error) {
    err << "calha plantdb: " << error.what() << "\n";
    return 1;
  }
}

}  // namespace calha
