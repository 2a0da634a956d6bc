# Unity builds: much of a source's compile time goes to the headers it
# includes (the standard library's, Qt's, GoogleTest's and our own) and to
# the inline functions and templates each source emits again. Targets with
# many sources compile them in batches, one translation unit a batch, which
# parses and emits those once a batch. Names local to a source (its
# anonymous namespace, its using-directives) must therefore not clash with
# another source's of the same target; scripts/check-unity-names checks it
# across each whole target (the unity_names test), whatever the batches.
# The sanitized debug build with GCC takes a third of the processor time it
# takes source by source; a batch of 16 sources takes up to 1.6 GB with GCC
# and the sanitizers. A build with the option off compiles each source
# alone, which proves that each includes what it uses.
option(CAPTRIX_UNITY_BUILD "Compile the sources of the larger targets in batches" ON)
set(CAPTRIX_UNITY_BATCH_SIZE 16 CACHE STRING "Sources in one batch of a unity build")

# Below this many sources a target is compiled source by source.
set(CAPTRIX_UNITY_MIN_SOURCES 4)

# Compiles `target`'s sources in batches when it has enough of them.
function(captrix_unity target)
  if(NOT CAPTRIX_UNITY_BUILD)
    return()
  endif()
  captrix_source_count(${target} count)
  if(count LESS CAPTRIX_UNITY_MIN_SOURCES)
    return()
  endif()
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON
                                             UNITY_BUILD_BATCH_SIZE ${CAPTRIX_UNITY_BATCH_SIZE})
endfunction()

# Writes `output`: a line a target of the build, its name, its source folder
# and its sources, tab-separated, the sources separated by ';'. The check
# that no two sources of a target declare one file-scope name
# (scripts/check-unity-names) reads it, whether or not the target is
# compiled in batches now. Call it once every target is declared.
function(captrix_write_source_lists output)
  set(lines "")
  set(folders ${PROJECT_SOURCE_DIR})
  while(folders)
    list(POP_FRONT folders folder)
    get_property(children DIRECTORY ${folder} PROPERTY SUBDIRECTORIES)
    list(APPEND folders ${children})
    get_property(targets DIRECTORY ${folder} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(target IN LISTS targets)
      get_target_property(type ${target} TYPE)
      if(type MATCHES "^(STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY|EXECUTABLE)$")
        string(APPEND lines
               "${target}\t$<TARGET_PROPERTY:${target},SOURCE_DIR>\t$<TARGET_PROPERTY:${target},SOURCES>\n")
      endif()
    endforeach()
  endwhile()
  file(GENERATE OUTPUT ${output} CONTENT "${lines}")
endfunction()
