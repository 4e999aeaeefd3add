#pragma once
// UiDrawer: turns the UI layer's flat frame (the retained UI model) and the immediate-mode GUI
// commands into Dear ImGui draw-list primitives. Both come resolved to window pixels (origin
// top-left), so drawing is a straight walk, back to front.
//
//   DrawUiFrame      images (plain, horizontal/vertical/radial fills), raw images, texts
//   DrawGuiCommands  rects, textures and labels recorded by OnGUI components
//   PlaceWorldSpaceItems  world-space canvases (name labels) projected through the camera into
//                    window pixels, so DrawUiFrame draws them like the rest; items behind the
//                    camera are dropped

#include <vector>

struct ImDrawList;

namespace quill {
class Camera;
struct UiFrame;
struct GuiCommand;
}  // namespace quill

namespace quill::render {

class TextureCache;

void DrawUiFrame(ImDrawList& list, const UiFrame& frame, TextureCache* textures = nullptr);
void PlaceWorldSpaceItems(UiFrame& frame, const Camera& camera);
void DrawGuiCommands(ImDrawList& list, const std::vector<GuiCommand>& commands, TextureCache* textures = nullptr);

}  // namespace quill::render
