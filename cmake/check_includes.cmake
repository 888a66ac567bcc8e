# Refuses an include that runs up a floor or sideways: every `#include "FOLDER/name.h"` of the
# files of one target must name a folder of src/ that the target is, or links. Run at build time
# for each target of the suite, so a changed include is checked when its file is compiled.
#   -DTARGET=qx_report -DFILES=a.cpp;a.h -DFOLDERS=common;formats;... -DALLOWED=common;formats
#   -DSTAMP=.../qx_report.includes
cmake_minimum_required(VERSION 3.20)
foreach(file ${FILES})
  file(STRINGS "${file}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  foreach(line ${lines})
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*" "\\1" header "${line}")
    get_filename_component(folder "${header}" DIRECTORY)
    # Only the folders of src/ are floors; a system or test header is not checked here.
    if(folder IN_LIST FOLDERS AND NOT folder IN_LIST ALLOWED)
      message(FATAL_ERROR "${file} includes \"${header}\", but ${TARGET} does not link the library "
                          "of src/${folder}/: an include that runs up a floor or sideways. Declare "
                          "the library in the CMakeLists.txt of the including folder when the floors "
                          "allow it, or move the code.")
    endif()
  endforeach()
endforeach()
file(WRITE "${STAMP}" "")
