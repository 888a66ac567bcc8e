# The recovery tests run the real QXFRONT program as a child process with a preloaded library
# that kills it at a chosen file operation. The library is a test tool only: it is built without
# the sanitizers (it runs inside the child before and beside their runtime) and never shipped.
add_library(qx_kill_points SHARED ${CMAKE_CURRENT_LIST_DIR}/kill_points/kill_points.cpp)
set_target_properties(qx_kill_points PROPERTIES QX_WITHOUT_OPTIONS TRUE)
target_link_libraries(qx_kill_points PRIVATE qx_warnings ${CMAKE_DL_LIBS})
add_dependencies(test_${name} qx_kill_points QXFRONT QXPREP QXCALC QXREPORT QXWHEEL QXASPECT QXTITLE QXJOB)
# The complete year files to compare with, and the delineation files of a prepared directory.
target_link_libraries(test_${name} PRIVATE qx_calc qx_delineations)
target_compile_definitions(test_${name} PRIVATE
  QX_KILL_POINTS_LIBRARY="$<TARGET_FILE:qx_kill_points>"
  QX_FRONT_PROGRAM="$<TARGET_FILE:QXFRONT>"
  QX_PROGRAM_DIR="$<TARGET_FILE_DIR:QXFRONT>"
  QX_RECOVERY_ANSWERS="${CMAKE_CURRENT_LIST_DIR}/answers.txt")
