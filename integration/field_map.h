// The eight lists of the column-to-JSON field map, one per record type of the outside
// traceability service. Each is built once, on first use, and released when the library is
// unloaded (or the program ends); in between it never changes. Nothing in the library reads them:
// they are data for a converter from result-set rows to the service's JSON records.
#pragma once

#include "integration/field_map_list.h"

namespace calha {

const FieldMapList& MapaLoteAbate();             // slaughter lot, farm and producer (36 entries)
const FieldMapList& MapaNotaFiscal();            // producer invoice (3)
const FieldMapList& MapaClassificacaoCarcaca();  // carcass classification (23)
const FieldMapList& MapaPesoCarcacaLote();       // carcass weight with lot (5)
const FieldMapList& MapaPesoCarcaca();           // carcass weight without lot (4)
const FieldMapList& MapaCarcacaLote();           // carcass with lot, without weight (4)
const FieldMapList& MapaSequenciaFornecedor();   // sequence range with supplier and invoices (8)
const FieldMapList& MapaLadoCarcaca();           // carcass side (4)

}  // namespace calha
