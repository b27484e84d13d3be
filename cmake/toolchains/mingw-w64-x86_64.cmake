# Cross-builds for 64-bit Windows with Debian's mingw-w64 (packages g++-mingw-w64-x86-64-posix
# and binutils-mingw-w64-x86-64): cmake -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/mingw-w64-x86_64.cmake
set(MAZE_MINGW_TRIPLET x86_64-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64.cmake)
