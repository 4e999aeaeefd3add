#pragma once
// UiPass: the UI drawn over the scene with Dear ImGui. The UI model's draw lists go to the
// background list (under any debug window), immediate-mode components draw windows of their
// own between BeginFrame and EndFrame. Fonts come from the system's font packages: DejaVu
// Sans for Latin text, merged with Droid Sans Fallback for Japanese. Large Latin texts (the
// count-down, "Finish!", comments) draw with a second, display font rasterised at 96 pixels
// (DejaVu Sans Bold), so they stay sharp instead of blowing up the 22-pixel atlas. The atlas
// is built and uploaded once, at construction, as a one-channel texture; its pixels and the
// font files are then let go (the fonts cannot change afterwards).
//
//   UiLayer    a function that draws into the frame's background list
//   UiPass     BeginFrame (input and display size) / layers / EndFrame / Render

#include <functional>
#include <string>
#include <vector>

struct ImDrawList;
struct ImFont;
union SDL_Event;

namespace quill::render {

class Window;

// Draws one layer of the UI; `width` and `height` are the screen in pixels (origin top-left,
// as ImGui draws).
using UiLayer = std::function<void(ImDrawList& list, float width, float height)>;

class UiPass {
public:
    explicit UiPass(Window& window, float fontSize = 22.0f);
    ~UiPass();
    UiPass(const UiPass&) = delete;
    UiPass& operator=(const UiPass&) = delete;

    // ---- Layers ----------------------------------------------------------------------------
    void AddLayer(UiLayer layer) { layers_.push_back(std::move(layer)); }

    // ---- Frame -----------------------------------------------------------------------------
    void ProcessEvent(const SDL_Event& event);      // window events for ImGui's own widgets
    void BeginFrame(int width, int height);         // before the world's frame (OnGUI may draw)
    void EndFrame();                                // draws the layers and closes the frame
    void Render();                                  // into the bound framebuffer

    // ---- Fonts -----------------------------------------------------------------------------
    bool HasJapaneseGlyphs() const { return japanese_; }
    const std::string& FontProblem() const { return fontProblem_; }  // empty when all loaded

private:
    void LoadFonts(float size);
    void LoadDisplayFont();
    void UploadFontAtlas();

    std::vector<UiLayer> layers_;
    bool inFrame_ = false;
    bool japanese_ = false;
    std::string fontProblem_;
    int width_ = 0;
    int height_ = 0;
};

// Where the UI fonts are looked for (the Debian font packages' paths).
extern const char* const kLatinFontPath;
extern const char* const kJapaneseFontPath;
extern const char* const kDisplayFontPath;
inline constexpr float kDisplayFontSize = 96.0f;
// The display font for large Latin texts; nullptr when its file is missing.
ImFont* DisplayFont();

}  // namespace quill::render
