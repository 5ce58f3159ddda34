// The system's save dialog for one kind of file: the name proposed, the kind's filter and its
// extension added to a name typed without one, a replaced file confirmed by the person. The
// dialog creates no file to test the folder: the writer says itself, in its own words, why a
// folder cannot take the file.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

namespace calha::win32 {

struct SaveDialog {
  std::string title;      // "Salvar PDF"
  std::string kind;       // "Documento PDF"
  std::string extension;  // "pdf"

  // The file chosen (UTF-8), or none when cancelled.
  std::optional<std::string> execute(HWND owner, const std::string& proposed) const;
};

}  // namespace calha::win32
