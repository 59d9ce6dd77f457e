# Read by cpack once per package kind. The install step of packaging/CMakeLists.txt asks
# which kind it stages (the tarball holds the sample INI under another name).
set(ENV{PTA_PACKAGE_KIND} "${CPACK_GENERATOR}")
# The .deb strips its binaries itself and keeps their debug information in -dbgsym; the
# tarball is stripped plainly.
if(CPACK_GENERATOR STREQUAL "TGZ")
  set(CPACK_STRIP_FILES ON)
endif()
