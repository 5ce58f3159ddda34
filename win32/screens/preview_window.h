// The report preview window as the report screens' base calls it (Preview): a form of the
// application whose Execute shows a banded report modally and returns when the person closes it.
// Preview7Window (win32/screens/preview7_window.h) unless a test puts a stand-in in its place; with
// none, Preview fails with a message.
#pragma once

#include <functional>

#include "report/report.h"
#include "win32/form.h"

namespace calha::win32 {

class PreviewWindow : public Form {
 public:
  virtual void Execute(Report& report) = 0;

  // Creates the preview window through the application object, which owns it: a Preview7Window
  // (both defined in preview7_window.cpp).
  static std::function<PreviewWindow&()> create;
};

// The shared reference to the preview window, set while Preview shows one.
extern PreviewWindow* CF_Preview7;

}  // namespace calha::win32
