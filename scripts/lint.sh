#!/usr/bin/env bash
# Static checks of the project's own C and C++ sources. Every finding fails:
# - clang-format --dry-run --Werror on every C/C++ file (style: .clang-format);
# - clang-tidy (checks: .clang-tidy) on every project source of the host
#   build and on the fuzz targets, with the flags of their compile_commands.json;
# - cppcheck on the device code, the fuzz targets and the benchmark.
# Runs every check, then fails if any of them found something.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/common.sh
root=$(pwd)
jobs=$(nproc)
exec 2>&1  # findings in the order the checks make them

for tool in clang-format clang-tidy cppcheck cmake git; do
  if ! command -v "${tool}" >/dev/null 2>&1; then
    echo "lint: ${tool} is missing" >&2
    exit 1
  fi
done

failed=()

# Tracked files and new ones that git does not ignore (build/ is ignored).
# Listed first, so that a failing git stops the script; this clone counts as
# safe for git even when another user owns it, since its scripts run anyway.
listed=$(git -c safe.directory="${root}" ls-files --cached --others --exclude-standard -- \
  '*.c' '*.cc' '*.cpp' '*.h' '*.hpp')
mapfile -t sources < <(printf '%s\n' "${listed}" | sort -u | while read -r f; do
  [ -f "${f}" ] && echo "${f}"
done)
if [ ${#sources[@]} -eq 0 ]; then
  echo "lint: git lists no C or C++ sources" >&2
  exit 1
fi

echo "=== clang-format: ${#sources[@]} files ==="
if ! clang-format --dry-run --Werror "${sources[@]}"; then
  failed+=(clang-format)
fi

# The compilation databases: the host build holds every project source but the
# fuzz targets, which only the fuzz build (clang, GAIT_FUZZ) compiles.
cmake --preset host >/dev/null
cmake --preset fuzz >/dev/null

# The project's own translation units in a database: below the root, outside
# build/ (so not GoogleTest), and below `under` when given.
units() {
  local db=$1 under=${2:-}
  grep -o '"file": "[^"]*"' "${db}/compile_commands.json" | cut -d'"' -f4 |
    grep "^${root}/${under}" | grep -v "^${root}/build/" | sort -u
}

header_filter="^${root}/(gait|firmware|demo|tests|bench|fuzz|cost)/"
tidy() {
  local db=$1
  xargs -r -P "${jobs}" -n 1 clang-tidy --quiet -p "${db}" --header-filter="${header_filter}" \
    2> >(grep -Ev '^[0-9]+ (warning|error)s? (and [0-9]+ (warning|error)s? )?generated\.$' >&2)
}

# Listed first, so that an empty or missing database stops the script.
host_list=$(units build/host)
fuzz_list=$(units build/fuzz fuzz/)
mapfile -t host_units <<<"${host_list}"
mapfile -t fuzz_units <<<"${fuzz_list}"
echo "=== clang-tidy: $((${#host_units[@]} + ${#fuzz_units[@]})) translation units ==="
tidy_ok=1
printf '%s\n' "${host_units[@]}" | tidy build/host || tidy_ok=0
printf '%s\n' "${fuzz_units[@]}" | tidy build/fuzz || tidy_ok=0
[ "${tidy_ok}" -eq 1 ] || failed+=(clang-tidy)

# Only what can be a defect: style findings are clang-tidy's job. One
# suppression: cppcheck misreads a template argument such as (I + 3) & 3 in
# the coupling terms as I + 3 and reports x[4]; the indices are checked by
# ASan in the fuzz and sanitize builds instead.
echo "=== cppcheck ==="
if ! cppcheck --std=c++20 --language=c++ --enable=warning,performance,portability \
  --error-exitcode=1 --inline-suppr --quiet \
  --suppress=arrayIndexOutOfBounds:gait/cpg_hopf_gait.cpp \
  -I gait -I firmware -I fuzz gait firmware demo fuzz bench; then
  failed+=(cppcheck)
fi

if [ ${#failed[@]} -ne 0 ]; then
  echo "lint: findings from ${failed[*]}" >&2
  exit 1
fi
echo "lint: clang-format, clang-tidy and cppcheck found nothing"
