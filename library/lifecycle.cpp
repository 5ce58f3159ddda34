// Start-up, session exports and shut-down. Start-up runs on the first export call rather than at
// load: creating objects under the Windows loader lock is unsafe, and for the host the two are
// the same. LibExit clears each reference before it destroys the object behind it, and releases
// the application object last, after the windows it owns.
#include <memory>
#include <stdexcept>

#include "core/format_settings.h"
#include "core/settings_text.h"
#include "library/library_entry.h"
#include "session/global_library.h"

#ifdef _WIN32
#include "win32/application.h"
#endif

namespace calha::library {
namespace {

// The library's GUI application object: on Windows the Win32 one, which registers the library's
// window classes and owns its windows; natively the library has no windows.
#ifdef _WIN32
struct GuiApplication {
  win32::TApplication application{win32::library_module()};
  void ensure_window() { application.Handle(); }
};
#else
struct GuiApplication {
  void ensure_window() {}
};
#endif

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
  s.application = std::make_unique<GuiApplication>();
  s.global_library = std::make_unique<TGlobal_Library>();
  Global_Library = s.global_library.get();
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
  std::unique_ptr<TGlobal_Library> global_library = std::move(s.global_library);
  Global_Library = nullptr;
  global_library.reset();
  s.application.reset();
  s.stage = Stage::Released;
}

void open_report(bool /*modal*/) {
  start_up();
  throw std::runtime_error(
      "O relatório de calha de sangria ainda não está disponível nesta versão.");
}

}  // namespace calha::library
