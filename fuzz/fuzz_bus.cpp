// Fuzz target: the bus packing, reached through the hold path of
// cpg_hopf_gait_step, which packs the stored y values at width 18 and the
// squared radii of the stored points at width 20. Input: the nine state words
// x[0..3], y[0..3], sync_locked as little-endian 32-bit words (missing bytes
// count as 0); any values, inside the state's invariants or not.
#include <cstddef>
#include <cstdint>

#include "cpg_hopf_gait.h"
#include "fuzz_support.h"

using namespace gait_fuzz;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, std::size_t size) {
  const auto w = read_words<9>(data, size);
  const cpg_hopf_gait_t before = state_from(w.data());

  cpg_hopf_gait_t st = before;
  const device_outputs held = cpg_hopf_gait_step(&st, w[0], w[1], w[2], w[3], w[4], 0);
  require(same_state(st, before), "a hold writes nothing");
  require(held.valid == 0, "a hold reports valid 0");
  require(held.sync_locked == before.sync_locked, "a hold passes sync_locked on unchanged");
  require_buses_describe(held, before);

  const device_outputs again = cpg_hopf_gait_step(&st, w[5], w[6], w[7], w[8], w[0], 0);
  require(same_state(st, before) && same_outputs(again, held),
          "a second hold returns the same words");

  // The stepping path packs the network it has just stored.
  const device_outputs stepped = cpg_hopf_gait_step(&st, w[4], w[8], 0, w[0], w[1], 1);
  require(stepped.valid == 1, "a step reports valid 1");
  require_buses_describe(stepped, st);
  return 0;
}
