# The command-line tests run the built make_delineations program.
add_dependencies(test_${name} make_delineations)
