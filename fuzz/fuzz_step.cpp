// Fuzz target: cpg_hopf_gait_step over any nine state words and any six input
// words. Input: 15 little-endian 32-bit words (missing bytes count as 0):
// x[0..3], y[0..3], sync_locked, then omega, amplitude, reserved, gait select,
// coupling enable, run enable. Every property below must hold for every input;
// a violation aborts.
#include <cstddef>
#include <cstdint>

#include "cpg_hopf_gait.h"
#include "firmware_vek_cpg_walker.h"
#include "fuzz_support.h"

// The tests' full-width reference model: every input is also compared
// against it.
#include "../tests/reference_model.h"

namespace {

using namespace gait_fuzz;

struct result {
  cpg_hopf_gait_t state;
  device_outputs out;
};

result run(const cpg_hopf_gait_t &before, const device_inputs &t) {
  result r{before, {}};
  r.out = cpg_hopf_gait_step(&r.state, t.omega, t.amplitude, t.reserved, t.gait_sel, t.coupling_en,
                             t.run_en);
  return r;
}

bool same(const result &a, const result &b) {
  return same_state(a.state, b.state) && same_outputs(a.out, b.out);
}

// Every word of `t` flipped except run enable, so nothing the hold path must
// ignore stays the same.
device_inputs other_words(const device_inputs &t) {
  const auto flip = [](int32_t v) { return static_cast<int32_t>(~static_cast<uint32_t>(v)); };
  return {flip(t.omega),    flip(t.amplitude),   flip(t.reserved),
          flip(t.gait_sel), flip(t.coupling_en), t.run_en};
}

void check_hold(const cpg_hopf_gait_t &before, const device_inputs &t, const result &r) {
  require(same_state(r.state, before), "a hold writes nothing");
  require(r.out.valid == 0, "a hold reports valid 0");
  require(r.out.sync_locked == before.sync_locked, "a hold reports the stored sync_locked");
  require_buses_describe(r.out, before);

  const result again = run(r.state, other_words(t));
  require(same(again, r), "a second hold returns the same words, whatever its other inputs");
}

void check_step(const cpg_hopf_gait_t &before, const device_inputs &t, const result &r) {
  for (int i = 0; i < 4; ++i) {
    require(fits(r.state.x[i], PHASE_BITS), "new x within 18 bits");
    require(fits(r.state.y[i], PHASE_BITS), "new y within 18 bits");
  }
  require(r.state.sync_locked == 0 || r.state.sync_locked == 1, "sync_locked is 0 or 1");
  require(r.out.sync_locked == r.state.sync_locked, "the step reports the sync_locked it stored");
  require(r.out.valid == 1, "a step reports valid 1");
  require_buses_describe(r.out, r.state);

  // Lock test: every new squared radius within 24576 of mu, with mu whole.
  const int64_t mu = (int64_t{t.amplitude} * t.amplitude) >> 10;
  bool locked = true;
  for (int i = 0; i < 4; ++i) {
    const int64_t distance = int64_t{squared_radius(r.state.x[i], r.state.y[i])} - mu;
    locked = locked && distance >= -24576 && distance <= 24576;
  }
  require(r.out.sync_locked == (locked ? 1 : 0), "lock test");

  // A hold straight after the step reports the step's words, with valid 0.
  const result held =
      run(r.state, {t.omega, t.amplitude, t.reserved, t.gait_sel, t.coupling_en, 0});
  device_outputs expect = r.out;
  expect.valid = 0;
  require(same_state(held.state, r.state) && same_outputs(held.out, expect),
          "a hold after a step returns the step's words with valid 0");

  device_inputs as_one = t;
  as_one.run_en = 1;
  require(same(run(before, as_one), r), "any nonzero run enable steps as 1 does");

  if (t.coupling_en != 0) {
    device_inputs coupled = t;
    coupled.coupling_en = 1;
    require(same(run(before, coupled), r), "any nonzero coupling enable couples as 1 does");
  }

  device_inputs low_bits = t;
  low_bits.gait_sel = static_cast<int32_t>(static_cast<uint32_t>(t.gait_sel) ^ ~3U);
  require(same(run(before, low_bits), r), "only the low two bits of gait select count");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, std::size_t size) {
  const auto w = read_words<15>(data, size);
  const cpg_hopf_gait_t before = state_from(w.data());
  const device_inputs t{w[9], w[10], w[11], w[12], w[13], w[14]};

  const result r = run(before, t);
  if (t.run_en == 0) {
    check_hold(before, t, r);
  } else {
    check_step(before, t, r);
  }

  device_inputs other_reserved = t;
  other_reserved.reserved = static_cast<int32_t>(static_cast<uint32_t>(t.reserved) ^ 0x80000001U);
  require(same(run(before, other_reserved), r), "the reserved word changes nothing");

  result expected{before, {}};
  expected.out = ref::step(&expected.state, t.omega, t.amplitude, t.reserved, t.gait_sel,
                           t.coupling_en, t.run_en);
  require(same(r, expected), "the step agrees with the reference model");
  return 0;
}
