// The logo read by one query joined to the session's company, and decoded straight to the size
// asked for; only an empty or undecodable answer counts as no logo, so a query's failure passes on.
#include "session/logotipo_empresa.h"

#include "data/query.h"

namespace calha {

std::optional<Image> LogotipoEmpresa(PixelSize fit) {
  return LogotipoEmpresa(main_connection(), fit);
}

std::optional<Image> LogotipoEmpresa(Connection& connection, PixelSize fit) {
  Query query(connection, {"SELECT LOGOTIPO FROM TORVA_FIS.EMPRESA",
                           " WHERE CODIGO_EMPRESA = TORVA.PKG_TORVA.GET_EMPRESA"});
  const DataSet result = query.open();
  if (result.empty() || result.field("LOGOTIPO").is_null()) return std::nullopt;
  return read_windows_bitmap(result.field("LOGOTIPO").as_blob(), fit);
}

}  // namespace calha
