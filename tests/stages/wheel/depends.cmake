# The chart file written by the computation stage's writer is read back by the wheel.
target_link_libraries(test_${name} PRIVATE qx_calc)
