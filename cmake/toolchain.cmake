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
