# A Windows program that goes to users leaves its symbols and debug sections behind in a
# Release build: the static link brings in those of the compiler's libraries, more than half
# of each program. Debug and RelWithDebInfo builds keep them for the debugger, and so do the
# test programs, whose crashes under Wine then name their functions. On Linux the Debian
# package strips the programs itself and keeps the symbols apart.
function(maze_strip_in_release target)
  if(MINGW)
    target_link_options(${target} PRIVATE $<$<CONFIG:Release,MinSizeRel>:-s>)
  endif()
endfunction()
