# Sourced by the scripts that time whole calha processes against another build: the figures of one
# run (/usr/bin/time: CPU seconds, user + system; wall seconds; peak kilobytes) kept by name in the
# arrays cpu, wall and peak, their median, and the instructions of one run (callgrind, repeatable
# on this noisy machine). Sourcing it also builds this build's calha ($calha), sets the benchmark
# passwords unless set, and makes a work folder ($work) removed on exit.
cmake --build --preset native --target calha >/dev/null
calha=$PWD/build/native/apps/calha/calha
export CALHA_ROLE_PASSWORD=${CALHA_ROLE_PASSWORD:-BENCHROLE}
export CALHA_USER_PASSWORD=${CALHA_USER_PASSWORD:-bench-user}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
declare -A cpu wall peak
timed() {  # name command...: appends one run's figures
  local name=$1 figures user system seconds kilobytes
  shift
  figures=$({ /usr/bin/time -f '%U %S %e %M' "$@" >/dev/null; } 2>&1 | tail -n 1)
  read -r user system seconds kilobytes <<<"$figures"
  cpu[$name]+="$(awk -v u="$user" -v s="$system" 'BEGIN { print u + s }') "
  wall[$name]+="$seconds "
  peak[$name]+="$kilobytes "
}
median() { printf '%s\n' $1 | sort -g | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }
instructions() {  # command...: the instructions one run executes
  valgrind --tool=callgrind --callgrind-out-file=/dev/null "$@" 2>&1 >/dev/null |
    sed -n 's/.*Collected : //p'
}
