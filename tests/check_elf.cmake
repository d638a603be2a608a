# Checks that a deliverable is a statically linked executable for its
# processor, from what readelf shows of it.
#   cmake -DREADELF=<readelf> -DFILE=<program> -DNAME=<file name> -DARCH=<arch>
#         -P check_elf.cmake
# ARCH:
#   aarch64  64-bit ARM
#   arm      32-bit ARM: ARMv7-A, Thumb-2 code, hardware floating point with its
#            calling convention
cmake_minimum_required(VERSION 3.25)

foreach(var READELF FILE NAME ARCH)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "check_elf.cmake: ${var} is not set")
  endif()
endforeach()

include(${CMAKE_CURRENT_LIST_DIR}/tool_output.cmake)
# readelf(<out> <options...>): what readelf shows of FILE with these options.
function(readelf out)
  tool_output(text "${READELF}" ${ARGN} "${FILE}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# expect(<text> <regex> <what>) and expect_not(...)
function(expect text regex what)
  if(NOT text MATCHES "${regex}")
    message(SEND_ERROR "${FILE}: expected ${what}")
  endif()
endfunction()
function(expect_not text regex what)
  if(text MATCHES "${regex}")
    message(SEND_ERROR "${FILE}: expected ${what}")
  endif()
endfunction()

get_filename_component(file_name "${FILE}" NAME)
if(NOT file_name STREQUAL NAME)
  message(SEND_ERROR "${FILE}: expected the file name ${NAME}")
endif()

readelf(header -h)
readelf(segments -lW)
readelf(dynamic -d)
expect("${header}" "Type:[ ]+(EXEC|DYN) " "an executable")
# Static: no program interpreter and no shared library to load.
expect_not("${segments}" "INTERP" "no program interpreter")
expect_not("${dynamic}" "\\(NEEDED\\)" "no shared libraries")

if(ARCH STREQUAL "aarch64")
  expect("${header}" "Class:[ ]+ELF64\n" "a 64-bit ELF file")
  expect("${header}" "Machine:[ ]+AArch64\n" "machine AArch64")
elseif(ARCH STREQUAL "arm")
  expect("${header}" "Class:[ ]+ELF32\n" "a 32-bit ELF file")
  expect("${header}" "Machine:[ ]+ARM\n" "machine ARM")
  expect("${header}" "Flags:[^\n]*hard-float ABI" "the hard-float ABI flag")
  readelf(attributes -A)
  expect("${attributes}" "Tag_CPU_arch: v7\n" "ARMv7 code")
  expect("${attributes}" "Tag_CPU_arch_profile: Application\n" "the A profile")
  expect("${attributes}" "Tag_THUMB_ISA_use: Thumb-2\n" "Thumb-2 allowed")
  expect("${attributes}" "Tag_ABI_VFP_args: VFP registers\n"
         "floating-point arguments in VFP registers")
  # A Thumb function's symbol value has its lowest bit set.
  readelf(symbols -sW)
  foreach(fn main device_tick cpg_hopf_gait_step)
    expect("${symbols}" ": [0-9a-f]*[13579bdf] +[0-9]+ FUNC +GLOBAL +[A-Z]+ +[0-9]+ ${fn}\n"
           "${fn} compiled as Thumb code")
  endforeach()
else()
  message(FATAL_ERROR "check_elf.cmake: unknown ARCH ${ARCH}")
endif()
