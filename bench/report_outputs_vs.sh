#!/usr/bin/env bash
# The whole `calha report` run to each output, this build's calha against another calha (a build
# of an earlier commit, say) in turn, on the busiest line of generated days (seed 5): PDF and CSV
# on every day asked for, PNG pages on the first; and both builds' bare `calha sql "SELECT 1 FROM
# DUAL"`. RUNS alternating runs of each (/usr/bin/time: CPU seconds, user + system; wall seconds;
# peak memory); prints the medians, this build's ratios to the other, the PDF run's wall time to
# the bare run's, the PNG pages' CPU a page, and then, with valgrind, the instructions of one run of
# each (callgrind, repeatable on this noisy machine) with the PDF run's instructions a page above
# the bare run's for each day (the cost per page as the day grows).
# The outputs must not change: the CSV bytes, the PDF's words and places (`pdftotext -bbox`, the
# printing minute and the document's dates left out: each run prints its own) and every PNG page's
# decoded pixels (ImageMagick's `compare -metric AE`, the pages made within one minute); it stops
# otherwise.
# Usage: bench/report_outputs_vs.sh OTHER_CALHA [RUNS] [ANIMALS...]   (default 5, 1000 16000 64000)
set -euo pipefail
cd "$(dirname "$0")/.."
other=$(realpath "${1:?usage: bench/report_outputs_vs.sh OTHER_CALHA [RUNS] [ANIMALS...]}")
runs=${2:-5}
shift $(($# >= 2 ? 2 : 1))
days=("$@")
((${#days[@]})) || days=(1000 16000 64000)

source bench/whole_runs.sh
show() {  # label name: the medians of one kind of run, this build's against the other's
  awk -v label="$1" -v c="$(median "${cpu[this $2]}")" -v o="$(median "${cpu[other $2]}")" \
    -v w="$(median "${wall[this $2]}")" -v x="$(median "${wall[other $2]}")" \
    -v m="$(median "${peak[this $2]}")" -v n="$(median "${peak[other $2]}")" 'BEGIN {
    printf "  %-22s this cpu %.3f s wall %.3f s peak %.1f MB | other cpu %.3f s wall %.3f s peak %.1f MB | this / other: cpu %.2f, peak %.2f\n",
      label, c, w, m / 1024, o, x, n / 1024, c / o, m / n }'
}
pdf_words() { pdftotext -bbox "$1" - | sed -E -e 's/>[0-9]{2}:[0-9]{2}</>HH:MM</' -e '/name="(Creation|Mod)Date"/d'; }
same_pictures() {  # folder folder: every page's pixels alike
  local page
  for page in "$1"/*.png; do
    [[ $(compare -metric AE "$page" "$2/${page##*/}" null: 2>&1) == 0 ]] || return 1
  done
}

declare -A settings line pages
for animals in "${days[@]}"; do
  db=$work/day$animals.db
  "$calha" plantdb create "$db" --animals "$animals" --seed 5 --date 2026-12-14 >/dev/null
  read -r line[$animals] company < <("$calha" sql --database "$db" --user calha "SELECT
    O.ID_LINHA_PRODUCAO, O.CODIGO_EMPRESA FROM TORVA_PEC.REGISTRO_ABATE R,
    TORVA_PEC.LOTE_ABATE L, TORVA_PEC.ORDEM_COMPRA_GADO O WHERE R.ID_LOTE_ABATE = L.ID_LOTE_ABATE
    AND L.ID_ORDEM_COMPRA_GADO = O.ID_ORDEM_COMPRA_GADO
    GROUP BY O.ID_LINHA_PRODUCAO, O.CODIGO_EMPRESA ORDER BY COUNT(*) DESC" | sed -n 2p | tr ',' ' ')
  settings[$animals]=$work/settings$animals.txt
  printf 'SERVER NAME=%s\nUSER NAME=calha\nPASSWORD=%s\nDEFAULT COMPANY=%s\n' \
    "$db" "$CALHA_USER_PASSWORD" "$company" >"${settings[$animals]}"
done
report() {  # animals out
  printf '%s\n' report --settings "${settings[$1]}" --line "${line[$1]}" --date 2026-12-14 --out "$2"
}
run_report() {  # calha animals out
  local program=$1
  shift
  mapfile -t words < <(report "$@")
  "$program" "${words[@]}"
}
bare=(sql --database "$work/day${days[0]}.db" --user calha "SELECT 1 FROM DUAL")

first=${days[0]}
mkdir -p "$work/this" "$work/other"
for animals in "${days[@]}"; do
  for kind in pdf csv; do
    run_report "$calha" "$animals" "$work/this.$kind" >/dev/null
    run_report "$other" "$animals" "$work/other.$kind" >/dev/null
  done
  cmp "$work/this.csv" "$work/other.csv" >/dev/null || { echo "$animals: the CSV differs"; exit 1; }
  cmp <(pdf_words "$work/this.pdf") <(pdf_words "$work/other.pdf") >/dev/null ||
    { echo "$animals: the PDF's text differs"; exit 1; }
  pages[$animals]=$(pdfinfo "$work/this.pdf" | awk '/^Pages:/ {print $2}')
done
for try in 1 2; do  # a second try when the printing minute turned between the two
  run_report "$calha" "$first" "$work/this/p.png" >/dev/null
  run_report "$other" "$first" "$work/other/p.png" >/dev/null
  same_pictures "$work/other" "$work/this" && break
  ((try == 1)) || { echo "the PNG pages' pixels differ"; exit 1; }
done
png_pages=$(ls "$work/this" | wc -l)
echo "outputs alike: CSV bytes, PDF text and places, the pixels of $png_pages PNG pages"

for ((i = 0; i < runs; i++)); do
  for animals in "${days[@]}"; do
    for kind in pdf csv; do
      mapfile -t words < <(report "$animals" "$work/out.$kind")
      timed "this $kind $animals" "$calha" "${words[@]}"
      timed "other $kind $animals" "$other" "${words[@]}"
    done
  done
  mapfile -t words < <(report "$first" "$work/this/p.png")
  timed "this png" "$calha" "${words[@]}"
  timed "other png" "$other" "${words[@]}"
  timed "this bare" "$calha" "${bare[@]}"
  timed "other bare" "$other" "${bare[@]}"
done
printf 'medians of %d runs:\n' "$runs"
show "bare SELECT 1" bare
for animals in "${days[@]}"; do
  for kind in pdf csv; do show "$kind $animals (${pages[$animals]} p)" "$kind $animals"; done
done
show "png $first ($png_pages p)" png
awk -v t="$(median "${cpu[this png]}")" -v o="$(median "${cpu[other png]}")" \
  -v b="$(median "${cpu[this bare]}")" -v c="$(median "${cpu[other bare]}")" -v p="$png_pages" 'BEGIN {
  printf "  png CPU a page above the bare run: this %.1f ms, other %.1f ms (%.2f)\n",
    (t - b) / p * 1000, (o - c) / p * 1000, (t - b) / (o - c) }'
for animals in "${days[@]}"; do
  awk -v a="$animals" -v t="$(median "${wall[this pdf $animals]}")" \
    -v o="$(median "${wall[other pdf $animals]}")" -v b="$(median "${wall[this bare]}")" \
    -v c="$(median "${wall[other bare]}")" 'BEGIN {
    printf "  pdf %s wall / bare wall: this %.1f, other %.1f\n", a, t / b, o / c }'
done

command -v valgrind >/dev/null || exit 0
this_bare=$(instructions "$calha" "${bare[@]}")
other_bare=$(instructions "$other" "${bare[@]}")
echo "instructions of one run (callgrind):"
awk -v t="$this_bare" -v o="$other_bare" 'BEGIN {
  printf "  %-22s this %6.0f M  other %6.0f M  (%.2f)\n", "bare SELECT 1", t / 1e6, o / 1e6, t / o }'
for animals in "${days[@]}"; do
  mapfile -t words < <(report "$animals" "$work/out.pdf")
  t=$(instructions "$calha" "${words[@]}")
  o=$(instructions "$other" "${words[@]}")
  awk -v a="$animals" -v t="$t" -v o="$o" -v tb="$this_bare" -v ob="$other_bare" \
    -v p="${pages[$animals]}" 'BEGIN {
    printf "  %-22s this %6.0f M  other %6.0f M  (%.2f); above the bare run a page: this %.2f M, other %.2f M\n",
      "pdf " a " (" p " p)", t / 1e6, o / 1e6, t / o, (t - tb) / p / 1e6, (o - ob) / p / 1e6 }'
done
mapfile -t words < <(report "$first" "$work/this/p.png")
t=$(instructions "$calha" "${words[@]}")
o=$(instructions "$other" "${words[@]}")
awk -v t="$t" -v o="$o" -v tb="$this_bare" -v ob="$other_bare" -v p="$png_pages" -v a="$first" 'BEGIN {
  printf "  %-22s this %6.0f M  other %6.0f M  (%.2f); above the bare run a page: this %.1f M, other %.1f M\n",
    "png " a " (" p " p)", t / 1e6, o / 1e6, t / o, (t - tb) / p / 1e6, (o - ob) / p / 1e6 }'
