# Cross-builds for 32-bit Windows on x86 with Debian's mingw-w64 (packages g++-mingw-w64-i686-posix
# and binutils-mingw-w64-i686): cmake -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/mingw-w64-i686.cmake
set(MAZE_MINGW_TRIPLET i686-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64.cmake)
