# The fuzz build: only with a clang whose libFuzzer links. Every library is
# compiled with coverage for the fuzzer and with the address and
# undefined-behaviour sanitizers, so the harnesses in fuzz/ find faults in
# the real code, not only in themselves. Without such a compiler the
# harnesses are left out and the rest builds as usual.
include(CheckCXXSourceCompiles)
set(VELTRANO_FUZZ_READY OFF)
if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  message(WARNING "VELTRANO_BUILD_FUZZ needs clang (this is ${CMAKE_CXX_COMPILER_ID}); no harnesses are built")
  return()
endif()
set(CMAKE_REQUIRED_FLAGS "-fsanitize=fuzzer")
check_cxx_source_compiles("
  #include <cstddef>
  #include <cstdint>
  extern \"C\" int LLVMFuzzerTestOneInput(const uint8_t*, size_t) { return 0; }"
  VELTRANO_HAVE_LIBFUZZER)
unset(CMAKE_REQUIRED_FLAGS)
if(NOT VELTRANO_HAVE_LIBFUZZER)
  message(WARNING "clang cannot link libFuzzer here; no harnesses are built")
  return()
endif()
set(VELTRANO_FUZZ_READY ON)
set(_sanitizers -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
add_compile_options(-fsanitize=fuzzer-no-link ${_sanitizers})
add_link_options(${_sanitizers})
