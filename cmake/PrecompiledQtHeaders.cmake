# Precompiled Qt headers: most of a translation unit's compile time is spent reading the
# same Qt headers again. Every C++ target of ours gets a precompiled header by the Qt
# modules it reaches (Core, or Core with Gui and Widgets), the tests GoogleTest's with
# it, and all targets of one kind reuse one header, compiled once by a target of its
# own, so each build compiles each kind once, whatever its compiler (gcc, clang, mingw).
#
# A header is reused only where the compiler accepts it: the same compile options, and
# no macro it reads defined otherwise. Qt Test's headers stay out, since they read
# QT_TESTCASE_BUILDDIR, which Qt sets to each test program's own folder, and so do the
# targets with compile options of their own (the fuzzers' instrumentation). A header
# that a target cannot use stops the build (-Winvalid-pch under warnings as errors) rather
# than quietly compiling without it.
#
# Off with a compiler launcher (a compiler cache): the cache does not take the
# precompiled header without settings of its own, and would compile everything again.
if(CMAKE_CXX_COMPILER_LAUNCHER)
  set(precompileDefault OFF)
else()
  set(precompileDefault ON)
endif()
option(PTA_PRECOMPILE_QT "Precompile the Qt headers, one header for each kind of target" ${precompileDefault})
unset(precompileDefault)

set(PTA_PCH_CORE
  <QByteArray> <QDate> <QDir> <QFile> <QFileInfo> <QHash> <QList> <QLocale> <QObject>
  <QRegularExpression> <QString> <QStringList> <QTimer>)
set(PTA_PCH_WIDGETS ${PTA_PCH_CORE}
  <QApplication> <QCheckBox> <QDialog> <QGroupBox> <QLabel> <QLineEdit> <QListWidget>
  <QPlainTextEdit> <QPushButton> <QStatusBar> <QWidget>)
set(PTA_PCH_TESTS ${PTA_PCH_WIDGETS} <QTemporaryDir> <gtest/gtest.h>)
set(PTA_PCH_LINKS_CORE Qt6::Core)
set(PTA_PCH_LINKS_WIDGETS Qt6::Widgets)
set(PTA_PCH_LINKS_TESTS Qt6::Widgets GTest::gtest)

# The Qt modules and test framework a target reaches through its links, as one word:
# TESTS, WIDGETS, CORE, or nothing.
function(pta_pch_kind target result)
  set(pending ${target})
  set(seen "")
  set(reached "")
  while(pending)
    list(POP_FRONT pending current)
    if(current IN_LIST seen OR NOT TARGET "${current}")
      continue()
    endif()
    list(APPEND seen ${current})
    if(current MATCHES "^(Qt6::(Core|Widgets)|GTest::gtest)$")
      list(APPEND reached ${current})
    endif()
    get_target_property(imported ${current} IMPORTED)
    if(imported)
      continue()
    endif()
    # Read as properties: a property not set would add a -NOTFOUND, which ends the
    # loop as soon as it is last.
    get_property(direct TARGET ${current} PROPERTY LINK_LIBRARIES)
    get_property(interface TARGET ${current} PROPERTY INTERFACE_LINK_LIBRARIES)
    list(APPEND pending ${direct} ${interface})
  endwhile()
  if("GTest::gtest" IN_LIST reached AND "Qt6::Widgets" IN_LIST reached)
    set(${result} TESTS PARENT_SCOPE)
  elseif("Qt6::Widgets" IN_LIST reached)
    set(${result} WIDGETS PARENT_SCOPE)
  elseif("Qt6::Core" IN_LIST reached)
    set(${result} CORE PARENT_SCOPE)
  else()
    set(${result} "" PARENT_SCOPE)
  endif()
endfunction()

function(pta_pch_targets_of directory result)
  get_property(targets DIRECTORY ${directory} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirectories DIRECTORY ${directory} PROPERTY SUBDIRECTORIES)
  foreach(subdirectory ${subdirectories})
    pta_pch_targets_of(${subdirectory} below)
    list(APPEND targets ${below})
  endforeach()
  set(${result} ${targets} PARENT_SCOPE)
endfunction()

# The target that compiles the header of one kind: a library of one empty file that links
# just the modules of that kind, so that the header is there before the first target of
# the kind compiles, with no wait for a target of ours.
function(pta_pch_donor kind result)
  set(donor pta_qt_headers_${kind})
  string(TOLOWER ${donor} donor)
  if(NOT TARGET ${donor})
    set(source ${CMAKE_BINARY_DIR}/${donor}.cpp)
    file(CONFIGURE OUTPUT ${source} CONTENT "")
    add_library(${donor} OBJECT EXCLUDE_FROM_ALL ${source})
    set_target_properties(${donor} PROPERTIES AUTOMOC OFF)
    target_link_libraries(${donor} PRIVATE ${PTA_PCH_LINKS_${kind}})
    target_precompile_headers(${donor} PRIVATE ${PTA_PCH_${kind}})
  endif()
  set(${result} ${donor} PARENT_SCOPE)
endfunction()

# Run once every folder has added its targets and links.
function(pta_precompile_qt_headers)
  pta_pch_targets_of(${PROJECT_SOURCE_DIR} targets)
  get_property(commonOptions DIRECTORY ${PROJECT_SOURCE_DIR} PROPERTY COMPILE_OPTIONS)
  foreach(target ${targets})
    get_target_property(type ${target} TYPE)
    get_target_property(options ${target} COMPILE_OPTIONS)
    if(NOT type MATCHES "^(EXECUTABLE|STATIC_LIBRARY|SHARED_LIBRARY|OBJECT_LIBRARY)$"
       OR NOT "${options}" STREQUAL "${commonOptions}")
      continue()
    endif()
    pta_pch_kind(${target} kind)
    if(kind)
      pta_pch_donor(${kind} donor)
      target_precompile_headers(${target} REUSE_FROM ${donor})
    endif()
  endforeach()
endfunction()

if(PTA_PRECOMPILE_QT)
  cmake_language(DEFER DIRECTORY ${PROJECT_SOURCE_DIR} CALL pta_precompile_qt_headers)
endif()
