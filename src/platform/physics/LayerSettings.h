#pragma once
// Physics layers: the names of the 32 object layers and which layer pairs collide.
//
//   names        NameToLayer / LayerToName / GetMask
//   matrix       Collides(a, b) / CollisionMask(layer) / SetCollides
//   data         FromJson / Load (a JSON file) / LoadAsset (from the resource registry) /
//                Default (the engine's own five layers)
//   current      LayerSettings::Current() / Use(settings): the table the physics and LayerMask use
//
// File format (the game ships its table as assets/physics/layers.json):
//   { "layers":  [ { "index": 0, "name": "Default" }, ... ],
//     "collide": [ ["Default", "*"], ["Water", "UI"], ... ] }
// Every listed pair collides (both ways); every other pair does not. "*" stands for all 32
// layers, named or not. Unknown names, duplicates and bad indices are errors, never skipped.

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>

#include "platform/core/Outcome.h"

namespace quill {

class AssetRegistry;
class LayerSettings;
using LayerSettingsRead = Outcome<LayerSettings>;

class LayerSettings {
public:
    static constexpr int kLayerCount = 32;

    LayerSettings();                                           // no names, nothing collides

    // ---- Data ------------------------------------------------------------------------------
    static LayerSettings Default();                            // the engine's layers: Default, TransparentFX, Ignore Raycast, Water, UI
    // A table read, or the error naming the source and the fault.
    static Outcome<LayerSettings> FromJson(const std::string& text, const std::string& source = "layers");
    static Outcome<LayerSettings> Load(const std::string& path);                   // a JSON file
    static Outcome<LayerSettings> LoadAsset(AssetRegistry& registry, const std::string& path);

    // ---- The table in use ------------------------------------------------------------------
    static const LayerSettings& Current();                     // Default() until Use is called
    static void Use(const LayerSettings& settings);            // physics worlds re-read it on their next step
    static uint64_t Generation();                              // bumped by every Use

    // ---- Names -----------------------------------------------------------------------------
    int NameToLayer(const std::string& name) const;            // -1 when no layer has the name
    const std::string& LayerToName(int layer) const;           // "" for unnamed or out of range
    void SetName(int layer, std::string name);

    // ---- Collision matrix ------------------------------------------------------------------
    bool Collides(int a, int b) const;
    uint32_t CollisionMask(int layer) const;                   // bit b set: layer collides with b
    void SetCollides(int a, int b, bool collides);
    bool operator==(const LayerSettings& other) const = default;

private:
    static LayerSettings ReadTable(const std::string& text, const std::string& source);  // throws on a fault

    std::array<std::string, kLayerCount> names_;
    std::array<uint32_t, kLayerCount> matrix_{};
};

// Layer masks for ray casts: bit n stands for layer n.
namespace LayerMask {
inline constexpr int kEverything = -1;                         // every layer
inline constexpr int kDefault = 1;                             // the default layer only
int NameToLayer(const std::string& name);                      // from the current table; -1 if unknown
const std::string& LayerToName(int layer);
// Mask of the named layers; unknown names add nothing.
int GetMask(std::initializer_list<const char*> names);
}  // namespace LayerMask

}  // namespace quill
