# Installing and packaging shapes-demo.
#
# cmake --install lays out, under the prefix:
#   Linux:   bin/shapes-demo, share/man/man1/shapes-demo.1.gz and
#            share/doc/shapes-demo/ (README.md, docs/ with the pages and
#            pictures that the README links, LICENSE, copyright, changelog.gz, and LGPL-2.1
#            when the program holds glibc)
#   Windows: shapes-demo.exe, README.txt and LICENSE.txt (CR LF line ends)
# CPack makes the packages through the package workflows (docs/packaging.md):
#   cmake --workflow --preset release-package     shapes-demo_1.0_amd64.deb (the
#       program linked dynamically, for Debian) and
#       shapes-demo-1.0-linux-x86_64.tar.gz (the static program, for any Linux
#       on x86-64)
#   cmake --workflow --preset windows-package     shapes-demo-1.0-windows-x86.zip
#   cmake --workflow --preset windows64-package   shapes-demo-1.0-windows-x86_64.zip
# Each archive unpacks into one folder of its own name. Every package is
# byte for byte the same when built again from the same commit, in any folder
# and at any time (tests/reproducible_check.sh).
include(GNUInstallDirs)

set(SHAPES_PACKAGE_MAINTAINER
    "shapes-demo developers <maintainers@users.noreply.c-seed-a4b2fde2.example>"
    CACHE STRING "Maintainer of the packages: name <address>")

set(package_dir "${CMAKE_CURRENT_SOURCE_DIR}/cmake/package")
set(SHAPES_VERSION "${PROJECT_VERSION}")
string(REGEX REPLACE "^([^<]*[^< ]) *<.*$" "\\1" SHAPES_MAINTAINER_NAME
       "${SHAPES_PACKAGE_MAINTAINER}")
string(REGEX REPLACE "^[^<]*<([^>]*)>.*$" "\\1" SHAPES_MAINTAINER_ADDRESS
       "${SHAPES_PACKAGE_MAINTAINER}")

# --- The time of the sources: SOURCE_DATE_EPOCH when it is set, the last
# commit's time otherwise. It dates the manual page and every file in the
# packages, so that a build made later gives the same bytes.
if(DEFINED ENV{SOURCE_DATE_EPOCH})
  set(SHAPES_SOURCE_DATE_EPOCH "$ENV{SOURCE_DATE_EPOCH}")
else()
  find_package(Git QUIET)
  set(git_status 1)
  if(GIT_EXECUTABLE)
    execute_process(COMMAND "${GIT_EXECUTABLE}" log -1 --format=%ct
      WORKING_DIRECTORY "${CMAKE_CURRENT_SOURCE_DIR}"
      OUTPUT_VARIABLE SHAPES_SOURCE_DATE_EPOCH OUTPUT_STRIP_TRAILING_WHITESPACE
      RESULT_VARIABLE git_status ERROR_QUIET)
  endif()
  if(NOT git_status EQUAL 0 OR NOT SHAPES_SOURCE_DATE_EPOCH MATCHES "^[0-9]+$")
    string(TIMESTAMP SHAPES_SOURCE_DATE_EPOCH "%s" UTC)
    message(WARNING "No SOURCE_DATE_EPOCH and no git history: the packages are "
      "dated now (${SHAPES_SOURCE_DATE_EPOCH}), so they cannot be built again "
      "byte for byte")
  endif()
  set(ENV{SOURCE_DATE_EPOCH} "${SHAPES_SOURCE_DATE_EPOCH}")
endif()
string(TIMESTAMP SHAPES_SOURCE_DATE "%Y-%m-%d" UTC)  # from SOURCE_DATE_EPOCH
string(REPLACE "-" "\\-" SHAPES_MAN_DATE "${SHAPES_SOURCE_DATE}")

# Names that say the system and the CPU: linux-x86_64, windows-x86, ...
string(TOLOWER "${CMAKE_SYSTEM_NAME}" package_os)
string(TOLOWER "${CMAKE_SYSTEM_PROCESSOR}" package_cpu)
if(package_cpu MATCHES "^(i[3-6]86|x86)$")
  set(package_cpu x86)
elseif(package_cpu MATCHES "^(x86_64|amd64|x64)$")
  set(package_cpu x86_64)
endif()
set(SHAPES_PACKAGE_FOLDER "shapes-demo-${PROJECT_VERSION}-${package_os}-${package_cpu}")

# The manual page, with the version, the date, the maintainer and the output
# of a complete run (its lines, their count, what each shows and its size,
# cmake/ShapesOutput.cmake) filled in. The lines are written for groff: \ as
# \e, ' as \(aq, - as \-, and a dot that starts a line after \&, so that
# each reads as the program writes it. SHAPES_MAN_PAGE is the page as groff
# reads it; the tests check it.
shapes_output_text(SHAPES_MAN_OUTPUT "" "")
string(REPLACE "\\" "\\e" SHAPES_MAN_OUTPUT "${SHAPES_MAN_OUTPUT}")
string(REPLACE "'" "\\(aq" SHAPES_MAN_OUTPUT "${SHAPES_MAN_OUTPUT}")
string(REPLACE "-" "\\-" SHAPES_MAN_OUTPUT "${SHAPES_MAN_OUTPUT}")
string(REGEX REPLACE "(^|\n)[.]" "\\1\\\\&." SHAPES_MAN_OUTPUT "${SHAPES_MAN_OUTPUT}")
# What each line shows (SHAPES_OUTPUT_NOTES), as the page's numbered list:
# each note for groff as the lines are, names of code in backticks made
# bold, and the few other characters the notes use by their groff names,
# each with what a terminal without it shows instead (.fchar, in
# SHAPES_MAN_FALLBACKS); any other character beyond ASCII stops the
# configuration until its name is added here, so that groff reads no byte
# it would take for another character.
set(man_characters "√|\\[sr]|sqrt\\~" "π|\\[*p]|pi" "·|\\[md]|*" "×|\\[mu]|x" "²|\\[S2]|^2")
set(SHAPES_MAN_FALLBACKS "")
foreach(character IN LISTS man_characters)
  string(REPLACE "|" ";" character "${character}")
  list(GET character 1 name)
  list(GET character 2 fallback)
  string(APPEND SHAPES_MAN_FALLBACKS ".fchar ${name} ${fallback}\n")
endforeach()
string(STRIP "${SHAPES_MAN_FALLBACKS}" SHAPES_MAN_FALLBACKS)
set(SHAPES_MAN_LINE_NOTES "")
set(number 0)
foreach(note IN LISTS SHAPES_OUTPUT_NOTES)
  math(EXPR number "${number} + 1")
  string(REPLACE "\\" "\\e" note "${note}")
  string(REPLACE "'" "\\(aq" note "${note}")
  string(REPLACE "-" "\\-" note "${note}")
  string(REGEX REPLACE "`([^`]*)`" "\\\\fB\\1\\\\fR" note "${note}")
  foreach(character IN LISTS man_characters)
    string(REPLACE "|" ";" character "${character}")
    list(GET character 0 from)
    list(GET character 1 name)
    string(REPLACE "${from}" "${name}" note "${note}")
  endforeach()
  string(REGEX REPLACE "^[.]" "\\\\&." note "${note}")
  string(HEX "${note}" hex)
  if(hex MATCHES "^(..)*[89a-f].")
    message(FATAL_ERROR "main/line-notes.txt: the note of line ${number} holds a character that "
      "cmake/ShapesPackaging.cmake does not name for groff: add its groff name there")
  endif()
  if(number EQUAL 1)
    string(APPEND SHAPES_MAN_LINE_NOTES ".TP 4\n")
  else()
    string(APPEND SHAPES_MAN_LINE_NOTES "\n.TP\n")
  endif()
  string(APPEND SHAPES_MAN_LINE_NOTES "${number}.\n${note}")
endforeach()
foreach(variable man_characters character name fallback number note hex)
  unset(${variable})
endforeach()
set(SHAPES_MAN_PAGE "${CMAKE_CURRENT_BINARY_DIR}/shapes-demo.1")
configure_file(main/shapes-demo.1.in "${SHAPES_MAN_PAGE}" @ONLY)

# The README of the Windows packages, one for each CPU, in every build: the
# native build's tests check them (tests/windows_readme_check.sh). It shows
# the output of a complete run (cmake/ShapesOutput.cmake), indented.
set(SHAPES_WINDOWS_README_DIR "${CMAKE_CURRENT_BINARY_DIR}/windows-readme")
shapes_output_text(SHAPES_WINDOWS_OUTPUT "    " "")
foreach(cpu x86 x86_64)
  if(cpu STREQUAL "x86")
    set(SHAPES_WINDOWS_FOR "32-bit x86 Windows; it runs on 64-bit Windows too.")
  else()
    set(SHAPES_WINDOWS_FOR "64-bit Windows on x86-64 (Intel or AMD) processors.")
  endif()
  set(SHAPES_WINDOWS_FOLDER "shapes-demo-${PROJECT_VERSION}-windows-${cpu}")
  configure_file(${package_dir}/README-windows.txt "${SHAPES_WINDOWS_README_DIR}/README-${cpu}.txt"
    @ONLY)
endforeach()

if(WIN32)
  # What someone on Windows reads: the README written for them and the
  # licences (LICENSE, then the runtime's), both with the CR LF line ends
  # that Notepad expects. NEWLINE_STYLE CRLF ends every line so, the last
  # one too; a line that ends in CR LF already keeps one CR. The texts hold
  # no @NAME@, so @ONLY leaves them as they are.
  set(readme_txt "${CMAKE_CURRENT_BINARY_DIR}/README.txt")
  set(license_txt "${CMAKE_CURRENT_BINARY_DIR}/LICENSE.txt")
  configure_file("${SHAPES_WINDOWS_README_DIR}/README-${package_cpu}.txt" "${readme_txt}"
    @ONLY NEWLINE_STYLE CRLF)
  set(license_parts "${CMAKE_CURRENT_SOURCE_DIR}/LICENSE" "${package_dir}/runtime-windows.txt")
  set(license_text "")
  foreach(part IN LISTS license_parts)
    file(READ "${part}" part_text)
    string(APPEND license_text "${part_text}")
  endforeach()
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${license_parts})
  file(CONFIGURE OUTPUT "${license_txt}" CONTENT "${license_text}" @ONLY NEWLINE_STYLE CRLF)
  foreach(variable license_parts license_text part part_text)
    unset(${variable})
  endforeach()

  install(TARGETS shapes-demo RUNTIME DESTINATION .)
  install(FILES "${readme_txt}" "${license_txt}" DESTINATION .)
else()
  # The .deb's program, as Debian would build it: linked dynamically against
  # the system's libc6 and libstdc++6, so that their updates reach it, on a
  # library built with Debian's hardening flags, and without the compilers'
  # .comment notes that Debian strips (the libraries' HARDENED set). The
  # static program keeps the flags it is measured with. A build whose
  # shapes-demo is dynamic already (the dev presets) packages that one.
  if(SHAPES_LINK_STATIC AND NOT CMAKE_CROSSCOMPILING)
    add_shapes_libraries(_hardened HARDENED)
    add_shapes_program(shapes-demo-deb SUFFIX _hardened SOURCES main/program.cpp)
    add_custom_command(TARGET shapes-demo-deb POST_BUILD
      COMMAND "${CMAKE_OBJCOPY}" --remove-section=.comment "$<TARGET_FILE:shapes-demo-deb>"
      VERBATIM)
    set_target_properties(shapes-demo-deb PROPERTIES OUTPUT_NAME shapes-demo
      RUNTIME_OUTPUT_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}/deb")
    set(deb_program shapes-demo-deb)
  else()
    set(deb_program shapes-demo)
  endif()
  if(SHAPES_LINK_STATIC)
    set(program_is_static TRUE)
  else()
    set(program_is_static FALSE)
  endif()

  # The copyright files, in Debian's machine-readable format. A static
  # program also holds parts of glibc, libstdc++ and libgcc: its copyright
  # file names them, and LGPL-2.1 goes with it.
  set(SHAPES_COPYRIGHT_HEADER
"Comment: The program is linked dynamically: the C and C++ libraries it
 uses are those of the system, from the packages that Depends names.")
  set(SHAPES_COPYRIGHT_LINKED "")
  configure_file(${package_dir}/copyright.in "${CMAKE_CURRENT_BINARY_DIR}/deb/copyright" @ONLY)
  if(program_is_static)
    set(glibc_source "")
    if(NOT CMAKE_CROSSCOMPILING)
      execute_process(COMMAND dpkg-query -W "-f=\${source:Package} \${source:Version}" libc6-dev
        OUTPUT_VARIABLE glibc_source ERROR_QUIET)
    endif()
    if(glibc_source)
      set(SHAPES_GLIBC_SOURCE "the source package ${glibc_source}")
    else()
      set(SHAPES_GLIBC_SOURCE "those of the system that built it")
    endif()
    set(SHAPES_COPYRIGHT_HEADER
"License: Expat and LGPL-2.1+ and GPL-3+ with GCC-exception-3.1
Comment: bin/shapes-demo is linked statically: besides its own code
 (Expat) it holds parts of the GNU C Library (LGPL-2.1+) and of the GNU
 C++ library and the GCC support library (GPL-3+ with
 GCC-exception-3.1), as the system that built it had them.")
    file(READ ${package_dir}/copyright-static-linux.in linked)
    string(CONFIGURE "\n${linked}" SHAPES_COPYRIGHT_LINKED @ONLY)
    string(REGEX REPLACE "\n+$" "" SHAPES_COPYRIGHT_LINKED "${SHAPES_COPYRIGHT_LINKED}")
  endif()
  configure_file(${package_dir}/copyright.in "${CMAKE_CURRENT_BINARY_DIR}/copyright" @ONLY)
  if(program_is_static AND deb_program STREQUAL "shapes-demo")  # a static cross build
    configure_file(${package_dir}/copyright.in "${CMAKE_CURRENT_BINARY_DIR}/deb/copyright" @ONLY)
  endif()

  # Manual pages and changelogs are installed compressed, with no name or
  # time stamp in the gzip header, so the same sources give the same bytes.
  find_program(GZIP_PROGRAM gzip REQUIRED)
  set(changelog "${CMAKE_CURRENT_BINARY_DIR}/changelog")
  configure_file(${package_dir}/changelog.in "${changelog}" @ONLY)
  set(compressed)
  foreach(file "${SHAPES_MAN_PAGE}" "${changelog}")
    get_filename_component(name "${file}" NAME)
    set(gz "${CMAKE_CURRENT_BINARY_DIR}/compressed/${name}.gz")
    add_custom_command(OUTPUT "${gz}"
      COMMAND "${CMAKE_COMMAND}" -E copy "${file}" "${CMAKE_CURRENT_BINARY_DIR}/compressed/${name}"
      COMMAND "${GZIP_PROGRAM}" -9nf "${CMAKE_CURRENT_BINARY_DIR}/compressed/${name}"
      DEPENDS "${file}"
      VERBATIM)
    list(APPEND compressed "${gz}")
  endforeach()
  add_custom_target(shapes_compressed_docs ALL DEPENDS ${compressed})
  list(GET compressed 0 man_page_gz)
  list(GET compressed 1 changelog_gz)

  # Components: "docs" goes into both packages; "program" is what
  # cmake --install and the .tar.gz get; "deb" is the .deb's own part
  # (cmake/package/generator_options.cmake picks them).
  set(doc_dir "${CMAKE_INSTALL_DATAROOTDIR}/doc/shapes-demo")
  install(FILES "${man_page_gz}" DESTINATION "${CMAKE_INSTALL_MANDIR}/man1" COMPONENT docs)
  install(FILES README.md "${changelog_gz}" DESTINATION "${doc_dir}" COMPONENT docs)
  # The README's links to docs/ keep working in the installed copy.
  install(DIRECTORY docs/ DESTINATION "${doc_dir}/docs" COMPONENT docs
    FILES_MATCHING PATTERN "*.md" PATTERN "*.png")

  install(TARGETS shapes-demo RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}" COMPONENT program)
  install(FILES LICENSE "${CMAKE_CURRENT_BINARY_DIR}/copyright" DESTINATION "${doc_dir}"
    COMPONENT program)
  if(program_is_static)
    install(FILES "${package_dir}/licenses/LGPL-2.1" DESTINATION "${doc_dir}" COMPONENT program)
  endif()

  # Debian's copyright file carries the licence; lintian reports a second
  # copy as an extra licence file.
  install(TARGETS ${deb_program} RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}"
    COMPONENT deb EXCLUDE_FROM_ALL)
  install(FILES "${CMAKE_CURRENT_BINARY_DIR}/deb/copyright" DESTINATION "${doc_dir}"
    COMPONENT deb EXCLUDE_FROM_ALL)
endif()

# --- CPack. The generators are chosen by the package presets; without one,
# cpack makes a .tar.gz (Linux) or a .zip (Windows).
set(CPACK_PACKAGE_NAME shapes-demo)
set(CPACK_PACKAGE_VENDOR "shapes-demo developers")
set(CPACK_PACKAGE_CONTACT "${SHAPES_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "show a family of 2-D shape types with dynamic dispatch")
set(CPACK_PACKAGE_DESCRIPTION
    "shapes-demo builds a point, a circle and a rectangle, keeps a copy of the
circle on the heap behind a handle of the base type, updates the circle
through a copy of its base part, and writes six measurements with two
decimals each, every line ending in CR LF. A failed run-time check ends the
run with a report on standard error and exit status 1.")
set(CPACK_PACKAGE_FILE_NAME "${SHAPES_PACKAGE_FOLDER}")
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
set(CPACK_STRIP_FILES ON)
if(WIN32)
  set(CPACK_GENERATOR ZIP)
else()
  set(CPACK_GENERATOR TGZ)
endif()

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${SHAPES_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# Depends is worked out by dpkg-shlibdeps from the program's libraries.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)

# Read by cpack (cmake/package/generator_options.cmake and
# the scripts normalize_staging.cmake and rewrite_archives.cmake beside it).
set(CPACK_SHAPES_SOURCE_DATE_EPOCH "${SHAPES_SOURCE_DATE_EPOCH}")
# The packages hold the static program where SHAPES_STATIC asks for it; where
# it could not be linked, packaging stops instead of shipping another program.
set(CPACK_SHAPES_STATIC_UNLINKED OFF)
if(SHAPES_STATIC AND NOT SHAPES_SANITIZERS AND NOT SHAPES_LINK_STATIC)
  set(CPACK_SHAPES_STATIC_UNLINKED ON)
endif()
set(CPACK_PROJECT_CONFIG_FILE "${package_dir}/generator_options.cmake")
set(CPACK_PRE_BUILD_SCRIPTS "${package_dir}/normalize_staging.cmake")
set(CPACK_POST_BUILD_SCRIPTS "${package_dir}/rewrite_archives.cmake")

include(CPack)
