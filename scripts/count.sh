#!/usr/bin/env bash
# Prints the README's table: the instructions that one call of
# cpg_hopf_gait_step executes inside the oscillator core, on x86-64, arm64 and
# arm32, counted under qemu-user by cost/count_core.py, and on x86-64 also by
# callgrind. Each figure is the count of 2000 calls less the count of 1000
# calls, divided by 1000, so that the driver's set-up drops out. The test
# command checks the same counts against the budgets (ctest step_budget).
#
# usage: bash scripts/count.sh   (no arguments; builds what it needs)
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/common.sh

bash scripts/setup.sh >&2

log=build/count.log
rm -f "${log}"
for preset in host arm64 arm32; do
  logged "${log}" "configuring ${preset}" cmake --preset "${preset}"
  logged "${log}" "building step_cost (${preset})" \
    cmake --build --preset "${preset}" -j "$(nproc)" --target step_cost cpg_hopf_gait
done

column() {  # column <processor> <qemu> <nm> <preset>: "label<TAB>count" lines
  python3 cost/count_core.py "$1" "$2" "$3" "build/$4/gait/libcpg_hopf_gait.a" \
    "build/$4/cost/step_cost"
}

echo "count: counting" >&2
# Each column is counted in full first, so that a failing count stops here.
x86_col=$(column x86-64 qemu-x86_64-static nm host)
a64_col=$(column arm64 qemu-aarch64-static aarch64-linux-gnu-nm arm64)
a32_col=$(column arm32 qemu-arm-static arm-linux-gnueabihf-nm arm32)
cg_col=$(python3 cost/count_core.py --callgrind build/host/cost/step_cost)
mapfile -t x86 <<<"${x86_col}"
mapfile -t a64 <<<"${a64_col}"
mapfile -t a32 <<<"${a32_col}"
mapfile -t cg <<<"${cg_col}"

printf '| %-20s | %7s | %9s | %6s | %6s |\n' "call" "x86-64" "callgrind" "arm64" "arm32"
printf '|%s|%s|%s|%s|%s|\n' "----------------------" "---------" "-----------" "--------" "--------"
for i in "${!x86[@]}"; do
  printf '| %-20s | %7s | %9s | %6s | %6s |\n' "${x86[$i]%%$'\t'*}" "${x86[$i]##*$'\t'}" \
    "${cg[$i]##*$'\t'}" "${a64[$i]##*$'\t'}" "${a32[$i]##*$'\t'}"
done
