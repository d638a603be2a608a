# Checks, from the symbols of the demo's main object, that the demo driver
# calls device_reset and device_tick and neither device_display nor any
# display hook. The hooks are defined in another object of the program, so a
# call to one would show here as an undefined symbol.
#   cmake -DNM=<nm> -DOBJECTS=<objects of gait_demo> -P check_demo_calls.cmake
cmake_minimum_required(VERSION 3.25)

foreach(var NM OBJECTS)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "check_demo_calls.cmake: ${var} is not set")
  endif()
endforeach()

set(main_object "")
foreach(obj IN LISTS OBJECTS)
  if(obj MATCHES "/demo_main\\.cpp\\.o(bj)?$")
    set(main_object "${obj}")
  endif()
endforeach()
if(NOT main_object)
  message(FATAL_ERROR "check_demo_calls.cmake: no demo_main object among [${OBJECTS}]")
endif()

include(${CMAKE_CURRENT_LIST_DIR}/tool_output.cmake)
tool_output(undefined "${NM}" -u "${main_object}")
tool_output(defined "${NM}" --defined-only "${main_object}")

# One symbol name per line: the last word of each line of nm.
string(REGEX REPLACE "[^\n]* ([^ \n]+)\n" "\\1;" undefined "${undefined}")
string(REGEX REPLACE "[^\n]* ([^ \n]+)\n" "\\1;" defined "${defined}")

if(NOT "main" IN_LIST defined)
  message(SEND_ERROR "${main_object} does not define main")
endif()
foreach(sym device_reset device_tick)
  if(NOT sym IN_LIST undefined)
    message(SEND_ERROR "the demo's main does not call ${sym}")
  endif()
endforeach()
foreach(sym device_display disp_init disp_frame_begin disp_line disp_frame_end)
  if(sym IN_LIST undefined OR sym IN_LIST defined)
    message(SEND_ERROR "the demo's main refers to ${sym}")
  endif()
endforeach()
