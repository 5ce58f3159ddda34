// The dated text log: one file per name prefix and day, entries appended as 8-bit text with CR LF.
// Entries that mark a start ("INICIO") or an end ("FIM") stand alone; the others get a time stamp.
#pragma once

#include <filesystem>
#include <stdexcept>
#include <string_view>

#include "core/date_time.h"

namespace calha {

// Raised when the log file cannot be created, opened, written or closed.
class LogWriteError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Appends the entry for `msg` to folder/<Nome or "Notificacoes_">yymmdd.txt, `now` giving the day
// and the time stamp. A folder that cannot be created makes it return without writing.
void save_log(const std::filesystem::path& folder, DateTime now, std::string_view msg,
              std::string_view Nome);

// The folder of the host's executable (the process's main module, not this library).
std::filesystem::path host_executable_folder();

}  // namespace calha
