# Fails when a file of the training terminal includes a header of pta from outside
# src/link. The terminal links pta_link alone, which the configure checks; a header
# with inline code would slip past the linker, so the includes are checked too.
# cmake -DSOURCE_DIR=<the repository> -P IncludesOnlyTheLinkLibrary.cmake
file(GLOB_RECURSE sources "${SOURCE_DIR}/terminal/*.cpp" "${SOURCE_DIR}/terminal/*.h")
set(outside "")
foreach(source IN LISTS sources)
  get_filename_component(folder "${source}" DIRECTORY)
  file(STRINGS "${source}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  foreach(line IN LISTS includes)
    string(REGEX REPLACE "^[^\"]*\"([^\"]+)\".*$" "\\1" header "${line}")
    if(EXISTS "${folder}/${header}" OR EXISTS "${SOURCE_DIR}/terminal/${header}"
       OR (header MATCHES "^link/" AND EXISTS "${SOURCE_DIR}/src/${header}"))
      continue()
    endif()
    file(RELATIVE_PATH name "${SOURCE_DIR}" "${source}")
    list(APPEND outside "${name}: ${header}")
  endforeach()
endforeach()
if(outside)
  list(JOIN outside "\n  " listed)
  message(FATAL_ERROR "the training terminal includes what is not its own nor the link library's:\n  ${listed}")
endif()
