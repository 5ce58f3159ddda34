// The print job starts at its first page and is aborted if it is dropped before finish, so a
// failure mid-report leaves no half job printing; each page is drawn at the printer's resolution
// from its physical corner, and every GDI failure is reported in Portuguese with its code.
#include "win32/printer_device.h"

#include <winspool.h>

#include <stdexcept>
#include <vector>

#include "win32/wide.h"

namespace calha::win32 {
namespace {

[[noreturn]] void printing_failed() {
  throw std::runtime_error("Não foi possível imprimir o relatório (erro " +
                           std::to_string(GetLastError()) + ").");
}

}  // namespace

PrinterJob::PrinterJob(HDC printer, std::string document)
    : printer_(printer), document_(std::move(document)) {}

PrinterJob::~PrinterJob() {
  if (started_) AbortDoc(printer_);
  DeleteDC(printer_);
}

HDC PrinterJob::begin_page() {
  if (!started_) {
    const std::wstring name = widen(document_);
    DOCINFOW info{};
    info.cbSize = sizeof(info);
    info.lpszDocName = name.c_str();
    if (StartDocW(printer_, &info) <= 0) printing_failed();
    started_ = true;
  }
  if (StartPage(printer_) <= 0) printing_failed();
  return printer_;
}

void PrinterJob::end_page() {
  if (EndPage(printer_) <= 0) printing_failed();
}

void PrinterJob::finish() {
  if (!started_) return;
  started_ = false;
  if (EndDoc(printer_) <= 0) printing_failed();
}

void PrinterDevice::draw_page(const Page& page) {
  HDC dc = target_.begin_page();
  const double pixels_per_mm = GetDeviceCaps(dc, LOGPIXELSX) / 25.4;
  const POINT origin{-GetDeviceCaps(dc, PHYSICALOFFSETX), -GetDeviceCaps(dc, PHYSICALOFFSETY)};
  painter_.paint(dc, page, pixels_per_mm, origin);
  target_.end_page();
}

HDC default_printer_dc() {
  DWORD size = 0;
  GetDefaultPrinterW(nullptr, &size);
  std::vector<wchar_t> name(size + 1);
  if (size == 0 || !GetDefaultPrinterW(name.data(), &size))
    throw std::runtime_error("Nenhuma impressora padrão está instalada.");
  HDC dc = CreateDCW(L"WINSPOOL", name.data(), nullptr, nullptr);
  if (!dc) printing_failed();
  return dc;
}

}  // namespace calha::win32
