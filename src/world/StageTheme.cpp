/*
 * Turns a background's JSON theme into the look of the scene. LoadStageTheme fetches and parses
 * the resource, and ReadTheme fills a StageTheme whose defaults stand wherever the document gives
 * no value. ApplyStageTheme then writes the result to the render registry, the lights and the
 * courses of the current world. A theme is read completely before anything is applied, so a faulty
 * one changes nothing. ApplyCurrentStageTheme picks the name from the current stage, so lights and
 * courses have to exist before it is called.
 */
#include "world/StageTheme.h"

#include <cstdio>
#include <set>

#include <nlohmann/json.hpp>

#include "common/Service.h"
#include "common/VelResource.h"
#include "platform/core/HtmlColor.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/render/Light.h"
#include "services/StageService.h"
#include "world/StageCourse.h"

namespace quill {
namespace {

using nlohmann::json;

// Reads the fields of a theme; the first wrong one throws with its place.
struct ThemeReader {
    // Held by reference, so the document must outlive the reader.
    const json& doc;

    const json& At(const char* group, const char* key) const {
        // A JSON null stands for an absent group or key, and the readers answer null with their
        // fallback, so writing null in a theme equals leaving the key out. It is static because a
        // reference to it is returned.
        static const json kNone;
        const auto g = doc.find(group);
        if (g == doc.end()) return kNone;
        if (!g->is_object()) throw std::runtime_error(std::string("\"") + group + "\" is not an object");
        const auto v = g->find(key);
        return v == g->end() ? kNone : *v;
    }
    Color Colour(const char* group, const char* key, Color fallback) const {
        const json& v = At(group, key);
        if (v.is_null()) return fallback;
        // A value that is not a string takes the same path as text that does not parse: both
        // throw, naming the group and key.
        const std::optional<Color> c = v.is_string() ? TryParseHtmlColor(v.get<std::string>()) : std::nullopt;
        if (!c) throw std::runtime_error(std::string(group) + "." + key + " is not a colour");
        return *c;
    }
    float Number(const char* group, const char* key, float fallback) const {
        // A null group means a key at the top level of the document. That branch yields a
        // temporary, which the const reference keeps alive to the end of the method.
        const json& v = group != nullptr ? At(group, key) : (doc.contains(key) ? doc[key] : json());
        if (v.is_null()) return fallback;
        if (!v.is_number()) throw std::runtime_error(std::string(group != nullptr ? group : "") + "." + key + " is not a number");
        return v.get<float>();
    }
    Vector3 Angles(const char* group, const char* key, Vector3 fallback) const {
        const json& v = At(group, key);
        if (v.is_null()) return fallback;
        // The size is tested before the elements, so a shorter array is refused without being
        // indexed.
        if (!v.is_array() || v.size() != 3 || !v[0].is_number() || !v[1].is_number() || !v[2].is_number())
            throw std::runtime_error(std::string(group) + "." + key + " is not [x, y, z]");
        return {v[0].get<float>(), v[1].get<float>(), v[2].get<float>()};
    }
};

StageTheme ReadTheme(const json& doc) {
    const ThemeReader r{doc};
    StageTheme t;
    SceneLook& look = t.look;
    look.sky.gradient = true;
    look.sky.top = r.Colour("sky", "top", look.sky.top);
    look.sky.horizon = r.Colour("sky", "horizon", look.sky.horizon);
    look.sky.bottom = r.Colour("sky", "bottom", look.sky.bottom);
    look.fog.enabled = true;
    // Falls back to the horizon colour read just above, so the sky has to be read first: a theme
    // that sets only sky.horizon gets fog of the same colour.
    look.fog.color = r.Colour("fog", "color", look.sky.horizon);
    look.fog.start = r.Number("fog", "start", look.fog.start);
    look.fog.end = r.Number("fog", "end", look.fog.end);
    // Kept within 0 to 1, so 1.4 in the file becomes 1.
    look.shadows.strength = Mathf::Clamp01(r.Number(nullptr, "shadowStrength", look.shadows.strength));
    look.rimColor = r.Colour("rim", "color", look.rimColor);
    look.rimStrength = r.Number("rim", "strength", look.rimStrength);
    t.ambient.sky = r.Colour("ambient", "sky", t.ambient.sky);
    t.ambient.ground = r.Colour("ambient", "ground", t.ambient.ground);
    t.sunColor = r.Colour("sun", "color", t.sunColor);
    t.sunIntensity = r.Number("sun", "intensity", t.sunIntensity);
    t.sunAngles = r.Angles("sun", "angles", t.sunAngles);
    CoursePalette& c = t.course;
    c.field = r.Colour("course", "field", c.field);
    c.fieldPattern = r.Colour("course", "fieldPattern", c.fieldPattern);
    c.wall = r.Colour("course", "wall", c.wall);
    c.wallPattern = r.Colour("course", "wallPattern", c.wallPattern);
    c.vault = r.Colour("course", "vault", c.vault);
    c.vaultPattern = r.Colour("course", "vaultPattern", c.vaultPattern);
    c.sideGuard = r.Colour("course", "sideGuard", c.sideGuard);
    c.sideGuardPattern = r.Colour("course", "sideGuardPattern", c.sideGuardPattern);
    return t;
}

}  // namespace

// Returns nullopt on failure and, if error is given, writes the theme's name and the reason there;
// on success error is left untouched.
std::optional<StageTheme> LoadStageTheme(const std::string& bgName, std::string* error) {
    const auto fail = [&](const std::string& why) -> std::optional<StageTheme> {
        if (error != nullptr) *error = "theme \"" + bgName + "\": " + why;
        return std::nullopt;
    };
    const std::shared_ptr<DataAsset> data = VelResource::Load<DataAsset>(kThemeFolder + bgName);
    if (!data) return fail("no such resource");
    // With exceptions switched off, bad JSON yields a discarded value, which is not an object and
    // so fails the next test.
    const json doc = json::parse(data->Text(), nullptr, false);
    if (!doc.is_object()) return fail("not a JSON object");
    try {
        return ReadTheme(doc);
    } catch (const std::exception& e) {
        // The reader's message names the wrong field, such as "fog.start is not a number".
        return fail(e.what());
    }
}

void ApplyStageTheme(const StageTheme& theme) {
    World& world = World::Current();
    RenderRegistry& registry = world.System<RenderRegistry>();
    registry.look = theme.look;
    registry.ambient = theme.ambient;
    // Each light found gets the sun's colour, intensity and angles, so a scene with several lights
    // ends up with identical ones.
    for (Light* light : world.FindObjectsOfType<Light>()) {
        light->color = theme.sunColor;
        light->intensity = theme.sunIntensity;
        light->GetTransform()->SetEulerAngles(theme.sunAngles);
    }
    for (StageCourse* course : world.FindObjectsOfType<StageCourse>()) course->SetPalette(theme.course);
}

void ApplyCurrentStageTheme() {
    // The default name stays when there are no services, no current stage order or no background
    // entity for its id.
    std::string name = kDefaultTheme;
    if (Service::Current() != nullptr) {
        const StageService& stage = Service::Stage();
        if (stage.NowStageOrderEntity)
            if (const ParkourBgEntity* bg = stage.GetBgEntity(stage.NowStageOrderEntity->BgId)) name = bg->BgName;
    }
    std::string error;
    std::optional<StageTheme> theme = LoadStageTheme(name, &error);
    if (!theme) {
        static std::set<std::string> told;
        // Each name is reported once per process, however often the theme is applied; the scene
        // then keeps the look it had.
        if (told.insert(name).second) std::fprintf(stderr, "quillrun: %s\n", error.c_str());
        return;
    }
    ApplyStageTheme(*theme);
}

}  // namespace quill
