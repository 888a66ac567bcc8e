# One test runs the program itself.
add_dependencies(test_aspect_editor QXASPECT)
