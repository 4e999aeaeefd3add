#pragma once
// World: everything that is alive in one run of the engine — the objects of the loaded scene
// and the survivors, frame time, the frame loop's phases, engine systems, scene loading.
// Exactly one world is current; tests make their own (the constructor makes it current, the
// destructor restores the previous one).
//
//   frame loop   Step(dt): input, fixed steps, starts, update, late update, render, GUI, end
//   hooks        AddHook(phase, order, fn) for systems that run in a phase (routines, tweens,
//                physics, reactive streams, renderer)
//   systems      System<T>(): one instance of an engine system per world, made on first use
//   objects      Instantiate / Destroy / DontDestroyOnLoad / Find*
//   scenes       RegisterScene / LoadScene (end of this frame) / LoadSceneNow (outside a frame)

#include <cstddef>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"

namespace quill {

enum class FramePhase {
    Input,       // feed input for this frame
    FixedStep,   // once per physics step (after components' FixedUpdate)
    Update,      // after components' Update: routines, tweens, per-frame streams
    LateUpdate,  // after components' LateUpdate: cameras, late streams
    Render,      // draw the frame
    Gui,         // after components' OnGUI
    EndOfFrame,  // before deferred destroys and scene loads
};

class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World& Current();                     // the current world (aborts when none)
    static bool HasCurrent();

    // ---- Frame loop ------------------------------------------------------------------------
    // Runs one frame of `unscaledDelta` seconds; `realNow` is the wall clock (headless: < 0,
    // meaning "use the unscaled time").
    void Step(float unscaledDelta, double realNow = -1);
    // Runs frames of a fixed length until game or unscaled time has advanced by `seconds`.
    void RunFor(double seconds, float frameTime = kDefaultFrameTime);
    void RunFrames(int frames, float frameTime = kDefaultFrameTime);
    bool InFrame() const { return inFrame_; }
    FrameTime& Clock() { return time_; }
    const FrameTime& Clock() const { return time_; }

    // ---- Hooks and systems -----------------------------------------------------------------
    uint64_t AddHook(FramePhase phase, int order, std::function<void()> fn);
    void RemoveHook(uint64_t id);
    template <class T>
    T& System() {
        if (T* found = FindSystem<T>()) return *found;
        auto system = std::make_shared<T>(*this);
        T* raw = system.get();
        const size_t slot = SystemSlot<T>();
        if (systems_.size() <= slot) systems_.resize(slot + 1);
        systems_[slot] = std::move(system);
        systemOrder_.push_back(slot);
        return *raw;
    }
    template <class T>
    T* FindSystem() {
        const size_t slot = SystemSlot<T>();
        return slot < systems_.size() ? static_cast<T*>(systems_[slot].get()) : nullptr;
    }

    // ---- Objects ---------------------------------------------------------------------------
    // Copies `original` (a template or a live object) with its children and components;
    // references inside the copied tree point at the copies. Without a parent the copy is a
    // root of the active scene; the copy keeps the original's local pose.
    SceneObject* Instantiate(const SceneObject& original, Transform* parent = nullptr);
    SceneObject* Instantiate(const SceneObject& original, Vector3 position, Quaternion rotation,
                             Transform* parent = nullptr);
    void Destroy(SceneObject* object, float delaySeconds = 0);  // at the end of the frame
    void Destroy(Component* component);
    void DestroyImmediate(SceneObject* object);                 // now (never inside a frame)
    void DontDestroyOnLoad(SceneObject* object);                // the root survives scene loads

    SceneObject* Find(const std::string& name) const;            // first active, creation order
    SceneObject* FindWithTag(const std::string& tag) const;
    std::vector<SceneObject*> FindObjectsWithTag(const std::string& tag) const;
    // The same into `out` (emptied first): a caller that keeps its buffer allocates nothing.
    void FindObjectsWithTag(std::string_view tag, std::vector<SceneObject*>& out) const;
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (const auto& [c, t] : ComponentsOfType<T>())
            if (Findable(*c, includeInactive)) return static_cast<T*>(t);
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        FindObjectsOfType(out, includeInactive);
        return out;
    }
    template <class T>
    void FindObjectsOfType(std::vector<T*>& out, bool includeInactive = false) const {  // emptied first
        out.clear();
        for (const auto& [c, t] : ComponentsOfType<T>())
            if (Findable(*c, includeInactive)) out.push_back(static_cast<T*>(t));
    }
    const std::vector<std::shared_ptr<SceneObject>>& Roots() const { return roots_; }
    size_t ObjectCount() const { return objects_.size(); }

    // ---- Scenes ----------------------------------------------------------------------------
    void RegisterScene(const std::string& name, std::function<void()> build);
    bool HasScene(const std::string& name) const { return scenes_.count(name) != 0; }
    // Loads at the end of the current frame (or now, outside a frame). False for unknown names.
    bool LoadScene(const std::string& name);
    // Destroys every object that does not survive loads, then builds the scene, immediately.
    bool LoadSceneNow(const std::string& name);
    const std::string& ActiveScene() const { return activeScene_; }
    uint64_t SceneLoadCount() const { return sceneLoads_; }   // loads completed so far

private:
    friend class SceneObject;
    friend class Component;
    friend class Transform;

    struct Hook {
        uint64_t id;
        FramePhase phase;
        int order;
        // RunHooks takes it out of the list while it runs (a hook may add hooks, or remove
        // hooks and itself) and puts it back after.
        std::function<void()> fn;
        bool removed = false;                       // left out from now on, dropped after the phase
    };
    struct TimedDestroy {
        double at;
        Ref<SceneObject> object;
    };

    // Object registry and life cycle.
    void Register(SceneObject& object);             // object and its components and children
    void RegisterComponent(Component& component);
    void AttachRoot(std::shared_ptr<SceneObject> object);
    std::shared_ptr<SceneObject> Detach(SceneObject& object);
    void Activate(SceneObject& object);             // Awake / OnEnable of a subtree that became active
    void Deactivate(SceneObject& object);           // OnDisable of a subtree that became inactive
    void EnableComponent(Component& component);
    void DisableComponent(Component& component);
    void DestroyNow(SceneObject& object);
    void DestroyComponentNow(Component& component);
    void FlushDestroys();
    void RunStarts();
    void JoinPhases(Component& component);          // into the per-frame lists, creation order
    void RunHooks(FramePhase phase);
    // Calls one per-frame callback on every started, live, active and enabled component of its
    // list, in creation order, then drops the components that turned out not to have it.
    void RunCallback(std::vector<Component*>& list, void (Component::*callback)(), uint8_t lacks);
    void ForgetDestroyedComponents();
    std::shared_ptr<SceneObject> CloneTree(const SceneObject& original, SceneObject* parent, RefMap& map);
    std::shared_ptr<SceneObject> CopyTree(const SceneObject& original);  // clone + remap
    SceneObject* AttachCopy(std::shared_ptr<SceneObject> tree, Transform* parent);
    static bool Findable(const Component& c, bool includeInactive);
    // Each system type's index into systems_, handed out on first use (the same in every world).
    static size_t NextSystemSlot();
    template <class T>
    static size_t SystemSlot() {
        static const size_t slot = NextSystemSlot();
        return slot;
    }

    // Every registered component that is a T (with its T*), in creation order: worked out once
    // per type, then kept up to date as components are registered (one cast per asked-for type)
    // and destroyed, so a steady frame casts nothing.
    using TypeMatches = std::vector<std::pair<Component*, void*>>;
    struct TypeLookup {
        const std::type_info* type;
        void* (*cast)(Component&);  // the T* of a component that is a T, else nullptr
        TypeMatches matches;
    };
    template <class T>
    const TypeMatches& ComponentsOfType() const {
        for (TypeLookup& l : typeLookups_)
            if (l.type == &typeid(T)) return l.matches;
        TypeLookup& lookup = typeLookups_.emplace_back(
            TypeLookup{&typeid(T), [](Component& c) -> void* { return dynamic_cast<T*>(&c); }, {}});
        for (Component* c : components_)
            if (void* t = lookup.cast(*c)) lookup.matches.emplace_back(c, t);
        return lookup.matches;
    }

    World* previous_ = nullptr;
    FrameTime time_;
    double fixedAccumulator_ = 0;
    bool inFrame_ = false;
    int waking_ = 0;                                // inside Awake/OnEnable calls: destroys wait
    uint64_t nextId_ = 1;
    uint64_t nextComponentOrder_ = 1;
    uint64_t nextHookId_ = 1;
    std::vector<Hook> hooks_;
    bool hooksRemoved_ = false;                     // some hook is marked removed and still listed
    std::vector<std::shared_ptr<void>> systems_;    // by SystemSlot; empty where not made
    std::vector<size_t> systemOrder_;               // slots in the order the systems were made

    std::vector<std::shared_ptr<SceneObject>> roots_;
    std::vector<SceneObject*> objects_;             // live objects, creation order
    uint64_t objectsVersion_ = 1;                   // bumped whenever objects_ gains or loses one
    // Per tag looked for, the objects of objects_ that carry it, in creation order (active or
    // not, destroyed or not): kept until objects_ or some object's tag changes.
    struct TagList {
        std::string tag;
        uint64_t objectsVersion = 0;
        uint64_t tagChanges = 0;
        std::vector<SceneObject*> objects;
    };
    mutable std::vector<TagList> tagLists_;
    const std::vector<SceneObject*>& ObjectsTagged(std::string_view tag) const;
    std::vector<Component*> components_;            // live components, creation order
    // The started components that may have FixedUpdate / Update / LateUpdate / OnGUI, creation
    // order: a component joins them when it starts (an unstarted one is never called, so a
    // frame does not step over the inactive and the not yet started), and leaves a list once
    // the base's no-op ran for it.
    std::vector<Component*> fixedUpdates_;
    std::vector<Component*> updates_;
    std::vector<Component*> lateUpdates_;
    std::vector<Component*> guis_;
    mutable std::deque<TypeLookup> typeLookups_;    // FindObject(s)OfType's matches (stay put)
    // Per dynamic type of a registered component, the lookups it matches and where the asked-for
    // type sits in it: a registration then casts only for lookups its type has not met yet.
    struct TypeRow {
        size_t known = 0;                           // lookups [0, known) are in `matches`
        std::vector<std::pair<size_t, std::ptrdiff_t>> matches;  // lookup index, offset of the T
    };
    std::unordered_map<const std::type_info*, TypeRow> typeRows_;
    std::vector<Component*> pendingStarts_;
    std::vector<Ref<SceneObject>> destroyQueue_;
    std::vector<Ref<Component>> componentDestroyQueue_;
    std::vector<TimedDestroy> timedDestroys_;
    bool listsDirty_ = false;                       // destroyed entries to compact

    std::map<std::string, std::function<void()>> scenes_;
    std::string activeScene_;
    std::string pendingScene_;
    uint64_t sceneLoads_ = 0;
};

// ---- Shorthands on the current world -----------------------------------------------------
inline SceneObject* Instantiate(const SceneObject& original, Transform* parent = nullptr) {
    return World::Current().Instantiate(original, parent);
}
inline SceneObject* Instantiate(const SceneObject& original, Vector3 position, Quaternion rotation,
                                Transform* parent = nullptr) {
    return World::Current().Instantiate(original, position, rotation, parent);
}
inline void Destroy(SceneObject* object, float delaySeconds = 0) { World::Current().Destroy(object, delaySeconds); }
inline void Destroy(Component* component) { World::Current().Destroy(component); }
inline void DontDestroyOnLoad(SceneObject* object) { World::Current().DontDestroyOnLoad(object); }
inline SceneObject* FindWithTag(const std::string& tag) { return World::Current().FindWithTag(tag); }
inline SceneObject* FindObject(const std::string& name) { return World::Current().Find(name); }
template <class T>
T* FindObjectOfType(bool includeInactive = false) { return World::Current().FindObjectOfType<T>(includeInactive); }
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    return World::Current().FindObjectsOfType<T>(includeInactive);
}

}  // namespace quill
