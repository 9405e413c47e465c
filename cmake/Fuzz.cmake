# libFuzzer build (CLAWMINER_FUZZ=ON, clang only; `make fuzz` configures it in
# build/fuzz). Every library is instrumented for coverage with AddressSanitizer
# and UndefinedBehaviorSanitizer; only the targets in tests/fuzz link the
# fuzzer's main. Included before the sources so the flags reach every library.
option(CLAWMINER_FUZZ "Build the libFuzzer targets of tests/fuzz (clang)" OFF)

if(CLAWMINER_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "CLAWMINER_FUZZ needs clang (configure with -DCMAKE_CXX_COMPILER=clang++)")
  endif()
  if(NOT SANITIZE STREQUAL "")
    message(FATAL_ERROR "CLAWMINER_FUZZ brings its own sanitizers; leave SANITIZE empty")
  endif()
  # Clang 14's function sanitizer trips over the frames of C++20 coroutines
  # (the routines), so that one check is left out.
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize=function
                      -fno-sanitize-recover=undefined -fno-omit-frame-pointer -g)
  add_link_options(-fsanitize=address,undefined)
endif()
