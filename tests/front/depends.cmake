# The readers of the files job entry writes: the job interpreter's job file reader and the chart
# computation's natal data reader.
target_link_libraries(test_front PRIVATE qx_prep qx_calc)
