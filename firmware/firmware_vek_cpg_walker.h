/* Device shell of the gait generator: one oscillator network, driven one
 * tick at a time. Not reentrant; call from one thread. C linkage. */
#ifndef FIRMWARE_VEK_CPG_WALKER_H
#define FIRMWARE_VEK_CPG_WALKER_H

#include <stdint.h>

#include "cpg_hopf_gait.h"

#ifdef __cplusplus
extern "C" {
#endif

/* The six input words of one tick. omega and amplitude are Q10; reserved is
 * passed on and ignored; only the low two bits of gait_sel count; the two
 * enables count as on when nonzero (run_en zero holds the network). */
typedef struct device_inputs {
  int32_t omega;
  int32_t amplitude;
  int32_t reserved;
  int32_t gait_sel;
  int32_t coupling_en;
  int32_t run_en;
} device_inputs;

/* Restart the network: every oscillator at (1024, 0), lock flag 0. Until the
 * first reset the network sits at the origin and never oscillates. */
void device_reset(void);

/* One tick: all six input words are read before any output word is written,
 * so the two records may share storage. All eight output words are written. */
void device_tick(const device_inputs *in, device_outputs *out);

/* Show the eight words of *out, labelled, through the display hooks:
 * disp_frame_begin, disp_line for rows 0 to 7, disp_frame_end. Reads only
 * *out. */
void device_display(const device_outputs *out);

#ifdef __cplusplus
}
#endif

#endif /* FIRMWARE_VEK_CPG_WALKER_H */
