# The Windows programs as users download them: one zip, maze-<version>-windows-<arch>.zip in the
# build tree, with the three programs, the sample mazes, a README for Windows users, the licence
# and the notices of the compiler's libraries that the static link puts into the programs. Made
# with every build of the programs; the same programs give the same bytes.
if(CMAKE_SYSTEM_PROCESSOR STREQUAL "AMD64")
  set(arch x86_64)
else()
  set(arch x86)
endif()
set(folder maze-${PROJECT_VERSION}-windows-${arch})
set(MAZE_WINDOWS_ZIP ${CMAKE_BINARY_DIR}/${folder}.zip)
find_program(ZIP_PROGRAM zip REQUIRED)

# Text for Notepad: Windows line ends.
set(texts "")
foreach(text IN ITEMS packaging/windows/README.txt packaging/windows/THIRD-PARTY-NOTICES.txt
                      LICENSE)
  get_filename_component(name ${text} NAME_WE)
  set(out ${CMAKE_BINARY_DIR}/windows-zip/${name}.txt)
  configure_file(${text} ${out} @ONLY NEWLINE_STYLE WIN32)
  list(APPEND texts ${out})
endforeach()
file(GLOB examples ${PROJECT_SOURCE_DIR}/examples/*.txt)
list(SORT examples)

add_custom_command(
  OUTPUT ${MAZE_WINDOWS_ZIP}
  COMMAND ${CMAKE_COMMAND} -DZIP_PROGRAM=${ZIP_PROGRAM} -DZIP=${MAZE_WINDOWS_ZIP} -DFOLDER=${folder}
          "-DFILES=$<TARGET_FILE:maze>;$<TARGET_FILE:maze-solve>;$<TARGET_FILE:maze-gen>;${texts}"
          "-DEXAMPLES=${examples}" -DTIME=${MAZE_RELEASE_DATE}
          -P ${PROJECT_SOURCE_DIR}/cmake/MakeZip.cmake
  DEPENDS maze maze-solve maze-gen ${texts} ${examples} ${PROJECT_SOURCE_DIR}/cmake/MakeZip.cmake
  WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
  COMMENT "Packing ${folder}.zip"
  VERBATIM)
add_custom_target(windows-zip ALL DEPENDS ${MAZE_WINDOWS_ZIP})
