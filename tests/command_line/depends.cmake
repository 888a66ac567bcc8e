# Whole jobs run in working directories prepared by QXSETUP, in this program and by a copy of
# QXJOB set apart from the picture module.
add_dependencies(test_${name} QXJOB QXSETUP)
