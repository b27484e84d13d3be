# Packs files into a zip under one folder, the same bytes for the same files: each file in a
# fixed order, with a fixed time and mode whatever the build's clock and umask.
#   cmake -DZIP_PROGRAM=zip -DZIP=OUT.zip -DFOLDER=NAME -DFILES="a;b" -DEXAMPLES="c;d"
#         -DTIME=YYYY-MM-DD -P MakeZip.cmake
# FILES go into FOLDER, EXAMPLES into FOLDER/examples.
cmake_minimum_required(VERSION 3.25)
set(stage ${ZIP}.stage)
file(REMOVE_RECURSE ${stage})
set(entries "")
foreach(kind FILES EXAMPLES)
  set(into ${FOLDER})
  if(kind STREQUAL "EXAMPLES")
    set(into ${FOLDER}/examples)
  endif()
  file(MAKE_DIRECTORY ${stage}/${into})
  foreach(file IN LISTS ${kind})
    get_filename_component(name ${file} NAME)
    file(COPY_FILE ${file} ${stage}/${into}/${name})
    file(CHMOD ${stage}/${into}/${name}
         FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
    list(APPEND entries ${into}/${name})
  endforeach()
endforeach()
list(SORT entries)

# zip -X leaves out the extra fields of times and owners, and -D the folders' own entries; a
# file's one time is written as local time, so a fixed one for all.
execute_process(COMMAND touch -d "${TIME} 00:00:00 UTC" ${entries}
                WORKING_DIRECTORY ${stage} COMMAND_ERROR_IS_FATAL ANY)
file(REMOVE ${ZIP})
execute_process(COMMAND ${CMAKE_COMMAND} -E env TZ=UTC ${ZIP_PROGRAM} -X -D -q -9 ${ZIP} ${entries}
                WORKING_DIRECTORY ${stage} COMMAND_ERROR_IS_FATAL ANY)
file(REMOVE_RECURSE ${stage})
