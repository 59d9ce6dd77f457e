# What a Windows program of ours needs beside it, put into the build's bin/ at configure
# time, so the build runs (and the tests are listed) under wine as it is, and installed
# beside the programs (the installer's folder). Qt 6.4's qtbase has no deployment tool;
# the list is short enough to keep by hand.
set(qt_prefix ${QT6_INSTALL_PREFIX})
set(PTA_WINDOWS_QT_DLLS Qt6Core Qt6Gui Qt6Widgets Qt6Network)
# The windows platform for the desktop, offscreen for the tests; the style Qt picks on
# Windows, without which the programs would look like Windows 95.
set(PTA_WINDOWS_QT_PLUGINS platforms/qwindows styles/qwindowsvistastyle)
set(PTA_WINDOWS_TEST_PLUGINS platforms/qoffscreen)
# The compiler's own runtime: the C++ library, the unwinder and the threads.
set(PTA_WINDOWS_COMPILER_DLLS libstdc++-6 libgcc_s_seh-1 libwinpthread-1)

set(compiler_dll_files "")
foreach(dll IN LISTS PTA_WINDOWS_COMPILER_DLLS)
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${dll}.dll
                  OUTPUT_VARIABLE found OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT IS_ABSOLUTE "${found}" OR NOT EXISTS "${found}")
    message(FATAL_ERROR "${CMAKE_CXX_COMPILER} does not know where ${dll}.dll is")
  endif()
  get_filename_component(found "${found}" REALPATH)
  list(APPEND compiler_dll_files "${found}")
endforeach()
set(qt_dll_files "")
foreach(dll IN LISTS PTA_WINDOWS_QT_DLLS)
  list(APPEND qt_dll_files "${qt_prefix}/bin/${dll}.dll")
endforeach()

set(runtime_dir ${CMAKE_RUNTIME_OUTPUT_DIRECTORY})
file(COPY ${compiler_dll_files} ${qt_dll_files} "${qt_prefix}/bin/Qt6Test.dll" DESTINATION ${runtime_dir})
foreach(plugin IN LISTS PTA_WINDOWS_QT_PLUGINS PTA_WINDOWS_TEST_PLUGINS)
  get_filename_component(folder ${plugin} DIRECTORY)
  file(COPY "${qt_prefix}/plugins/${plugin}.dll" DESTINATION ${runtime_dir}/${folder})
endforeach()

# The installed folder: the programs' DLLs, not the tests'.
install(FILES ${compiler_dll_files} ${qt_dll_files} DESTINATION .)
foreach(plugin IN LISTS PTA_WINDOWS_QT_PLUGINS)
  get_filename_component(folder ${plugin} DIRECTORY)
  install(FILES "${qt_prefix}/plugins/${plugin}.dll" DESTINATION ${folder})
endforeach()

# Programs of this build run under wine here: the tests, and gtest_discover_tests when it
# lists their cases.
if(CMAKE_CROSSCOMPILING AND NOT CMAKE_CROSSCOMPILING_EMULATOR)
  set(PTA_WINE_PREFIX ${CMAKE_BINARY_DIR}/wine)
  configure_file(${CMAKE_CURRENT_LIST_DIR}/wine-run.sh.in ${CMAKE_BINARY_DIR}/wine-run.sh @ONLY
                 FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ
                                  WORLD_EXECUTE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_BINARY_DIR}/wine-run.sh)
endif()
