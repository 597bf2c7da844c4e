# Builds for the browser (WebAssembly and its JavaScript loader) with Debian's emscripten,
# whose C++ library (LLVM 13's libc++) comes prebuilt with it: nothing is downloaded, and
# none of emscripten's ports (its own zlib, libpng...) is used.
#
# Libraries are looked for in emscripten's system root and in the prefix that
# scripts/web-deps builds (zlib, libpng, giflib). Programs are built with exceptions, so
# that a damaged picture is an error the program handles rather than an abort of the whole
# module. Tests run under node (CMAKE_CROSSCOMPILING_EMULATOR).
set(STF_EMSCRIPTEN_ROOT /usr/share/emscripten CACHE PATH "emscripten's installation")
include(${STF_EMSCRIPTEN_ROOT}/cmake/Modules/Platform/Emscripten.cmake)

# Where scripts/web-deps installs zlib, libpng and giflib, unless told otherwise.
set(STF_WEB_DEPS "${CMAKE_CURRENT_LIST_DIR}/../build/web-deps/prefix"
    CACHE PATH "Prefix holding zlib, libpng and giflib built for the browser")
list(APPEND CMAKE_FIND_ROOT_PATH ${STF_WEB_DEPS})
# Only the static archives exist for this platform.
set(ZLIB_USE_STATIC_LIBS ON)

# The assembler is the compiler driver, as for C (it runs the preprocessor on .S files).
set(CMAKE_ASM_COMPILER ${CMAKE_C_COMPILER})
set(CMAKE_ASM_COMPILER_ID Clang)

set(CMAKE_C_FLAGS_INIT -fexceptions)
set(CMAKE_CXX_FLAGS_INIT -fexceptions)
set(CMAKE_EXE_LINKER_FLAGS_INIT -fexceptions)

# emcc's JavaScript passes run under node and need Debian's acorn module, which Debian's
# own node finds in /usr/share/nodejs by itself and a node from elsewhere does not.
set(STF_NODE_MODULES /usr/share/nodejs CACHE PATH "Where emcc's node finds acorn")
foreach(lang C CXX ASM)
  set(CMAKE_${lang}_COMPILER_LAUNCHER env NODE_PATH=${STF_NODE_MODULES})
  set(CMAKE_${lang}_LINKER_LAUNCHER env NODE_PATH=${STF_NODE_MODULES})
endforeach()

# The tests run under node. Since node 18 has fetch, the loader tries to fetch its .wasm
# by path, which fails under node; --no-experimental-fetch makes it read the file instead.
# A node that does not know the flag has no fetch, and gets none.
find_program(STF_NODE NAMES node nodejs REQUIRED)
execute_process(COMMAND ${STF_NODE} --no-experimental-fetch -e ""
                RESULT_VARIABLE stf_node_flag OUTPUT_QUIET ERROR_QUIET)
if(stf_node_flag EQUAL 0)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${STF_NODE} --no-experimental-fetch)
else()
  set(CMAKE_CROSSCOMPILING_EMULATOR ${STF_NODE})
endif()
