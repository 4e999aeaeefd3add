#pragma once
// PictureDisplay: a private Xvfb display for a suite of picture tests (the renderer in a real,
// hidden window, with Mesa's software renderer), shared by the suite's tests.
//
//   class MyPictures : public PictureDisplay<::testing::Test> { ... };
//   SetUp:  if (!DisplayRunning()) GTEST_SKIP() << DisplayProblem();  then OpenView(w, h)

#include <stdlib.h>

#include <memory>
#include <string>

#include "render/GameView.h"
#include "render/VirtualDisplay.h"

namespace quill::test {

template <class Base>
class PictureDisplay : public Base {
public:
    static void SetUpTestSuite() {
        setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
        display_ = std::make_unique<render::VirtualDisplay>();
    }
    static void TearDownTestSuite() { display_.reset(); }

protected:
    static bool DisplayRunning() { return display_ && display_->Running(); }
    static std::string DisplayProblem() { return "no virtual display: " + (display_ ? display_->Problem() : std::string()); }
    // A hidden view of `width` x `height` pixels; nullptr (and why in `error`) when none opens.
    static std::unique_ptr<render::GameView> OpenView(int width, int height, std::string* error) {
        return render::GameView::Open({width, height, true, false}, error);
    }

private:
    static inline std::unique_ptr<render::VirtualDisplay> display_;
};

}  // namespace quill::test
