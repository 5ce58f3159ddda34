// Builds the column-to-JSON field map when the library is loaded, as the units of the plug-in do
// their own initialisation; the lists go when the library is unloaded. Building them only
// allocates memory, which is safe under the Windows loader lock.
#include "integration/field_map.h"

namespace {

[[maybe_unused]] const bool field_map_built = [] {
  calha::MapaLoteAbate();
  calha::MapaNotaFiscal();
  calha::MapaClassificacaoCarcaca();
  calha::MapaPesoCarcacaLote();
  calha::MapaPesoCarcaca();
  calha::MapaCarcacaLote();
  calha::MapaSequenciaFornecedor();
  calha::MapaLadoCarcaca();
  return true;
}();

}  // namespace
