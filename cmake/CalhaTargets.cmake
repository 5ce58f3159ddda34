# Helpers every folder uses to declare its libraries, programs and tests the same way:
# warnings as errors for our own code, one test binary per topic registered with CTest
# (under wine64 for the Windows builds, through the cross-compiling emulator).

function(calha_defaults target)
  target_compile_features(${target} PUBLIC cxx_std_20)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Werror)
endfunction()

# A unit whose work differs by platform keeps each platform's part in a file of its own,
# <unit>_windows.cpp or <unit>_posix.cpp, and its sources name it <unit>_${CALHA_PLATFORM}.cpp.
if(WIN32)
  set(CALHA_PLATFORM windows)
else()
  set(CALHA_PLATFORM posix)
endif()

# calha_library(name SOURCES ... [DEPS ...] [PUBLIC_DEPS ...])
function(calha_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;PUBLIC_DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_PUBLIC_DEPS} PRIVATE ${ARG_DEPS})
  calha_defaults(${name})
endfunction()

# calha_test(name SOURCES ... DEPS ... [LABELS ...])
# Platform-free unit tests carry the label "unit"; only those run under wine64.
function(calha_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;LABELS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest_main)
  calha_defaults(${name})
  add_test(NAME ${name} COMMAND ${name} WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
  if(ARG_LABELS)
    set_tests_properties(${name} PROPERTIES LABELS "${ARG_LABELS}")
  endif()
endfunction()

# calha_sqlite_loadable(target)
# Builds the target's SQLite code for a loadable extension: sqlite3ext.h instead of sqlite3.h, so
# every call goes through the routine table the loading SQLite hands over, and nothing visible
# beyond what the module exports itself.
function(calha_sqlite_loadable target)
  find_package(SQLite3 REQUIRED)
  target_compile_definitions(${target} PRIVATE CALHA_SQLITE_LOADABLE)
  target_include_directories(${target} SYSTEM PRIVATE ${SQLite3_INCLUDE_DIRS})
  set_target_properties(${target} PROPERTIES CXX_VISIBILITY_PRESET hidden
                                             VISIBILITY_INLINES_HIDDEN ON)
endfunction()
