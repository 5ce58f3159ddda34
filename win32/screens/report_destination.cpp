// Screen and printer as the two branches of one send: the preview window is released by a guard
// whatever happens in it, and the printer gets a job opened through a replaceable function, so
// the tests print to a device they can read back.
#include "win32/screens/report_destination.h"

#include "report/page_generator.h"
#include "win32/application.h"
#include "win32/screens/preview7_window.h"

namespace calha::win32 {

void WindowsReportDestination::send(DeviceType device, PageGenerator& pages) {
  if (device == DeviceType::Screen) {
    Preview7Window& window = Application->CreateForm<Preview7Window>();
    CF_Preview7 = &window;
    struct Release {
      Preview7Window& window;
      ~Release() {
        CF_Preview7 = nullptr;
        window.release();
      }
    } release{window};
    window.Execute(pages);
    return;
  }
  HourglassCursor hourglass;
  std::unique_ptr<PrintTarget> job =
      open_printer ? open_printer(pages.report().name)
                   : std::make_unique<PrinterJob>(default_printer_dc(), pages.report().name);
  GdiPainter painter(measurer_);
  PrinterDevice printer(*job, painter);
  print_to_device(pages, printer);
  job->finish();
}

}  // namespace calha::win32
