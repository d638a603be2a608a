// Drives cpg_hopf_gait_step on one path for a given number of calls, with
// pseudo-random inputs from a seed, so that an instruction counter can divide
// the instructions executed inside the core by the number of calls.
//
// usage: step_cost coupled|uncoupled|hold CALLS SEED [ROW]
// With ROW, every call selects that gait pattern row.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "cpg_hopf_gait.h"

namespace {

uint32_t next(uint32_t &s) {
  s = s * 1664525U + 1013904223U;
  return s;
}

int32_t word(uint32_t &s) { return static_cast<int32_t>(next(s)); }

}  // namespace

int main(int argc, char **argv) {
  if (argc != 4 && argc != 5) {
    std::fputs("usage: step_cost coupled|uncoupled|hold CALLS SEED [ROW]\n", stderr);
    return 2;
  }
  const bool hold = std::strcmp(argv[1], "hold") == 0;
  const bool coupled = std::strcmp(argv[1], "coupled") == 0;
  const long calls = std::strtol(argv[2], nullptr, 10);
  uint32_t s = static_cast<uint32_t>(std::strtoul(argv[3], nullptr, 10));
  const long row = argc == 5 ? std::strtol(argv[4], nullptr, 10) : -1;

  cpg_hopf_gait_t st;
  cpg_hopf_gait_reset(&st);
  for (int i = 0; i < 4; ++i) {
    st.x[i] = word(s) >> 14;
    st.y[i] = word(s) >> 14;
  }
  uint32_t sink = 0;
  for (long n = 0; n < calls; ++n) {
    const int32_t omega = word(s);
    const int32_t amplitude = word(s);
    const int32_t reserved = word(s);
    const int32_t gait_sel = row < 0 ? word(s) : static_cast<int32_t>(row);
    const int32_t coupling_en = coupled ? (word(s) | 1) : 0;
    const int32_t run_en = hold ? 0 : (word(s) | 1);
    const device_outputs o =
        cpg_hopf_gait_step(&st, omega, amplitude, reserved, gait_sel, coupling_en, run_en);
    sink += static_cast<uint32_t>(o.phase[0] ^ o.env[1] ^ o.sync_locked);
  }
  std::printf("%u\n", sink);
  return 0;
}
