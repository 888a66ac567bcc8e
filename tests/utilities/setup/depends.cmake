# The shipped data staged in the build tree, which the setup tests prepare a directory from, and
# the program whose options they run.
add_dependencies(test_setup qx_shipped_data QXSETUP)
