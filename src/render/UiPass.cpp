#include "render/UiPass.h"

#include <imgui.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>

#include <filesystem>

#include "render/Window.h"

namespace quill::render {

const char* const kLatinFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const char* const kJapaneseFontPath = "/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf";
const char* const kDisplayFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

UiPass::UiPass(Window& window, float fontSize) {
    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // no imgui.ini next to the game
    io.LogFilename = nullptr;
    ImGui::StyleColorsDark();
    LoadFonts(fontSize);
    ImGui_ImplSDL2_InitForOpenGL(window.Handle(), window.GlContext());
    ImGui_ImplOpenGL3_Init("#version 330 core");
}

UiPass::~UiPass() {
    ImGui_ImplOpenGL3_Shutdown();
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext();
}

void UiPass::LoadFonts(float size) {
    ImGuiIO& io = ImGui::GetIO();
    namespace fs = std::filesystem;
    std::error_code ec;
    if (!fs::exists(kLatinFontPath, ec)) {
        fontProblem_ = std::string("missing font ") + kLatinFontPath;
        io.Fonts->AddFontDefault();
    } else {
        io.Fonts->AddFontFromFileTTF(kLatinFontPath, size);
    }
    if (!fs::exists(kJapaneseFontPath, ec)) {
        if (fontProblem_.empty()) fontProblem_ = std::string("missing font ") + kJapaneseFontPath;
        return;
    }
    ImFontConfig merge;
    merge.MergeMode = true;
    merge.OversampleH = 1;  // a big glyph set: keep the atlas small
    merge.PixelSnapH = true;
    japanese_ = io.Fonts->AddFontFromFileTTF(kJapaneseFontPath, size, &merge, io.Fonts->GetGlyphRangesJapanese()) !=
                nullptr;
    LoadDisplayFont();
}

void UiPass::LoadDisplayFont() {
    std::error_code ec;
    if (!std::filesystem::exists(kDisplayFontPath, ec)) return;  // large texts scale the UI font up
    ImFontConfig config;
    config.OversampleH = 1;
    ImGui::GetIO().Fonts->AddFontFromFileTTF(kDisplayFontPath, kDisplayFontSize, &config,
                                             ImGui::GetIO().Fonts->GetGlyphRangesDefault());
}

ImFont* DisplayFont() {
    const ImVector<ImFont*>& fonts = ImGui::GetIO().Fonts->Fonts;
    return fonts.Size > 1 ? fonts[1] : nullptr;
}

void UiPass::ProcessEvent(const SDL_Event& event) { ImGui_ImplSDL2_ProcessEvent(&event); }

void UiPass::BeginFrame(int width, int height) {
    if (inFrame_) EndFrame();
    width_ = width;
    height_ = height;
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    // Draw at the drawable size even when the window is hidden or scaled.
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = ImVec2(static_cast<float>(width), static_cast<float>(height));
    io.DisplayFramebufferScale = ImVec2(1, 1);
    ImGui::NewFrame();
    inFrame_ = true;
}

void UiPass::EndFrame() {
    if (!inFrame_) return;
    ImDrawList& background = *ImGui::GetBackgroundDrawList();
    for (const UiLayer& layer : layers_) layer(background, static_cast<float>(width_), static_cast<float>(height_));
    ImGui::Render();
    inFrame_ = false;
}

void UiPass::Render() {
    if (inFrame_) EndFrame();
    ImDrawData* data = ImGui::GetDrawData();
    if (data != nullptr) ImGui_ImplOpenGL3_RenderDrawData(data);
}

}  // namespace quill::render
