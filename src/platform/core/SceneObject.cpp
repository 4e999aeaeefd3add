/*
 * Builds live objects and templates, each with a transform as first component, and keeps the flags
 * and component list that the World acts on. A live object is linked into the tree or root list,
 * then registered, then activated if its whole parent chain is active; a template is only linked.
 * Changes to activity or structure bump generation counters, so a counter must move before a
 * cached answer is asked for again.
 */
#include "platform/core/SceneObject.h"

#include <algorithm>

#include "platform/core/World.h"

namespace quill {

SceneObject::SceneObject(std::string name, bool isTemplate) : name_(std::move(name)), isTemplate_(isTemplate) {}

SceneObject::~SceneObject() = default;

SceneObject* SceneObject::Create(const std::string& name, Transform* parent) {
    // A template's children must be templates too. CreateChild sends only live objects back here,
    // so the two cannot loop.
    if (parent != nullptr && parent->Owner()->IsTemplate()) return parent->Owner()->CreateChild(name);
    World& world = World::Current();
    std::shared_ptr<SceneObject> object(new SceneObject(name, false));
    auto transform = std::make_shared<Transform>();
    object->transform_ = transform.get();
    transform->owner_ = object.get();
    transform->ownerTransform_ = transform.get();
    object->components_.push_back(std::move(transform));
    SceneObject* raw = object.get();
    if (parent != nullptr) {
        raw->parent_ = parent->Owner();
        HierarchyChanged(*raw);
        parent->Owner()->children_.push_back(std::move(object));
    } else {
        world.AttachRoot(std::move(object));
    }
    world.Register(*raw);
    // Linking had to come first, because this check climbs parent_: under an inactive parent the
    // object is registered but not activated.
    if (raw->ActiveInHierarchy()) world.Activate(*raw);
    return raw;
}

std::shared_ptr<SceneObject> SceneObject::CreateTemplate(const std::string& name) {
    std::shared_ptr<SceneObject> object(new SceneObject(name, true));
    auto transform = std::make_shared<Transform>();
    object->transform_ = transform.get();
    transform->owner_ = object.get();
    transform->ownerTransform_ = transform.get();
    object->components_.push_back(std::move(transform));
    return object;
}

SceneObject* SceneObject::CreateChild(const std::string& name) {
    if (!isTemplate_) return Create(name, transform_);
    auto child = CreateTemplate(name);
    child->parent_ = this;
    HierarchyChanged(*child);
    SceneObject* raw = child.get();
    children_.push_back(std::move(child));
    return raw;
}

namespace {
uint64_t g_layerChanges = 0;
uint64_t g_tagChanges = 0;
}  // namespace

uint64_t SceneObject::LayerChangeCount() { return g_layerChanges; }
uint64_t SceneObject::TagChangeCount() { return g_tagChanges; }

void SceneObject::SetTag(std::string tag) {
    if (tag != tag_) ++g_tagChanges;
    tag_ = std::move(tag);
}

void SceneObject::SetLayer(int layer) {
    // Clamped before the comparison: 40 becomes 31, and on an object already at 31 it counts as no
    // change.
    layer = std::clamp(layer, 0, 31);
    if (layer != layer_) ++g_layerChanges;
    layer_ = layer;
}

bool SceneObject::ActiveInHierarchy() const {
    // Worked out again only after some object's active flag, parent or destroyed state changed.
    if (activeGeneration_ == hierarchyGeneration_) return activeInHierarchy_;
    bool active = !destroyed_ && !isTemplate_;
    for (const SceneObject* o = this; active && o != nullptr; o = o->parent_)
        if (!o->activeSelf_) active = false;
    activeInHierarchy_ = active;
    activeGeneration_ = hierarchyGeneration_;
    return active;
}

bool SceneObject::SurvivesSceneLoad() const {
    const SceneObject* root = this;
    while (root->parent_ != nullptr) root = root->parent_;
    return root->survivesLoad_;
}

void SceneObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    // Read before the flag changes, since the world is told only when the effective state flips.
    // Clearing the flag under an inactive parent gives false both times, so Deactivate does not
    // run.
    const bool wasActive = ActiveInHierarchy();
    activeSelf_ = active;
    HierarchyChanged(*this);
    if (isTemplate_ || destroyed_) return;
    const bool isActive = ActiveInHierarchy();
    World& world = World::Current();
    if (!wasActive && isActive) world.Activate(*this);
    if (wasActive && !isActive) world.Deactivate(*this);
}

void SceneObject::Attach(std::shared_ptr<Component> component) {
    component->owner_ = this;
    component->ownerTransform_ = transform_;
    // Set before OwnComponentsChanged, which moves the UI tree generation only for UI nodes, so
    // the component that makes it one already counts.
    if (component->PlacesInUiTree()) uiNode_ = true;
    Component& raw = *component;
    components_.push_back(std::move(component));
    OwnComponentsChanged();
    if (isTemplate_ || !registered_) return;
    World& world = World::Current();
    world.RegisterComponent(raw);
    if (ActiveInHierarchy()) {
        ++world.waking_;  // see World::Activate: a destroy from Awake waits
        raw.awoken_ = true;
        raw.Awake();
        // Awake may have disabled or destroyed the component, so both flags are read only after it
        // returns.
        if (raw.enabled_ && !raw.destroyed_) world.EnableComponent(raw);
        --world.waking_;
    }
}

uint64_t SceneObject::AddDestroyListener(std::function<void()> listener) {
    // Shared by all objects and starting at 1, so an id taken from another object matches no
    // listener here.
    static uint64_t nextId = 1;
    const uint64_t id = nextId++;
    destroyListeners_.emplace_back(id, std::move(listener));
    return id;
}

void SceneObject::RemoveDestroyListener(uint64_t id) {
    auto& ls = destroyListeners_;
    ls.erase(std::remove_if(ls.begin(), ls.end(), [id](const auto& l) { return l.first == id; }), ls.end());
}

}  // namespace quill
