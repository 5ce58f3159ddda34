// The calha commands reach embedded plant database files as well as ODBC data sources: the data
// layer's embedded driver knows no back end of its own, so the commands hand it the plant database
// stand-in's stored functions before they connect.
#pragma once

namespace calha {

void use_embedded_plant_database();

}  // namespace calha
