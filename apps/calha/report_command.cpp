// `calha report`: the main job without the host. The settings text goes the host's way through
// DBSyncXE's operation (session, role, company); the report screen's presenter is shown and set up
// as a person sets it (line from the list, date typed and left, lot, situation, origin lines),
// then "Imprime" runs through the guard. The report goes where --out says: the printed report as
// a PDF or as one PNG picture per page at 150 dpi, or the report's rows as CSV for a spreadsheet;
// every file is made beside its name before the work, so an output that cannot be written fails
// first, and takes the name only when complete. The command checks what the screen leaves to the
// person's eyes: that the line, the lot and each origin are among those the screen would offer,
// and that the date is one.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <iostream>
#include <iterator>
#include <memory>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>

#include "apps/calha/command_input.h"
#include "apps/calha/commands.h"
#include "apps/calha/csv_output.h"
#include "apps/calha/embedded_plant_database.h"
#include "apps/calha/picture_set.h"
#include "core/replacing_file.h"
#include "core/text.h"
#include "data/query.h"
#include "library/library_entry.h"
#include "report/cairo/png_module.h"
#include "report/fonts/font_catalog.h"
#include "report/pdf/pdf_device.h"
#include "reports/calha/relatorio_output.h"
#include "reports/calha/report_queries.h"
#include "reports/calha/rrastreabilidade_calha_sangria.h"

namespace calha {
namespace {

constexpr const char* kUsage =
    "usage: calha report --settings FILE --line ID --date YYYY-MM-DD [--lot N]\n"
    "                    [--situation todas|conforme|nao-conforme] [--origin CODE]... "
    "--out FILE.pdf|FILE.png|FILE.csv\n";

// Input the screen would not have offered: one line, status 1.
struct InputError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// What --out asks for, by its extension.
enum class OutKind { Pdf, Png, Csv };

struct ReportOptions {
  std::string settings, line, date, lot, out;
  OutKind kind = OutKind::Pdf;
  int situacao = 2;
  std::vector<std::string> origins;
};

std::optional<OutKind> out_kind(const std::string& out) {
  const std::string extension = to_lower_ascii(std::filesystem::path(out).extension().string());
  if (extension == ".pdf") return OutKind::Pdf;
  if (extension == ".png") return OutKind::Png;
  if (extension == ".csv") return OutKind::Csv;
  return std::nullopt;
}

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
  const auto kind = out_kind(options.out);
  if (!kind) throw UsageError("--out names a .pdf, .png or .csv file, not '" + options.out + "'");
  options.kind = *kind;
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
  void show_destinos(const std::vector<std::string>&) override {}
};

// Nobody picks in the lookup dialog: the origins arrive as typed lines.
struct NobodyPicks : LookupDialog {
  Value Open(const std::string&, int, int, int, pgStyle, const std::string&) override {
    return Value::null();
  }
};

// Pages written, on standard error once a run has taken more than a second, and only when standard
// error is a terminal.
class Progress {
 public:
  explicit Progress(std::ostream& err)
      : err_(err), terminal_(&err == &std::cerr && isatty(STDERR_FILENO)) {}
  void page_written(std::size_t pages) {
    if (!terminal_ || std::chrono::steady_clock::now() - start_ < std::chrono::seconds(1)) return;
    err_ << "\rcalha report: " << pages << " pages written" << std::flush;
    shown_ = true;
  }
  ~Progress() {
    if (shown_) err_ << "\n";
  }

 private:
  std::ostream& err_;
  bool terminal_;
  bool shown_ = false;
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

// The files --out asks for, made before the work: one file, or the pictures of the pages.
struct OutFiles {
  explicit OutFiles(const ReportOptions& options) {
    if (options.kind == OutKind::Png)
      pictures.emplace(options.out);
    else
      file.emplace(options.out);
  }
  void commit() {
    if (pictures)
      pictures->commit();
    else
      file->commit();
  }

  std::optional<ReplacingFile> file;
  std::optional<PictureSet> pictures;
};

// The report's rows as CSV for a spreadsheet, for the printer as for the screen, streamed into
// the file.
struct CsvReport : ReportOutput {
  explicit CsvReport(OutFiles& files) : files(files) {}
  void print(DeviceType, TF_RRastreabilidade_CalhaSangria& screen) override {
    print_csv(
        screen.cds_Relatorio(), [this](std::string_view lines) { files.file->write(lines); },
        CsvTexts::ForSpreadsheets);
  }
  OutFiles& files;
};

// The PNG device's module, beside the program.
std::filesystem::path png_module() {
  return std::filesystem::read_symlink("/proc/self/exe").parent_path() / CALHA_PNG_MODULE;
}

// The printed report as a file, for the printer as for the screen.
struct FileReport : ReportDestination {
  FileReport(OutFiles& files, const FontCatalog& fonts, Progress& progress)
      : files(files), fonts(fonts), progress(progress) {}

  void send(DeviceType, PageGenerator& generator) override {
    const auto written = [this](std::size_t count) { progress.page_written(count); };
    if (files.pictures) {
      const std::unique_ptr<Device> device = load_png_device(
          png_module(),
          [this](int number, std::string_view png) { files.pictures->write_page(number, png); },
          fonts, 150);
      pages = print_to_device(generator, *device, written);
      return;
    }
    pages = write_pdf(
        generator, fonts, [this](std::string_view bytes) { files.file->write(bytes); }, written);
  }

  OutFiles& files;
  const FontCatalog& fonts;
  Progress& progress;
  std::size_t pages = 0;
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

// Answers what was written, for the person: "N animals written to FILE" and the like.
std::string run_report(const ReportOptions& options, const std::string& settings,
                       std::ostream& err) {
  OutFiles files(options);
  const auto date = parse_iso_date(options.date);
  if (!date) throw InputError("the date '" + options.date + "' is not a date YYYY-MM-DD");
  LibraryInUse library;
  use_embedded_plant_database();
  library::db_sync(settings.c_str());
  HeadlessWindow window;
  NobodyPicks lookup;
  const FontCatalog fonts;
  Progress progress(err);
  FileReport file(files, fonts, progress);
  CsvReport csv(files);
  RelatorioOutput printed(fonts, file);
  ReportOutput& output = options.kind == OutKind::Csv ? static_cast<ReportOutput&>(csv) : printed;
  TF_RRastreabilidade_CalhaSangria screen(window, lookup, output);
  screen.FormShow();
  choose_line(screen, options.line);
  screen.controls().data_abate = *date;
  screen.cxDateEditDataAbateExit();
  choose_lot(screen, options.lot.empty() ? "0" : options.lot, options.date);
  screen.controls().situacao = options.situacao;
  check_origins(options.origins);
  screen.controls().destinos = options.origins;
  screen.B_Imprime.Click();
  files.commit();
  const std::string animals = std::to_string(screen.cds_Relatorio().record_count()) + " animals";
  if (options.kind == OutKind::Csv) return animals + " written to " + options.out;
  const std::string pages = std::to_string(file.pages) + (file.pages == 1 ? " page" : " pages");
  if (!files.pictures) return animals + ", " + pages + " written to " + options.out;
  const std::string first = files.pictures->page_file(1);
  if (file.pages == 1) return animals + ", " + pages + " written to " + first;
  return animals + ", " + pages + " written to " + first + " … " +
         files.pictures->page_file(static_cast<int>(file.pages));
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
  try {
    settings = read_settings_file(options.settings);
  } catch (const ReadError& e) {
    err << "calha report: " << e.what() << "\n";
    return 2;
  }
  try {
    out << run_report(options, settings, err) << "\n";
    return 0;
  } catch (const std::exception& e) {
    err << "calha report: " << e.what() << "\n";
    return 1;
  }
}

}  // namespace calha
