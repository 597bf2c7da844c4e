# Run by cpack after it has written the package (CPACK_POST_BUILD_SCRIPTS). CPack's archive
# writer gives the package's three members the modes its temporary files got from the
# builder's umask, so the package is written again by dpkg-deb from its own contents:
# members in sorted order, owned by root:root, dated SOURCE_DATE_EPOCH, with modes that
# depend on nothing but the files (writable by root alone, readable by all).
foreach(deb IN LISTS CPACK_PACKAGE_FILES)
  set(tree ${deb}.tree)
  file(REMOVE_RECURSE ${tree})
  execute_process(COMMAND dpkg-deb --raw-extract ${deb} ${tree} COMMAND_ERROR_IS_FATAL ANY)
  execute_process(COMMAND chmod -R u=rwX,go=rX ${tree} COMMAND_ERROR_IS_FATAL ANY)
  execute_process(
    COMMAND dpkg-deb --root-owner-group -Zxz --build ${tree} ${deb}
    OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
  file(REMOVE_RECURSE ${tree})
endforeach()
