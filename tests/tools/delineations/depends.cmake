# The command-line tests run the built make_delineations program.
add_dependencies(test_${name} make_delineations)
# And the sky event texts' program.
add_dependencies(test_${name} make_sky_event_texts)
