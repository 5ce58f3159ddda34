// Appends with a stream opened on the path itself, so a log folder with accents works on every
// platform; the host's folder is each platform's own (host_executable_folder_*.cpp).
#include "session/save_log.h"

#include <fstream>
#include <string>
#include <system_error>

#include "core/format_settings.h"
#include "core/text.h"

namespace calha {
namespace {

std::string entry(DateTime now, std::string_view msg) {
  const std::string text(msg);
  if (text.find("INICIO") != std::string::npos) return text + "\r\n";
  if (text.find("FIM") != std::string::npos) return text + "\r\n\r\n";
  const FormatSettings& fmt = FormatSettings::process();
  return now.format_date_time(fmt.date_separator, fmt.time_separator) + " - " + text + "\r\n";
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
  // The path's own characters on every platform: on Windows the stream opens it by its wide name.
  std::ofstream out(file, std::ios::binary | std::ios::app);
  if (!out) throw LogWriteError("Não foi possível abrir o arquivo de log " + name + ".");
  const std::string bytes = utf8_to_ansi(entry(now, msg));
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out.close();
  if (!out) throw LogWriteError("Não foi possível gravar o arquivo de log " + name + ".");
}

}  // namespace calha
