# Helpers shared by every area's CMakeLists.

# Unity builds: the sources of a target are compiled in batches of eight, one
# compiler run a batch, so the Qt and standard headers are read once a batch
# rather than once a file: a whole build takes less than half the processor
# time it took file by file with precompiled headers.
# Names at file scope must therefore differ between the files of a target:
# a helper two files need goes into a header of its own. JXC_UNITY=OFF
# compiles file by file.
option(JXC_UNITY "Compile each target's sources in batches" ON)
set(CMAKE_UNITY_BUILD ${JXC_UNITY})
set(CMAKE_UNITY_BUILD_BATCH_SIZE 8)
set(JXC_LIBRARY_OPTIONS -Wall -Wextra -Wno-unused-parameter)
set(JXC_TEST_OPTIONS -Wall -Wno-unused-parameter)
# Only with the compiler the build is known to be free of warnings with (GCC
# 12 of Debian 12): another compiler's new warnings do not stop a build.
option(JXC_WERROR "Make a compiler warning in our libraries and tests an error (GCC 12)" OFF)
if(JXC_WERROR AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_GREATER_EQUAL 12
   AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  list(APPEND JXC_LIBRARY_OPTIONS -Werror)
  list(APPEND JXC_TEST_OPTIONS -Werror)
endif()

# jxc_library(name SOURCES... [LIBS ...]) : a static library of one area.
function(jxc_library name)
  cmake_parse_arguments(A "" "" "SOURCES;LIBS" ${ARGN})
  add_library(${name} STATIC ${A_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${A_LIBS})
  target_compile_options(${name} PRIVATE ${JXC_LIBRARY_OPTIONS})
endfunction()

# jxc_shipped(<db> FILES ...) : SQL files whose tables and rows go into every
# newly created database of kind <db> (data, account or advert). Files named
# *.tables.sql run first, then the rest, each group in file-name order.
function(jxc_shipped db)
  cmake_parse_arguments(A "" "" "FILES" ${ARGN})
  foreach(f ${A_FILES})
    get_filename_component(abs ${f} ABSOLUTE)
    set_property(GLOBAL APPEND PROPERTY JXC_SHIPPED_${db} ${abs})
  endforeach()
endfunction()

# Each test case is a CTest test of its own, run in a process of its own.
# Off, each test program is one CTest test that runs all its cases in one
# process: the sanitizer build does so, as starting a sanitized Qt program for
# every case costs more than most cases themselves.
option(JXC_TEST_EACH_CASE "Run every test case as a CTest test of its own" ON)

# jxc_test(name SOURCES... LIBS ...) : a GoogleTest executable run under CTest
# with widgets on the offscreen platform.
function(jxc_test name)
  cmake_parse_arguments(A "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  target_link_libraries(${name} PRIVATE ${A_LIBS} jxc_testmain jxc_testsupport GTest::gtest)
  target_compile_options(${name} PRIVATE ${JXC_TEST_OPTIONS})
  # Tests declare no signals or slots of their own.
  set_target_properties(${name} PROPERTIES AUTOMOC OFF)
  if(JXC_TEST_EACH_CASE)
    gtest_discover_tests(${name}
      DISCOVERY_MODE PRE_TEST
      PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT 120)
  else()
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT 1200)
  endif()
endfunction()

# Adds every immediate sub-folder that has a CMakeLists.txt, so an area can
# grow a folder without editing its parent.
macro(jxc_add_subdirs)
  file(GLOB _jxc_children LIST_DIRECTORIES true RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/*)
  list(SORT _jxc_children)
  foreach(_c ${_jxc_children})
    if(IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/${_c} AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${_c}/CMakeLists.txt)
      add_subdirectory(${_c})
    endif()
  endforeach()
endmacro()
