/* Oscillator core: four coupled Hopf oscillators in Q10 fixed point.
 *
 * Q10: a signed 32-bit word with 10 fraction bits (1024 = 1.0). Products and
 * sums are formed in 64-bit two's complement and brought back by an arithmetic
 * shift right of 10. Coordinates wrap to 18-bit and squared radii to 20-bit
 * two's complement; nothing saturates. The core keeps no state of its own:
 * every operation works on the record it is handed. C linkage, usable from C.
 */
#ifndef CPG_HOPF_GAIT_H
#define CPG_HOPF_GAIT_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* The whole memory of one oscillator network. Oscillator i is the point
 * (x[i], y[i]) in Q10, held within 18-bit two's complement; sync_locked is the
 * outcome (0 or 1) of the lock test of the latest stepping call. */
typedef struct cpg_hopf_gait_t {
  int32_t x[4];
  int32_t y[4];
  int32_t sync_locked;
} cpg_hopf_gait_t;

/* The eight output words of one tick. phase[0..2] carry the four y values as
 * 18-bit fields and env[0..2] the four squared radii as 20-bit fields, each
 * bus packed least significant bit first, with no gaps, across three words;
 * the bits above the last field are 0. valid is 1 after a step, 0 after a
 * hold. */
typedef struct device_outputs {
  int32_t phase[3];
  int32_t env[3];
  int32_t sync_locked;
  int32_t valid;
} device_outputs;

/* Put the network in its initial state: every x = 1024, every y = 0,
 * sync_locked = 0. Reads nothing from the record. */
void cpg_hopf_gait_reset(cpg_hopf_gait_t *st);

/* The same operation as cpg_hopf_gait_reset, under a second name. */
void cpg_hopf_gait_init(cpg_hopf_gait_t *st);

/* One tick. With run_en nonzero: advance all four oscillators by one Euler
 * step (time step 1/64) toward the squared radius amplitude^2 >> 10, coupled
 * toward the gait pattern row (gait_sel & 3) when coupling_en is nonzero;
 * store the new points and the lock flag and report them with valid = 1.
 * With run_en zero: change nothing and report the stored network with
 * valid = 0. reserved is never read. Every argument value is accepted. */
device_outputs cpg_hopf_gait_step(cpg_hopf_gait_t *st, int32_t omega, int32_t amplitude,
                                  int32_t reserved, int32_t gait_sel, int32_t coupling_en,
                                  int32_t run_en);

#ifdef __cplusplus
}
#endif

#endif /* CPG_HOPF_GAIT_H */
