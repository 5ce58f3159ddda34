// Natively the library has no windows: start-up and LibExit have nothing to make or release, and
// the report export says, in the host's language, that the screen is the Windows library's.
#include <memory>
#include <stdexcept>

#include "library/gui_application.h"

namespace calha::library {
namespace {

class NoWindows : public GuiApplication {
 public:
  void ensure_window() override {}
  void create_lookup_dialogs() override {}
  void release_lookup_dialogs() override {}
  void release_windows() override {}
  void open_report(bool) override {
    throw std::runtime_error(
        "A tela do relatório de calha de sangria só existe na biblioteca para Windows.");
  }
};

}  // namespace

std::unique_ptr<GuiApplication> GuiApplication::make() { return std::make_unique<NoWindows>(); }

}  // namespace calha::library
