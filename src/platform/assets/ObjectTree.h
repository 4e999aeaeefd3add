#pragma once
// The object-tree format: a template (an object with its transform, components and children)
// written as JSON, and the per-component readers that turn a component's fields into values.
// docs/architecture/assets.md describes the format.
//
//   Fields            what a reader gets: typed field access with defaults and checked types,
//                     references to objects and components of the same tree, other assets
//   ComponentReaders  the table of readers by component type name
//   QUILL_COMPONENT_READER(Type, fn)   registers a reader in one line (in the type's .cpp)
//   ReadObjectTree    builds a detached template from the JSON of a tree
//
// A reader is `void(T& component, const Fields& fields)`; the component has been added to its
// object before any reader runs, so references to components anywhere in the tree resolve.
// Fields the reader never asks for are reported as unknown: a misspelt field fails the load
// instead of being ignored.

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/core/Color.h"
#include "platform/core/Math.h"
#include "platform/core/SceneObject.h"

namespace quill {

class AssetRegistry;
class Asset;
class Material;
class Sprite;
class AudioClip;
struct TreeReadContext;

class Fields {
public:
    // `scope` is the root that object paths start from (nullptr where there are no objects).
    Fields(const nlohmann::json& object, TreeReadContext& context, SceneObject* scope, std::string where);
    Fields(const Fields&) = delete;
    Fields& operator=(const Fields&) = delete;

    // ---- Plain values: a missing field gives the fallback, a wrong type fails the load ------
    bool Has(const std::string& key) const;
    bool Bool(const std::string& key, bool fallback = false) const;
    int Int(const std::string& key, int fallback = 0) const;
    float Float(const std::string& key, float fallback = 0) const;
    std::string String(const std::string& key, const std::string& fallback = {}) const;
    Vector2 Vec2(const std::string& key, Vector2 fallback = {}) const;            // [x, y]
    Vector3 Vec3(const std::string& key, Vector3 fallback = {}) const;            // [x, y, z]
    Quaternion Rotation(const std::string& key, Quaternion fallback = {}) const;  // Euler degrees
    Color Colour(const std::string& key, Color fallback = {1, 1, 1, 1}) const;    // "#hex", name, [r,g,b(,a)]
    std::vector<float> Floats(const std::string& key) const;
    std::vector<std::string> Strings(const std::string& key) const;
    // A name out of `names` (e.g. an enumeration written by name); anything else fails.
    template <class E>
    E Choice(const std::string& key, E fallback, std::initializer_list<std::pair<const char*, E>> names) const {
        if (!Has(key)) return fallback;
        const std::string text = String(key);
        for (const auto& [name, value] : names)
            if (text == name) return value;
        Fail("field \"" + key + "\": unknown value \"" + text + "\"");
        return fallback;
    }
    // Calls `each` with the name of every member of the JSON object at `key` and fields over
    // that object, to read the member with the typed getters (a missing key: no call).
    void ForEachMember(const std::string& key,
                       const std::function<void(const std::string& name, const Fields& members)>& each) const;
    // The JSON of a field as it is, for readers of nested data (null when missing).
    const nlohmann::json& Raw(const std::string& key) const;

    // ---- References inside the tree (paths of names from the file's root; "" is the root) --
    SceneObject* Object(const std::string& key) const;
    template <class T>
    T* ComponentRef(const std::string& key) const {
        SceneObject* object = Object(key);
        if (object == nullptr) return nullptr;
        T* found = object->GetComponent<T>();
        if (found == nullptr) Fail("field \"" + key + "\": the object has no component of the wanted type");
        return found;
    }

    // ---- Other assets (registry paths; a missing one fails the load) -----------------------
    std::shared_ptr<Material> MaterialRef(const std::string& key) const;
    std::shared_ptr<Sprite> SpriteRef(const std::string& key) const;
    std::shared_ptr<AudioClip> AudioClipRef(const std::string& key) const;
    SceneObject* TemplateRef(const std::string& key) const;

    // Reports a problem with the data; the whole load fails with this message.
    void Fail(const std::string& message) const;
    // Field names present but never asked for.
    std::vector<std::string> Unread() const;
    const std::string& Where() const { return where_; }
    AssetRegistry& Registry() const;

private:
    const nlohmann::json* Find(const std::string& key) const;
    bool Numbers(const std::string& key, size_t count, float* out) const;
    template <class T>
    std::shared_ptr<T> AssetRef(const std::string& key, const char* kind) const;

    const nlohmann::json& object_;
    TreeReadContext& context_;
    SceneObject* scope_;
    std::string where_;
    mutable std::set<std::string> read_;
};

class ComponentReaders {
public:
    using Create = std::function<Component*(SceneObject&)>;
    using Read = std::function<void(Component&, const Fields&)>;
    struct Entry {
        Create create;
        Read read;
    };

    // Registers the reader of component type `name` (the name written in the files).
    template <class T>
    static bool Register(const std::string& name, std::function<void(T&, const Fields&)> read) {
        return Add(name, Entry{[](SceneObject& o) -> Component* { return o.AddComponent<T>(); },
                               [read](Component& c, const Fields& f) {
                                   if (read) read(static_cast<T&>(c), f);
                               }});
    }
    static bool Add(const std::string& name, Entry entry);  // false (and kept) when taken
    static const Entry* Find(const std::string& name);
    static std::vector<std::string> Names();
};

// In the .cpp of a component type: QUILL_COMPONENT_READER(BoxCollider, [](BoxCollider& c,
// const Fields& f) { ... });  The type's C++ name is the name written in the data.
#define QUILL_COMPONENT_READER(Type, ...)                                                 \
    [[maybe_unused]] static const bool quillComponentReader_##Type =                     \
        ::quill::ComponentReaders::Register<Type>(#Type, __VA_ARGS__)

// Runs `read` over the fields of a JSON object outside any tree (a material or sprite file),
// with the same checks; false and `error` set on a problem or an unknown field.
bool ReadFields(const nlohmann::json& object, AssetRegistry& registry, const std::string& where,
                const std::function<void(const Fields&)>& read, std::string& error);

// Builds the template described by `tree` (the object at the top of a template file). On a
// problem: nullptr and `error` says what and where. `registry` resolves asset references and
// nested templates; `path` names the file in messages and guards against nesting loops.
std::shared_ptr<SceneObject> ReadObjectTree(const nlohmann::json& tree, AssetRegistry& registry,
                                            const std::string& path, std::string& error);

}  // namespace quill
