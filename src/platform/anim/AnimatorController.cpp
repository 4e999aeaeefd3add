/*
 * Turns plain or JSON definitions into immutable controllers and looks up their parts. FromJson
 * checks the shape and field types of the data and passes the definitions to Create, which checks
 * their meaning: unique names, finite numbers, references that resolve. Create adds hashes and
 * indices for the names, so an animator needs no string search while it advances. Both stop at the
 * first fault, put a message in error if that pointer is given, and return null; on success error
 * is left untouched. The Find methods scan in order and return -1 when nothing matches.
 */
#include "platform/anim/AnimatorController.h"

#include <cmath>
#include <set>

#include <nlohmann/json.hpp>

namespace quill {

int StringToHash(const std::string& name) {
    uint32_t hash = 2166136261u;
    // Bytes are read as unsigned: a signed char from a non-ASCII name would be sign-extended and
    // change the upper bits of the hash.
    for (const unsigned char c : name) {
        hash ^= c;
        hash *= 16777619u;
    }
    // Values above 2147483647 come out negative, so a negative hash is a valid one.
    return static_cast<int>(hash);
}

namespace {

std::shared_ptr<const AnimatorController> Reject(std::string* error, const std::string& message) {
    if (error != nullptr) *error = message;
    return nullptr;
}

int IndexOfState(const std::vector<AnimatorStateDef>& states, const std::string& name) {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == name) return static_cast<int>(i);
    return -1;
}

}  // namespace

std::shared_ptr<const AnimatorController> AnimatorController::Create(std::string name,
                                                                     std::vector<AnimatorParameter> parameters,
                                                                     std::vector<AnimatorLayerDef> layers,
                                                                     std::string* error) {
    // The constructor is private, so std::make_shared could not call it.
    std::shared_ptr<AnimatorController> controller(new AnimatorController());
    controller->name_ = std::move(name);
    const std::string where = "animator controller \"" + controller->name_ + "\"";

    std::set<std::string> parameterNames;
    for (const AnimatorParameter& p : parameters) {
        if (p.name.empty()) return Reject(error, where + ": a parameter has no name");
        if (!parameterNames.insert(p.name).second)
            return Reject(error, where + ": parameter \"" + p.name + "\" is declared twice");
        if (!std::isfinite(p.defaultValue))
            return Reject(error, where + ": parameter \"" + p.name + "\" has no finite default");
    }
    // Stored before the layers are read, because FindParameter below searches this list.
    controller->parameters_ = std::move(parameters);
    if (layers.empty()) return Reject(error, where + ": it has no layer");

    std::set<std::string> layerNames;
    for (AnimatorLayerDef& def : layers) {
        if (!layerNames.insert(def.name).second)
            return Reject(error, where + ": layer \"" + def.name + "\" is declared twice");
        Layer layer;
        layer.name = def.name;
        std::set<int> hashes;
        for (const AnimatorStateDef& s : def.states) {
            const std::string state = where + ", state \"" + s.name + "\"";
            if (s.name.empty()) return Reject(error, where + ": a state of layer \"" + def.name + "\" has no name");
            // layer.states holds one entry per state already accepted, so its size is the index of
            // s. A first match elsewhere means a repeated name: in Idle, Run, Idle the third state
            // has index 2 but is found at 0.
            if (IndexOfState(def.states, s.name) != static_cast<int>(layer.states.size()))
                return Reject(error, state + " is declared twice");
            if (!std::isfinite(s.length) || s.length < 0) return Reject(error, state + ": length must be 0 or more");
            if (!std::isfinite(s.speed)) return Reject(error, state + ": speed must be a number");
            State resolved;
            resolved.def = s;
            resolved.shortNameHash = StringToHash(s.name);
            resolved.fullPathHash = StringToHash(def.name + "." + s.name);
            // Different names can share a 32-bit hash; FindState would then return the first of
            // them, and the second could not be played by its short name.
            if (!hashes.insert(resolved.shortNameHash).second)
                return Reject(error, state + ": its name hash collides with another state's");
            if (!s.speedParameter.empty()) {
                resolved.speedParameter = controller->FindParameter(s.speedParameter);
                if (resolved.speedParameter < 0)
                    return Reject(error, state + ": unknown speed parameter \"" + s.speedParameter + "\"");
            }
            if (!s.next.empty()) {
                // Searched in the definitions, not in layer.states, so a state can name one that
                // comes later. Both lists keep the same order, so the index fits either.
                resolved.next = IndexOfState(def.states, s.next);
                if (resolved.next < 0) return Reject(error, state + ": unknown next state \"" + s.next + "\"");
            }
            layer.states.push_back(std::move(resolved));
        }
        // A layer without states keeps -1, unless it names a default, which is then unknown and
        // rejected.
        if (!def.defaultState.empty()) {
            layer.defaultState = IndexOfState(def.states, def.defaultState);
            if (layer.defaultState < 0)
                return Reject(error, where + ": layer \"" + def.name + "\" starts in unknown state \"" + def.defaultState + "\"");
        } else if (!layer.states.empty()) {
            layer.defaultState = 0;
        }
        controller->layers_.push_back(std::move(layer));
    }
    return controller;
}

std::shared_ptr<const AnimatorController> AnimatorController::FromJson(const nlohmann::json& data, std::string* error) {
    // Reads with explicit type checks so that bad data gives a message, not an exception.
    const auto text = [](const nlohmann::json& obj, const char* key, std::string& out) {
        // An absent key is no error: out keeps the value it came with, such as the struct's
        // default length of 1. The test must come first, as operator[] on a const json needs the
        // key to exist.
        if (!obj.contains(key)) return true;
        if (!obj[key].is_string()) return false;
        out = obj[key].get<std::string>();
        return true;
    };
    const auto number = [](const nlohmann::json& obj, const char* key, float& out) {
        if (!obj.contains(key)) return true;
        if (!obj[key].is_number()) return false;
        out = obj[key].get<float>();
        return true;
    };
    if (!data.is_object()) return Reject(error, "animator controller: expected an object");
    std::string name;
    if (!text(data, "name", name)) return Reject(error, "animator controller: \"name\" must be a text");
    const std::string where = "animator controller \"" + name + "\"";

    std::vector<AnimatorParameter> parameters;
    if (data.contains("parameters")) {
        if (!data["parameters"].is_array()) return Reject(error, where + ": \"parameters\" must be a list");
        for (const auto& p : data["parameters"]) {
            AnimatorParameter parameter;
            // contains() is false for anything but an object, so without the is_object test a list
            // entry such as 5 would pass here with default fields.
            if (!p.is_object() || !text(p, "name", parameter.name) || !number(p, "default", parameter.defaultValue))
                return Reject(error, where + ": a parameter needs a text \"name\" and a number \"default\"");
            parameters.push_back(parameter);
        }
    }
    std::vector<AnimatorLayerDef> layers;
    if (!data.contains("layers") || !data["layers"].is_array())
        return Reject(error, where + ": \"layers\" must be a list");
    for (const auto& l : data["layers"]) {
        AnimatorLayerDef layer;
        if (!l.is_object() || !text(l, "name", layer.name) || !text(l, "default", layer.defaultState))
            return Reject(error, where + ": a layer needs a text \"name\" (and \"default\", when given)");
        if (!l.contains("states") || !l["states"].is_array())
            return Reject(error, where + ": layer \"" + layer.name + "\" needs a list \"states\"");
        for (const auto& s : l["states"]) {
            AnimatorStateDef state;
            const bool ok = s.is_object() && text(s, "name", state.name) && number(s, "length", state.length) &&
                            number(s, "speed", state.speed) && text(s, "speedParameter", state.speedParameter) &&
                            text(s, "next", state.next) && (!s.contains("loop") || s["loop"].is_boolean());
            if (!ok)
                return Reject(error, where + ": a state of layer \"" + layer.name + "\" has a field of the wrong type");
            // value() throws when the key holds another type, so the boolean test above has to
            // come first.
            state.loop = s.value("loop", false);
            layer.states.push_back(std::move(state));
        }
        layers.push_back(std::move(layer));
    }
    // Missing names arrive here as empty text; Create rejects them for parameters and states,
    // while a layer or the controller may go unnamed.
    return Create(name, std::move(parameters), std::move(layers), error);
}

int AnimatorController::FindLayer(const std::string& name) const {
    for (size_t i = 0; i < layers_.size(); ++i)
        if (layers_[i].name == name) return static_cast<int>(i);
    return -1;
}

int AnimatorController::FindState(int layer, int hash) const {
    // Animator::Play relies on this answer for layer -1, and GetLayer itself checks no range.
    if (layer < 0 || layer >= LayerCount()) return -1;
    const auto& states = GetLayer(layer).states;
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].shortNameHash == hash || states[i].fullPathHash == hash) return static_cast<int>(i);
    return -1;
}

int AnimatorController::FindParameter(const std::string& name) const {
    for (size_t i = 0; i < parameters_.size(); ++i)
        if (parameters_[i].name == name) return static_cast<int>(i);
    return -1;
}

}  // namespace quill
