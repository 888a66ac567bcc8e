target_link_libraries(test_${name} PRIVATE qx_stages)
target_link_libraries(test_${name} PRIVATE qx_delineations)
