#pragma once
// Material: how a surface looks, in the terms of the engine's standard lit shader — a main
// colour, named float / colour / texture properties, shader keywords, tags and a render queue.
// The blend mode of a material is the set of properties the shader reads for it: "_Mode",
// "_SrcBlend", "_DstBlend" and "_ZWrite", the keywords "_ALPHATEST_ON", "_ALPHABLEND_ON",
// "_ALPHAPREMULTIPLY_ON", the "RenderType" tag and the render queue. The game decides which
// values make which mode; the renderer reads them through the accessors below.
//
// Loaded materials are shared (a change shows on every renderer that holds one); Clone makes
// a runtime copy that the caller owns.
//
//   colour        Color / SetColor (the "_Color" property)
//   properties    Float / SetFloat, ColorProperty / SetColorProperty, Texture / SetTexture
//   keywords      EnableKeyword / DisableKeyword / IsKeywordEnabled
//   tags, queue   Tag / SetOverrideTag, RenderQueue / SetRenderQueue
//   for drawing   SrcBlend / DstBlend / ZWrite / AlphaTest / AlphaBlend / AlphaPremultiply

#include <map>
#include <memory>
#include <set>
#include <string>

#include "platform/assets/Asset.h"
#include "platform/core/Color.h"

namespace quill {

class Material final : public Asset {
public:
    static constexpr int kQueueFromShader = -1;   // the shader's own queue
    static constexpr int kGeometryQueue = 2000;
    static constexpr int kTransparentQueueStart = 2501;  // from here on: drawn back to front

    Material() = default;
    explicit Material(std::string name) : name_(std::move(name)) {}
    static constexpr const char* kKind = "material";
    const char* KindName() const override { return kKind; }

    std::shared_ptr<Material> Clone() const { return std::make_shared<Material>(*this); }

    // ---- Identity --------------------------------------------------------------------------
    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& Shader() const { return shader_; }
    void SetShader(std::string shader) { shader_ = std::move(shader); }

    // ---- Main colour -----------------------------------------------------------------------
    Color GetColor() const { return ColorProperty("_Color"); }
    void SetColor(Color color) { SetColorProperty("_Color", color); }

    // ---- Named properties (a missing one reads as the shader default) ----------------------
    bool HasProperty(const std::string& name) const;
    float Float(const std::string& name) const;
    void SetFloat(const std::string& name, float value) { floats_[name] = value; }
    Color ColorProperty(const std::string& name) const;
    void SetColorProperty(const std::string& name, Color value) { colors_[name] = value; }
    std::string Texture(const std::string& name = "_MainTex") const;
    void SetTexture(const std::string& name, std::string texturePath) { textures_[name] = std::move(texturePath); }

    // ---- Keywords and tags -----------------------------------------------------------------
    void EnableKeyword(const std::string& keyword) { keywords_.insert(keyword); }
    void DisableKeyword(const std::string& keyword) { keywords_.erase(keyword); }
    bool IsKeywordEnabled(const std::string& keyword) const { return keywords_.count(keyword) != 0; }
    const std::set<std::string>& Keywords() const { return keywords_; }
    std::string Tag(const std::string& tag) const;
    void SetOverrideTag(const std::string& tag, std::string value);  // empty removes the override

    // ---- Render queue ----------------------------------------------------------------------
    int RenderQueue() const { return renderQueue_ == kQueueFromShader ? kGeometryQueue : renderQueue_; }
    int RawRenderQueue() const { return renderQueue_; }
    void SetRenderQueue(int queue) { renderQueue_ = queue; }

    // ---- What the renderer reads (from the properties above) ------------------------------
    int SrcBlend() const { return static_cast<int>(Float("_SrcBlend")); }  // blend factor numbers
    int DstBlend() const { return static_cast<int>(Float("_DstBlend")); }
    bool ZWrite() const { return Float("_ZWrite") != 0; }
    bool AlphaTest() const { return IsKeywordEnabled("_ALPHATEST_ON"); }
    bool AlphaBlend() const { return IsKeywordEnabled("_ALPHABLEND_ON"); }
    bool AlphaPremultiply() const { return IsKeywordEnabled("_ALPHAPREMULTIPLY_ON"); }
    float AlphaCutoff() const { return Float("_Cutoff"); }
    bool IsTransparentPass() const { return RenderQueue() >= kTransparentQueueStart; }

private:
    std::string name_;
    std::string shader_ = "Standard";
    std::map<std::string, float> floats_;
    std::map<std::string, Color> colors_;
    std::map<std::string, std::string> textures_;
    std::set<std::string> keywords_;
    std::map<std::string, std::string> tags_;
    int renderQueue_ = kQueueFromShader;
};

}  // namespace quill
