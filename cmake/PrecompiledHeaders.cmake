# Precompiled headers: most of a source's compile time at -O0 goes to the
# standard library's, Qt's and GoogleTest's headers, which every target parses
# again for each of its sources. Targets with many sources precompile the
# headers they share; the one-file Qt Test programs share one precompiled set.
option(CAPTRIX_PCH "Precompile the standard, Qt and test headers" ON)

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
  get_target_property(sources ${target} SOURCES)
  list(FILTER sources INCLUDE REGEX "\\.cpp$")
  list(LENGTH sources count)
  if(count LESS CAPTRIX_PCH_MIN_SOURCES)
    return()
  endif()
  target_precompile_headers(${target} PRIVATE ${CAPTRIX_PCH_${kind}})
endfunction()

# The Qt Test programs have one source each: they reuse the headers
# precompiled once by `host`, a target built with the same options and Qt
# modules.
function(captrix_reuse_precompiled target host)
  if(CAPTRIX_PCH)
    target_precompile_headers(${target} REUSE_FROM ${host})
  endif()
endfunction()
