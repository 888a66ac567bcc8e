# The tests of lpt2pdf build only where the utility itself builds (cairo installed); elsewhere
# test_lpt2pdf holds a single skipped test.
if(TARGET qx_lpt2pdf)
  target_compile_definitions(test_${name} PRIVATE QX_HAVE_LPT2PDF=1
                             QX_LPT2PDF_PROGRAM="$<TARGET_FILE:lpt2pdf>")
  add_dependencies(test_${name} lpt2pdf)
endif()
