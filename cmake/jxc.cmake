# Helpers shared by every area's CMakeLists.

# jxc_library(name SOURCES... [LIBS ...]) : a static library of one area.
function(jxc_library name)
  cmake_parse_arguments(A "" "" "SOURCES;LIBS" ${ARGN})
  add_library(${name} STATIC ${A_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${A_LIBS})
  target_compile_options(${name} PRIVATE -Wall -Wextra -Wno-unused-parameter)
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

# jxc_test(name SOURCES... LIBS ...) : a GoogleTest executable run under CTest
# with widgets on the offscreen platform.
function(jxc_test name)
  cmake_parse_arguments(A "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  target_link_libraries(${name} PRIVATE ${A_LIBS} jxc_testsupport GTest::gtest)
  target_compile_options(${name} PRIVATE -Wall -Wno-unused-parameter)
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT 120)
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
