# The event files read back by real parsers (Debian's python3-icalendar for the calendar), from
# runs of QXJOB in fresh working directories.
add_test(NAME event_files_parsed_back
         COMMAND /usr/bin/python3 ${dir}/event_files_check.py $<TARGET_FILE:QXJOB>
                 $<TARGET_FILE:make_delineations> ${CMAKE_SOURCE_DIR})
set_tests_properties(event_files_parsed_back PROPERTIES TIMEOUT 600 LABELS suite)

# Names and titles in the scripts of today through the printer file, its PDF and the event files;
# a calendar imported a second time after a change of mode and of period holds each event once.
add_test(NAME events.Utf8NamesAndACalendarImportedTwice
         COMMAND /usr/bin/python3 ${dir}/utf8_and_reimport_check.py $<TARGET_FILE:QXJOB> $<TARGET_FILE:QXSETUP>)
set_tests_properties(events.Utf8NamesAndACalendarImportedTwice PROPERTIES TIMEOUT 600 LABELS suite)
