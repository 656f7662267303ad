# Cross-build for 64-bit Windows with the mingw-w64 compilers of the posix thread model
# (the win32 model lacks std::mutex and std::thread, which GoogleTest needs). Everything is
# linked statically, so ardvex.exe needs no DLL beside it. ctest runs the Windows binaries
# through Wine.
#   cmake -S . -B build-win -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(ARDVEX_MINGW_PREFIX x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${ARDVEX_MINGW_PREFIX}-gcc-posix)
set(CMAKE_CXX_COMPILER ${ARDVEX_MINGW_PREFIX}-g++-posix)
set(CMAKE_RC_COMPILER ${ARDVEX_MINGW_PREFIX}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${ARDVEX_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
set(CMAKE_CROSSCOMPILING_EMULATOR wine)
