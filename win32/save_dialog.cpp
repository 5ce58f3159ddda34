// GetSaveFileNameW over a buffer as long as the longest path the system takes; the filter is the
// kind's and "Todos os arquivos".
#include "win32/save_dialog.h"

#include <commdlg.h>

#include <vector>

#include "win32/wide.h"

namespace calha::win32 {

std::optional<std::string> SaveDialog::execute(HWND owner, const std::string& proposed) const {
  std::vector<wchar_t> file(32768, L'\0');
  const std::wstring name = widen(proposed).substr(0, file.size() - 1);
  name.copy(file.data(), name.size());
  const std::wstring ext = widen(extension);
  const std::wstring filter = widen(kind) + L" (*." + ext + L")" + L'\0' + L"*." + ext + L'\0' +
                              L"Todos os arquivos (*.*)" + L'\0' + L"*.*" + L'\0';
  const std::wstring caption = widen(title);
  OPENFILENAMEW dialog{};
  dialog.lStructSize = sizeof dialog;
  dialog.hwndOwner = owner;
  dialog.lpstrFilter = filter.c_str();
  dialog.lpstrFile = file.data();
  dialog.nMaxFile = static_cast<DWORD>(file.size());
  dialog.lpstrTitle = caption.c_str();
  dialog.lpstrDefExt = ext.c_str();
  dialog.Flags = OFN_EXPLORER | OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY |
                 OFN_NOCHANGEDIR | OFN_NOTESTFILECREATE;
  if (!GetSaveFileNameW(&dialog)) return std::nullopt;
  return narrow(file.data());
}

}  // namespace calha::win32
