#pragma once
// VirtualDisplay: a private Xvfb X server for tests and benchmarks that need a window where
// there is no screen. Started on a free display number (Xvfb picks it and reports it), with
// no TCP listener; stopped and reaped on destruction. DISPLAY is set for this process while
// it runs and restored afterwards.

#include <string>
#include <sys/types.h>

namespace quill::render {

class VirtualDisplay {
public:
    // Starts Xvfb with one screen of `width` x `height` x 24. Check Running() / Problem().
    VirtualDisplay(int width = 1280, int height = 1280);
    ~VirtualDisplay();
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    bool Running() const { return pid_ > 0; }
    const std::string& Name() const { return name_; }        // ":N"
    const std::string& Problem() const { return problem_; }  // why it is not running

    // The Xvfb program found on PATH, or empty.
    static std::string FindXvfb();

private:
    pid_t pid_ = -1;
    std::string name_;
    std::string problem_;
    std::string previousDisplay_;
    bool hadDisplay_ = false;
};

}  // namespace quill::render
