# The whole chain of real stages, and the delineation compiler to prepare a working directory.
target_link_libraries(test_suite PRIVATE qx_stages qx_delineations)
target_link_libraries(test_suite PRIVATE qx_command_line)
