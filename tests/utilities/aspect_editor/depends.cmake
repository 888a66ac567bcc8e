# One test runs the program itself.
add_dependencies(test_aspect_editor QXASPECT)
# The editor's file is loaded by the job interpreter too.
target_link_libraries(test_aspect_editor PRIVATE qx_prep)
