#pragma once
// Components: behaviour attached to a scene object, with the engine's life cycle.
//
// Life cycle, in order: Awake (when the object is first active), OnEnable, Start (before the
// first Update), FixedUpdate / Update / LateUpdate / OnGUI each frame while active and enabled,
// OnDisable (disabled, deactivated or about to be destroyed), OnDestroy (at the end of the
// frame that destroyed it). Trigger callbacks arrive from the physics step.
//
// Every concrete component declares QUILL_COMPONENT(Type) so that Instantiate can copy it by
// value; a component that holds Ref<> fields overrides RemapReferences.

#include <cstdint>
#include <memory>

#include "platform/core/Ref.h"

namespace quill {

class SceneObject;
class Transform;
class Collider;

class Component : public std::enable_shared_from_this<Component> {
public:
    Component() = default;
    Component(const Component& other);
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    // ---- Owner --------------------------------------------------------------------------
    SceneObject* Owner() const { return owner_; }            // the object this is attached to
    Transform* GetTransform() const { return ownerTransform_; }  // the owner's transform

    // ---- Enabled state --------------------------------------------------------------------
    bool Enabled() const { return enabled_; }                 // the component's own flag
    void SetEnabled(bool enabled);                            // OnEnable / OnDisable as needed
    bool IsActiveAndEnabled() const;                          // enabled and owner active in hierarchy
    bool IsDestroyed() const { return destroyed_; }           // destroyed at a frame end
    bool IsPendingDestroy() const { return pendingDestroy_; } // destroy requested this frame
    // Counts how often the owner became inactive while this was attached; routines started
    // before a deactivation compare it to stop, as the engine stops them on deactivation.
    uint32_t DeactivationCount() const { return deactivations_; }
    // Bumped whenever any component's own flag changes (caches of enabled state compare it).
    static uint64_t EnabledGeneration() { return enabledGeneration_; }

    // ---- Copying (Instantiate) -------------------------------------------------------------
    virtual std::shared_ptr<Component> Clone() const = 0;    // copy by value (QUILL_COMPONENT)
    virtual void RemapReferences(const RefMap& map) {}        // point Ref<> fields into the copy
    // True for a component whose object the UI lays out (see SceneObject::IsUiNode).
    virtual bool PlacesInUiTree() const { return false; }

    // ---- Life cycle (override what you need) -----------------------------------------------
    // The base FixedUpdate / Update / LateUpdate / OnGUI note that the component has none of
    // its own, and the world stops calling it for that phase; so an override never calls them.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() { lacks_ |= kLacksFixedUpdate; }
    virtual void Update() { lacks_ |= kLacksUpdate; }
    virtual void LateUpdate() { lacks_ |= kLacksLateUpdate; }
    virtual void OnGUI() { lacks_ |= kLacksOnGUI; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    // ---- Physics callbacks -----------------------------------------------------------------
    // The base versions note that the component has none of its own: once an object's
    // components are all known to lack one, the physics step no longer calls them for it.
    virtual void OnTriggerEnter(Collider& other) { lacks_ |= kLacksTriggerEnter; }
    virtual void OnTriggerStay(Collider& other) { lacks_ |= kLacksTriggerStay; }
    virtual void OnTriggerExit(Collider& other) { lacks_ |= kLacksTriggerExit; }

    enum TriggerCallback : uint8_t { kLacksTriggerEnter = 16, kLacksTriggerStay = 32, kLacksTriggerExit = 64 };
    // The base's no-op of this trigger callback has run: the component has no handler for it.
    bool Lacks(TriggerCallback callback) const { return (lacks_ & callback) != 0; }

private:
    friend class SceneObject;
    friend class World;

    // The per-frame callbacks the component was found not to have (the base's no-op ran).
    enum : uint8_t { kLacksFixedUpdate = 1, kLacksUpdate = 2, kLacksLateUpdate = 4, kLacksOnGUI = 8 };

    SceneObject* owner_ = nullptr;
    Transform* ownerTransform_ = nullptr;  // the owner's, kept with owner_ (an object keeps its transform)
    bool enabled_ = true;
    // Life-cycle bookkeeping; not copied by Clone.
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  // OnEnable ran and OnDisable has not yet
    bool pendingDestroy_ = false;
    bool destroyed_ = false;
    bool startQueued_ = false;
    uint8_t lacks_ = 0;
    uint32_t deactivations_ = 0;
    uint64_t order_ = 0;  // creation order in its world (registration), the phases' list order
    inline static uint64_t enabledGeneration_ = 1;
};

#define QUILL_COMPONENT(Type)                                                              \
public:                                                                                    \
    std::shared_ptr<::quill::Component> Clone() const override { return std::make_shared<Type>(*this); }

}  // namespace quill
