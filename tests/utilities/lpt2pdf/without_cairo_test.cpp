/*
 * Shows one skipped test when the converter's own tests are compiled out.
 */
#include <gtest/gtest.h>

#ifndef QX_HAVE_LPT2PDF
TEST(Lpt2pdf, LeftOutWithoutCairo) {
    GTEST_SKIP() << "lpt2pdf is not built: cairo was not found when the build was configured";
}
#endif
