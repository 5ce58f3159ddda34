// The server clock check of the report export: a modal report is refused when the database
// server's clock and the workstation's differ by more than 3 hours (0.125 day) either way, since
// the screen's dates would then mislead; a difference of exactly 0.125 day still opens it.
#pragma once

#include "core/date_time.h"

namespace calha::library {

inline constexpr double kServerClockTolerance = 0.125;  // days

inline bool server_clock_too_far(DateTime server, DateTime local) {
  return server.days() - kServerClockTolerance > local.days() ||
         server.days() + kServerClockTolerance < local.days();
}

inline constexpr const char* kServerClockWarning =
    "Data/hora do servidor é muito diferente do computador local.";

}  // namespace calha::library
