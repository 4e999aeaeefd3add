/*
 * Reads layer tables from JSON and keeps the one table the process shares. Load and LoadAsset only
 * fetch text; FromJson passes it to ReadTable, which names the layers before it fills the
 * collision matrix, and turns a thrown TableFault into a failed outcome. Current, Use and
 * Generation take one mutex over the shared table pointer and its change counter. The LayerMask
 * functions look names up in that shared table.
 */
#include "platform/physics/LayerSettings.h"

#include <fstream>
#include <mutex>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/assets/AssetRegistry.h"

namespace quill {
namespace {

const std::string kNoName;

// The engine's own layers; a game names its layers and their collisions in its own table and
// installs it with Use.
constexpr const char* kDefaultTable = R"({
  "layers": [
    { "index": 0,  "name": "Default" },
    { "index": 1,  "name": "TransparentFX" },
    { "index": 2,  "name": "Ignore Raycast" },
    { "index": 4,  "name": "Water" },
    { "index": 5,  "name": "UI" }
  ],
  "collide": [
    ["Default", "Default"], ["Default", "TransparentFX"], ["Default", "Ignore Raycast"],
    ["Default", "Water"], ["Default", "UI"]
  ]
})";

std::mutex g_currentMutex;
LayerSettings* g_current = nullptr;
uint64_t g_generation = 1;

// A fault found while reading a table; FromJson turns it into the outcome's error.
struct TableFault {
    std::string what;
};

[[noreturn]] void Fail(const std::string& source, const std::string& what) {
    throw TableFault{source + ": " + what};
}

// Layer indices a matrix entry names: one layer, or all of them for "*".
std::vector<int> ResolveLayers(const LayerSettings& settings, const nlohmann::json& name, const std::string& source) {
    if (!name.is_string()) Fail(source, "a \"collide\" pair must hold two layer names");
    const std::string text = name.get<std::string>();
    if (text == "*") {
        // Indices 0 to 31, unnamed layers included, so a wildcard also covers layers named later
        // through SetName.
        std::vector<int> all(LayerSettings::kLayerCount);
        for (int i = 0; i < LayerSettings::kLayerCount; ++i) all[i] = i;
        return all;
    }
    const int layer = settings.NameToLayer(text);
    if (layer < 0) Fail(source, "\"collide\" names the unknown layer \"" + text + "\"");
    return {layer};
}

}  // namespace

LayerSettings::LayerSettings() = default;

LayerSettings LayerSettings::Default() {
    // Parsed on the first call, then copied out each time. The outcome's value is dereferenced
    // unchecked, so kDefaultTable must stay a table that ReadTable accepts.
    static const LayerSettings table = *FromJson(kDefaultTable, "built-in layer table").value;
    return table;
}

LayerSettingsRead LayerSettings::FromJson(const std::string& text, const std::string& source) {
    try {
        return LayerSettingsRead::Success(ReadTable(text, source));
    } catch (const TableFault& fault) {
        return LayerSettingsRead::Failure(fault.what);
    }
}

LayerSettings LayerSettings::ReadTable(const std::string& text, const std::string& source) {
    nlohmann::json doc;
    try {
        doc = nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        Fail(source, std::string("not valid JSON: ") + e.what());
    }
    if (!doc.is_object()) Fail(source, "the layer table must be a JSON object");
    const auto layers = doc.find("layers");
    if (layers == doc.end() || !layers->is_array()) Fail(source, "missing the \"layers\" array");

    LayerSettings settings;
    for (const auto& entry : *layers) {
        if (!entry.is_object()) Fail(source, "every entry of \"layers\" must be an object");
        const auto index = entry.find("index");
        const auto name = entry.find("name");
        if (index == entry.end() || !index->is_number_integer()) Fail(source, "a layer without an integer \"index\"");
        if (name == entry.end() || !name->is_string()) Fail(source, "a layer without a \"name\"");
        const long long at = index->get<long long>();
        const std::string text = name->get<std::string>();
        if (at < 0 || at >= kLayerCount) Fail(source, "layer index " + std::to_string(at) + " is outside 0-31");
        // An empty name marks a free slot, so it would defeat the duplicate check below; "*" is
        // the wildcard in "collide".
        if (text.empty() || text == "*") Fail(source, "layer " + std::to_string(at) + " has no usable name");
        if (!settings.names_[at].empty()) Fail(source, "layer index " + std::to_string(at) + " is named twice");
        if (settings.NameToLayer(text) >= 0) Fail(source, "the layer name \"" + text + "\" is used twice");
        settings.names_[at] = text;
    }

    const auto collide = doc.find("collide");
    // A table without "collide" is valid: its layers have names but no pair collides.
    if (collide != doc.end()) {
        if (!collide->is_array()) Fail(source, "\"collide\" must be an array of name pairs");
        for (const auto& pair : *collide) {
            if (!pair.is_array() || pair.size() != 2) Fail(source, "a \"collide\" pair must hold two layer names");
            // Sets every combination of the two sides. With Default at 0, ["Default", "*"] makes 1
            // x 32 calls, which fill row 0 and set bit 0 in every row.
            for (const int a : ResolveLayers(settings, pair[0], source))
                for (const int b : ResolveLayers(settings, pair[1], source)) settings.SetCollides(a, b, true);
        }
    }
    return settings;
}

LayerSettingsRead LayerSettings::Load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return LayerSettingsRead::Failure(path + ": cannot be opened");
    std::ostringstream text;
    text << in.rdbuf();
    return FromJson(text.str(), path);
}

LayerSettingsRead LayerSettings::LoadAsset(AssetRegistry& registry, const std::string& path) {
    const auto data = registry.LoadData(path);
    if (data == nullptr) return LayerSettingsRead::Failure(path + ": no layer table: " + registry.LastError());
    return FromJson(std::string(data->Text()), path);
}

const LayerSettings& LayerSettings::Current() {
    std::lock_guard lock(g_currentMutex);
    if (g_current == nullptr) g_current = new LayerSettings(Default());  // lives for the process
    return *g_current;
}

// Later calls overwrite the existing object instead of replacing it, so references handed out by
// Current stay valid and show the new contents.
void LayerSettings::Use(const LayerSettings& settings) {
    std::lock_guard lock(g_currentMutex);
    if (g_current == nullptr) {
        g_current = new LayerSettings(settings);
    } else {
        *g_current = settings;
    }
    // Bumped under the same lock as the table; PhysicsWorld compares it with its saved number to
    // decide whether to copy the table again.
    ++g_generation;
}

uint64_t LayerSettings::Generation() {
    std::lock_guard lock(g_currentMutex);
    return g_generation;
}

int LayerSettings::NameToLayer(const std::string& name) const {
    // Unnamed slots hold an empty string, so an empty query would otherwise match the first of
    // them.
    if (name.empty()) return -1;
    for (int i = 0; i < kLayerCount; ++i)
        if (names_[i] == name) return i;
    return -1;
}

const std::string& LayerSettings::LayerToName(int layer) const {
    return layer >= 0 && layer < kLayerCount ? names_[layer] : kNoName;
}

// Makes no duplicate check, unlike ReadTable; if two layers share a name, NameToLayer returns the
// lower index.
void LayerSettings::SetName(int layer, std::string name) {
    if (layer >= 0 && layer < kLayerCount) names_[layer] = std::move(name);
}

bool LayerSettings::Collides(int a, int b) const {
    if (a < 0 || a >= kLayerCount || b < 0 || b >= kLayerCount) return false;
    // Row a holds one bit per partner. In the default table row 0 is 55 (bits 0, 1, 2, 4, 5): 55
    // >> 4 is 3, odd, so 0 and 4 collide; 55 >> 3 is 6, even, so 0 and 3 do not.
    return (matrix_[a] >> b) & 1u;
}

uint32_t LayerSettings::CollisionMask(int layer) const {
    return layer >= 0 && layer < kLayerCount ? matrix_[layer] : 0u;
}

void LayerSettings::SetCollides(int a, int b, bool collides) {
    if (a < 0 || a >= kLayerCount || b < 0 || b >= kLayerCount) return;
    if (collides) {
        // Both rows change together, so Collides(a, b) equals Collides(b, a). For 0 and 4, row 0
        // gains 16 and row 4 gains 1.
        matrix_[a] |= 1u << b;
        matrix_[b] |= 1u << a;
    } else {
        matrix_[a] &= ~(1u << b);
        matrix_[b] &= ~(1u << a);
    }
}

namespace LayerMask {
int NameToLayer(const std::string& name) { return LayerSettings::Current().NameToLayer(name); }
const std::string& LayerToName(int layer) { return LayerSettings::Current().LayerToName(layer); }
int GetMask(std::initializer_list<const char*> names) {
    uint32_t mask = 0;
    for (const char* name : names) {
        const int layer = NameToLayer(name);
        if (layer >= 0) mask |= 1u << layer;
    }
    // Default and Water in the default table give 1 | 16 = 17. Layer 31 makes the int negative;
    // PhysicsWorld::Raycast casts it back to uint32_t, so the bits survive.
    return static_cast<int>(mask);
}
}  // namespace LayerMask

}  // namespace quill
