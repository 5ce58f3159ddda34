#include "win32/preview_window.h"

namespace calha::win32 {

std::function<PreviewWindow&()> PreviewWindow::create;
PreviewWindow* CF_Preview7 = nullptr;

}  // namespace calha::win32
