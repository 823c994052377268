# vestrana_layer(NAME DEPENDS...) builds every .cpp of the calling folder
# (its sub-folders included) into the shared library NAME, linked to the
# layers DEPENDS.
#
# The layer sees only its own folder and those of DEPENDS: its include
# directory is a view in the build tree that holds one link per folder it
# may use (build/layer_include/NAME/{NAME,DEPENDS...}), never the project
# root. An include of a higher layer's header therefore fails to compile,
# in the layer's sources and in its headers wherever they are included.
# Each header is also compiled on its own with that view (the target
# NAME_headers, built with everything): a header that includes a higher layer
# fails there, even while only that higher layer includes it.
function(vestrana_layer name)
  set(view ${PROJECT_BINARY_DIR}/layer_include/${name})
  vestrana_layer_view(${view} ${name} ${ARGN})
  vestrana_header_check(${name})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(sources)
    add_library(${name} SHARED ${sources})
    # Every symbol a layer uses must come from itself or the layers below.
    target_link_options(${name} PRIVATE -Wl,--no-undefined)
    target_include_directories(${name} PUBLIC ${view})
    target_link_libraries(${name} PUBLIC ${ARGN})
  else()
    # A layer whose first source has not been written yet.
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${view})
    target_link_libraries(${name} INTERFACE ${ARGN})
  endif()
endfunction()

# vestrana_header_check(LAYER) compiles every .h of LAYER's folder on its own,
# as a source that includes nothing else, with the include folders and
# definitions LAYER's sources are compiled with. The objects are linked into
# nothing; ccache keeps them, and a header is compiled again only when it or
# a header it includes changes.
function(vestrana_header_check name)
  file(GLOB_RECURSE headers CONFIGURE_DEPENDS RELATIVE ${PROJECT_SOURCE_DIR}
       ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  if(NOT headers)
    return()
  endif()
  set(sources)
  foreach(header ${headers})
    set(source ${PROJECT_BINARY_DIR}/header_check/${header}.cpp)
    file(CONFIGURE OUTPUT ${source} CONTENT "#include \"${header}\"\n")
    list(APPEND sources ${source})
  endforeach()
  add_library(${name}_headers OBJECT ${sources})
  target_include_directories(${name}_headers PRIVATE $<TARGET_PROPERTY:${name},INCLUDE_DIRECTORIES>)
  target_compile_definitions(${name}_headers PRIVATE $<TARGET_PROPERTY:${name},COMPILE_DEFINITIONS>)
  # Only the compile counts: no optimisation, no debug information.
  target_compile_options(${name}_headers PRIVATE -O0 -g0)
endfunction()

# vestrana_layer_view(VIEW FOLDERS...) makes VIEW hold a link to each of the
# project's FOLDERS and nothing else (links of folders no longer named are
# removed, so narrowing a layer's dependencies narrows its view).
function(vestrana_layer_view view)
  file(MAKE_DIRECTORY ${view})
  file(GLOB present LIST_DIRECTORIES true ${view}/*)
  foreach(entry ${present})
    get_filename_component(folder ${entry} NAME)
    if(NOT folder IN_LIST ARGN)
      file(REMOVE ${entry})
    endif()
  endforeach()
  foreach(folder ${ARGN})
    if(NOT IS_SYMLINK ${view}/${folder})
      file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${folder} ${view}/${folder} SYMBOLIC)
    endif()
  endforeach()
endfunction()

# vestrana_tests(LAYER LIBS...) makes one test program per tests/LAYER/*_test.cpp,
# so a test file is built and run on its own, as one test of the suite.
#
# Each test carries one label: "program" when it runs the whole program
# (it includes the whole-program driver or a header built on it), else its folder with "_" for "/"
# ("app_masterdata"). The target tests_<folder> builds a folder's test
# programs, so a build tree can build and run a part of the suite.
function(vestrana_tests layer)
  file(GLOB tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${layer}/*_test.cpp)
  # Tests of a sub-folder ("app/masterdata") are named with "_" for "/".
  string(REPLACE "/" "_" prefix ${layer})
  add_custom_target(tests_${prefix})
  foreach(test_source ${tests})
    get_filename_component(stem ${test_source} NAME_WE)
    set(target ${prefix}_${stem})
    file(READ ${test_source} text)
    set(label ${prefix})
    if(text MATCHES "tests/app/([a-z]+/)?(program_driver|program_script|mask_steps|md_entry_steps|receipt_run_steps|entry_fixture|own_mask_fixture)\\.h")
      set(label program)
    endif()
    # Tests with more than one process or thread, and the whole-program runs
    # on an X server with a window manager, are the ones a loaded machine
    # can break now and then: scripts/soak runs those labelled "soak" many
    # times over. Chosen by what the test starts, so a new one is taken in.
    if(text MATCHES "fork\\(|std::thread|std::async|posix_spawn|start_process|tests/app/window_manager_run\\.h|tests/support/x_server\\.h|child_channel\\.h|grid_save_processes\\.h|process_events\\.h|bind_mounts\\.h")
      list(APPEND label soak)
    endif()
    add_executable(${target} ${test_source})
    add_dependencies(tests_${prefix} ${target})
    target_link_libraries(${target} PRIVATE ${ARGN} test_support GTest::gtest)
    # A test program is one test of the suite: its cases run in one process
    # (a case that needs a process of its own starts one), and a failing
    # case is named in the program's output. Starting a process per case
    # cost more than most cases take.
    # A program of many whole-program cases says "// Shards: N" at the top of
    # a line: the suite runs it as N tests (GoogleTest's shards, named
    # <program>_1 .. _N), each a share of the cases, so a busy machine's slow
    # run stays inside the one timeout per test.
    set(shards 1)
    if(text MATCHES "\n// Shards: ([0-9]+)")
      set(shards ${CMAKE_MATCH_1})
    endif()
    foreach(shard RANGE 1 ${shards})
      set(name ${target})
      set(environment "QT_QPA_PLATFORM=offscreen")
      if(shards GREATER 1)
        set(name ${target}_${shard})
        math(EXPR index "${shard} - 1")
        list(APPEND environment "GTEST_TOTAL_SHARDS=${shards}" "GTEST_SHARD_INDEX=${index}")
      endif()
      add_test(NAME ${name} COMMAND ${target} --gtest_brief=1
               WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
      set_tests_properties(${name} PROPERTIES ENVIRONMENT "${environment}" LABELS "${label}"
                                              TIMEOUT ${VESTRANA_TEST_TIMEOUT})
    endforeach()
  endforeach()
endfunction()
