# The shipped data staged in the build tree, which the setup tests prepare a directory from.
add_dependencies(test_setup qx_shipped_data)
