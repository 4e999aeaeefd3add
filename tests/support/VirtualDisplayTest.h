#pragma once
// VirtualDisplayTest: the base of a test suite that needs a window — a private Xvfb display for
// the suite (software GL), and every test skipped when it cannot start. A derived SetUp calls
// VirtualDisplayTest::SetUp first and returns when the test IsSkipped().

#include <gtest/gtest.h>
#include <stdlib.h>

#include <memory>

#include "render/VirtualDisplay.h"

namespace quill::testing {

class VirtualDisplayTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
        display_ = std::make_unique<render::VirtualDisplay>();
    }
    static void TearDownTestSuite() { display_.reset(); }
    void SetUp() override {
        if (!display_->Running()) GTEST_SKIP() << "no virtual display: " << display_->Problem();
    }

    static inline std::unique_ptr<render::VirtualDisplay> display_;
};

}  // namespace quill::testing
