// The logo of the company the session is bound to, for the report's page header, decoded no larger
// than its box needs. No such company, no logo or bytes that are no bitmap give no logo; a database
// error is raised as any other, so a damaged table is reported instead of printing as "no logo".
#pragma once

#include <optional>

#include "core/image.h"
#include "data/connection.h"
#include "session/global_library.h"

namespace calha {

// The logo of the company bound to Global_Library's main connection.
std::optional<Image> LogotipoEmpresa(PixelSize fit = {});
std::optional<Image> LogotipoEmpresa(Connection& connection, PixelSize fit = {});

}  // namespace calha
