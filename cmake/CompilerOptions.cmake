# Warnings and sanitizers shared by every target of the project.
include(CheckLinkerFlag)
# lld links the large sanitized test programs several times faster than the
# default linker; any linker does.
check_linker_flag(CXX -fuse-ld=lld CAPTRIX_HAVE_LLD)
if(CAPTRIX_HAVE_LLD)
  add_link_options(-fuse-ld=lld)
endif()

add_library(captrix_options INTERFACE)
target_compile_options(captrix_options INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wold-style-cast -Wcast-align
  -Woverloaded-virtual -Wdouble-promotion -Wformat=2 -Wimplicit-fallthrough)
# GCC 12 inlines std::string's concatenation at -O2 and above and then warns
# of overlapping copies that cannot happen (its bug 105329); the release
# build stays warning-free without it.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  target_compile_options(captrix_options INTERFACE -Wno-restrict)
endif()
# The board's pixel loops pass 32-byte vectors between inlined helpers of one
# file; GCC's note on the ABI of such calls across objects does not apply.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  target_compile_options(captrix_options INTERFACE -Wno-psabi)
endif()
if(CAPTRIX_WARNINGS_AS_ERRORS)
  target_compile_options(captrix_options INTERFACE -Werror)
endif()
if(CAPTRIX_FUZZ)
  # Every library is instrumented for coverage; only the fuzz targets link
  # libFuzzer's main. Undefined behaviour stops the run like a crash.
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined
                      -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
  # A crash report needs files and lines only: line tables instead of full
  # debug information take a good part off the optimised build's time.
  add_compile_options(-gline-tables-only)
endif()
if(CAPTRIX_TSAN)
  if(CAPTRIX_SANITIZE)
    message(FATAL_ERROR "ThreadSanitizer cannot be combined with CAPTRIX_SANITIZE")
  endif()
  # Every library is instrumented, so that a race anywhere on a thread's path
  # is seen.
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
  add_link_options(-fsanitize=thread)
endif()
if(CAPTRIX_SANITIZE)
  target_compile_options(captrix_options INTERFACE
    -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  target_link_options(captrix_options INTERFACE -fsanitize=address,undefined)
endif()

# The number of C++ sources of `target`, into `result`.
function(captrix_source_count target result)
  get_target_property(sources ${target} SOURCES)
  list(FILTER sources INCLUDE REGEX "\\.cpp$")
  list(LENGTH sources count)
  set(${result} ${count} PARENT_SCOPE)
endfunction()

# Declares a library of the project: one per source folder.
function(captrix_library name)
  cmake_parse_arguments(ARG "" "HEADERS" "SOURCES;PUBLIC_DEPS;PRIVATE_DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_PUBLIC_DEPS} PRIVATE captrix_options ${ARG_PRIVATE_DEPS})
  # HEADERS QT for the libraries built on Qt Widgets; the rest share the
  # standard headers only.
  if(NOT ARG_HEADERS)
    set(ARG_HEADERS STD)
  endif()
  captrix_precompile(${name} ${ARG_HEADERS})
  captrix_unity(${name})
endfunction()
