// Start-up, the exports and shut-down. Start-up runs on the first export call rather than at
// load: creating objects under the Windows loader lock is unsafe, and for the host the two are
// the same. LibExit clears each reference before it destroys the object behind it: the lookup
// dialogs first, then every window still open (modeless report screens), then Global_Library,
// whose connection they all use, and the application object last.
#include <memory>
#include <stdexcept>
#include <utility>

#include "core/format_settings.h"
#include "core/settings_text.h"
#include "library/gui_application.h"
#include "library/library_entry.h"
#include "library/lookup_dialogs.h"
#include "session/global_library.h"

namespace calha::library {

TF_PesquisaGlobal7* F_PesquisaGlobal7 = nullptr;
TF_PesquisaGlobal7Report* F_PesquisaGlobal7Report = nullptr;

namespace {

enum class Stage { Loaded, Started, Released };

struct LibraryState {
  Stage stage = Stage::Loaded;
  std::unique_ptr<GuiApplication> application;
  std::unique_ptr<TGlobal_Library> global_library;
};

LibraryState& state() {
  static LibraryState s;
  return s;
}

void start_up() {
  LibraryState& s = state();
  if (s.stage == Stage::Released)
    throw std::logic_error("a biblioteca já foi finalizada (LibExit); carregue-a novamente");
  if (s.stage == Stage::Started) return;
  s.application = GuiApplication::make();
  s.global_library = std::make_unique<TGlobal_Library>();
  Global_Library = s.global_library.get();
  s.application->create_lookup_dialogs();
  FormatSettings::process().short_date_format = "dd/mm/yyyy";
  s.stage = Stage::Started;
}

}  // namespace

void db_sync(const char* settings_ansi) {
  start_up();
  state().application->ensure_window();
  Connection& connection = Global_Library->DBXConnection;
  bool has_company = false;
  for (const auto& [name, value] : connection_parameters(SettingsText::from_host(settings_ansi))) {
    connection.set_param(name, value);
    has_company = has_company || name == "DEFAULT COMPANY";
  }
  if (!has_company) connection.remove_param("DEFAULT COMPANY");
  connection.open();
}

void set_empresa(double codigo_empresa) {
  start_up();
  Global_Library->SetEmpresa(codigo_empresa);
}

void lib_exit() {
  LibraryState& s = state();
  if (s.application) {
    s.application->release_lookup_dialogs();
    s.application->release_windows();
  }
  std::unique_ptr<TGlobal_Library> global_library = std::move(s.global_library);
  Global_Library = nullptr;
  global_library.reset();
  s.application.reset();
  s.stage = Stage::Released;
}

void open_report(bool modal) {
  start_up();
  state().application->open_report(modal);
}

}  // namespace calha::library
