// The Win32 application object behind the exports. A modeless report screen is destroyed when it
// is closed: it is nobody's main form, and closing it never ends the host's message loop.
#include <memory>
#include <utility>

#include "library/gui_application.h"
#include "library/lookup_dialogs.h"
#include "library/server_clock.h"
#include "session/global_library.h"
#include "win32/application.h"
#include "win32/screens/pesquisa_global7_report_window.h"
#include "win32/screens/pesquisa_global7_window.h"
#include "win32/screens/rrastreabilidade_calha_sangria_window.h"

namespace calha::library {
namespace {

class Win32Application : public GuiApplication {
 public:
  void ensure_window() override { application_.Handle(); }

  void create_lookup_dialogs() override {
    single_ = &application_.CreateForm<win32::PesquisaGlobal7Window>();
    F_PesquisaGlobal7 = &single_->presenter();
    multi_ = &application_.CreateForm<win32::PesquisaGlobal7ReportWindow>();
    F_PesquisaGlobal7Report = &multi_->presenter();
  }

  void release_lookup_dialogs() override {
    F_PesquisaGlobal7 = nullptr;
    if (single_) application_.free_form(*std::exchange(single_, nullptr));
    F_PesquisaGlobal7Report = nullptr;
    if (multi_) application_.free_form(*std::exchange(multi_, nullptr));
  }

  void release_windows() override { application_.free_forms(); }

  // The server's clock is read, then the local one, whatever the flag. A screen that is not left
  // showing modelessly is destroyed before the call returns.
  void open_report(bool modal) override {
    auto& screen =
        application_.CreateForm<win32::RRastreabilidadeCalhaSangriaWindow>(*F_PesquisaGlobal7);
    struct FreeUnlessShown {
      win32::TApplication& application;
      win32::Form* screen;
      ~FreeUnlessShown() {
        if (screen) application.free_form(*screen);
      }
    } free_screen{application_, &screen};
    const DateTime server = Global_Library->DataHoraServidor();
    const DateTime local = DateTime::now();
    if (!modal) {
      screen.free_on_close = true;
      screen.show();
      free_screen.screen = nullptr;
      return;
    }
    if (server_clock_too_far(server, local)) {
      application_.message_box(kServerClockWarning, "Aviso", MB_OK | MB_ICONWARNING);
      return;
    }
    screen.show_modal();
  }

 private:
  win32::TApplication application_{win32::library_module()};
  win32::PesquisaGlobal7Window* single_ = nullptr;
  win32::PesquisaGlobal7ReportWindow* multi_ = nullptr;
};

}  // namespace

std::unique_ptr<GuiApplication> GuiApplication::make() {
  return std::make_unique<Win32Application>();
}

}  // namespace calha::library
