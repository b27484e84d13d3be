# Removes every file that `cmake --install` put in place, as install_manifest.txt in the build
# tree lists it. Folders are left: others may share them.
set(manifest install_manifest.txt)
if(NOT EXISTS ${manifest})
  message(FATAL_ERROR "Nothing to uninstall: ${CMAKE_CURRENT_BINARY_DIR}/${manifest} is missing "
                      "(it is written by cmake --install)")
endif()
file(STRINGS ${manifest} files)
foreach(file IN LISTS files)
  if(EXISTS "$ENV{DESTDIR}${file}" OR IS_SYMLINK "$ENV{DESTDIR}${file}")
    message(STATUS "Removing $ENV{DESTDIR}${file}")
    file(REMOVE "$ENV{DESTDIR}${file}")
  endif()
endforeach()
