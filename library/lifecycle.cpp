// Start-up, the exports and shut-down. Start-up runs on the first export call rather than at
// load: creating objects under the Windows loader lock is unsafe, and for the host the two are
// the same. LibExit clears each reference before it destroys the object behind it: the lookup
// dialogs first, then every window still open (modeless report screens), then Global_Library,
// whose connection they all use, and the application object last.
//
// A modeless report screen is destroyed when it is closed: it is nobody's main form, and closing
// it never ends the host's message loop.
#include <memory>
#include <stdexcept>
#include <utility>

#include "core/format_settings.h"
#include "core/settings_text.h"
#include "library/library_entry.h"
#include "library/lookup_dialogs.h"
#include "library/server_clock.h"
#include "session/global_library.h"

#ifdef _WIN32
#include "win32/application.h"
#include "win32/pesquisa_global7.h"
#include "win32/pesquisa_global7_report.h"
#include "win32/rrastreabilidade_calha_sangria.h"
#endif

namespace calha::library {

TF_PesquisaGlobal7* F_PesquisaGlobal7 = nullptr;
TF_PesquisaGlobal7Report* F_PesquisaGlobal7Report = nullptr;

namespace {

// The library's GUI application object: on Windows the Win32 one, which registers the library's
// window classes and owns its windows, the lookup dialogs among them; natively the library has
// no windows.
#ifdef _WIN32
struct GuiApplication {
  win32::TApplication application{win32::library_module()};
  void ensure_window() { application.Handle(); }

  void create_lookup_dialogs() {
    single_ = &application.CreateForm<win32::TF_PesquisaGlobal7>();
    F_PesquisaGlobal7 = &single_->presenter();
    multi_ = &application.CreateForm<win32::TF_PesquisaGlobal7Report>();
    F_PesquisaGlobal7Report = &multi_->presenter();
  }
  void release_lookup_dialogs() {
    F_PesquisaGlobal7 = nullptr;
    if (single_) application.free_form(*std::exchange(single_, nullptr));
    F_PesquisaGlobal7Report = nullptr;
    if (multi_) application.free_form(*std::exchange(multi_, nullptr));
  }
  void release_windows() { application.free_forms(); }

  // Ex_F_RRastreabilidade_CalhaSangria: the server's clock is read, then the local one, whatever
  // the flag. A screen that is not left showing modelessly is destroyed before the call returns.
  void open_report(bool modal) {
    auto& screen =
        application.CreateForm<win32::TF_RRastreabilidade_CalhaSangria>(*F_PesquisaGlobal7);
    struct FreeUnlessShown {
      win32::TApplication& application;
      win32::Form* screen;
      ~FreeUnlessShown() {
        if (screen) application.free_form(*screen);
      }
    } free_screen{application, &screen};
    const DateTime server = Global_Library->DataHoraServidor();
    const DateTime local = DateTime::now();
    if (!modal) {
      screen.free_on_close = true;
      screen.show();
      free_screen.screen = nullptr;
      return;
    }
    if (server_clock_too_far(server, local)) {
      application.message_box(kServerClockWarning, "Aviso", MB_OK | MB_ICONWARNING);
      return;
    }
    screen.show_modal();
  }

 private:
  win32::TF_PesquisaGlobal7* single_ = nullptr;
  win32::TF_PesquisaGlobal7Report* multi_ = nullptr;
};
#else
struct GuiApplication {
  void ensure_window() {}
  void create_lookup_dialogs() {}
  void release_lookup_dialogs() {}
  void release_windows() {}
  void open_report(bool) {
    throw std::runtime_error(
        "A tela do relatório de calha de sangria só existe na biblioteca para Windows.");
  }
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
