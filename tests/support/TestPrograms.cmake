# How the test programs are built and run, for every folder of tests/.

find_package(Qt6 REQUIRED COMPONENTS Test)

# What every test runs in: offscreen, and in a locale that names no
# language, so that names keep the code page the tests expect whatever the
# developer's own locale (a test that wants another sets it itself).
set(CAPTRIX_TEST_ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=;LC_CTYPE=;LANG=C.UTF-8")

# ctest starts the tests of higher cost first. A clean clone has no timings
# of its own, and the longest tests, declared last, would then run alone at
# the end while the other cores idle. Their rough seconds on the sanitizer
# build, alone; every other test takes a minute or less.
set(CAPTRIX_LONG_TESTS
  batch_process_tests 330 real_display_walk 300 requests_under_questions 180
  parallel_render_tests 120 engine_tests 100 instance_process_tests 100
  start_arguments_process_tests 90 program_window_tests 90 shell_tests 80
  effect_ui_tests 70 title_isolation_tests 70 older_file_cut_tests 70
  document_tests 60 designer_walk_tests 60 help_topics_tests 50
  effect_list_dialog_tests 45)

# Gives the test `name` its cost, where it is one of the long tests.
function(captrix_test_cost name)
  list(FIND CAPTRIX_LONG_TESTS ${name} index)
  if(index GREATER_EQUAL 0)
    math(EXPR index "${index} + 1")
    list(GET CAPTRIX_LONG_TESTS ${index} seconds)
    set_tests_properties(${name} PROPERTIES COST ${seconds})
  endif()
endfunction()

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
    "${CAPTRIX_TEST_ENVIRONMENT};CAPTRIX_TEST_DATA=${CMAKE_CURRENT_SOURCE_DIR}/data")
  captrix_test_cost(${name})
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
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "${CAPTRIX_TEST_ENVIRONMENT}")
  captrix_test_cost(${name})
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
