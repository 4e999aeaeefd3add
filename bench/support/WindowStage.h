#pragma once
// The window the drawing benchmarks share: Mesa's software rasteriser at the reference
// resolution 640 x 1136, on the display there is or, without DISPLAY, on a private Xvfb. Opened
// once per benchmark program; `problem` says why when there is no view.

#include <cstdlib>
#include <memory>
#include <string>

#include "render/GameView.h"
#include "render/VirtualDisplay.h"

namespace quill::bench {

struct WindowStage {
    std::unique_ptr<render::VirtualDisplay> display;
    std::unique_ptr<render::GameView> view;
    std::string problem;

    WindowStage() {
        setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
        if (std::getenv("DISPLAY") == nullptr) {
            display = std::make_unique<render::VirtualDisplay>();
            if (!display->Running()) {
                problem = "no display: " + display->Problem();
                return;
            }
        }
        view = render::GameView::Open({640, 1136, true, false}, &problem);
    }
};

inline WindowStage& TheStage() {
    static WindowStage stage;
    return stage;
}

}  // namespace quill::bench
