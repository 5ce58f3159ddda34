// The output file's calls on Windows, through the wide-character API (paths are UTF-8 inside).
// ReplaceFileW puts the new file in an existing one's place keeping that file's attributes and
// security, which is what Windows has of the replaced file's permissions; symbolic links are left
// to the system, which workstations hardly use for documents.
#include <windows.h>

#include "core/native_file.h"
#include "core/text.h"

namespace calha::native_file {
namespace {

// Windows' wchar_t is 16 bits wide, so each UTF-16 unit of the converted path is copied one for
// one. A byte that is not UTF-8 reaches the system as U+FFFD.
std::wstring wide(const std::string& utf8) {
  const std::u16string text = utf8_to_utf16(utf8);
  return std::wstring(text.begin(), text.end());
}

// Read only right after a failed call. The DWORD is answered as an int so the platform-free
// callers handle it as they handle errno, with 0 meaning success.
int last_error() { return static_cast<int>(GetLastError()); }

HANDLE handle_of(Handle file) { return reinterpret_cast<HANDLE>(file); }

}  // namespace

int look_at(const std::string& path, Existing& found) {
  found = {};
  WIN32_FILE_ATTRIBUTE_DATA data{};
  // A missing file and a missing folder on its path both answer 0 with `found` left empty, as the
  // header asks. Any other failure, such as a denied access, is returned.
  if (!GetFileAttributesExW(wide(path).c_str(), GetFileExInfoStandard, &data)) {
    const int error = last_error();
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ? 0 : error;
  }
  // There are no permission bits here, so mode stays 0. create_new and sync ignore it, and
  // ReplaceFileW carries the replaced file's attributes and security instead.
  found = {true, (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0, 0};
  return 0;
}

int final_target(const std::string& path, std::string& target) {
  // Links are left to the system: the target is the path as asked, and the call never fails.
  target = path;
  return 0;
}

int create_new(const std::string& path, const Existing&, Handle& file) {
  // CREATE_NEW fails with ERROR_FILE_EXISTS when the name is taken, which name_taken() turns into
  // another draw. Share mode 0 keeps other processes from opening the file while it is being
  // written.
  const HANDLE created = CreateFileW(wide(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                     FILE_ATTRIBUTE_NORMAL, nullptr);
  if (created == INVALID_HANDLE_VALUE) return last_error();
  file = reinterpret_cast<Handle>(created);
  return 0;
}

bool name_taken(int error) { return error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS; }

int write_all(Handle file, std::string_view bytes) {
  while (!bytes.empty()) {
    // WriteFile takes a DWORD count, so each call writes at most 1 GiB. After a partial write the
    // view is moved on by what was written and the loop goes on.
    const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1u << 30));
    DWORD written = 0;
    if (!WriteFile(handle_of(file), bytes.data(), chunk, &written, nullptr)) return last_error();
    bytes.remove_prefix(written);
  }
  return 0;
}

int sync(Handle file, const Existing&) {
  // Only the bytes are flushed here; the replaced file's attributes and security come at replace()
  // through ReplaceFileW.
  return FlushFileBuffers(handle_of(file)) ? 0 : last_error();
}

void close(Handle file) { CloseHandle(handle_of(file)); }

int replace(const std::string& from, const std::string& to, const Existing& replaced) {
  // ReplaceFileW takes the replaced file first and works only when that file exists, so a target
  // made anew is moved into place instead. MOVEFILE_WRITE_THROUGH makes the move return only once
  // it is on the disk.
  const bool done = replaced.exists
                        ? ReplaceFileW(wide(to).c_str(), wide(from).c_str(), nullptr,
                                       REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr)
                        : MoveFileExW(wide(from).c_str(), wide(to).c_str(),
                                      MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
  return done ? 0 : last_error();
}

int remove(const std::string& path) { return DeleteFileW(wide(path).c_str()) ? 0 : last_error(); }

// A missing folder answers ERROR_PATH_NOT_FOUND, not this code, so remove_written_file reports it
// as an error.
bool name_missing(int error) { return error == ERROR_FILE_NOT_FOUND; }

std::string reason(int error) {
  // The wording matches the POSIX reasons for the same causes, so a message reads alike on both
  // platforms. A code not listed is given by its number.
  switch (error) {
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
      return "não há espaço livre no disco";
    case ERROR_ACCESS_DENIED:
      return "permissão negada";
    case ERROR_WRITE_PROTECT:
      return "o disco só permite leitura";
    case ERROR_PATH_NOT_FOUND:
      return "a pasta não existe";
    case ERROR_DIRECTORY:
      return "uma parte do caminho não é uma pasta";
    case ERROR_FILENAME_EXCED_RANGE:
      return "o nome é longo demais";
    case ERROR_INVALID_NAME:
      return "o nome não é válido";
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
      return "o arquivo já existe";
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_USER_MAPPED_FILE:
      return "o arquivo está em uso";
    case ERROR_NOT_SAME_DEVICE:
      return "o arquivo está em outro disco";
    default:
      return "erro " + std::to_string(error) + " do sistema";
  }
}

}  // namespace calha::native_file
