# Run by cpack on each archive it has made, before copying it to the package
# folder. CPack adds the files in the order the file system lists them and
# with their owners; this writes the archive again from the same staged
# folder (normalized by normalize_staging.cmake) with a fixed order (names
# sorted bytewise), owner root (0:0) and time (SOURCE_DATE_EPOCH):
#   .tar.gz  GNU tar, then gzip -n (no name or time in the gzip header)
#   .zip     zip -X (no owners, no extra times) with times written in UTC
#   .deb     CPack sorts its files, makes root their owner and dates them
#            from SOURCE_DATE_EPOCH; but its three ar members (debian-binary,
#            control.tar.gz, data.tar.xz) carry the build's umask in their
#            mode: each mode field is set to 100644, as dpkg-deb writes it.
set(folder "${CPACK_TEMPORARY_DIRECTORY}")
get_filename_component(name "${folder}" NAME)
get_filename_component(parent "${folder}" DIRECTORY)

function(run)
  execute_process(COMMAND ${ARGN} WORKING_DIRECTORY "${parent}" RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "failed (${status}): ${ARGN}")
  endif()
endfunction()

# An ar archive: "!<arch>\n", then per member a 60-byte header (name 16,
# time 12, owner 6, group 6, mode 8, size 10, "`\n") and the data, padded to
# an even length. Writes "100644  " into every mode field, in place.
function(deb_member_modes deb)
  file(SIZE "${deb}" total)
  file(READ "${deb}" magic LIMIT 8)
  if(NOT magic STREQUAL "!<arch>\n")
    message(FATAL_ERROR "${deb} is not an ar archive")
  endif()
  set(at 8)
  while(at LESS total)
    file(READ "${deb}" header OFFSET ${at} LIMIT 60)
    string(SUBSTRING "${header}" 48 10 size)
    string(STRIP "${size}" size)
    string(SUBSTRING "${header}" 58 2 fmag)
    if(NOT size MATCHES "^[0-9]+$" OR NOT fmag STREQUAL "`\n")
      message(FATAL_ERROR "${deb}: no ar member header at byte ${at}")
    endif()
    math(EXPR mode_at "${at} + 40")
    run(sh -c "printf '100644  ' | dd of=\"$1\" bs=1 seek=$2 conv=notrunc status=none"
      sh "${deb}" ${mode_at})
    math(EXPR at "${at} + 60 + ${size} + ${size} % 2")
  endwhile()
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
  elseif(file_name MATCHES "\\.deb$")
    deb_member_modes("${package}")
  else()
    message(STATUS "left as CPack made it: ${file_name}")
  endif()
endforeach()
