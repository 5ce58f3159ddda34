#!/usr/bin/env bash
# Our report engine against ReportLab (Debian's python3-reportlab) on the same rows, in one run:
# the busiest line of a generated day of N animals (default 16,000: about 4,000 rows), its rows
# read once through the report query; then, RUNS times each (default 3), ReportLab drawing those
# rows (bench/reportlab_rows.py, drawing and saving only) and our layout and PDF of the same rows
# (report_engine_bench --pdf, layout and PDF only). Prints each run and the ratio of the medians.
# ReportLab runs under Debian's /usr/bin/python3, where python3-reportlab installs it.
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
line=$("$calha" sql --database "$work/day.db" --user calha "SELECT O.ID_LINHA_PRODUCAO FROM
  TORVA_PEC.REGISTRO_ABATE R, TORVA_PEC.LOTE_ABATE L, TORVA_PEC.ORDEM_COMPRA_GADO O
  WHERE R.ID_LOTE_ABATE = L.ID_LOTE_ABATE AND L.ID_ORDEM_COMPRA_GADO = O.ID_ORDEM_COMPRA_GADO
  GROUP BY O.ID_LINHA_PRODUCAO ORDER BY COUNT(*) DESC" | sed -n 2p)
query=$(printf '%s\n' "$(sed -n '/Q_Relatorio_SQL/,/^}/p' reports/calha/report_queries.cpp |
  grep '^ *"' | sed -E 's/^ *"(.*)",$/\1/; s/\\"/"/g')")
"$calha" sql --database "$work/day.db" --user calha --param "ID_LINHA_PRODUCAO=$line" \
  --param DATA_ABATE=2026-12-14 --param SITUACAO=2 --param SEQUENCIA=0 \
  --param filtrarProcedencia=0 "$query" >"$work/rows.csv"

ours=() theirs=()
for ((i = 0; i < runs; i++)); do
  reportlab=$(/usr/bin/python3 bench/reportlab_rows.py "$work/rows.csv" "$work/reportlab.pdf")
  echo "ReportLab: $reportlab"
  theirs+=("$(awk '{print $(NF-1)}' <<<"$reportlab")")
  engine=$(build/native/bench/report_engine_bench --pdf "$work/engine.pdf" "$animals")
  echo "engine:    $engine"
  ours+=("$(sed -E 's/.* pages in ([0-9.]+) s.*/\1/' <<<"$engine")")
done
median() { printf '%s\n' "$@" | sort -g | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }
awk -v o="$(median "${ours[@]}")" -v t="$(median "${theirs[@]}")" \
  'BEGIN {printf "median: engine %.3f s, ReportLab %.3f s, ratio %.2f\n", o, t, o / t}'
