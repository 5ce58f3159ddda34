// The factory that makes the preview window, replaceable so that the tests of the report screens
// can show a stand-in, and the shared reference to the preview window now showing.
#include "win32/preview_window.h"

#include "win32/application.h"
#include "win32/preview7.h"

namespace calha::win32 {

std::function<PreviewWindow&()> PreviewWindow::create = []() -> PreviewWindow& {
  return Application->CreateForm<TCF_Preview7>();
};
PreviewWindow* CF_Preview7 = nullptr;

}  // namespace calha::win32
