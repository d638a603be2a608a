/* A host written in C: it defines the display hooks and drives the device
 * through its C interface, so the public headers must compile as C and the
 * symbols must carry their plain names. It leaves disp_init undefined, as a
 * host without a use for it may: nothing in the device calls it. */
#include "disp_hooks.h"
#include "firmware_vek_cpg_walker.h"

#include <stdio.h>

static int32_t shown[8];
static int calls;

void disp_frame_begin(void) { ++calls; }
void disp_line(int32_t row, const char *label, int32_t value) {
  (void)label;
  if (row >= 0 && row < 8) {
    shown[row] = value;
  }
  ++calls;
}
void disp_frame_end(void) { ++calls; }

static void words_of(const device_outputs *o, int32_t *w) {
  w[0] = o->phase[0];
  w[1] = o->phase[1];
  w[2] = o->phase[2];
  w[3] = o->env[0];
  w[4] = o->env[1];
  w[5] = o->env[2];
  w[6] = o->sync_locked;
  w[7] = o->valid;
}

int main(void) {
  const device_inputs in = {-118, -752, 427, 644, 101, -655};
  const int32_t expected[8] = {-262146, -4194321, 255, 1008731074, 537117184, 60, 1, 1};
  device_outputs out;
  cpg_hopf_gait_t st;
  device_outputs direct;
  int32_t words[8];
  int32_t direct_words[8];
  int failed = 0;
  int k;

  device_reset();
  device_tick(&in, &out);
  device_display(&out);

  cpg_hopf_gait_init(&st);
  direct = cpg_hopf_gait_step(&st, in.omega, in.amplitude, in.reserved, in.gait_sel, in.coupling_en,
                              in.run_en);

  words_of(&out, words);
  words_of(&direct, direct_words);
  for (k = 0; k < 8; ++k) {
    if (words[k] != expected[k] || direct_words[k] != expected[k] || shown[k] != expected[k]) {
      printf("word %d: tick %ld, step %ld, shown %ld, expected %ld\n", k, (long)words[k],
             (long)direct_words[k], (long)shown[k], (long)expected[k]);
      failed = 1;
    }
  }
  if (calls != 10) {
    printf("display made %d hook calls, expected 10\n", calls);
    failed = 1;
  }
  puts(failed ? "C host: FAILED" : "C host: passed");
  return failed;
}
