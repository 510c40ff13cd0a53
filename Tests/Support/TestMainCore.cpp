/*
 * Runs the tests without a GUI, installing the common seams first.
 */
#include "TestSupport.h"

#include <gtest/gtest.h>
#include <QCoreApplication>

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  InstallTestSeams();
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
