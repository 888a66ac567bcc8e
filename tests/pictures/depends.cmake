# The pictures are read back by pugixml (SVG), rsvg-convert, pdffonts and pdftotext; the charts of
# the tests take their cusps from the house routines and whole jobs run through QXJOB.
find_package(PkgConfig REQUIRED)
pkg_check_modules(QX_PUGIXML REQUIRED IMPORTED_TARGET pugixml)
target_link_libraries(test_pictures PRIVATE PkgConfig::QX_PUGIXML qx_astronomy qx_command_line qx_delineations)
