#!/usr/bin/env bash
# The ODBC host's stage: a plant database (tests/support/plant_stage.sh), the figures the
# host checks its query results against, and the file as the host sees it; then the host under
# the build's Wine.
# Usage: odbc_host.sh NATIVE_BUILD_DIR HOST_EXE ODBC_DRIVER_NAME
set -euo pipefail
here=$(dirname "$0")
# shellcheck source=tests/support/plant_stage.sh
source "$here/../support/plant_stage.sh"
plant_stage "$1" "$3"
count() { "$calha" sql --database "$CALHA_TEST_PLANT" --user calha "$1" | tail -n 1; }
CALHA_TEST_LINES=$(count "SELECT COUNT(*) N FROM TORVA_PCP.LINHA_PRODUCAO
                           WHERE ATIVA = 1 AND TIPO_PROCESSO = 'M'")
CALHA_TEST_LOTS=$(count "SELECT COUNT(*) N FROM TORVA_PEC.LOTE_ABATE L, TORVA_PEC.ORDEM_COMPRA_GADO O
                          WHERE L.ID_ORDEM_COMPRA_GADO = O.ID_ORDEM_COMPRA_GADO
                            AND O.CODIGO_EMPRESA = 1 AND L.DATA = DATE '2026-12-14'")
export CALHA_TEST_COMPANY=2 CALHA_TEST_LINES CALHA_TEST_LOTS
# The database file as the host sees it (Wine's drive Z: is the root), to lose and bring back the
# server under an open connection.
export CALHA_TEST_DATABASE_FILE="Z:$CALHA_TEST_PLANT"
"$wine" "$2"
