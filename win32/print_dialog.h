// The system's print dialog, with the page-range option on (a person may enter page numbers) and,
// where a page is on the screen, the current page offered besides all pages and a range.
// The printer and copies chosen are kept for the next showing and for whoever prints; the range
// the dialog opens with is the caller's.
#pragma once

#include <windows.h>

namespace calha::win32 {

class PrintDialog {
 public:
  // Which pages the person chose to print.
  enum class Pages { All, Current, Range };

  PrintDialog() = default;
  ~PrintDialog();
  PrintDialog(const PrintDialog&) = delete;
  PrintDialog& operator=(const PrintDialog&) = delete;

  // Shows the dialog over `owner`; true when the person confirmed it. With no printer installed
  // the system tells the person so itself, and the answer is false.
  bool execute(HWND owner);
  // A device context of the printer last chosen (the caller deletes it), or null when none was.
  HDC printer_dc() const;

  // Offers "Página atual", the page the person is looking at, among the choices.
  bool offer_current_page = false;
  Pages pages = Pages::All;
  int from_page = 1;  // the range, when `pages` is Range
  int to_page = 1;
  int copies = 1;

 private:
  HGLOBAL device_mode_ = nullptr;
  HGLOBAL device_names_ = nullptr;
};

}  // namespace calha::win32
