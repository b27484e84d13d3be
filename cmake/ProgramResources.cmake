# Windows programs carry the project's version and the application icon as resources;
# elsewhere a program's version and icon are installed beside it instead.
if(NOT WIN32)
  function(maze_add_program_resources target description)
  endfunction()
  return()
endif()

enable_language(RC)

find_program(RSVG_CONVERT_PROGRAM rsvg-convert REQUIRED)
set(MAZE_ICON_FILE ${CMAKE_BINARY_DIR}/resources/maze.ico)
add_custom_command(
  OUTPUT ${MAZE_ICON_FILE}
  COMMAND ${PROJECT_SOURCE_DIR}/scripts/make-icon ${PROJECT_SOURCE_DIR}/app/resources/maze.svg
          ${MAZE_ICON_FILE}
  DEPENDS ${PROJECT_SOURCE_DIR}/app/resources/maze.svg ${PROJECT_SOURCE_DIR}/scripts/make-icon
  COMMENT "Drawing the application icon")
add_custom_target(maze_icon DEPENDS ${MAZE_ICON_FILE})

# The copyright line and its holder, as the licence names them, for the version resource.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/LICENSE)
file(STRINGS ${PROJECT_SOURCE_DIR}/LICENSE MAZE_COPYRIGHT REGEX "^Copyright " LIMIT_COUNT 1)
string(REGEX REPLACE "^Copyright (\\([cC]\\) )?[0-9, -]+ " "" MAZE_COPYRIGHT_HOLDER
       "${MAZE_COPYRIGHT}")
if(NOT MAZE_COPYRIGHT OR MAZE_COPYRIGHT_HOLDER STREQUAL MAZE_COPYRIGHT)
  message(FATAL_ERROR "LICENSE has no line 'Copyright (c) YEAR HOLDER'")
endif()

# Gives `target` a version resource (the project's version, `description`, the program's file
# name, the licence's copyright holder) and the application icon under the name MAINICON.
function(maze_add_program_resources target description)
  set(MAZE_RESOURCE_DESCRIPTION "${description}")
  set(MAZE_RESOURCE_FILE_NAME "${target}.exe")
  foreach(part MAJOR MINOR PATCH TWEAK)
    set(MAZE_VERSION_${part} ${PROJECT_VERSION_${part}})
    if(NOT MAZE_VERSION_${part})
      set(MAZE_VERSION_${part} 0)
    endif()
  endforeach()
  set(rc ${CMAKE_CURRENT_BINARY_DIR}/${target}.rc)
  configure_file(${PROJECT_SOURCE_DIR}/cmake/ProgramResources.rc.in ${rc} @ONLY)
  set_source_files_properties(
    ${rc} PROPERTIES OBJECT_DEPENDS "${MAZE_ICON_FILE};${PROJECT_SOURCE_DIR}/cmake/Program.manifest")
  target_sources(${target} PRIVATE ${rc})
  add_dependencies(${target} maze_icon)
endfunction()
