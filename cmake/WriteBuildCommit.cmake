# Run at every build (cmake -P): writes the source tree's commit into OUT as
# C++, touching the file only when the text changes. "-dirty" marks tracked
# files changed since the commit; "unknown" a tree outside git.
#   cmake -DSOURCE_DIR=... -DOUT=.../BuildCommit.cpp -P WriteBuildCommit.cmake
set(commit "unknown")
find_package(Git QUIET)
if(GIT_FOUND)
  execute_process(COMMAND ${GIT_EXECUTABLE} -C ${SOURCE_DIR} rev-parse --short=12 HEAD
                  RESULT_VARIABLE rc OUTPUT_VARIABLE head ERROR_QUIET OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(rc EQUAL 0 AND head)
    set(commit "${head}")
    execute_process(COMMAND ${GIT_EXECUTABLE} -C ${SOURCE_DIR} status --porcelain --untracked-files=no
                    RESULT_VARIABLE rc OUTPUT_VARIABLE changes ERROR_QUIET OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(rc EQUAL 0 AND changes)
      string(APPEND commit "-dirty")
    endif()
  endif()
endif()
file(CONFIGURE OUTPUT ${OUT} CONTENT [[// Written by cmake/WriteBuildCommit.cmake at build time.
#include "app/BuildCommit.h"

const char* app::BuildCommit() {
  return "@commit@";
}
]] @ONLY)
