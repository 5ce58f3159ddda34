// The system's print dialog, with the page-range option on (a person may enter page numbers).
// The printer, range and copies chosen are kept for the next showing and for whoever prints.
#pragma once

#include <windows.h>

namespace calha::win32 {

class PrintDialog {
 public:
  PrintDialog() = default;
  ~PrintDialog();
  PrintDialog(const PrintDialog&) = delete;
  PrintDialog& operator=(const PrintDialog&) = delete;

  // Shows the dialog over `owner`; true when the person confirmed it. With no printer installed
  // the system tells the person so itself, and the answer is false.
  bool execute(HWND owner);
  // A device context of the printer last chosen (the caller deletes it), or null when none was.
  HDC printer_dc() const;

  bool page_range = false;  // the person chose a range of pages
  int from_page = 1;
  int to_page = 1;
  int copies = 1;

 private:
  HGLOBAL device_mode_ = nullptr;
  HGLOBAL device_names_ = nullptr;
};

}  // namespace calha::win32
