// The readable printer set up through the spooler's own calls, with a minimal PPD of our own for
// A4 (the driver wants one), and its PostScript output parsed glyph by glyph.
#include "tests/win32/readable_printer.h"

#include <gtest/gtest.h>
#include <windows.h>
#include <winspool.h>

#include <cstdio>
#include <fstream>
#include <map>

#include "win32/wide.h"

namespace calha::test {
namespace {

constexpr const wchar_t* kPrinter = L"Calha Impressora de Teste";
constexpr const wchar_t* kPostScriptDriver = L"Wine PostScript Driver";
// PPD text for the driver's data file; its only page size is A4, so each printed page is 595 by
// 842 points.
constexpr const char* kPpd =
    "*PPD-Adobe: \"4.3\"\n*FormatVersion: \"4.3\"\n*FileVersion: \"1.0\"\n"
    "*LanguageVersion: English\n*LanguageEncoding: ISOLatin1\n*PCFileName: \"CALHA.PPD\"\n"
    "*Manufacturer: \"Calha\"\n*ModelName: \"Calha test printer\"\n"
    "*NickName: \"Calha test printer\"\n*PSVersion: \"(3010.000) 0\"\n*LanguageLevel: \"3\"\n"
    "*ColorDevice: True\n*DefaultColorSpace: RGB\n*TTRasterizer: Type42\n"
    "*LandscapeOrientation: Plus90\n*DefaultResolution: 300dpi\n"
    "*OpenUI *PageSize: PickOne\n*DefaultPageSize: A4\n"
    "*PageSize A4/A4: \"<</PageSize[595 842]/ImagingBBox null>>setpagedevice\"\n"
    "*CloseUI: *PageSize\n*DefaultImageableArea: A4\n*ImageableArea A4/A4: \"18 18 577 824\"\n"
    "*DefaultPaperDimension: A4\n*PaperDimension A4/A4: \"595 842\"\n";

// The driver places each glyph on its own; glyphs on one baseline closer than this many device
// units (300 dpi) make one text.
constexpr int kGlyphGap = 45;

}  // namespace

// Returns quietly when the printer cannot be opened, as when no earlier run left it behind; the
// handle is closed after DeletePrinter because the deletion goes through that open handle.
void delete_readable_printer() {
  HANDLE printer = nullptr;
  std::wstring name = kPrinter;
  if (!OpenPrinterW(name.data(), &printer, nullptr)) return;
  DeletePrinter(printer);
  ClosePrinter(printer);
}

void add_readable_printer(const std::string& file) {
  // Drops a printer left by an earlier run first, since AddPrinterW fails when a printer of that
  // name already exists.
  delete_readable_printer();
  wchar_t folder[MAX_PATH];
  DWORD needed = 0;
  // ASSERT_TRUE returns from this void function on failure, so none of the later steps run.
  ASSERT_TRUE(GetPrinterDriverDirectoryW(nullptr, nullptr, 1, reinterpret_cast<BYTE*>(folder),
                                         sizeof folder, &needed));
  // The PPD goes into the "3" subfolder of the driver directory, matching the cVersion of 3 given
  // to the driver below.
  const std::wstring ppd = std::wstring(folder) + L"\\3\\calha_test.ppd";
  std::ofstream(ppd.c_str(), std::ios::binary) << kPpd;
  // Kept as locals because the info structures take non-const pointers, which must stay valid
  // until the spooler calls return.
  std::wstring driver = kPostScriptDriver, driver_file = L"wineps.drv", data = ppd;
  DRIVER_INFO_3W driver_info{};
  driver_info.cVersion = 3;
  driver_info.pName = driver.data();
  driver_info.pDriverPath = driver_file.data();
  driver_info.pDataFile = data.data();
  driver_info.pConfigFile = driver_file.data();
  ASSERT_TRUE(AddPrinterDriverW(nullptr, 3, reinterpret_cast<BYTE*>(&driver_info)));
  // The port is the file path itself, so the driver's PostScript lands in that file; RAW leaves
  // the job's data as the driver produced it.
  std::wstring name = kPrinter, port = win32::widen(file), processor = L"WinPrint", type = L"RAW";
  PRINTER_INFO_2W printer_info{};
  printer_info.pPrinterName = name.data();
  printer_info.pPortName = port.data();
  printer_info.pDriverName = driver.data();
  printer_info.pPrintProcessor = processor.data();
  printer_info.pDatatype = type.data();
  HANDLE printer = AddPrinterW(nullptr, 2, reinterpret_cast<BYTE*>(&printer_info));
  ASSERT_NE(printer, nullptr);
  // The handle only proves the printer exists; printing later goes through the default printer.
  ClosePrinter(printer);
  ASSERT_TRUE(SetDefaultPrinterW(name.c_str()));
}

std::optional<Printed> read_printed(const std::string& file_name) {
  int last_x = 0, last_y = 0;
  // The "Z:" prefix reaches the host path through Wine's drive mapping; a missing file yields no
  // lines and so ends as nullopt.
  std::ifstream file("Z:" + file_name, std::ios::binary);
  std::string line;
  Printed printed;
  bool ended = false;
  const std::map<std::string, char> names = {
      {"zero", '0'},   {"one", '1'},    {"two", '2'},   {"three", '3'},
      {"four", '4'},   {"five", '5'},   {"six", '6'},   {"seven", '7'},
      {"eight", '8'},  {"nine", '9'},   {"space", ' '}, {"comma", ','},
      {"period", '.'}, {"hyphen", '-'}, {"slash", '/'}, {"colon", ':'}};
  while (std::getline(file, line)) {
    if (line.ends_with(" moveto")) {
      int x = 0, y = 0;
      std::sscanf(line.c_str(), "%d %d", &x, &y);
      // A new text starts on the first position, a new baseline, a step left, or a gap over
      // kGlyphGap; on one baseline, x 100 then 130 (gap 30) stays one text, then 200 (gap 70)
      // starts another.
      if (printed.texts.empty() || y != last_y || x < last_x || x - last_x > kGlyphGap)
        printed.texts.emplace_back();
      last_x = x;
      last_y = y;
    } else if (line.starts_with("/") && line.ends_with(" glyphshow") && !printed.texts.empty()) {
      // Drops the leading slash and the 10-character " glyphshow" suffix; "/one glyphshow" has 14
      // characters, so substr(1, 3) gives "one". A glyph seen before any moveto is ignored.
      const std::string name = line.substr(1, line.size() - 11);
      const auto named = names.find(name);
      // Known names map through the table, a one-letter name such as "A" stands for itself, and
      // anything else becomes '?'.
      printed.texts.back() += named != names.end() ? named->second
                              : name.size() == 1   ? name[0]
                                                   : '?';
    } else if (line == "showpage") {
      ++printed.pages;
    } else if (line == "%%EOF") {
      // Without this line the job is taken as still being written, and the whole result is
      // withheld.
      ended = true;
    }
  }
  if (!ended) return std::nullopt;
  return printed;
}

// Uses the same Z: path as read_printed; a failed delete, as for a missing file, is ignored.
void forget_printed(const std::string& file) { DeleteFileW(win32::widen("Z:" + file).c_str()); }

}  // namespace calha::test
