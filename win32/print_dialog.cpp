// The system's PrintDlgW with our own device mode and names kept across showings and freed when
// the dialog goes, so the next showing opens with the person's last printer, range and copies.
#include "win32/print_dialog.h"

#include <commdlg.h>

namespace calha::win32 {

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
  dialog.Flags = PD_USEDEVMODECOPIESANDCOLLATE | PD_NOSELECTION | (page_range ? PD_PAGENUMS : 0);
  dialog.nFromPage = static_cast<WORD>(from_page);
  dialog.nToPage = static_cast<WORD>(to_page);
  dialog.nMinPage = 1;
  dialog.nMaxPage = 0xFFFF;
  dialog.nCopies = static_cast<WORD>(copies);
  const BOOL confirmed = PrintDlgW(&dialog);
  device_mode_ = dialog.hDevMode;
  device_names_ = dialog.hDevNames;
  if (!confirmed) return false;  // cancelled, or no printer (the system has said so itself)
  page_range = (dialog.Flags & PD_PAGENUMS) != 0;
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
