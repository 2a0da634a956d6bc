# How the test programs are built and run, for every folder of tests/.

find_package(Qt6 REQUIRED COMPONENTS Test)

# A GoogleTest executable, run by ctest as one test: all its cases in one
# process. A process for each case spent more starting the sanitized
# program than running the cases; GoogleTest still names each failing case.
function(captrix_gtest name)
  add_executable(${name} ${ARGN})
  target_link_libraries(${name} PRIVATE captrix_test_support captrix_options)
  captrix_precompile(${name} GTEST)
  captrix_unity(${name})
  add_test(NAME ${name} COMMAND ${name} WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
  set_tests_properties(${name} PROPERTIES ENVIRONMENT
    "QT_QPA_PLATFORM=offscreen;CAPTRIX_TEST_DATA=${CMAKE_CURRENT_SOURCE_DIR}/data")
endfunction()

# A Qt Test program `name` of the sources given, linked with the libraries
# after LINK, run by ctest as one test, offscreen, from the source tree. The
# programs of one folder share their precompiled headers: each is one
# source, too few to precompile its own, and Qt Test defines the folder a
# test is built in, so one set cannot serve two folders.
function(captrix_qtest name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "LINK")
  add_executable(${name} ${arg_UNPARSED_ARGUMENTS})
  set_target_properties(${name} PROPERTIES AUTOMOC ON)
  target_link_libraries(${name} PRIVATE captrix_test_support Qt6::Test captrix_options ${arg_LINK})
  add_test(NAME ${name} COMMAND ${name} -platform offscreen WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
  if(NOT CAPTRIX_PCH_SHARED)
    return()
  endif()
  # Each program includes the .moc of its own source, which leaves the file
  # AUTOMOC compiles beside it empty: loading the precompiled headers would
  # be all of its compile time.
  set_source_files_properties(${CMAKE_CURRENT_BINARY_DIR}/${name}_autogen/mocs_compilation.cpp
                              PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
  file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR}/tests ${CMAKE_CURRENT_SOURCE_DIR})
  string(MAKE_C_IDENTIFIER "captrix_qtest_headers_${folder}" host)
  if(NOT TARGET ${host})
    add_library(${host} OBJECT ${PROJECT_SOURCE_DIR}/tests/support/qtest_headers.cpp)
    target_link_libraries(${host} PRIVATE captrix_shell captrix_test_support Qt6::Test
                          captrix_options)
    target_precompile_headers(${host} PRIVATE ${CAPTRIX_PCH_QT} <QtTest>)
  endif()
  captrix_reuse_precompiled(${name} ${host})
endfunction()
