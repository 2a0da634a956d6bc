# Removes what the last `cmake --install` of this build put under its
# prefix, as its install manifest lists it, then the folders of the
# program's own that are left empty, and brings the desktop's databases of
# file types and applications under the prefix up to date, so that nothing
# there still names the program. Run by the `uninstall` target:
#   cmake -DMANIFEST=... -DBIN_DIR=bin -DDATA_DIR=share -P Uninstall.cmake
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

# Folders the install made for its files alone, deepest first; a folder
# that holds anything else stays.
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
  # The desktop's databases (and the file types' folder they are made
  # from) are brought up to date below, not removed.
  if(NOT left AND NOT folder MATCHES "/${DATA_DIR}/(mime|mime/packages|applications)$")
    file(REMOVE_RECURSE "${folder}")  # empty, as looked at just now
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
