# Run by cpack on each archive it has made, before copying it to the package
# folder. CPack adds the files in the order the file system lists them and
# with their owners; this writes the archive again from the same staged
# folder (normalized by normalize_staging.cmake) with a fixed order (names
# sorted bytewise), owner root (0:0) and time (SOURCE_DATE_EPOCH):
#   .tar.gz  GNU tar, then gzip -n (no name or time in the gzip header)
#   .zip     zip -X (no owners, no extra times) with times written in UTC
# The .deb needs none of this: CPack sorts its files, makes root their owner
# and dates them from SOURCE_DATE_EPOCH.
set(folder "${CPACK_TEMPORARY_DIRECTORY}")
get_filename_component(name "${folder}" NAME)
get_filename_component(parent "${folder}" DIRECTORY)

function(run)
  execute_process(COMMAND ${ARGN} WORKING_DIRECTORY "${parent}" RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "failed (${status}): ${ARGN}")
  endif()
endfunction()

foreach(package IN LISTS CPACK_PACKAGE_FILES)
  get_filename_component(file_name "${package}" NAME)
  if(file_name STREQUAL "${name}.tar.gz")
    run(tar --sort=name --owner=0 --group=0 --numeric-owner --format=gnu
      "--mtime=@$ENV{SOURCE_DATE_EPOCH}" -cf "${package}.tar" "${name}")
    run(gzip -9nf "${package}.tar")
    file(RENAME "${package}.tar.gz" "${package}")
  elseif(file_name STREQUAL "${name}.zip")
    file(GLOB_RECURSE entries LIST_DIRECTORIES true RELATIVE "${parent}" "${folder}/*")
    list(APPEND entries "${name}")
    list(SORT entries)
    list(JOIN entries "\n" list_text)
    file(WRITE "${package}.list" "${list_text}\n")
    file(REMOVE "${package}")
    run(sh -c "TZ=UTC0 zip -X -9 -q -@ \"$1\" < \"$1.list\"" sh "${package}")
    file(REMOVE "${package}.list")
  else()
    message(STATUS "left as CPack made it: ${file_name}")
  endif()
endforeach()
