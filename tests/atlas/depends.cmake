# The test of QXATLAS runs the program itself.
add_dependencies(test_${name} QXATLAS)
