#pragma once
// AnimatorController: the data an animator plays — layers of named states, each with a clip
// length and a loop flag, and the float parameters that scale them. Controllers are immutable
// once built and shared by every animator (and every copy of a template) that plays them.
//
//   building    Create (from plain definitions) / FromJson (the asset format below)
//   look-up     layers by index or name, states by name hash, parameters by name
//   hashing     StringToHash: the 32-bit hash states are played and compared by
//
// JSON format (one controller):
//   { "name": "Character",
//     "parameters": [ { "name": "Speed", "default": 1 } ],
//     "layers": [ { "name": "Base Layer", "default": "Idle",
//                   "states": [ { "name": "Run", "length": 0.8, "loop": true,
//                                 "speed": 1, "speedParameter": "Speed", "next": "" } ] } ] }
// "length" is the clip's length in seconds at speed 1 (0 is a state that ends at once);
// "speed" multiplies it; "speedParameter" names a float parameter that multiplies it too;
// "next" names the state a non-looping state moves on to when it ends (empty: it stays on its
// last frame). "default" is the state a layer starts in (the first state when omitted).

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace quill {

// The engine's state hash: 32-bit FNV-1a of the UTF-8 name.
int StringToHash(const std::string& name);

struct AnimatorParameter {
    std::string name;
    float defaultValue = 0;
};

struct AnimatorStateDef {
    std::string name;
    float length = 1;              // seconds at speed 1
    bool loop = false;
    float speed = 1;               // multiplies playback
    std::string speedParameter;    // float parameter multiplying playback ("" = none)
    std::string next;              // state after a non-looping state ends ("" = stay)
};

struct AnimatorLayerDef {
    std::string name;
    std::vector<AnimatorStateDef> states;
    std::string defaultState;      // "" = the first state
};

class AnimatorController {
public:
    // A state as the animator reads it: the definition with names resolved to indices.
    struct State {
        AnimatorStateDef def;
        int shortNameHash = 0;     // StringToHash(name)
        int fullPathHash = 0;      // StringToHash(layer name + "." + name)
        int speedParameter = -1;   // parameter index, or -1
        int next = -1;             // state index, or -1
    };
    struct Layer {
        std::string name;
        std::vector<State> states;
        int defaultState = -1;     // -1 only for a layer without states
    };

    // Builds a controller, or returns null and says why in `error` (duplicate or unknown
    // names, negative lengths, hash collisions).
    static std::shared_ptr<const AnimatorController> Create(std::string name, std::vector<AnimatorParameter> parameters,
                                                            std::vector<AnimatorLayerDef> layers, std::string* error);
    // Reads the JSON format above; null with `error` set for malformed data.
    static std::shared_ptr<const AnimatorController> FromJson(const nlohmann::json& data, std::string* error);

    const std::string& Name() const { return name_; }

    // ---- Layers and states -----------------------------------------------------------------
    int LayerCount() const { return static_cast<int>(layers_.size()); }
    const Layer& GetLayer(int index) const { return layers_[static_cast<size_t>(index)]; }
    int FindLayer(const std::string& name) const;               // -1 when missing
    int FindState(int layer, int hash) const;                   // by short or full-path hash; -1
    const State& GetState(int layer, int state) const { return GetLayer(layer).states[static_cast<size_t>(state)]; }

    // ---- Parameters ------------------------------------------------------------------------
    const std::vector<AnimatorParameter>& Parameters() const { return parameters_; }
    int FindParameter(const std::string& name) const;           // -1 when missing

private:
    AnimatorController() = default;

    std::string name_;
    std::vector<AnimatorParameter> parameters_;
    std::vector<Layer> layers_;
};

}  // namespace quill
