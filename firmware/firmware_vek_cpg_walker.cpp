#include "firmware_vek_cpg_walker.h"

#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "disp_hooks.h"

static_assert(sizeof(device_inputs) == 6 * sizeof(int32_t));
static_assert(std::is_standard_layout_v<device_inputs>);
static_assert(offsetof(device_inputs, run_en) == 5 * sizeof(int32_t));

namespace {

// The one network of the device: zero-filled at start, and left so until the
// host's first device_reset.
cpg_hopf_gait_t st_cpg_hopf_gait_0;

// Row labels of the display, in the order of the words of device_outputs.
constexpr const char *LABELS[8] = {
    "phase[0]", "phase[1]", "phase[2]", "env[0]", "env[1]", "env[2]", "sync_locked", "valid",
};

}  // namespace

extern "C" void device_reset(void) { cpg_hopf_gait_reset(&st_cpg_hopf_gait_0); }

extern "C" void device_tick(const device_inputs *in, device_outputs *out) {
  const device_inputs words = *in;
  const device_outputs result =
      cpg_hopf_gait_step(&st_cpg_hopf_gait_0, words.omega, words.amplitude, words.reserved,
                         words.gait_sel, words.coupling_en, words.run_en);
  *out = result;
}

extern "C" void device_display(const device_outputs *out) {
  const int32_t *const rows[8] = {
      &out->phase[0], &out->phase[1], &out->phase[2],    &out->env[0],
      &out->env[1],   &out->env[2],   &out->sync_locked, &out->valid,
  };
  disp_frame_begin();
  for (int32_t row = 0; row < 8; ++row) {
    disp_line(row, LABELS[row], *rows[row]);
  }
  disp_frame_end();
}
