// The library's GUI application object as start-up and the exports use it: on Windows the Win32
// one, which registers the library's window classes and owns its windows, the lookup dialogs among
// them (gui_application_windows.cpp); natively the library has no windows
// (gui_application_posix.cpp). CMake builds the one of the platform.
#pragma once

#include <memory>

namespace calha::library {

class GuiApplication {
 public:
  static std::unique_ptr<GuiApplication> make();
  virtual ~GuiApplication() = default;

  // The hidden top-level window that owns the library's screens, made on the first call.
  virtual void ensure_window() = 0;
  // F_PesquisaGlobal7 and F_PesquisaGlobal7Report made, and released, each reference cleared
  // before its dialog goes.
  virtual void create_lookup_dialogs() = 0;
  virtual void release_lookup_dialogs() = 0;
  // Every window still open (modeless report screens) destroyed.
  virtual void release_windows() = 0;
  // Ex_F_RRastreabilidade_CalhaSangria: the report screen, modal or modeless.
  virtual void open_report(bool modal) = 0;
};

}  // namespace calha::library
