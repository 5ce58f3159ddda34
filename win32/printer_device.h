// The printer: pages drawn at the printer's own resolution, from the paper's top-left corner (the
// printer's unprintable margin taken off), each page once, in one print job named after the
// report. A PrintTarget hands out the device context of every page: a printer's job, or in the
// tests a device that can be read back.
#pragma once

#include <windows.h>

#include <string>

#include "report/device.h"
#include "win32/gdi_painter.h"

namespace calha::win32 {

class PrintTarget {
 public:
  virtual ~PrintTarget() = default;
  virtual HDC begin_page() = 0;
  virtual void end_page() = 0;
  // The last page has been drawn.
  virtual void finish() {}
};

// One print job on a printer's device context: the document starts with the first page and ends
// with finish(); a job dropped unfinished (a failure) is aborted, so no half report prints.
class PrinterJob : public PrintTarget {
 public:
  // Takes the device context over and deletes it at the end.
  PrinterJob(HDC printer, std::string document);
  ~PrinterJob() override;
  PrinterJob(const PrinterJob&) = delete;
  PrinterJob& operator=(const PrinterJob&) = delete;

  HDC begin_page() override;
  void end_page() override;
  void finish() override;

 private:
  HDC printer_;
  std::string document_;
  bool started_ = false;
};

class PrinterDevice : public Device {
 public:
  PrinterDevice(PrintTarget& target, GdiPainter& painter) : target_(target), painter_(painter) {}
  void draw_page(const Page& page) override;

 private:
  PrintTarget& target_;
  GdiPainter& painter_;
};

// The default printer's device context (deleted by the caller), or a failure saying there is none.
HDC default_printer_dc();

}  // namespace calha::win32
