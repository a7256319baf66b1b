/*
 * Runs all tests inside one TestProcess, which lives until RUN_ALL_TESTS returns.
 */
#include <gtest/gtest.h>

#include "support/test_process.h"

int main(int argc, char** argv) {
  const ringlark::testing_support::TestProcess process;
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
