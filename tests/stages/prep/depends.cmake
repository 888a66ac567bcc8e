# One test reads chart files made by the computation stage's own writer.
target_link_libraries(test_prep PRIVATE qx_calc)
