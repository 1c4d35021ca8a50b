# Instrumentation for the fuzz build: coverage for libFuzzer, AddressSanitizer and UndefinedBehavior-
# Sanitizer everywhere, every report fatal so the fuzzer stops on it. The libraries get the coverage
# hooks without libFuzzer's main, which only the targets link.
if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  message(FATAL_ERROR "The fuzz targets need clang: configure with CC=clang CXX=clang++")
endif()
add_compile_options(
  -fsanitize=fuzzer-no-link,address,undefined
  -fno-sanitize-recover=all
  -fno-omit-frame-pointer
  -g
  # Bounds checks in the standard containers' operator[] and friends.
  -D_GLIBCXX_ASSERTIONS
)
add_link_options(-fsanitize=address,undefined)
