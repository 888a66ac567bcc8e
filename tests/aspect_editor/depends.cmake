# The editor reads ASPECT.DAT with the job interpreter's parser; one test runs the program itself.
target_link_libraries(test_aspect_editor PRIVATE qx_prep)
add_dependencies(test_aspect_editor QXASPECT)
