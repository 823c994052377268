# vestrana_layer(NAME DEPENDS...) builds every .cpp of the calling folder
# (its sub-folders included) into the static library NAME.
function(vestrana_layer name)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARGN})
  else()
    # A layer whose first source has not been written yet.
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${ARGN})
  endif()
endfunction()

# vestrana_tests(LAYER LIBS...) builds the tests of tests/LAYER/*_test.cpp
# into one test program, tests/LAYER_tests. CTest runs every test in a
# process of its own all the same (the tests are listed from the program
# when ctest runs), so tests of different files never share a process
# there; one program per layer saves two hundred link steps in each build
# tree. One file's tests alone: ctest -R, or the program with --gtest_filter.
function(vestrana_tests layer)
  file(GLOB tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${layer}/*_test.cpp)
  set(target ${layer}_tests)
  add_executable(${target} ${tests})
  target_link_libraries(${target} PRIVATE ${ARGN} test_support GTest::gtest)
  # Fixtures are found beside the tests, wherever the build tree lies.
  target_compile_definitions(${target} PRIVATE VESTRANA_TESTS_DIR="${CMAKE_CURRENT_SOURCE_DIR}")
  # Listing the tests of a program waits until ctest runs, so building
  # never starts the test programs.
  gtest_discover_tests(${target}
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
    DISCOVERY_TIMEOUT 60
    DISCOVERY_MODE PRE_TEST)
endfunction()
