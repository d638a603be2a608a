#!/usr/bin/env bash
# Counts the instructions that one call of cpg_hopf_gait_step executes inside
# the oscillator core, on x86-64 and on both ARM builds, and prints a table.
#
# Each figure is the count for 2000 calls less the count for 1000 calls,
# divided by 1000, so that set-up work drops out. The counter is qcount (guest
# instructions under qemu-user, limited to the core's own functions); on
# x86-64 callgrind gives a second count. Two input streams (seeds) are run per
# case; rows fix the gait pattern row. The figures are reported, not enforced.
#
# usage: scripts/count.sh [QCOUNT]   (default: ../shared/tools/qcount)
set -euo pipefail
cd "$(dirname "$0")/.."
qcount=${1:-../shared/tools/qcount}
[ -f "${qcount}" ] || { echo "count: no qcount at ${qcount}" >&2; exit 1; }

for preset in host arm64 arm32; do
  cmake --preset "${preset}" >/dev/null
  cmake --build --preset "${preset}" -j "$(nproc)" --target step_cost >/dev/null
done

# A regex matching every function the core library defines, as nm -C names it.
core_syms() {
  local nm=$1 lib=$2
  "${nm}" -C --defined-only "${lib}" | awk '$2 ~ /^[tTwW]$/ { $1 = ""; $2 = ""; sub(/^  /, ""); print }' |
    python3 -c 'import re, sys; print("|".join("^" + re.escape(l.strip()) + "$" for l in sys.stdin if l.strip()))'
}

per_call() {  # qemu program regex args...
  local qemu=$1 prog=$2 regex=$3
  shift 3
  local a b
  a=$(python3 "${qcount}" --syms "${regex}" "${qemu}" "${prog}" "$1" 1000 "${@:2}")
  b=$(python3 "${qcount}" --syms "${regex}" "${qemu}" "${prog}" "$1" 2000 "${@:2}")
  echo $(((b - a) / 1000))
}

callgrind_per_call() {  # prog args...
  local prog=$1 out a b
  shift
  out=$(mktemp -d)
  for n in 1000 2000; do
    valgrind --tool=callgrind --toggle-collect=cpg_hopf_gait_step \
      --callgrind-out-file="${out}/cg.${n}" "${prog}" "$1" "${n}" "${@:2}" >/dev/null 2>&1
  done
  a=$(awk '/^summary:/ { print $2 }' "${out}/cg.1000")
  b=$(awk '/^summary:/ { print $2 }' "${out}/cg.2000")
  rm -rf "${out}"
  echo $(((b - a) / 1000))
}

cases=("coupled 1" "coupled 2" "coupled 1 0" "coupled 1 1" "coupled 1 2" "coupled 1 3"
  "uncoupled 1" "uncoupled 2" "hold 1" "hold 2")
labels=("coupled, stream 1" "coupled, stream 2" "coupled, row 0" "coupled, row 1"
  "coupled, row 2" "coupled, row 3" "uncoupled, stream 1" "uncoupled, stream 2"
  "hold, stream 1" "hold, stream 2")

x86_re=$(core_syms nm build/host/gait/libcpg_hopf_gait.a)
a64_re=$(core_syms aarch64-linux-gnu-nm build/arm64/gait/libcpg_hopf_gait.a)
a32_re=$(core_syms arm-linux-gnueabihf-nm build/arm32/gait/libcpg_hopf_gait.a)

printf '| %-20s | %7s | %9s | %6s | %6s |\n' "call" "x86-64" "callgrind" "arm64" "arm32"
printf '|%s|%s|%s|%s|%s|\n' "----------------------" "---------" "-----------" "--------" "--------"
for i in "${!cases[@]}"; do
  read -r -a c <<<"${cases[$i]}"
  printf '| %-20s | %7s | %9s | %6s | %6s |\n' "${labels[$i]}" \
    "$(per_call qemu-x86_64-static build/host/cost/step_cost "${x86_re}" "${c[@]}")" \
    "$(callgrind_per_call build/host/cost/step_cost "${c[@]}")" \
    "$(per_call qemu-aarch64-static build/arm64/cost/step_cost "${a64_re}" "${c[@]}")" \
    "$(per_call qemu-arm-static build/arm32/cost/step_cost "${a32_re}" "${c[@]}")"
done
