# Build speed and checked builds.
#
# ccache: compiles are cached beneath the user's cache folder; paths are taken
# relative to the source tree, so a second checkout of the project reuses the
# same objects.
find_program(VESTRANA_CCACHE ccache)
if(VESTRANA_CCACHE)
  set(CMAKE_CXX_COMPILER_LAUNCHER
      env
      CCACHE_BASEDIR=${PROJECT_SOURCE_DIR}
      CCACHE_NOHASHDIR=1
      CCACHE_SLOPPINESS=include_file_mtime,include_file_ctime
      ${VESTRANA_CCACHE})
endif()

# mold (or lld) links the many test programs in a fraction of the time of ld.bfd.
include(CheckLinkerFlag)
check_linker_flag(CXX -fuse-ld=mold VESTRANA_HAVE_MOLD)
if(VESTRANA_HAVE_MOLD)
  add_link_options(-fuse-ld=mold)
else()
  check_linker_flag(CXX -fuse-ld=lld VESTRANA_HAVE_LLD)
  if(VESTRANA_HAVE_LLD)
    add_link_options(-fuse-ld=lld)
  endif()
endif()

# VESTRANA_SANITIZE=ON builds everything with AddressSanitizer and
# UndefinedBehaviorSanitizer; any finding ends the program with an error.
# The checked tree is optimised lightly (-O1 keeps the checks exact and the
# run fast) and keeps only line tables (-g1), which is all a report needs.
option(VESTRANA_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
if(VESTRANA_SANITIZE)
  add_compile_options(-O1 -g1 -fsanitize=address,undefined -fno-sanitize-recover=all
                      -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()

# VESTRANA_FUZZ=ON (clang only) builds the fuzz targets of fuzz/: every
# layer is compiled with libFuzzer's coverage and the sanitizers, so what a
# target reaches is explored and checked (scripts/fuzz_build configures it).
option(VESTRANA_FUZZ "Build the libFuzzer targets of fuzz/ (clang)" OFF)
if(VESTRANA_FUZZ)
  add_compile_options(-O1 -g1 -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all
                      -fno-omit-frame-pointer)
  # The layers are shared libraries that must resolve every symbol: they
  # take the sanitizers' run time as a shared library too, found where
  # clang keeps it. libFuzzer brings the C++ library in ahead of it, so its
  # programs run with ASAN_OPTIONS=verify_asan_link_order=0
  # (fuzz/CMakeLists.txt, scripts/fuzz).
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libclang_rt.asan-x86_64.so
                  OUTPUT_VARIABLE asan_runtime OUTPUT_STRIP_TRAILING_WHITESPACE)
  get_filename_component(asan_runtime_dir ${asan_runtime} DIRECTORY)
  add_link_options(-fsanitize=address,undefined -shared-libsan -Wl,-rpath,${asan_runtime_dir})
endif()

# Asserts run in every build this project sets up (the test build in build/,
# the sanitizer build, the fuzz targets): CMake's build types add -DNDEBUG,
# which is taken out again here. A release build for users may leave them out
# with -DVESTRANA_ASSERTS=OFF.
option(VESTRANA_ASSERTS "Keep assert() checks in optimised builds" ON)
if(VESTRANA_ASSERTS)
  foreach(config RELEASE RELWITHDEBINFO MINSIZEREL)
    string(REGEX REPLACE "(^| )-DNDEBUG( |$)" " " CMAKE_CXX_FLAGS_${config} "${CMAKE_CXX_FLAGS_${config}}")
  endforeach()
endif()
