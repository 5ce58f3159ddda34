// The logo of the company the session is bound to, for the report's page header. Any failure on
// the way (no such company, no logo, a database error, bytes that are no bitmap) gives no logo.
#pragma once

#include <optional>

#include "core/image.h"
#include "data/connection.h"
#include "session/global_library.h"

namespace calha {

// The logo of the company bound to Global_Library's main connection.
std::optional<Image> LogotipoEmpresa();
std::optional<Image> LogotipoEmpresa(Connection& connection);

}  // namespace calha
