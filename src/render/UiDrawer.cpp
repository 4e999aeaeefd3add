#include "render/UiDrawer.h"

#include <imgui.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <string>

#include "platform/assets/Sprite.h"
#include "platform/camera/Camera.h"
#include "platform/ui/ImmediateGui.h"
#include "platform/ui/UiFrame.h"
#include "render/TextureCache.h"
#include "render/UiPass.h"

namespace quill::render {

namespace {

// Canvas units per sprite world unit: a sprite of 100 pixels per unit shows 1:1 on the canvas.
constexpr float kReferencePixelsPerUnit = 100.0f;

ImU32 ToImColor(const Color& c) {
    const auto byte = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    return IM_COL32(byte(c.r), byte(c.g), byte(c.b), byte(c.a));
}

ImVec2 ToIm(Vector2 v) { return ImVec2(v.x, v.y); }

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

// What an image paints: its quad (top-left corner, the edge to the top-right, the edge to the
// bottom-left), the texture part shown over it (UVs at the top-left and bottom-right; a flat
// image maps the whole quad to the font atlas's white pixel) and the tint. Shapes are given in
// the quad's unit square: s from the left edge, t from the top.
struct Surface {
    Vector2 origin, across, down;
    ImVec2 uv0, uv1;
    ImU32 color = 0;

    ImVec2 Position(float s, float t) const {
        return ImVec2(origin.x + across.x * s + down.x * t, origin.y + across.y * s + down.y * t);
    }
    ImVec2 Uv(float s, float t) const { return ImVec2(uv0.x + (uv1.x - uv0.x) * s, uv0.y + (uv1.y - uv0.y) * t); }
    // The part [s0, s1] x [t0, t1] of this surface as a surface of its own.
    Surface Part(float s0, float t0, float s1, float t1) const {
        const ImVec2 p = Position(s0, t0), a = Uv(s0, t0), b = Uv(s1, t1);
        return {Vector2(p.x, p.y), Vector2(across.x * (s1 - s0), across.y * (s1 - s0)),
                Vector2(down.x * (t1 - t0), down.y * (t1 - t0)), a, b, color};
    }
};

Surface SurfaceOf(const Vector2 (&c)[4], ImU32 color) {
    const ImVec2 white = ImGui::GetFontTexUvWhitePixel();
    return {c[0], Vector2(c[1].x - c[0].x, c[1].y - c[0].y), Vector2(c[3].x - c[0].x, c[3].y - c[0].y), white, white,
            color};
}

// The rectangle [s0, s1] x [t0, t1] of the surface, with its own UVs at its top-left and
// bottom-right (nine-slice patches stretch differently from their texture part).
void AddPatch(ImDrawList& list, const Surface& f, float s0, float t0, float s1, float t1, ImVec2 uvA, ImVec2 uvB) {
    if (s1 <= s0 || t1 <= t0) return;
    list.PrimReserve(6, 4);
    list.PrimQuadUV(f.Position(s0, t0), f.Position(s1, t0), f.Position(s1, t1), f.Position(s0, t1), uvA,
                    ImVec2(uvB.x, uvA.y), uvB, ImVec2(uvA.x, uvB.y), f.color);
}

void AddRect(ImDrawList& list, const Surface& f, float s0, float t0, float s1, float t1) {
    AddPatch(list, f, s0, t0, s1, t1, f.Uv(s0, t0), f.Uv(s1, t1));
}

// A horizontal or vertical fill keeps the part of the quad from the fill origin.
void DrawLinearFill(ImDrawList& list, const Surface& f, FillMethod method, int origin, float amount) {
    if (method == FillMethod::Horizontal) {
        if (origin == 0)  // from the left
            AddRect(list, f, 0, 0, amount, 1);
        else
            AddRect(list, f, 1 - amount, 0, 1, 1);
    } else {
        if (origin == 0)  // from the bottom
            AddRect(list, f, 0, 1 - amount, 1, 1);
        else
            AddRect(list, f, 0, 0, 1, amount);
    }
}

// A radial fill sweeps from its origin (bottom, right, top, left) around the centre, clipped
// to the quad: a fan of thin slices, each clipped by projecting onto the quad's edges.
void DrawRadialFill(ImDrawList& list, const Surface& f, int origin, float amount, bool clockwise) {
    // Origin angles in the element's frame (x right, y up): bottom, right, top, left.
    static constexpr float kStart[4] = {-90.0f, 0.0f, 90.0f, 180.0f};
    const float start = kStart[std::clamp(origin, 0, 3)] * Mathf::Deg2Rad;
    const float sweep = amount * 2.0f * Mathf::PI * (clockwise ? -1.0f : 1.0f);
    const int slices = std::max(2, static_cast<int>(std::ceil(amount * 64.0f)));
    const auto pointAt = [&](float angle) {
        float x = std::cos(angle), y = std::sin(angle);
        const float m = std::max(std::fabs(x), std::fabs(y));  // onto the square's edge
        return ImVec2(0.5f + 0.5f * x / m, 0.5f - 0.5f * y / m);
    };
    const auto vertex = [&](ImVec2 st) { list.PrimVtx(f.Position(st.x, st.y), f.Uv(st.x, st.y), f.color); };
    ImVec2 previous = pointAt(start);
    for (int i = 1; i <= slices; ++i) {
        const ImVec2 next = pointAt(start + sweep * static_cast<float>(i) / static_cast<float>(slices));
        list.PrimReserve(3, 3);
        vertex(ImVec2(0.5f, 0.5f));
        vertex(previous);
        vertex(next);
        previous = next;
    }
}

// A sliced sprite keeps its borders at their own size (scaled like the canvas, shrunk
// together when the quad is smaller than both) and stretches the middle.
void DrawSliced(ImDrawList& list, const Surface& f, const Sprite& sprite, const UiTexture& texture, float scale) {
    const float k = scale * kReferencePixelsPerUnit / std::max(sprite.pixelsPerUnit, 0.0001f);
    const float width = std::hypot(f.across.x, f.across.y), height = std::hypot(f.down.x, f.down.y);
    if (width <= 0 || height <= 0) return;
    float left = sprite.borderLeft * k, right = sprite.borderRight * k;
    float top = sprite.borderTop * k, bottom = sprite.borderBottom * k;
    if (left + right > width) {
        const float fit = width / (left + right);
        left *= fit;
        right *= fit;
    }
    if (top + bottom > height) {
        const float fit = height / (top + bottom);
        top *= fit;
        bottom *= fit;
    }
    const float w = static_cast<float>(texture.width), h = static_cast<float>(texture.height);
    const PixelRect& r = sprite.rect;
    const float s[4] = {0, left / width, 1 - right / width, 1};
    const float t[4] = {0, top / height, 1 - bottom / height, 1};
    const float u[4] = {r.x / w, (r.x + sprite.borderLeft) / w, (r.x + r.width - sprite.borderRight) / w,
                        (r.x + r.width) / w};
    // Texture rows run top first; the sprite's rect counts from the bottom.
    const float v[4] = {(h - r.y - r.height) / h, (h - r.y - r.height + sprite.borderTop) / h,
                        (h - r.y - sprite.borderBottom) / h, (h - r.y) / h};
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
            AddPatch(list, f, s[column], t[row], s[column + 1], t[row + 1], ImVec2(u[column], v[row]),
                     ImVec2(u[column + 1], v[row + 1]));
}

// The sprite's texture over the surface: the rect's UVs, and with `preserveAspect` the
// largest centred part of the quad of the sprite's shape.
Surface Textured(const Surface& flat, const Sprite& sprite, const UiTexture& texture, bool preserveAspect) {
    const float w = static_cast<float>(texture.width), h = static_cast<float>(texture.height);
    const PixelRect& r = sprite.rect;
    Surface f = flat;
    f.uv0 = ImVec2(r.x / w, (h - r.y - r.height) / h);
    f.uv1 = ImVec2((r.x + r.width) / w, (h - r.y) / h);
    if (!preserveAspect || r.width <= 0 || r.height <= 0) return f;
    const float width = std::hypot(f.across.x, f.across.y), height = std::hypot(f.down.x, f.down.y);
    if (width <= 0 || height <= 0) return f;
    // The whole sprite over the part of the quad that has its shape.
    const float aspect = r.width / r.height;
    const bool wide = width / height > aspect;
    const float half = (wide ? height * aspect / width : width / aspect / height) * 0.5f;  // of the long side
    Surface fitted = wide ? f.Part(0.5f - half, 0, 0.5f + half, 1) : f.Part(0, 0.5f - half, 1, 0.5f + half);
    fitted.uv0 = f.uv0;
    fitted.uv1 = f.uv1;
    return fitted;
}

// The texture of an image's sprite, or nullptr when it has none or it cannot be drawn.
const UiTexture* SpriteTexture(const SpriteRef& sprite, TextureCache* textures) {
    if (!sprite || textures == nullptr) return nullptr;
    return textures->Find(sprite->texture);
}

void DrawImage(ImDrawList& list, const UiDrawItem& item, ImU32 color, TextureCache* textures) {
    const Surface flat = SurfaceOf(item.corners, color);
    const UiTexture* texture = SpriteTexture(item.sprite, textures);
    if (texture != nullptr) list.PushTextureID(texture->id);
    const bool sliced = texture != nullptr && item.imageType == ImageType::Sliced &&
                        (item.sprite->borderLeft > 0 || item.sprite->borderRight > 0 || item.sprite->borderTop > 0 ||
                         item.sprite->borderBottom > 0);
    if (sliced) {
        DrawSliced(list, flat, *item.sprite, *texture, item.scale);
    } else {
        const bool keepAspect = item.preserveAspect && item.imageType != ImageType::Sliced;
        const Surface f = texture != nullptr ? Textured(flat, *item.sprite, *texture, keepAspect) : flat;
        const float amount = std::clamp(item.fillAmount, 0.0f, 1.0f);
        if (item.imageType != ImageType::Filled || amount >= 1.0f)
            AddRect(list, f, 0, 0, 1, 1);
        else if (amount > 0.0f && item.fillMethod == FillMethod::Radial360)
            DrawRadialFill(list, f, item.fillOrigin, amount, item.fillClockwise);
        else if (amount > 0.0f)
            DrawLinearFill(list, f, item.fillMethod, item.fillOrigin, amount);
    }
    if (texture != nullptr) list.PopTextureID();
}

// The display font for large texts it has every glyph of (plain ASCII), else the UI font.
ImFont* FontFor(const std::string& text, float size) {
    constexpr float kLargeText = 40.0f;
    ImFont* display = size >= kLargeText ? DisplayFont() : nullptr;
    if (display == nullptr) return ImGui::GetFont();
    const bool ascii = std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 128; });
    return ascii ? display : ImGui::GetFont();
}

// The text's outline: the glyphs drawn in the outline colour at eight offsets around them.
void DrawTextOutline(ImDrawList& list, ImFont* font, float size, ImVec2 at, float width, ImU32 color,
                     const std::string& text, float wrapWidth) {
    const float d = width * 0.7071f;
    const ImVec2 offsets[8] = {{-width, 0}, {width, 0}, {0, -width}, {0, width}, {-d, -d}, {d, -d}, {-d, d}, {d, d}};
    for (const ImVec2& o : offsets)
        list.AddText(font, size, ImVec2(at.x + o.x, at.y + o.y), color, text.c_str(), nullptr, wrapWidth);
}

void DrawText(ImDrawList& list, const std::string& text, float size, TextAnchor alignment, const Rect& box, bool wrap,
              ImU32 color, float outlineWidth = 0, ImU32 outlineColor = 0) {
    if (text.empty() || size <= 0) return;
    ImFont* font = FontFor(text, size);
    const float wrapWidth = wrap ? std::max(box.width, 1.0f) : 0.0f;
    const ImVec2 extent = font->CalcTextSizeA(size, FLT_MAX, wrapWidth, text.c_str());
    const int column = static_cast<int>(alignment) % 3;
    const int row = static_cast<int>(alignment) / 3;
    const float x = box.x + (column == 0 ? 0.0f : column == 1 ? (box.width - extent.x) * 0.5f : box.width - extent.x);
    const float y = box.y + (row == 0 ? 0.0f : row == 1 ? (box.height - extent.y) * 0.5f : box.height - extent.y);
    if (outlineWidth > 0 && (outlineColor & IM_COL32_A_MASK) != 0)
        DrawTextOutline(list, font, size, ImVec2(x, y), outlineWidth, outlineColor, text, wrapWidth);
    list.AddText(font, size, ImVec2(x, y), color, text.c_str(), nullptr, wrapWidth);
}

// A render target (or any named texture) over the image's quad, its UV rect counted from the
// texture's bottom-left as GL stores it; without the texture the quad shows its colour.
void DrawRawImage(ImDrawList& list, const UiDrawItem& item, ImU32 color, TextureCache* textures) {
    const UiTexture* texture = textures != nullptr ? textures->FindNamed(item.texture) : nullptr;
    if (texture == nullptr) {
        list.AddQuadFilled(ToIm(item.corners[0]), ToIm(item.corners[1]), ToIm(item.corners[2]), ToIm(item.corners[3]),
                           color);
        return;
    }
    const Rect& uv = item.uv;
    list.PushTextureID(texture->id);
    list.PrimReserve(6, 4);
    list.PrimQuadUV(ToIm(item.corners[0]), ToIm(item.corners[1]), ToIm(item.corners[2]), ToIm(item.corners[3]),
                    ImVec2(uv.x, uv.y + uv.height), ImVec2(uv.x + uv.width, uv.y + uv.height), ImVec2(uv.x + uv.width, uv.y),
                    ImVec2(uv.x, uv.y), color);
    list.PopTextureID();
}

}  // namespace

void PlaceWorldSpaceItems(UiFrame& frame, const Camera& camera) {
    const float width = static_cast<float>(frame.screenWidth), height = static_cast<float>(frame.screenHeight);
    if (width <= 0 || height <= 0) return;
    const float aspect = width / height;
    std::vector<UiDrawItem> placed;
    placed.reserve(frame.items.size());
    for (UiDrawItem& item : frame.items) {
        if (!item.worldSpace) {
            placed.push_back(std::move(item));
            continue;
        }
        bool inFront = true;
        float x0 = FLT_MAX, y0 = FLT_MAX, x1 = -FLT_MAX, y1 = -FLT_MAX;
        for (int i = 0; i < 4; ++i) {
            const Vector3 v = camera.WorldToViewportPoint(item.worldCorners[i], aspect);
            inFront = inFront && v.z > camera.nearClipPlane;
            item.corners[i] = {v.x * width, (1 - v.y) * height};
            x0 = std::min(x0, item.corners[i].x);
            x1 = std::max(x1, item.corners[i].x);
            y0 = std::min(y0, item.corners[i].y);
            y1 = std::max(y1, item.corners[i].y);
        }
        const float worldEdge = Vector3::Distance(item.worldCorners[0], item.worldCorners[3]);
        if (!inFront || worldEdge <= 0) continue;
        // Pixels per canvas unit: the projected left edge over its length in canvas units.
        const float screenEdge = std::hypot(item.corners[0].x - item.corners[3].x, item.corners[0].y - item.corners[3].y);
        const float pixelsPerCanvasUnit = screenEdge / worldEdge * item.scale;
        item.bounds = {x0, y0, x1 - x0, y1 - y0};
        item.fontSizePixels *= pixelsPerCanvasUnit;
        item.outlineWidthPixels *= pixelsPerCanvasUnit;
        item.scale = pixelsPerCanvasUnit;
        item.worldSpace = false;
        placed.push_back(std::move(item));
    }
    frame.items = std::move(placed);
}

void DrawUiFrame(ImDrawList& list, const UiFrame& frame, TextureCache* textures) {
    for (const UiDrawItem& item : frame.items) {
        if (item.worldSpace || item.color.a <= 0.0f) continue;  // world-space canvases: not drawn here
        if (item.clipped) list.PushClipRect(ImVec2(item.clip.x, item.clip.y),
                                            ImVec2(item.clip.x + item.clip.width, item.clip.y + item.clip.height), true);
        const ImU32 color = ToImColor(item.color);
        switch (item.kind) {
        case UiDrawKind::Image:
            DrawImage(list, item, color, textures);
            break;
        case UiDrawKind::RawImage:
            DrawRawImage(list, item, color, textures);
            break;
        case UiDrawKind::Text:
            DrawText(list, PlainText(item.text, item.richText), item.fontSizePixels, item.alignment, item.bounds,
                     item.wrap, color, item.outlineWidthPixels, ToImColor(item.outlineColor));
            break;
        }
        if (item.clipped) list.PopClipRect();
    }
}

void DrawGuiCommands(ImDrawList& list, const std::vector<GuiCommand>& commands, TextureCache* textures) {
    for (const GuiCommand& command : commands) {
        const ImU32 color = ToImColor(command.color);
        if (command.kind == GuiCommandKind::Label) {
            const Rect box{command.corners[0].x, command.corners[0].y, command.rect.width, command.rect.height};
            DrawText(list, command.text, command.fontSizePixels, command.alignment, box, false, color);
            continue;
        }
        const UiTexture* texture =
            command.kind == GuiCommandKind::Texture ? SpriteTexture(command.sprite, textures) : nullptr;
        if (texture != nullptr) {
            list.PushTextureID(texture->id);
            AddRect(list, Textured(SurfaceOf(command.corners, color), *command.sprite, *texture, false), 0, 0, 1, 1);
            list.PopTextureID();
            continue;
        }
        list.AddQuadFilled(ToIm(command.corners[0]), ToIm(command.corners[1]), ToIm(command.corners[2]),
                           ToIm(command.corners[3]), color);
    }
}

}  // namespace quill::render
