// Built in place of solar_time_erfa.cc when ERFA is not found.
#include <gtest/gtest.h>

TEST(EquationOfTime, AgreesWithErfaFrom1900To2100) {
  GTEST_SKIP() << "ERFA (Debian: liberfa-dev) was not found when building: the equation of "
                  "time is checked only against published values";
}
