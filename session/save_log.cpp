#include "session/save_log.h"

#include <cstdio>
#include <string>
#include <system_error>

#include "core/format_settings.h"
#include "core/text.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace calha {
namespace {

std::string entry(DateTime now, std::string_view msg) {
  const std::string text(msg);
  if (text.find("INICIO") != std::string::npos) return text + "\r\n";
  if (text.find("FIM") != std::string::npos) return text + "\r\n\r\n";
  const FormatSettings& fmt = FormatSettings::process();
  return now.format_date_time(fmt.date_separator, fmt.time_separator) + " - " + text + "\r\n";
}

std::FILE* open_for_append(const std::filesystem::path& file) {
#ifdef _WIN32
  return _wfopen(file.c_str(), L"ab");
#else
  return std::fopen(file.c_str(), "ab");
#endif
}

}  // namespace

void save_log(const std::filesystem::path& folder, DateTime now, std::string_view msg,
              std::string_view Nome) {
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error || !std::filesystem::is_directory(folder, error)) return;
  const std::string name = (Nome.empty() ? std::string("Notificacoes_") : std::string(Nome)) +
                           now.format_yymmdd() + ".txt";
  const std::filesystem::path file =
      folder / std::filesystem::path(
                   std::u8string(reinterpret_cast<const char8_t*>(name.data()), name.size()));
  std::FILE* out = open_for_append(file);
  if (!out) throw LogWriteError("Não foi possível abrir o arquivo de log " + name + ".");
  const std::string bytes = utf8_to_ansi(entry(now, msg));
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
  const bool closed = std::fclose(out) == 0;
  if (!written || !closed)
    throw LogWriteError("Não foi possível gravar o arquivo de log " + name + ".");
}

std::filesystem::path host_executable_folder() {
#ifdef _WIN32
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD n = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (n < path.size()) {
      path.resize(n);
      break;
    }
    path.resize(path.size() * 2);
  }
  return std::filesystem::path(path).parent_path();
#else
  std::error_code error;
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::filesystem::current_path() : exe.parent_path();
#endif
}

}  // namespace calha
