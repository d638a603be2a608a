// Cost of one cpg_hopf_gait_step call on each of its paths: stepping with
// coupling on, stepping with coupling off, and holding. The input words pass
// through DoNotOptimize on every call, so the compiler can neither fold them
// nor hoist the call out of the loop, and the state record is written to
// memory each time.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "cpg_hopf_gait.h"
#include "firmware_vek_cpg_walker.h"

namespace {

// The demo's first tick: from the reset state it keeps the network near the
// unit circle, and all four oscillators are coupled.
constexpr device_inputs DEMO_TICK{
    .omega = -118,
    .amplitude = -752,
    .reserved = 427,
    .gait_sel = 644,
    .coupling_en = 101,
    .run_en = -655,
};

void run_steps(benchmark::State &state, device_inputs t) {
  cpg_hopf_gait_t st;
  cpg_hopf_gait_reset(&st);
  for ([[maybe_unused]] auto _ : state) {
    benchmark::DoNotOptimize(t);
    const device_outputs out = cpg_hopf_gait_step(&st, t.omega, t.amplitude, t.reserved, t.gait_sel,
                                                  t.coupling_en, t.run_en);
    benchmark::DoNotOptimize(out);
    benchmark::ClobberMemory();
  }
}

void step_coupled(benchmark::State &state) { run_steps(state, DEMO_TICK); }

void step_uncoupled(benchmark::State &state) {
  device_inputs t = DEMO_TICK;
  t.coupling_en = 0;
  run_steps(state, t);
}

void hold(benchmark::State &state) {
  device_inputs t = DEMO_TICK;
  t.run_en = 0;
  run_steps(state, t);
}

}  // namespace

BENCHMARK(step_coupled);
BENCHMARK(step_uncoupled);
BENCHMARK(hold);

BENCHMARK_MAIN();
