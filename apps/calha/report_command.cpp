// `calha report`: the main job without the host. The settings text goes the host's way through
// DBSyncXE's operation (session, role, company); the report screen's presenter is shown and set up
// as a person sets it (line from the list, date typed and left, lot, situation, origin lines),
// then "Imprime" runs through the guard, and the report's rows are written as CSV with calha sql's
// rules. The command checks what the screen leaves to the person's eyes: that the line, the lot
// and each origin are among those the screen would offer, and that the date is one.
#include <algorithm>
#include <fstream>
#include <iterator>
#include <ostream>
#include <sstream>
#include <stdexcept>
#include <string>

#include "apps/calha/command_input.h"
#include "apps/calha/commands.h"
#include "apps/calha/csv_output.h"
#include "apps/calha/embedded_plant_database.h"
#include "data/query.h"
#include "library/library_entry.h"
#include "reports/calha/report_queries.h"
#include "reports/calha/rrastreabilidade_calha_sangria.h"

namespace calha {
namespace {

constexpr const char* kUsage =
    "usage: calha report --settings FILE --line ID --date YYYY-MM-DD [--lot N]\n"
    "                    [--situation todas|conforme|nao-conforme] [--origin CODE]... "
    "--out FILE.csv\n";

struct UsageError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Input the screen would not have offered: one line, status 1.
struct InputError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct ReportOptions {
  std::string settings, line, date, lot, out;
  int situacao = 2;
  std::vector<std::string> origins;
};

ReportOptions parse(const Args& args) {
  ReportOptions options;
  std::string situation;
  const std::string options_with_a_value[] = {"--settings", "--line",   "--date",     "--lot",
                                              "--out",      "--origin", "--situation"};
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& word = args[i];
    if (std::find(std::begin(options_with_a_value), std::end(options_with_a_value), word) ==
        std::end(options_with_a_value))
      throw UsageError("unknown option " + word);
    if (i + 1 >= args.size()) throw UsageError(word + " needs a value");
    const std::string& value = args[++i];
    const auto once = [&](std::string& field) {
      if (!field.empty()) throw UsageError(word + " given twice");
      field = value;
    };
    if (word == "--settings") {
      once(options.settings);
    } else if (word == "--line") {
      once(options.line);
    } else if (word == "--date") {
      once(options.date);
    } else if (word == "--lot") {
      once(options.lot);
    } else if (word == "--out") {
      once(options.out);
    } else if (word == "--origin") {
      options.origins.push_back(value);
    } else if (word == "--situation") {
      once(situation);
    }
  }
  if (options.settings.empty() || options.line.empty() || options.date.empty() ||
      options.out.empty())
    throw UsageError("--settings, --line, --date and --out are required");
  // The radio group's items in their order: "Conforme", "Não Conforme", "Todas".
  const std::string situations[] = {"conforme", "nao-conforme", "todas"};
  const auto chosen = std::find(std::begin(situations), std::end(situations),
                                situation.empty() ? "todas" : situation);
  if (chosen == std::end(situations))
    throw UsageError("--situation is todas, conforme or nao-conforme, not '" + situation + "'");
  options.situacao = static_cast<int>(chosen - std::begin(situations));
  return options;
}

// The screen's window with nobody at it: no control has the focus and nothing is drawn.
struct HeadlessWindow : CalhaSangriaView {
  void leave_active_control() override {}
  void show_line_list(const DataSet&) override {}
  void show_lot_list(const DataSet&) override {}
  void show_controls(const CalhaSangriaControls&) override {}
};

// Nobody picks in the lookup dialog: the origins arrive as typed lines.
struct NobodyPicks : LookupDialog {
  Value Open(const std::string&, int, int, int, pgStyle, const std::string&) override {
    return Value::null();
  }
};

// The report's rows as CSV, for the printer as for the screen.
struct CsvReport : ReportOutput {
  std::ostringstream csv;
  std::size_t rows = 0;
  void print(DeviceType, TF_RRastreabilidade_CalhaSangria& screen) override {
    print_csv(screen.cds_Relatorio(), csv);
    rows = screen.cds_Relatorio().record_count();
  }
};

// The host ends the library once it is done with it; so does the command, also after a failure.
struct LibraryInUse {
  LibraryInUse() = default;
  LibraryInUse(const LibraryInUse&) = delete;
  LibraryInUse& operator=(const LibraryInUse&) = delete;
  ~LibraryInUse() { library::lib_exit(); }
};

// The key of the row whose column equals the number, or nothing.
std::optional<Value> key_in(DataSet list, const char* column, std::int64_t number) {
  if (!list.locate(column, Value::int64(number))) return std::nullopt;
  return list.field(column);
}

void choose_line(TF_RRastreabilidade_CalhaSangria& screen, const std::string& text) {
  const auto id = parse_number<std::int64_t>(text);
  const auto key = id ? key_in(screen.cds_LinhaProducao(), "ID_LINHA_PRODUCAO", *id) : std::nullopt;
  if (!key)
    throw InputError("line " + text +
                     " is not in the screen's line list (inactive, of another process type, or "
                     "of a company the user may not see)");
  screen.controls().linha = *key;
  screen.DBLookupComboBoxLinhaCloseUp();
}

void choose_lot(TF_RRastreabilidade_CalhaSangria& screen, const std::string& text,
                const std::string& date) {
  const auto sequencia = parse_number<std::int64_t>(text);
  const auto key =
      sequencia ? key_in(screen.CDS_LoteAbate(), "SEQUENCIA", *sequencia) : std::nullopt;
  if (!key) throw InputError("lot " + text + " is not in the lot list of " + date);
  screen.controls().lote = *key;
}

// Each origin must be a code the origin button would offer.
void check_origins(const std::vector<std::string>& origins) {
  DataSet offered = Query(main_connection(), {Pesquisa_Destino_SQL()}).open();
  for (const std::string& origin : origins)
    if (!offered.locate("Destino", Value::wide_text(origin)))
      throw InputError("origin '" + origin + "' is not among the destinations a person may pick");
}

// Answers the number of rows written.
std::size_t run_report(const ReportOptions& options, const std::string& settings) {
  const auto date = parse_iso_date(options.date);
  if (!date) throw InputError("the date '" + options.date + "' is not a date YYYY-MM-DD");
  LibraryInUse library;
  use_embedded_plant_database();
  library::db_sync(settings.c_str());
  HeadlessWindow window;
  NobodyPicks lookup;
  CsvReport report;
  TF_RRastreabilidade_CalhaSangria screen(window, lookup, report);
  screen.FormShow();
  choose_line(screen, options.line);
  screen.controls().data_abate = *date;
  screen.cxDateEditDataAbateExit();
  choose_lot(screen, options.lot.empty() ? "0" : options.lot, options.date);
  screen.controls().situacao = options.situacao;
  check_origins(options.origins);
  screen.controls().destinos = options.origins;
  screen.B_Imprime.Click();
  std::ofstream file(options.out, std::ios::binary | std::ios::trunc);
  if (!(file << report.csv.str()) || !file.flush()) throw InputError("cannot write " + options.out);
  return report.rows;
}

}  // namespace

int report_command(const Args& args, std::ostream& out, std::ostream& err) {
  ReportOptions options;
  std::string settings;
  try {
    options = parse(args);
  } catch (const UsageError& e) {
    err << "calha report: " << e.what() << "\n" << kUsage;
    return 2;
  }
  if (!read_file(options.settings, settings)) {
    err << "calha report: cannot read " << options.settings << "\n";
    return 2;
  }
  try {
    const std::size_t rows = run_report(options, settings);
    out << rows << " animals written to " << options.out << "\n";
    return 0;
  } catch (const std::exception& e) {
    err << "calha report: " << e.what() << "\n";
    return 1;
  }
}

}  // namespace calha
