#!/usr/bin/env bash
# Times the embedded plant database's two heavy jobs as whole processes, with /usr/bin/time:
# generating a slaughter day of N animals, and running the report query (all lots, situation
# "Todas") on the busiest line of that day through the Oracle dialect, alone (calha sql) on the
# embedded driver and through ODBC (the SQLite ODBC driver registered in the build's private
# odbcinst.ini, loading the stand-in's extension), and as the main job runs it (calha report:
# session start, the screen's lists, the report, to CSV and to a PDF with every lot's reasons read
# and every page laid out).
# Usage: bench/plant_day.sh [ANIMALS...]   (default: 1000 4000 16000 20000)
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --build --preset native --target calha calha_plantdb_ext >/dev/null
calha=build/native/apps/calha/calha
export ODBCSYSINI=$PWD/build/native/odbc ODBCINI=$PWD/build/native/odbc/odbc.ini
extension=$PWD/build/native/apps/plantdb_ext/libcalha_plantdb_ext.so
export CALHA_ROLE_PASSWORD=${CALHA_ROLE_PASSWORD:-BENCHROLE}
export CALHA_USER_PASSWORD=${CALHA_USER_PASSWORD:-bench-user}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
query=$(printf '%s\n' "$(sed -n '/Q_Relatorio_SQL/,/^}/p' reports/calha/report_queries.cpp |
  grep '^ *"' | sed -E 's/^ *"(.*)",$/\1/; s/\\"/"/g')")
for animals in "${@:-1000 4000 16000 20000}"; do
  for n in $animals; do
    db="$work/day$n.db"
    create=$( { /usr/bin/time -f '%e s %M KB' "$calha" plantdb create "$db" --animals "$n" \
                  --date 2026-12-14 >/dev/null; } 2>&1 )
    line=$("$calha" sql --database "$db" --user calha "SELECT O.ID_LINHA_PRODUCAO FROM
      TORVA_PEC.REGISTRO_ABATE R, TORVA_PEC.LOTE_ABATE L, TORVA_PEC.ORDEM_COMPRA_GADO O
      WHERE R.ID_LOTE_ABATE = L.ID_LOTE_ABATE AND L.ID_ORDEM_COMPRA_GADO = O.ID_ORDEM_COMPRA_GADO
      GROUP BY O.ID_LINHA_PRODUCAO ORDER BY COUNT(*) DESC" | sed -n 2p)
    rows=$("$calha" sql --database "$db" --user calha --param "ID_LINHA_PRODUCAO=$line" \
      --param DATA_ABATE=2026-12-14 --param SITUACAO=2 --param SEQUENCIA=0 \
      --param filtrarProcedencia=0 "$query" | tail -n +2 | wc -l)
    report_on() {
      { /usr/bin/time -f '%e s %M KB' "$calha" sql --database "$1" --user calha \
          --param "ID_LINHA_PRODUCAO=$line" --param DATA_ABATE=2026-12-14 --param SITUACAO=2 \
          --param SEQUENCIA=0 --param filtrarProcedencia=0 "$query" >/dev/null; } 2>&1
    }
    report=$(report_on "$db")
    odbc=$(report_on "DRIVER={Calha SQLite3};Database=$db;LoadExt=$extension;NoCreat=1")
    main=$( { /usr/bin/time -f '%e s %M KB' "$calha" report --line "$line" --date 2026-12-14 \
      --out "$work/report.csv" --settings <(printf 'SERVER NAME=%s\nUSER NAME=calha\nPASSWORD=%s\n' \
        "$db" "$CALHA_USER_PASSWORD") >/dev/null; } 2>&1 )
    printed=$( { /usr/bin/time -f '%e s %M KB' "$calha" report --line "$line" --date 2026-12-14 \
      --out "$work/report.pdf" --settings <(printf 'SERVER NAME=%s\nUSER NAME=calha\nPASSWORD=%s\n' \
        "$db" "$CALHA_USER_PASSWORD") >/dev/null; } 2>&1 )
    printf '%6d animals: generate %s; report query, %d rows: %s, through ODBC %s; ' \
      "$n" "$create" "$rows" "$report" "$odbc"
    printf 'calha report to CSV: %s; to PDF: %s\n' "$main" "$printed"
  done
done
