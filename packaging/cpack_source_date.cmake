# Read by cpack as it starts (CPACK_PROJECT_CONFIG_FILE). CPack stamps every member of the
# package's archives with SOURCE_DATE_EPOCH when it is set, and with the clock otherwise; so
# unless the caller sets it, it is set here to the time of the source's last commit or,
# outside a git checkout, to the date of the changelog's newest entry.
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
  set(source_date "")
  find_program(STF_GIT git)
  if(STF_GIT)
    # Only the source's own repository counts, not one the source tree happens to lie in.
    execute_process(
      COMMAND ${STF_GIT} -C ${CPACK_STF_SOURCE_DIR} rev-parse --show-toplevel
      OUTPUT_VARIABLE toplevel OUTPUT_STRIP_TRAILING_WHITESPACE
      RESULT_VARIABLE failed ERROR_QUIET)
    file(REAL_PATH "${CPACK_STF_SOURCE_DIR}" source_dir)
    if(NOT failed AND toplevel STREQUAL source_dir)
      execute_process(
        COMMAND ${STF_GIT} -C ${CPACK_STF_SOURCE_DIR} log -1 --format=%ct
        OUTPUT_VARIABLE source_date OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    endif()
  endif()
  if(NOT source_date MATCHES "^[0-9]+$")
    execute_process(
      COMMAND dpkg-parsechangelog -l ${CPACK_STF_SOURCE_DIR}/packaging/changelog -STimestamp
      OUTPUT_VARIABLE source_date OUTPUT_STRIP_TRAILING_WHITESPACE)
  endif()
  if(NOT source_date MATCHES "^[0-9]+$")
    message(FATAL_ERROR "No date for the package: neither git nor dpkg-parsechangelog gave one")
  endif()
  set(ENV{SOURCE_DATE_EPOCH} ${source_date})
endif()
