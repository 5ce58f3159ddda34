#include "win32/preview_window.h"

#include "win32/application.h"
#include "win32/preview7.h"

namespace calha::win32 {

std::function<PreviewWindow&()> PreviewWindow::create = []() -> PreviewWindow& {
  return Application->CreateForm<TCF_Preview7>();
};
PreviewWindow* CF_Preview7 = nullptr;

}  // namespace calha::win32
