# The web page in Debian's Chromium, headless, through Playwright (tests/web/run.sh installs it from
# npm into the build tree), against this build's QXWEB, QXJOB and QXSETUP.
if(TARGET QXWEB)
  add_test(NAME web.BrowserTests COMMAND bash ${dir}/run.sh ${CMAKE_BINARY_DIR})
  set_tests_properties(web.BrowserTests PROPERTIES TIMEOUT 900 LABELS suite)
endif()
