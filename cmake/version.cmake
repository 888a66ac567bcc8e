# Writes the source file of the suite's version and source revision. Run at every build, it
# rewrites the file only when the revision changed, so an unchanged tree compiles nothing.
#   -DSOURCE_DIR=... -DVERSION=1.0.0 -DOUTPUT=.../suite_version.cpp
set(revision "")
find_package(Git QUIET)
if(GIT_FOUND AND EXISTS "${SOURCE_DIR}/.git")
  execute_process(COMMAND "${GIT_EXECUTABLE}" describe --always --dirty --abbrev=7
                  WORKING_DIRECTORY "${SOURCE_DIR}" OUTPUT_VARIABLE revision
                  OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET RESULT_VARIABLE failed)
  if(failed)
    set(revision "")
  endif()
endif()
set(text "// Written by cmake/version.cmake at build time.\n#include \"common/program_about.h\"\n\nconst char* suite_version() { return \"${VERSION}\"; }\nconst char* suite_revision() { return \"${revision}\"; }\n")
if(EXISTS "${OUTPUT}")
  file(READ "${OUTPUT}" old)
else()
  set(old "")
endif()
if(NOT old STREQUAL text)
  file(WRITE "${OUTPUT}" "${text}")
endif()
