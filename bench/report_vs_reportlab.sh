#!/usr/bin/env bash
# The whole `calha report` run against ReportLab (Debian's python3-reportlab) drawing the same rows,
# in one run: the busiest line of a generated day of N animals (default 16,000: about 4,000 rows).
# RUNS times each (default 3):
#   ReportLab   bench/reportlab_rows.py on the rows as `calha sql` gives them: drawing and saving
#               only (its own timer), under Debian's /usr/bin/python3, where the package lives;
#   calha       `calha report --out FILE.pdf` as a whole process (connect, session, the screen's
#               queries, layout, PDF; /usr/bin/time: wall seconds and peak memory);
#   engine      layout and PDF alone of the same rows (report_engine_bench --pdf).
# Prints each run, then the medians and their ratios to ReportLab.
# Usage: bench/report_vs_reportlab.sh [ANIMALS] [RUNS]
set -euo pipefail
cd "$(dirname "$0")/.."
animals=${1:-16000}
runs=${2:-3}
cmake --build --preset native --target calha report_engine_bench >/dev/null
calha=build/native/apps/calha/calha
export CALHA_ROLE_PASSWORD=${CALHA_ROLE_PASSWORD:-BENCHROLE}
export CALHA_USER_PASSWORD=${CALHA_USER_PASSWORD:-bench-user}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$calha" plantdb create "$work/day.db" --animals "$animals" --seed 5 --date 2026-12-14 >/dev/null
read -r line company < <("$calha" sql --database "$work/day.db" --user calha "SELECT
  O.ID_LINHA_PRODUCAO, O.CODIGO_EMPRESA FROM TORVA_PEC.REGISTRO_ABATE R, TORVA_PEC.LOTE_ABATE L,
  TORVA_PEC.ORDEM_COMPRA_GADO O WHERE R.ID_LOTE_ABATE = L.ID_LOTE_ABATE
  AND L.ID_ORDEM_COMPRA_GADO = O.ID_ORDEM_COMPRA_GADO
  GROUP BY O.ID_LINHA_PRODUCAO, O.CODIGO_EMPRESA ORDER BY COUNT(*) DESC" | sed -n 2p | tr ',' ' ')
query=$(printf '%s\n' "$(sed -n '/Q_Relatorio_SQL/,/^}/p' reports/calha/report_queries.cpp |
  grep '^ *"' | sed -E 's/^ *"(.*)",$/\1/; s/\\"/"/g')")
"$calha" sql --database "$work/day.db" --user calha --param "ID_LINHA_PRODUCAO=$line" \
  --param DATA_ABATE=2026-12-14 --param SITUACAO=2 --param SEQUENCIA=0 \
  --param filtrarProcedencia=0 "$query" >"$work/rows.csv"
printf 'SERVER NAME=%s\nUSER NAME=calha\nPASSWORD=%s\nDEFAULT COMPANY=%s\n' \
  "$work/day.db" "$CALHA_USER_PASSWORD" "$company" >"$work/settings.txt"

theirs=() whole=() memory=() engine=()
for ((i = 0; i < runs; i++)); do
  reportlab=$(/usr/bin/python3 bench/reportlab_rows.py "$work/rows.csv" "$work/reportlab.pdf")
  echo "ReportLab: $reportlab"
  theirs+=("$(awk '{print $(NF-1)}' <<<"$reportlab")")
  timed=$({ /usr/bin/time -f '%e s %M KB' "$calha" report --settings "$work/settings.txt" \
    --line "$line" --date 2026-12-14 --out "$work/calha.pdf"; } 2>&1 | tr '\n' ' ')
  echo "calha:     $timed"
  whole+=("$(awk '{print $(NF-3)}' <<<"$timed")")
  memory+=("$(awk '{print $(NF-1)}' <<<"$timed")")
  alone=$(build/native/bench/report_engine_bench --pdf "$work/engine.pdf" "$animals")
  echo "engine:    $alone"
  engine+=("$(sed -E 's/.* pages in ([0-9.]+) s.*/\1/' <<<"$alone")")
done
median() { printf '%s\n' "$@" | sort -g | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }
awk -v t="$(median "${theirs[@]}")" -v w="$(median "${whole[@]}")" \
  -v m="$(median "${memory[@]}")" -v e="$(median "${engine[@]}")" 'BEGIN {
  printf "medians: ReportLab %.3f s; calha report %.3f s (ratio %.2f), peak %.1f MB; " \
         "layout and PDF alone %.3f s (ratio %.2f)\n", t, w, w / t, m / 1024, e, e / t }'
