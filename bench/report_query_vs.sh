#!/usr/bin/env bash
# The report query (all lots, situation "Todas") on the busiest line of a generated day (seed 5)
# through `calha sql`, as whole processes timed with /usr/bin/time: this build's calha and another
# calha (a build of an earlier commit, say) in turn, RUNS times each, and this build's bare
# SELECT 1 FROM DUAL on the same file. Prints the medians of CPU seconds (user + system), wall
# seconds and peak memory, and this build's ratios to the other and to the bare statement; then,
# with valgrind installed, the instructions of one run of each (callgrind: repeatable on a noisy
# machine), and the two builds' instructions above the bare statement's. Both must print the same
# rows: the script stops otherwise.
# Usage: bench/report_query_vs.sh OTHER_CALHA [ANIMALS] [RUNS]   (default 16000 9)
set -euo pipefail
cd "$(dirname "$0")/.."
other=$(realpath "${1:?usage: bench/report_query_vs.sh OTHER_CALHA [ANIMALS] [RUNS]}")
animals=${2:-16000}
runs=${3:-9}
source bench/whole_runs.sh
db=$work/day.db
"$calha" plantdb create "$db" --animals "$animals" --seed 5 --date 2026-12-14 >/dev/null
line=$("$calha" sql --database "$db" --user calha "SELECT O.ID_LINHA_PRODUCAO FROM
  TORVA_PEC.REGISTRO_ABATE R, TORVA_PEC.LOTE_ABATE L, TORVA_PEC.ORDEM_COMPRA_GADO O
  WHERE R.ID_LOTE_ABATE = L.ID_LOTE_ABATE AND L.ID_ORDEM_COMPRA_GADO = O.ID_ORDEM_COMPRA_GADO
  GROUP BY O.ID_LINHA_PRODUCAO ORDER BY COUNT(*) DESC" | sed -n 2p)
query=$(printf '%s\n' "$(sed -n '/Q_Relatorio_SQL/,/^}/p' reports/calha/report_queries.cpp |
  grep '^ *"' | sed -E 's/^ *"(.*)",$/\1/; s/\\"/"/g')")
report=(sql --database "$db" --user calha --param "ID_LINHA_PRODUCAO=$line"
  --param DATA_ABATE=2026-12-14 --param SITUACAO=2 --param SEQUENCIA=0
  --param filtrarProcedencia=0 "$query")
bare=(sql --database "$db" --user calha "SELECT 1 FROM DUAL")
cmp <("$calha" "${report[@]}") <("$other" "${report[@]}") >/dev/null ||
  { echo "the two print different rows"; exit 1; }
rows=$("$calha" "${report[@]}" | tail -n +2 | wc -l)

"$other" "${report[@]}" >/dev/null  # the file in the page cache, each program loaded once
"$calha" "${bare[@]}" >/dev/null
for ((i = 0; i < runs; i++)); do
  timed this "$calha" "${report[@]}"
  timed other "$other" "${report[@]}"
  timed bare "$calha" "${bare[@]}"
done
printf '%d animals, %d rows, medians of %d runs:\n' "$animals" "$rows" "$runs"
for name in this other bare; do
  printf '  %-6s cpu %.3f s  wall %.3f s  peak %.1f MB\n' "$name" "$(median "${cpu[$name]}")" \
    "$(median "${wall[$name]}")" "$(awk -v k="$(median "${peak[$name]}")" 'BEGIN { print k / 1024 }')"
done
awk -v c="$(median "${cpu[this]}")" -v o="$(median "${cpu[other]}")" \
  -v b="$(median "${cpu[bare]}")" -v m="$(median "${peak[this]}")" \
  -v n="$(median "${peak[other]}")" 'BEGIN {
  printf "  this / other: cpu %.2f, peak %.2f; this / bare SELECT: cpu %.1f\n", c / o, m / n, c / b }'
awk -v t="$(median "${wall[this]}")" -v o="$(median "${wall[other]}")" \
  -v b="$(median "${wall[bare]}")" 'BEGIN {
  printf "  wall / bare SELECT: this %.1f, other %.1f\n", t / b, o / b }'
command -v valgrind >/dev/null || exit 0
this_i=$(instructions "$calha" "${report[@]}")
other_i=$(instructions "$other" "${report[@]}")
bare_i=$(instructions "$calha" "${bare[@]}")
awk -v t="$this_i" -v o="$other_i" -v b="$bare_i" 'BEGIN {
  printf "instructions: this %.0f M, other %.0f M, bare %.0f M; this / other %.2f;\n", t / 1e6, o / 1e6, b / 1e6, t / o
  printf "  above the bare SELECT: this %.0f M, other %.0f M (%.2f)\n", (t - b) / 1e6, (o - b) / 1e6, (t - b) / (o - b) }'
