// A loadable module holding the field map, for the load-and-unload test: it stands for the
// plug-in library, whose unload must leave no entry or list of the field map allocated.
#include <cstddef>

#include "integration/field_map.h"

extern "C" std::size_t calha_field_map_entry_count() {
  using namespace calha;
  return MapaLoteAbate().size() + MapaNotaFiscal().size() + MapaClassificacaoCarcaca().size() +
         MapaPesoCarcacaLote().size() + MapaPesoCarcaca().size() + MapaCarcacaLote().size() +
         MapaSequenciaFornecedor().size() + MapaLadoCarcaca().size();
}
