# Helpers shared by every area's CMakeLists.

# Precompiled headers, compiled once and reused by every target of a kind:
# the libraries get Qt Core and the standard library (no widget header, so
# the engine code stays free of them), the tests widgets and GoogleTest
# as well (not QTest: it carries each test folder's own name in a macro,
# which would make one compiled set unusable for the others).
option(JXC_PCH "Precompile the headers most files include" ON)
set(JXC_LIBRARY_OPTIONS -Wall -Wextra -Wno-unused-parameter)
set(JXC_TEST_OPTIONS -Wall -Wno-unused-parameter)
set(JXC_PCH_CORE <QString> <QStringList> <QVariant> <QVariantList> <QDate> <QDateTime> <QFile> <QFileInfo>
    <QDir> <QObject> <QPointer> <QHash> <QList> <algorithm> <functional> <map> <memory> <optional> <vector>)
set(JXC_PCH_TEST ${JXC_PCH_CORE} <QApplication> <QWidget> <QDialog> <QPushButton> <QLineEdit> <QLabel>
    <QComboBox> <QCheckBox> <QTabWidget> <QTreeWidget> <QTableView> <QLayout> <QKeyEvent> <gtest/gtest.h>)

# A library with nothing in it but the precompiled headers of one kind.
function(_jxc_pch_holder holder options libs headers)
  if(TARGET ${holder})
    return()
  endif()
  set(src ${PROJECT_BINARY_DIR}/${holder}.cpp)
  if(NOT EXISTS ${src})
    file(WRITE ${src} "// precompiled headers only\n")
  endif()
  add_library(${holder} STATIC ${src})
  target_link_libraries(${holder} PUBLIC ${libs})
  target_compile_options(${holder} PRIVATE ${options})
  target_precompile_headers(${holder} PRIVATE ${headers})
endfunction()

function(_jxc_use_pch name kind)
  if(NOT JXC_PCH)
    return()
  endif()
  if(kind STREQUAL "test")
    _jxc_pch_holder(jxc_pch_test "${JXC_TEST_OPTIONS}" "Qt6::Widgets;GTest::gtest" "${JXC_PCH_TEST}")
    target_link_libraries(${name} PRIVATE Qt6::Widgets GTest::gtest)
    target_precompile_headers(${name} REUSE_FROM jxc_pch_test)
  else()
    _jxc_pch_holder(jxc_pch_core "${JXC_LIBRARY_OPTIONS}" "Qt6::Core" "${JXC_PCH_CORE}")
    target_link_libraries(${name} PRIVATE Qt6::Core)
    target_precompile_headers(${name} REUSE_FROM jxc_pch_core)
  endif()
endfunction()

# jxc_library(name SOURCES... [LIBS ...]) : a static library of one area.
function(jxc_library name)
  cmake_parse_arguments(A "" "" "SOURCES;LIBS" ${ARGN})
  add_library(${name} STATIC ${A_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${A_LIBS})
  target_compile_options(${name} PRIVATE ${JXC_LIBRARY_OPTIONS})
  _jxc_use_pch(${name} library)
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
  target_link_libraries(${name} PRIVATE ${A_LIBS} jxc_testsupport GTest::gtest)
  target_compile_options(${name} PRIVATE ${JXC_TEST_OPTIONS})
  _jxc_use_pch(${name} test)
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
