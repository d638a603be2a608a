# Sourced by the scripts: logged <log> <what> <command...> prints one line,
# "<script>: <what>", on standard error, appends the command's output to <log>
# and, when the command fails, prints the end of <log> and exits 1.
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
