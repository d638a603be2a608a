# Sourced by the project's scripts.

# Started with an empty environment (env -i), bash has a PATH of its own but
# does not export it, and CMake, which finds its own files through PATH,
# cannot start. Give such a run the standard PATH.
if [[ "$(declare -p PATH 2>/dev/null)" != "declare -x"* ]]; then
  export PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin
fi

# logged <log> <what> <command...> prints one line, "<script>: <what>", on
# standard error, appends the command's output to <log> and, when the command
# fails, prints the end of <log> and exits 1.
logged() {
  local log=$1 what=$2 name
  shift 2
  name=$(basename "$0" .sh)
  echo "${name}: ${what}" >&2
  mkdir -p "$(dirname "${log}")"
  if ! "$@" >>"${log}" 2>&1; then
    echo "${name}: failed: ${what}; the end of ${log}:" >&2
    tail -n 25 "${log}" >&2
    exit 1
  fi
}
