// The system's PrintDlgW with our own device mode and names kept across showings and freed when
// the dialog goes, so the next showing opens with the person's last printer, range and copies.
#include "win32/print_dialog.h"

#include <commdlg.h>
#include <dlgs.h>

namespace calha::win32 {
namespace {

// The current page takes the place of the classic dialog's "Selection", which a report has no use
// for. A hook rather than PrintDlgEx's own current page: Wine's PrintDlgEx shows the classic dialog
// without one, and Windows 11 keeps the classic dialog for a caller with a hook instead of its new
// one, which ignores the pages handed in.
UINT_PTR CALLBACK current_page_hook(HWND dialog, UINT message, WPARAM, LPARAM) {
  if (message != WM_INITDIALOG) return 0;
  SetDlgItemTextW(dialog, rad2, L"Página at&ual");
  return TRUE;  // the dialog puts the focus where it always does
}

}  // namespace

PrintDialog::~PrintDialog() {
  if (device_mode_) GlobalFree(device_mode_);
  if (device_names_) GlobalFree(device_names_);
}

bool PrintDialog::execute(HWND owner) {
  PRINTDLGW dialog{};
  dialog.lStructSize = sizeof dialog;
  dialog.hwndOwner = owner;
  dialog.hDevMode = device_mode_;
  dialog.hDevNames = device_names_;
  dialog.Flags = PD_USEDEVMODECOPIESANDCOLLATE |
                 (offer_current_page ? PD_ENABLEPRINTHOOK : PD_NOSELECTION) |
                 (pages == Pages::Range     ? PD_PAGENUMS
                  : pages == Pages::Current ? PD_SELECTION
                                            : 0);
  dialog.lpfnPrintHook = offer_current_page ? current_page_hook : nullptr;
  dialog.nFromPage = static_cast<WORD>(from_page);
  dialog.nToPage = static_cast<WORD>(to_page);
  dialog.nMinPage = 1;
  dialog.nMaxPage = 0xFFFF;
  dialog.nCopies = static_cast<WORD>(copies);
  const BOOL confirmed = PrintDlgW(&dialog);
  device_mode_ = dialog.hDevMode;
  device_names_ = dialog.hDevNames;
  if (!confirmed) return false;  // cancelled, or no printer (the system has said so itself)
  pages = dialog.Flags & PD_PAGENUMS    ? Pages::Range
          : dialog.Flags & PD_SELECTION ? Pages::Current
                                        : Pages::All;
  from_page = dialog.nFromPage;
  to_page = dialog.nToPage;
  copies = dialog.nCopies;
  return true;
}

HDC PrintDialog::printer_dc() const {
  if (!device_names_) return nullptr;
  const auto* names = static_cast<const DEVNAMES*>(GlobalLock(device_names_));
  const auto* text = reinterpret_cast<const wchar_t*>(names);
  const auto* mode =
      device_mode_ ? static_cast<const DEVMODEW*>(GlobalLock(device_mode_)) : nullptr;
  HDC dc = CreateDCW(text + names->wDriverOffset, text + names->wDeviceOffset, nullptr, mode);
  if (mode) GlobalUnlock(device_mode_);
  GlobalUnlock(device_names_);
  return dc;
}

}  // namespace calha::win32
