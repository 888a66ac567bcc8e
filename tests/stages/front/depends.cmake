# The readers of the files job entry writes: the job interpreter's job file reader, the chart
# computation's natal data reader and the report's pair selection reader.
target_link_libraries(test_front PRIVATE qx_prep qx_calc qx_report)
