// Where a report action's pages go in the library. "Screen": a new Preview7Window shows them and is
// released when it returns, also when it fails, the shared reference CF_Preview7 set meanwhile.
// "Printer": every page to the default printer, without a dialog, in one print job named after the
// report. The report output lays its pages out with measurer(), which both devices draw with.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "reports/calha/relatorio_output.h"
#include "win32/gdi_text_measurer.h"
#include "win32/printer_device.h"

namespace calha::win32 {

class WindowsReportDestination : public ReportDestination {
 public:
  const GdiTextMeasurer& measurer() const { return measurer_; }
  void send(DeviceType device, PageGenerator& pages) override;

  // The print job for a document name: the default printer's unless set (the tests' metafiles).
  std::function<std::unique_ptr<PrintTarget>(const std::string& document)> open_printer;

 private:
  GdiTextMeasurer measurer_;
};

}  // namespace calha::win32
