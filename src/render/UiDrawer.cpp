#include "render/UiDrawer.h"

#include <imgui.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <string>

#include "platform/ui/ImmediateGui.h"
#include "platform/ui/UiFrame.h"

namespace quill::render {

namespace {

ImU32 ToImColor(const Color& c) {
    const auto byte = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    return IM_COL32(byte(c.r), byte(c.g), byte(c.b), byte(c.a));
}

ImVec2 ToIm(Vector2 v) { return ImVec2(v.x, v.y); }

Vector2 Lerp(Vector2 a, Vector2 b, float t) { return Vector2(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t); }

// Rich text shows without its markup: <b>, <color=#fff>, <size=20> and their closing tags.
std::string PlainText(const std::string& text, bool richText) {
    if (!richText) return text;
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '<') {
            const size_t close = text.find('>', i);
            if (close != std::string::npos) {
                i = close;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

// A horizontal or vertical fill keeps the part of the quad from the fill origin.
void DrawLinearFill(ImDrawList& list, const Vector2 (&c)[4], FillMethod method, int origin, float amount, ImU32 color) {
    // c: top-left, top-right, bottom-right, bottom-left
    Vector2 q[4] = {c[0], c[1], c[2], c[3]};
    if (method == FillMethod::Horizontal) {
        if (origin == 0) {  // from the left
            q[1] = Lerp(c[0], c[1], amount);
            q[2] = Lerp(c[3], c[2], amount);
        } else {
            q[0] = Lerp(c[1], c[0], amount);
            q[3] = Lerp(c[2], c[3], amount);
        }
    } else {
        if (origin == 0) {  // from the bottom
            q[0] = Lerp(c[3], c[0], amount);
            q[1] = Lerp(c[2], c[1], amount);
        } else {
            q[3] = Lerp(c[0], c[3], amount);
            q[2] = Lerp(c[1], c[2], amount);
        }
    }
    list.AddQuadFilled(ToIm(q[0]), ToIm(q[1]), ToIm(q[2]), ToIm(q[3]), color);
}

// A radial fill sweeps from its origin (bottom, right, top, left) around the centre, clipped
// to the quad: a fan of thin slices, each clipped by projecting onto the quad's edges.
void DrawRadialFill(ImDrawList& list, const Vector2 (&c)[4], int origin, float amount, bool clockwise, ImU32 color) {
    const Vector2 centre = Lerp(c[0], c[2], 0.5f);
    const Vector2 ux = Vector2((c[1].x - c[0].x) * 0.5f, (c[1].y - c[0].y) * 0.5f);  // half right
    const Vector2 uy = Vector2((c[0].x - c[3].x) * 0.5f, (c[0].y - c[3].y) * 0.5f);  // half up
    // Origin angles in the element's frame (x right, y up): bottom, right, top, left.
    static constexpr float kStart[4] = {-90.0f, 0.0f, 90.0f, 180.0f};
    const float start = kStart[std::clamp(origin, 0, 3)] * Mathf::Deg2Rad;
    const float sweep = amount * 2.0f * Mathf::PI * (clockwise ? -1.0f : 1.0f);
    const int slices = std::max(2, static_cast<int>(std::ceil(amount * 64.0f)));
    const auto pointAt = [&](float angle) {
        float x = std::cos(angle), y = std::sin(angle);
        const float m = std::max(std::fabs(x), std::fabs(y));  // onto the square's edge
        x /= m;
        y /= m;
        return Vector2(centre.x + ux.x * x + uy.x * y, centre.y + ux.y * x + uy.y * y);
    };
    Vector2 previous = pointAt(start);
    for (int i = 1; i <= slices; ++i) {
        const Vector2 next = pointAt(start + sweep * static_cast<float>(i) / static_cast<float>(slices));
        list.AddTriangleFilled(ToIm(centre), ToIm(previous), ToIm(next), color);
        previous = next;
    }
}

void DrawText(ImDrawList& list, const std::string& text, float size, TextAnchor alignment, const Rect& box, bool wrap,
              ImU32 color) {
    if (text.empty() || size <= 0) return;
    ImFont* font = ImGui::GetFont();
    const float wrapWidth = wrap ? std::max(box.width, 1.0f) : 0.0f;
    const ImVec2 extent = font->CalcTextSizeA(size, FLT_MAX, wrapWidth, text.c_str());
    const int column = static_cast<int>(alignment) % 3;
    const int row = static_cast<int>(alignment) / 3;
    const float x = box.x + (column == 0 ? 0.0f : column == 1 ? (box.width - extent.x) * 0.5f : box.width - extent.x);
    const float y = box.y + (row == 0 ? 0.0f : row == 1 ? (box.height - extent.y) * 0.5f : box.height - extent.y);
    list.AddText(font, size, ImVec2(x, y), color, text.c_str(), nullptr, wrapWidth);
}

}  // namespace

void DrawUiFrame(ImDrawList& list, const UiFrame& frame) {
    for (const UiDrawItem& item : frame.items) {
        if (item.worldSpace || item.color.a <= 0.0f) continue;  // world-space canvases: not drawn here
        if (item.clipped) list.PushClipRect(ImVec2(item.clip.x, item.clip.y),
                                            ImVec2(item.clip.x + item.clip.width, item.clip.y + item.clip.height), true);
        const ImU32 color = ToImColor(item.color);
        switch (item.kind) {
        case UiDrawKind::Image:
            if (item.imageType == ImageType::Filled && item.fillAmount < 1.0f) {
                const float amount = std::clamp(item.fillAmount, 0.0f, 1.0f);
                if (amount <= 0.0f) break;
                if (item.fillMethod == FillMethod::Radial360)
                    DrawRadialFill(list, item.corners, item.fillOrigin, amount, item.fillClockwise, color);
                else
                    DrawLinearFill(list, item.corners, item.fillMethod, item.fillOrigin, amount, color);
                break;
            }
            [[fallthrough]];
        case UiDrawKind::RawImage:
            list.AddQuadFilled(ToIm(item.corners[0]), ToIm(item.corners[1]), ToIm(item.corners[2]),
                               ToIm(item.corners[3]), color);
            break;
        case UiDrawKind::Text:
            DrawText(list, PlainText(item.text, item.richText), item.fontSizePixels, item.alignment, item.bounds,
                     item.wrap, color);
            break;
        }
        if (item.clipped) list.PopClipRect();
    }
}

void DrawGuiCommands(ImDrawList& list, const std::vector<GuiCommand>& commands) {
    for (const GuiCommand& command : commands) {
        const ImU32 color = ToImColor(command.color);
        if (command.kind == GuiCommandKind::Label) {
            const Rect box{command.corners[0].x, command.corners[0].y, command.rect.width, command.rect.height};
            DrawText(list, command.text, command.fontSizePixels, command.alignment, box, false, color);
            continue;
        }
        list.AddQuadFilled(ToIm(command.corners[0]), ToIm(command.corners[1]), ToIm(command.corners[2]),
                           ToIm(command.corners[3]), color);
    }
}

}  // namespace quill::render
