# The event files read back by real parsers (Debian's python3-icalendar for the calendar), from
# runs of QXJOB in fresh working directories.
add_test(NAME event_files_parsed_back
         COMMAND /usr/bin/python3 ${dir}/event_files_check.py $<TARGET_FILE:QXJOB>
                 $<TARGET_FILE:make_delineations> ${CMAKE_SOURCE_DIR})
set_tests_properties(event_files_parsed_back PROPERTIES TIMEOUT 600 LABELS suite)
