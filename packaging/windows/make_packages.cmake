# Makes the two Windows packages of the program, into one folder: the installer
# (shantufang-VERSION-setup.exe, from shantufang.nsi) and the portable zip
# (shantufang-VERSION-windows-x64.zip: the program and README.txt, a note in Chinese and
# English on what it is, that it needs no install, and its licence). The windows-packages
# target runs
#
#   cmake -DEXE=shantufang.exe -DVERSION=1.2.0 -DICON=window-icon.ico -DSOURCE_DIR=<source>
#         -DOBJDUMP=x86_64-w64-mingw32-objdump -DWIZARD_TOOL=make_wizard_picture
#         -DSTAGE_DIR=<scratch folder> -DOUT_DIR=<packages folder> -P make_packages.cmake
#
# Both are reproducible: the program is staged with its date set to SOURCE_DATE_EPOCH (or,
# when that is unset, the time of the source's last commit), and nothing else in either
# package depends on when or where it is made.
cmake_minimum_required(VERSION 3.25)
foreach(var IN ITEMS EXE VERSION ICON SOURCE_DIR OBJDUMP WIZARD_TOOL STAGE_DIR OUT_DIR)
  if(NOT DEFINED ${var} OR "${${var}}" STREQUAL "")
    message(FATAL_ERROR "make_packages: -D${var}=... is missing")
  endif()
endforeach()

find_program(STF_MAKENSIS makensis)
if(NOT STF_MAKENSIS)
  message(FATAL_ERROR "make_packages: makensis is not installed (Debian's nsis; "
                      "scripts/install-deps windows installs it)")
endif()
find_program(STF_PYTHON3 python3 REQUIRED)

# The program goes out alone, so it may need no DLL but those every Windows has: the
# toolchain's runtime (libstdc++, libgcc, winpthread) and the image libraries are linked in.
# oleacc is Active Accessibility's, part of Windows since 2000, which screen readers speak.
set(system_dlls advapi32 comctl32 comdlg32 gdi32 imm32 kernel32 msimg32 msvcrt ole32
                oleacc oleaut32 shell32 shlwapi user32 uxtheme version winmm)
execute_process(COMMAND ${OBJDUMP} -p ${EXE} OUTPUT_VARIABLE headers COMMAND_ERROR_IS_FATAL ANY)
string(REGEX MATCHALL "DLL Name: [^\n]+" imports "${headers}")
if(NOT imports)
  message(FATAL_ERROR "make_packages: ${EXE} imports no DLL: not a Windows program?")
endif()
foreach(import IN LISTS imports)
  string(REGEX REPLACE "^DLL Name: " "" dll "${import}")
  string(TOLOWER "${dll}" name)
  string(REGEX REPLACE "\\.dll$" "" name "${name}")
  if(NOT name IN_LIST system_dlls)
    message(FATAL_ERROR "make_packages: ${EXE} needs ${dll}, which Windows does not have")
  endif()
endforeach()

# SOURCE_DATE_EPOCH, as the Debian package takes it.
set(CPACK_STF_SOURCE_DIR ${SOURCE_DIR})
include(${CMAKE_CURRENT_LIST_DIR}/../cpack_source_date.cmake)

# The program under its shipped name, dated like the source. NSIS keeps a file's date and
# gives it to the installed copy; the zip's entry is dated the same.
set(program ${STAGE_DIR}/shantufang.exe)
file(REMOVE_RECURSE ${STAGE_DIR})
file(MAKE_DIRECTORY ${STAGE_DIR} ${OUT_DIR})
file(COPY_FILE ${EXE} ${program})
execute_process(COMMAND touch -d @$ENV{SOURCE_DATE_EPOCH} ${program} COMMAND_ERROR_IS_FATAL ANY)

# What the installer takes from the program's sources, said there once (app/resources.h):
# the publisher, and the mutex the running game holds. A C string's escaped backslash is a
# plain one in NSIS.
file(STRINGS ${SOURCE_DIR}/app/resources.h defines REGEX "^#define PROGRAM_[A-Z_]+ L?\".*\"$"
     ENCODING UTF-8)
set(nsh "; Written by make_packages.cmake from app/resources.h.\n")
foreach(name IN ITEMS PUBLISHER RUNNING_MUTEX)
  set(value)
  foreach(line IN LISTS defines)
    if(line MATCHES "^#define PROGRAM_${name} L?\"(.*)\"$")
      string(REPLACE "\\\\" "\\" value "${CMAKE_MATCH_1}")
    endif()
  endforeach()
  if(value STREQUAL "")
    message(FATAL_ERROR "make_packages: app/resources.h defines no PROGRAM_${name}")
  endif()
  string(APPEND nsh "!define ${name} \"${value}\"\n")
endforeach()
set(program_nsh ${STAGE_DIR}/program.nsh)
file(WRITE ${program_nsh} "${nsh}")

# The picture beside the welcome and finish pages: the logo and four of the board's
# pictures (the digits 1 and 2, the letters a and b).
set(art ${SOURCE_DIR}/assets/art)
set(wizard_picture ${STAGE_DIR}/wizard.bmp)
execute_process(
  COMMAND ${WIZARD_TOOL} ${art}/logo.png ${art}/picture-01.png ${art}/picture-11.png
          ${art}/picture-12.png ${art}/picture-02.png ${wizard_picture}
  COMMAND_ERROR_IS_FATAL ANY)
# The installer carries it as a file, with its date.
execute_process(COMMAND touch -d @$ENV{SOURCE_DATE_EPOCH} ${wizard_picture}
                COMMAND_ERROR_IS_FATAL ANY)

# The folder holds this version's packages alone: an earlier version's go.
set(installer ${OUT_DIR}/shantufang-${VERSION}-setup.exe)
set(zip ${OUT_DIR}/shantufang-${VERSION}-windows-x64.zip)
file(GLOB earlier ${OUT_DIR}/shantufang-*-setup.exe ${OUT_DIR}/shantufang-*-windows-x64.zip)
if(earlier)
  file(REMOVE ${earlier})
endif()

execute_process(
  COMMAND ${STF_MAKENSIS} -V2 -INPUTCHARSET UTF8 -DEXE=${program} -DOUTFILE=${installer}
          -DVERSION=${VERSION} -DICON=${ICON} -DWIZARD_PICTURE=${wizard_picture}
          -DPROGRAM=${program_nsh} ${CMAKE_CURRENT_LIST_DIR}/shantufang.nsi
  RESULT_VARIABLE failed)
if(failed)
  file(REMOVE ${installer})
  message(FATAL_ERROR "make_packages: makensis failed")
endif()

execute_process(
  COMMAND ${STF_PYTHON3} ${CMAKE_CURRENT_LIST_DIR}/make_zip.py ${zip} ${program}
          ${CMAKE_CURRENT_LIST_DIR}/README.txt
  COMMAND_ERROR_IS_FATAL ANY)

message("${installer}")
message("${zip}")
