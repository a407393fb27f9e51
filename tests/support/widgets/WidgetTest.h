#pragma once

#include "tests/support/widgets/TestApplication.h"
#include "tests/support/widgets/WindowChecks.h"

#include <gtest/gtest.h>

namespace dbs::test {

// Base of window tests: the application object is there, and no window outlives a test.
class WidgetTest : public ::testing::Test {
protected:
    void SetUp() override { TestApplication(); }
    void TearDown() override { EXPECT_EQ(LeftOverWindows(), std::vector<std::string>()); }
};

} // namespace dbs::test
