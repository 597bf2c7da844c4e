# Cross-compiles for 64-bit Windows with Debian's MinGW-w64 (POSIX threads), and links
# every program statically so that an .exe needs no DLL beside the system's own.
#
# Libraries are looked for in the compiler's own tree (zlib) and in the prefix that
# scripts/windows-deps builds (libpng, giflib); programs are those of the build machine.
# Tests run through Wine (cmake/wine-run), with a prefix of their own in the build folder.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(STF_MINGW x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${STF_MINGW}-gcc-posix)
set(CMAKE_CXX_COMPILER ${STF_MINGW}-g++-posix)
set(CMAKE_ASM_COMPILER ${STF_MINGW}-gcc-posix)
set(CMAKE_RC_COMPILER ${STF_MINGW}-windres)

# Where scripts/windows-deps installs libpng and giflib, unless told otherwise.
set(STF_WINDOWS_DEPS "${CMAKE_CURRENT_LIST_DIR}/../build/windows-deps/prefix"
    CACHE PATH "Prefix holding libpng and giflib built for Windows")
set(CMAKE_FIND_ROOT_PATH /usr/${STF_MINGW} ${STF_WINDOWS_DEPS})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# zlib's archive, not its import library (which would need zlib1.dll beside the .exe).
set(ZLIB_USE_STATIC_LIBS ON)

# -static takes libstdc++, libgcc and winpthread as archives too.
set(CMAKE_EXE_LINKER_FLAGS_INIT -static)

set(CMAKE_CROSSCOMPILING_EMULATOR "${CMAKE_CURRENT_LIST_DIR}/wine-run;${CMAKE_BINARY_DIR}/wine-prefix")
