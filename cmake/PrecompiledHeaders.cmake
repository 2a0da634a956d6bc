# Precompiled headers: most of a source's compile time at -O0 goes to the
# standard library's, Qt's and GoogleTest's headers, which every target parses
# again for each of its sources. Targets with many sources precompile the
# headers they share; the one-file Qt Test programs share one precompiled set.
# A unity build (UnityBuild.cmake) parses them once a batch instead, and then
# reading GCC's precompiled headers (150 MB and more, for every batch) costs
# more than they save; clang reads its own only as far as a batch needs them.
if(CAPTRIX_UNITY_BUILD AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  set(CAPTRIX_PCH_DEFAULT OFF)
else()
  set(CAPTRIX_PCH_DEFAULT ON)
endif()
option(CAPTRIX_PCH "Precompile the standard, Qt and test headers" ${CAPTRIX_PCH_DEFAULT})

set(CAPTRIX_PCH_STD
  <algorithm> <array> <cstddef> <cstdint> <cstring> <functional> <memory> <optional>
  <span> <string> <string_view> <utility> <vector>)
set(CAPTRIX_PCH_QT
  ${CAPTRIX_PCH_STD}
  <QApplication> <QImage> <QKeyEvent> <QLabel> <QMouseEvent> <QObject> <QPainter>
  <QPointer> <QString> <QVBoxLayout> <QWidget>)
set(CAPTRIX_PCH_GTEST ${CAPTRIX_PCH_STD} <gtest/gtest.h>)

# Below this many sources a target spends more on its precompiled header
# than it saves.
set(CAPTRIX_PCH_MIN_SOURCES 4)

# Precompiles the header set `kind` (STD, QT or GTEST) for `target` when it has
# enough sources of its own.
function(captrix_precompile target kind)
  if(NOT CAPTRIX_PCH)
    return()
  endif()
  captrix_source_count(${target} count)
  if(count LESS CAPTRIX_PCH_MIN_SOURCES)
    return()
  endif()
  target_precompile_headers(${target} PRIVATE ${CAPTRIX_PCH_${kind}})
endfunction()

# One target may use the headers another precompiled only when the two are
# compiled alike; GCC accepts macros of the user's own that the headers never
# read, clang refuses any macro the two do not share. The one-file Qt Test
# programs share a set with GCC in a batched build too: each is a single
# source that no batch joins, and parsing Qt's and Qt Test's headers is most
# of its compile time.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  set(CAPTRIX_PCH_SHARED_DEFAULT ON)
else()
  set(CAPTRIX_PCH_SHARED_DEFAULT OFF)
endif()
option(CAPTRIX_PCH_SHARED "Let the one-file Qt Test programs of a folder share precompiled headers"
       ${CAPTRIX_PCH_SHARED_DEFAULT})

# `target` uses the headers `host` precompiled.
function(captrix_reuse_precompiled target host)
  if(CAPTRIX_PCH_SHARED)
    target_precompile_headers(${target} REUSE_FROM ${host})
  endif()
endfunction()
