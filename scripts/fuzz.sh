#!/usr/bin/env bash
# Builds the libFuzzer targets (preset "fuzz": clang, ASan and UBSan with no
# recovery) and runs each one for a bounded time, starting from its checked-in
# seed corpus. Any crash, sanitizer report or broken check fails the script;
# the input that caused it is saved under build/fuzz/artifacts/.
# FUZZ_SECONDS sets the time per target (default 60).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/common.sh

seconds=${FUZZ_SECONDS:-60}
out=build/fuzz

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$(nproc)"

export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export ASAN_OPTIONS=halt_on_error=1:detect_leaks=1

mkdir -p "${out}/artifacts"
# target name and input length in bytes (15 and 9 words)
for entry in step:60 bus:36; do
  name=${entry%%:*}
  max_len=${entry##*:}
  work="${out}/corpus/${name}"
  log="${out}/fuzz_${name}.log"
  mkdir -p "${work}"
  echo "fuzz_${name}: ${seconds} s"
  # New inputs go to the first directory; the seeds are only read.
  if ! "${out}/fuzz/fuzz_${name}" -max_total_time="${seconds}" -max_len="${max_len}" \
    -timeout=10 -print_final_stats=1 -artifact_prefix="${out}/artifacts/${name}-" \
    "${work}" "fuzz/corpus/${name}" >"${log}" 2>&1; then
    tail -n 60 "${log}"
    echo "fuzz_${name}: FAILED (log ${log})"
    exit 1
  fi
  grep -E '^(Done|stat::number_of_executed_units|stat::new_units_added)' "${log}" || true
done
echo "fuzz: all targets ran clean"
