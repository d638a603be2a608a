/* Display hooks: supplied by the host program, bound when it is linked.
 * device_display calls disp_frame_begin once, disp_line once per output word
 * (rows 0 to 7 in order) and disp_frame_end once; nothing in the device calls
 * disp_init. A label is a constant NUL-terminated text that stays valid for
 * the whole run; value is the output word exactly as stored. */
#ifndef DISP_HOOKS_H
#define DISP_HOOKS_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

void disp_init(void);
void disp_frame_begin(void);
void disp_line(int32_t row, const char *label, int32_t value);
void disp_frame_end(void);

#ifdef __cplusplus
}
#endif

#endif /* DISP_HOOKS_H */
