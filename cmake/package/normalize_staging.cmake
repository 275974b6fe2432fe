# Run by cpack on the staged files before it archives them: whatever the
# build's umask and time, every file and folder gets the same permissions
# (folders and programs 0755, other files 0644) and the same time,
# SOURCE_DATE_EPOCH. Without this the archives would record when and with
# which umask they were built.
set(staging "${CPACK_TEMPORARY_DIRECTORY}")
if(NOT IS_DIRECTORY "${staging}")
  message(FATAL_ERROR "no staging folder to normalize: '${staging}'")
endif()
execute_process(COMMAND chmod -R u=rwX,go=rX "${staging}" RESULT_VARIABLE chmod_status)
execute_process(COMMAND find "${staging}" -exec touch -h -d "@$ENV{SOURCE_DATE_EPOCH}" {} +
  RESULT_VARIABLE touch_status)
if(NOT chmod_status EQUAL 0 OR NOT touch_status EQUAL 0)
  message(FATAL_ERROR "could not normalize ${staging}: chmod ${chmod_status}, touch ${touch_status}")
endif()
