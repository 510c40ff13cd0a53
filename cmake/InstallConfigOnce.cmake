# Puts the program's configuration file beside the built program when none is there yet. A file
# already there is the user's (the revenue office's try-out and the settings of a run go into
# it) and is never overwritten by a build; when it differs from the tree's, the build says so.
#   cmake -DSOURCE=<etc/qivo.conf> -DDESTINATION=<bin/qivo.conf> -P InstallConfigOnce.cmake
if(NOT EXISTS "${DESTINATION}")
  get_filename_component(folder "${DESTINATION}" DIRECTORY)
  file(MAKE_DIRECTORY "${folder}")
  file(COPY_FILE "${SOURCE}" "${DESTINATION}")
else()
  file(SHA256 "${SOURCE}" from_tree)
  file(SHA256 "${DESTINATION}" beside_program)
  if(NOT from_tree STREQUAL beside_program)
    message(STATUS "Kept ${DESTINATION}, which differs from ${SOURCE} (delete it to take the tree's again)")
  endif()
endif()
