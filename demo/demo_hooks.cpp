// The demo program's display hooks. It has no display, and its main never
// calls device_display or any hook: each hook returns at once.
#include <cstdint>

#include "disp_hooks.h"

extern "C" void disp_init(void) {}
extern "C" void disp_frame_begin(void) {}
extern "C" void disp_line(int32_t /*row*/, const char * /*label*/, int32_t /*value*/) {}
extern "C" void disp_frame_end(void) {}
