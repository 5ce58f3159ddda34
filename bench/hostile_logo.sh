#!/usr/bin/env bash
# The company logo's cost in the main job: `calha report` of the busiest line of a generated day of
# 1,000 animals to a PDF and to PNG pages, with three logos in the company table — the
# generated one (300 x 100, 24 bits), a 60-byte run-length file declaring 8192 x 8192, and an
# honest run-length logo 40,000 x 300 — by this build and by another build (an earlier commit)
# in turn; wall time and peak memory (/usr/bin/time), medians of RUNS runs, and each run's ratio
# to the same build's run with the generated logo.
# Usage: bench/hostile_logo.sh OTHER_CALHA [RUNS]   (default 5 runs)
set -euo pipefail
cd "$(dirname "$0")/.."
other=$1
runs=${2:-5}
cmake --build --preset native --target calha >/dev/null
this=build/native/apps/calha/calha
export CALHA_ROLE_PASSWORD=${CALHA_ROLE_PASSWORD:-BENCHROLE}
export CALHA_USER_PASSWORD=${CALHA_USER_PASSWORD:-bench-user}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
db=$work/plant.db
"$this" plantdb create "$db" --animals 1000 --date 2026-12-14 --seed 1 >/dev/null
# The day's busiest active slaughter line and its company, whose logo the header prints.
read -r line company < <("$this" sql --database "$db" --user calha "SELECT LI.ID_LINHA_PRODUCAO,
  LI.CODIGO_EMPRESA FROM TORVA_PEC.REGISTRO_ABATE R, TORVA_PEC.LOTE_ABATE L,
  TORVA_PEC.ORDEM_COMPRA_GADO O, TORVA_PCP.LINHA_PRODUCAO LI
  WHERE R.ID_LOTE_ABATE = L.ID_LOTE_ABATE AND L.ID_ORDEM_COMPRA_GADO = O.ID_ORDEM_COMPRA_GADO
    AND O.ID_LINHA_PRODUCAO = LI.ID_LINHA_PRODUCAO AND LI.ATIVA = 1 AND LI.TIPO_PROCESSO = 'M'
  GROUP BY LI.ID_LINHA_PRODUCAO, LI.CODIGO_EMPRESA ORDER BY COUNT(*) DESC" | sed -n 2p | tr ',' ' ')
printf 'SERVER NAME=%s\nUSER NAME=calha\nPASSWORD=%s\nDEFAULT COMPANY=%s\n' "$db" \
  "$CALHA_USER_PASSWORD" "$company" >"$work/settings.txt"
"$this" report --settings "$work/settings.txt" --line "$line" --date 2026-12-14 \
  --out "$work/out.pdf"
generated=$(sqlite3 "$db" "SELECT hex(LOGOTIPO) FROM \"TORVA_FIS.EMPRESA\" WHERE LOGOTIPO IS NOT NULL LIMIT 1")

# Little-endian hex of a 32-bit number.
le32() { printf '%02X%02X%02X%02X' $(($1 & 255)) $(($1 >> 8 & 255)) $(($1 >> 16 & 255)) $(($1 >> 24)); }
# A run-length (RLE8) bitmap file: width, height, one palette entry (white), the runs in hex.
rle8() {
  local runs=$3 offset=$((14 + 40 + 4))
  local size=$((offset + ${#runs} / 2))
  printf '424D%s00000000%s28000000%s%s01000800%s%s130B0000130B00000100000000000000FFFFFF00%s' \
    "$(le32 $size)" "$(le32 $offset)" "$(le32 "$1")" "$(le32 "$2")" "$(le32 1)" \
    "$(le32 $((${#runs} / 2)))" "$runs"
}
declared=$(rle8 8192 8192 0001)
row=$(printf 'FA00%.0s' $(seq 160))0000
wide=$(rle8 40000 300 "$(printf "$row%.0s" $(seq 300))0001")

median() { sort -n | awk '{v[NR]=$1} END {print v[int((NR+1)/2)]}'; }

measure() {  # calha logo-hex extension -> "seconds KB worst-exit-status", medians
  sqlite3 "$db" <<<"UPDATE \"TORVA_FIS.EMPRESA\" SET LOGOTIPO = X'$2' WHERE CODIGO_EMPRESA = $company;"
  : >"$work/times"
  for _ in $(seq "$runs"); do
    rm -f "$work"/out*
    /usr/bin/time -o "$work/one" -f '%e %M %x' "$1" report --settings "$work/settings.txt" \
      --line "$line" --date 2026-12-14 --out "$work/out.$3" >/dev/null 2>&1 || true
    # A killed run has no exit status: its signal is what counts.
    read -r t m x < <(tail -1 "$work/one")
    grep -q 'terminated by signal' "$work/one" && x=signal$(grep -o 'signal [0-9]*' "$work/one" | cut -c8-)
    echo "$t $m $x" >>"$work/times"
  done
  echo "$(cut -d' ' -f1 "$work/times" | median) $(cut -d' ' -f2 "$work/times" | median)" \
    "$(cut -d' ' -f3 "$work/times" | sort | tail -1)"
}

for out in pdf png; do
  for build in this other; do
    calha=$this
    [ "$build" = other ] && calha=$other
    read -r t0 m0 s0 < <(measure "$calha" "$generated" $out)
    printf '%-3s %-5s %-15s %6.2f s %7.1f MB  exit %s\n' $out $build generated "$t0" \
      "$(bc <<<"scale=1; $m0/1024")" "$s0"
    for kind in declared wide; do
      read -r t m s < <(measure "$calha" "${!kind}" $out)
      printf '%-3s %-5s %-15s %6.2f s %7.1f MB  exit %s  (x%s time, x%s memory of the generated)\n' \
        $out $build $kind "$t" "$(bc <<<"scale=1; $m/1024")" "$s" \
        "$(bc <<<"scale=2; $t/($t0+0.005)")" "$(bc <<<"scale=2; $m/$m0")"
    done
  done
done
