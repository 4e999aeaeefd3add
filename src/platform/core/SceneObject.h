#pragma once
// SceneObject: a named node of the scene with a tag, a layer, an active flag, a transform,
// children and components. Objects live in the World; templates (prefabs) are detached trees
// that only serve as originals for Instantiate and never run a life cycle.
//
//   identity     Name / Tag / CompareTag / Layer / Id
//   activation   ActiveSelf / ActiveInHierarchy / SetActive
//   components   AddComponent / GetComponent(s) / ComponentsOfType / ...InChildren / ...InParent
//   lifetime     IsDestroyed / AddDestroyListener / IsTemplate

#include <cstdint>
#include <cstddef>
#include <deque>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Transform.h"

namespace quill {

class World;

class SceneObject final : public std::enable_shared_from_this<SceneObject> {
public:
    // Creates an object in the current world's active scene (or under `parent`).
    static SceneObject* Create(const std::string& name, Transform* parent = nullptr);
    // Creates a detached template root: no life cycle, not found by searches.
    static std::shared_ptr<SceneObject> CreateTemplate(const std::string& name);
    // Creates a child of a template (or of a live object, like Create).
    SceneObject* CreateChild(const std::string& name);

    ~SceneObject();
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    // ---- Identity --------------------------------------------------------------------------
    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& Tag() const { return tag_; }
    void SetTag(std::string tag);
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }  // no temporary text
    int Layer() const { return layer_; }
    void SetLayer(int layer);                                  // 0-31
    static uint64_t LayerChangeCount();                        // layer changes of all objects so far
    static uint64_t TagChangeCount();                          // tag changes of all objects so far
    uint64_t Id() const { return id_; }                        // creation order in the world

    // ---- Activation ------------------------------------------------------------------------
    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const;
    void SetActive(bool active);                               // OnEnable / OnDisable below

    // ---- Transform and tree ----------------------------------------------------------------
    Transform* GetTransform() const { return transform_; }
    SceneObject* Parent() const { return parent_; }
    const std::vector<std::shared_ptr<SceneObject>>& Children() const { return children_; }

    // ---- Components ------------------------------------------------------------------------
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto component = std::make_shared<T>(std::forward<Args>(args)...);
        T* raw = component.get();
        Attach(std::move(component));
        return raw;
    }
    // The first live component that is a T. Looked up once per type and then remembered until
    // a component is added to or destroyed in this object, so a steady frame casts nothing.
    template <class T>
    T* GetComponent() const {
        const std::type_info* type = &typeid(T);
        for (ComponentLookup& lookup : lookups_) {
            if (lookup.type != type) continue;
            if (lookup.generation != componentVersion_) {
                lookup.found = FindComponent<T>();
                lookup.generation = componentVersion_;
            }
            return static_cast<T*>(lookup.found);
        }
        T* found = FindComponent<T>();
        lookups_.push_back({type, componentVersion_, found});
        return found;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        const ComponentsOf<T> all = ComponentsOfType<T>();
        return std::vector<T*>(all.begin(), all.end());
    }
    // A view of every live component that is a T, in order, remembered like GetComponent's
    // answer: no cast and no allocation in a steady frame. Valid until the next component is
    // added to or destroyed in this object, so iterate it without changing its components.
    template <class T>
    class ComponentsOf {
    public:
        struct Iterator {
            const void* const* at;
            T* operator*() const { return static_cast<T*>(const_cast<void*>(*at)); }
            Iterator& operator++() { ++at; return *this; }
            bool operator!=(const Iterator& other) const { return at != other.at; }
            bool operator==(const Iterator& other) const { return at == other.at; }
            using difference_type = std::ptrdiff_t;
            using value_type = T*;
            using pointer = T**;
            using reference = T*;
            using iterator_category = std::input_iterator_tag;
        };
        explicit ComponentsOf(const std::vector<void*>& list) : list_(list) {}
        Iterator begin() const { return {list_.data()}; }
        Iterator end() const { return {list_.data() + list_.size()}; }
        bool empty() const { return list_.empty(); }

    private:
        const std::vector<void*>& list_;
    };
    template <class T>
    ComponentsOf<T> ComponentsOfType() const {
        const std::type_info* type = &typeid(T);
        ComponentListLookup* lookup = nullptr;
        for (ComponentListLookup& l : listLookups_)
            if (l.type == type) lookup = &l;
        if (lookup == nullptr) lookup = &listLookups_.emplace_back(ComponentListLookup{type, 0, {}});
        if (lookup->generation != componentVersion_) {
            lookup->all.clear();
            for (const auto& c : components_)
                if (auto* t = dynamic_cast<T*>(c.get()); t != nullptr && !c->destroyed_) lookup->all.push_back(t);
            lookup->generation = componentVersion_;
        }
        return ComponentsOf<T>(lookup->all);
    }
    // Depth-first from this object; inactive objects are skipped unless asked for.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !ActiveInHierarchy() && !isTemplate_) return nullptr;
        if (T* own = GetComponent<T>()) return own;
        for (const auto& child : children_)
            if (includeInactive || child->activeSelf_)
                if (T* found = child->GetComponentInChildren<T>(includeInactive)) return found;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(includeInactive, out);
        return out;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const SceneObject* o = this; o != nullptr; o = o->parent_)
            if (T* found = o->GetComponent<T>()) return found;
        return nullptr;
    }
    const std::vector<std::shared_ptr<Component>>& Components() const { return components_; }

    // ---- Lifetime --------------------------------------------------------------------------
    bool IsDestroyed() const { return destroyed_; }
    bool IsPendingDestroy() const { return pendingDestroy_; }
    bool IsTemplate() const { return isTemplate_; }
    bool SurvivesSceneLoad() const;                            // DontDestroyOnLoad on its root
    // Runs `listener` when this object is destroyed; returns an id for RemoveDestroyListener.
    uint64_t AddDestroyListener(std::function<void()> listener);
    void RemoveDestroyListener(uint64_t id);

    // ---- Cache generations (the engine bumps them; nothing else needs to) --------------------
    // A change of `object` itself: its active flag, parent, place among its siblings or
    // destroy. The UI tree generation moves too when the object is a UI node.
    static void HierarchyChanged(const SceneObject& object) {
        ++hierarchyGeneration_;
        if (object.uiNode_) UiTreeChanged();
    }
    static void ComponentsChanged() { ++componentGeneration_; }  // a component added or destroyed
    static uint64_t ComponentGeneration() { return componentGeneration_; }
    static uint64_t HierarchyGeneration() { return hierarchyGeneration_; }
    // A UI node is an object that has (or once had) a component placing it in a UI tree (see
    // Component::PlacesInUiTree). The UI tree generation moves on a change of such an object
    // alone: its active flag, parent, sibling place, destroy, its components or their enabled
    // flags. The layout compares it instead of the engine-wide generations, so a change of a
    // 3D object costs it nothing.
    bool IsUiNode() const { return uiNode_; }
    static void UiTreeChanged() { ++uiTreeGeneration_; }
    static uint64_t UiTreeGeneration() { return uiTreeGeneration_; }

private:
    friend class World;
    friend class Transform;
    SceneObject(std::string name, bool isTemplate);

    struct ComponentLookup {
        const std::type_info* type;
        uint64_t generation;
        void* found;  // the T* of the type, or nullptr
    };
    struct ComponentListLookup {
        const std::type_info* type;
        uint64_t generation;
        std::vector<void*> all;  // every T*, in order
    };
    template <class T>
    T* FindComponent() const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t != nullptr && !c->destroyed_) return t;
        return nullptr;
    }

    void Attach(std::shared_ptr<Component> component);
    // This object's components changed (one added or destroyed): its remembered look-ups go.
    void OwnComponentsChanged() {
        ++componentVersion_;
        ComponentsChanged();
        if (uiNode_) UiTreeChanged();
    }
    template <class T>
    void CollectInChildren(bool includeInactive, std::vector<T*>& out) const {
        if (!includeInactive && !activeSelf_) return;
        for (T* t : ComponentsOfType<T>()) out.push_back(t);
        for (const auto& child : children_) child->CollectInChildren<T>(includeInactive, out);
    }

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    uint64_t id_ = 0;
    bool activeSelf_ = true;
    bool isTemplate_ = false;
    bool survivesLoad_ = false;
    bool pendingDestroy_ = false;
    bool destroyed_ = false;
    bool registered_ = false;                                  // in the world's lists
    bool uiNode_ = false;                                      // see IsUiNode (stays once set)
    Transform* transform_ = nullptr;
    SceneObject* parent_ = nullptr;
    std::vector<std::shared_ptr<SceneObject>> children_;
    std::vector<std::shared_ptr<Component>> components_;
    std::vector<std::pair<uint64_t, std::function<void()>>> destroyListeners_;
    mutable std::vector<ComponentLookup> lookups_;            // GetComponent's remembered answers
    mutable std::deque<ComponentListLookup> listLookups_;     // ComponentsOfType's lists (stay put)
    uint64_t componentVersion_ = 1;                            // bumped by OwnComponentsChanged
    mutable uint64_t activeGeneration_ = 0;                   // when activeInHierarchy_ was worked out
    mutable bool activeInHierarchy_ = false;
    inline static uint64_t hierarchyGeneration_ = 1;
    inline static uint64_t componentGeneration_ = 1;
    inline static uint64_t uiTreeGeneration_ = 1;
};

}  // namespace quill
