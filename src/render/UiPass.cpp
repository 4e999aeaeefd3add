#include "render/UiPass.h"

#include <imgui.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>

#include <GL/glew.h>

#include <filesystem>

#include "render/Window.h"

namespace quill::render {

// The game's face: Motoya L Maruberi (fonts-motoya-l-maruberi), a rounded gothic with Latin,
// kana and kanji; DejaVu Sans and Droid Sans Fallback fill in any glyph it lacks.
const char* const kRoundedFontPath = "/usr/share/fonts/truetype/motoya-l-maruberi/MTLmr3m.ttf";
const char* const kLatinFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const char* const kJapaneseFontPath = "/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf";
const char* const kDisplayFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

namespace {

void KeepCoverageOnly(ImFontAtlas& atlas, const unsigned char* coverage, int width, int height) {
    // One channel instead of four, read back as (1, 1, 1, coverage): the same texels the RGBA
    // upload gave, in a quarter of the memory.
    GLint previous = 0, alignment = 4;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &previous);
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(reinterpret_cast<intptr_t>(atlas.TexID)));
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, width, height, 0, GL_RED, GL_UNSIGNED_BYTE, coverage);
    const GLint swizzle[4] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
    glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
    glPixelStorei(GL_UNPACK_ALIGNMENT, alignment);
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(previous));
}

}  // namespace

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
    UploadFontAtlas();
}

void UiPass::UploadFontAtlas() {
    // The backend builds the atlas and uploads it as white RGBA; the coverage is all it holds.
    if (!ImGui_ImplOpenGL3_CreateDeviceObjects()) return;
    ImFontAtlas& atlas = *ImGui::GetIO().Fonts;
    unsigned char* coverage = nullptr;
    int width = 0, height = 0;
    atlas.GetTexDataAsAlpha8(&coverage, &width, &height);
    if (!atlas.TexPixelsUseColors && coverage != nullptr) KeepCoverageOnly(atlas, coverage, width, height);
    // The texture is on the GPU and the fonts never change: the pixels and the font files
    // (several megabytes of CJK outlines) are not needed again.
    atlas.ClearTexData();
    atlas.ClearInputData();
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
    const ImWchar* japanese = io.Fonts->GetGlyphRangesJapanese();
    ImFontConfig big;
    big.OversampleH = 1;  // a big glyph set: keep the atlas small
    big.PixelSnapH = true;
    bool first = true;
    // Each font in order; after the first, each only adds the glyphs the ones before it lack.
    const auto add = [&](const char* path, const ImWchar* ranges) {
        if (!fs::exists(path, ec)) {
            if (fontProblem_.empty()) fontProblem_ = std::string("missing font ") + path;
            return false;
        }
        ImFontConfig config = big;
        config.MergeMode = !first;
        const bool added = io.Fonts->AddFontFromFileTTF(path, size, &config, ranges) != nullptr;
        first = first && !added;
        return added;
    };
    const bool rounded = add(kRoundedFontPath, japanese);
    add(kLatinFontPath, nullptr);
    const bool fallback = add(kJapaneseFontPath, japanese);
    if (first) io.Fonts->AddFontDefault();
    japanese_ = rounded || fallback;
    LoadDisplayFont();
}

void UiPass::LoadDisplayFont() {
    std::error_code ec;
    // The game's rounded face when it is there, else a bold sans; without either, large texts
    // scale the UI font up.
    const char* path = std::filesystem::exists(kRoundedFontPath, ec) ? kRoundedFontPath : kDisplayFontPath;
    if (!std::filesystem::exists(path, ec)) return;
    ImFontConfig config;
    config.OversampleH = 1;
    ImGui::GetIO().Fonts->AddFontFromFileTTF(path, kDisplayFontSize, &config, ImGui::GetIO().Fonts->GetGlyphRangesDefault());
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
