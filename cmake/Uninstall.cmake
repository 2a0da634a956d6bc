# Removes what the last `cmake --install` of this build put under its
# prefix, as its install manifest lists it, and brings the desktop's
# databases of file types and applications under the prefix up to date, so
# that nothing there still names the program; then the databases the
# install made that now hold nothing (DATABASE_NOTE, written by the
# install), and the folders of the program's own that are left empty. Run
# by the `uninstall` target:
#   cmake -DMANIFEST=... -DDATABASE_NOTE=... -DBIN_DIR=bin -DDATA_DIR=share
#         -P Uninstall.cmake
cmake_minimum_required(VERSION 3.25)

if(NOT EXISTS "${MANIFEST}")
  message(FATAL_ERROR "Nothing to uninstall: ${MANIFEST} is missing "
                      "(it is written by `cmake --install` of this build)")
endif()
file(STRINGS "${MANIFEST}" installed)

# The prefix the install went to: the program's path without bin/captrix.
set(prefix "")
foreach(file IN LISTS installed)
  if(file MATCHES "^(.*)/${BIN_DIR}/captrix$")
    set(prefix "${CMAKE_MATCH_1}")
  endif()
endforeach()
if(prefix STREQUAL "")
  message(FATAL_ERROR "${MANIFEST} names no ${BIN_DIR}/captrix: not an install of the program")
endif()

foreach(file IN LISTS installed)
  if(EXISTS "${file}" OR IS_SYMLINK "${file}")
    message(STATUS "Removing ${file}")
    file(REMOVE "${file}")
    if(EXISTS "${file}")
      message(FATAL_ERROR "Cannot remove ${file}")
    endif()
  endif()
endforeach()

set(data "${prefix}/${DATA_DIR}")
find_program(update_mime update-mime-database)
find_program(update_desktop update-desktop-database)
if(update_mime AND update_desktop)
  message(STATUS "Updating the file types and applications in ${data}")
  if(IS_DIRECTORY "${data}/mime")
    execute_process(COMMAND "${update_mime}" "${data}/mime" RESULT_VARIABLE mime_result)
  endif()
  if(IS_DIRECTORY "${data}/applications")
    execute_process(COMMAND "${update_desktop}" -q "${data}/applications"
                    RESULT_VARIABLE desktop_result)
  endif()
  if(mime_result OR desktop_result)
    message(WARNING "The desktop's databases in ${data} could not be updated")
  endif()
else()
  message(STATUS "update-mime-database and update-desktop-database are missing: the desktop "
                 "forgets the program's file types once they have run on ${data}")
endif()

# The databases the install made (its note, for this prefix) go when
# nothing else is left to hold: the file types' database is made from the
# definitions in mime/packages alone, the applications' from the desktop
# entries beside it.
set(made)
if(EXISTS "${DATABASE_NOTE}")
  file(STRINGS "${DATABASE_NOTE}" noted)
  list(POP_FRONT noted noted_data)
  if(noted_data STREQUAL data)
    set(made ${noted})
  endif()
  file(REMOVE "${DATABASE_NOTE}")
endif()
if("mime" IN_LIST made AND IS_DIRECTORY "${data}/mime")
  file(GLOB_RECURSE definitions "${data}/mime/packages/*")
  if(NOT definitions)
    message(STATUS "Removing the file types' database in ${data}/mime")
    file(GLOB generated LIST_DIRECTORIES true "${data}/mime/*" "${data}/mime/.*")
    list(REMOVE_ITEM generated "${data}/mime/packages")
    if(generated)
      file(REMOVE_RECURSE ${generated})
    endif()
  endif()
endif()
if("applications" IN_LIST made AND EXISTS "${data}/applications/mimeinfo.cache")
  file(GLOB_RECURSE entries "${data}/applications/*.desktop")
  if(NOT entries)
    message(STATUS "Removing the applications' database ${data}/applications/mimeinfo.cache")
    file(REMOVE "${data}/applications/mimeinfo.cache")
  endif()
endif()

# Folders the install made for its files alone, deepest first; a folder
# that holds anything else stays, as does the file types' folder of a
# database that stays.
string(LENGTH "${prefix}/" prefix_length)
set(folders)
foreach(file IN LISTS installed)
  get_filename_component(folder "${file}" DIRECTORY)
  while(TRUE)
    string(SUBSTRING "${folder}/" 0 ${prefix_length} head)
    if(NOT head STREQUAL "${prefix}/" OR folder STREQUAL prefix)
      break()
    endif()
    list(APPEND folders "${folder}")
    get_filename_component(folder "${folder}" DIRECTORY)
  endwhile()
endforeach()
list(REMOVE_DUPLICATES folders)
list(SORT folders ORDER DESCENDING)
foreach(folder IN LISTS folders)
  file(GLOB left LIST_DIRECTORIES true "${folder}/*" "${folder}/.*")
  if(NOT left AND NOT (folder STREQUAL "${data}/mime/packages" AND EXISTS "${data}/mime/mime.cache"))
    file(REMOVE_RECURSE "${folder}")  # empty, as looked at just now
  endif()
endforeach()
