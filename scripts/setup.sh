#!/usr/bin/env bash
# Installs, with apt-get, what the demo command (scripts/demo.sh), the test
# command (scripts/test.sh) and scripts/count.sh use and this machine lacks:
# make and CMake, the host and both ARM cross compilers, qemu-user, clang with
# its fuzzer and sanitizer runtimes, clang-format, clang-tidy, cppcheck,
# GoogleTest, Google Benchmark, valgrind and python3. Checks every tool first
# and installs only the Debian packages of the missing ones, so a second run
# changes nothing. apt's own output goes to build/setup.log; this prints one
# line per step, and the end of that log only when a step fails.
set -euo pipefail
exec >&2  # progress only: nothing of this goes to standard output
cd "$(dirname "$0")/.."
source scripts/common.sh

log=build/setup.log

# The clang runtimes libFuzzer and the sanitizers link against, for the clang
# on PATH, and the package that holds them (Debian 12: clang 14).
clang_major() { clang -dumpversion 2>/dev/null | cut -d. -f1; }
clang_runtime() {
  local dir
  dir=$(clang -print-resource-dir 2>/dev/null) || return 1
  [ -f "${dir}/lib/linux/libclang_rt.fuzzer-$(uname -m).a" ] &&
    [ -f "${dir}/lib/linux/libclang_rt.asan-$(uname -m).a" ] &&
    [ -f "${dir}/lib/linux/libclang_rt.ubsan_standalone-$(uname -m).a" ]
}

# What is missing, as "tool:package" pairs.
missing=()
check() {  # check <tool> <package> <test command...>
  local tool=$1 package=$2
  shift 2
  "$@" >/dev/null 2>&1 || missing+=("${tool}:${package}")
}
has() { command -v "$1"; }
check_all() {
  missing=()
  check make make has make
  check cmake cmake has cmake
  check gcc gcc has gcc
  check g++ g++ has g++
  check aarch64-linux-gnu-g++ g++-aarch64-linux-gnu has aarch64-linux-gnu-g++
  check arm-linux-gnueabihf-g++ g++-arm-linux-gnueabihf has arm-linux-gnueabihf-g++
  check qemu-aarch64-static qemu-user-static has qemu-aarch64-static
  check qemu-arm-static qemu-user-static has qemu-arm-static
  check qemu-x86_64-static qemu-user-static has qemu-x86_64-static
  check clang clang has clang
  check clang++ clang has clang++
  if has clang >/dev/null 2>&1; then
    check "clang runtimes" "libclang-rt-$(clang_major)-dev" clang_runtime
  else
    missing+=("clang runtimes:libclang-rt-14-dev")
  fi
  check clang-format clang-format has clang-format
  check clang-tidy clang-tidy has clang-tidy
  check cppcheck cppcheck has cppcheck
  check GoogleTest googletest test -f /usr/src/googletest/CMakeLists.txt
  check "Google Benchmark" libbenchmark-dev test -f /usr/include/benchmark/benchmark.h
  check valgrind valgrind has valgrind
  check python3 python3 has python3
  check git git has git
}

check_all
if [ ${#missing[@]} -eq 0 ]; then
  echo "setup: every tool is present"
  exit 0
fi

# "tool (package), ..." of what is missing.
describe() {
  local m text=""
  for m in "${missing[@]}"; do
    text+="${m%%:*} (${m##*:}), "
  done
  echo "${text%, }"
}

packages=()
for m in "${missing[@]}"; do
  p=${m##*:}
  [[ " ${packages[*]} " == *" ${p} "* ]] || packages+=("${p}")
done
echo "setup: missing $(describe)"

install="apt-get install -y --no-install-recommends ${packages[*]}"
sudo=()
if [ "$(id -u)" -ne 0 ]; then
  # sudo serves when it needs no password, or when one can be typed in.
  if ! command -v sudo >/dev/null 2>&1 || ! { sudo -n true 2>/dev/null || [ -t 0 ]; }; then
    echo "setup: not root and no sudo to use; as root, run: apt-get update && ${install}"
    exit 1
  fi
  sudo=(sudo)
fi

mkdir -p build
: >"${log}"
apt=("${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get)
logged "${log}" "apt-get update" "${apt[@]}" update
logged "${log}" "installing ${packages[*]} (log: ${log})" \
  "${apt[@]}" install -y --no-install-recommends "${packages[@]}"

check_all
if [ ${#missing[@]} -ne 0 ]; then
  echo "setup: still missing after the install: $(describe)"
  exit 1
fi
echo "setup: every tool is present"
