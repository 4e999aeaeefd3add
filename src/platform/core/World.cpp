/*
 * Runs a world of scene objects frame by frame and manages their lifetime from registration to
 * destruction. Step advances the clock, runs hooks and component callbacks in a fixed phase order,
 * then carries out queued destroys and finally a requested scene load. Components reach the
 * per-frame lists through Activate, EnableComponent, pendingStarts_ and RunStarts. Those lists and
 * the registry hold raw pointers, while roots_ and each object's children_ own the memory, so
 * destruction must purge the lists before ownership ends. inFrame_ and waking_ decide whether a
 * destroy acts at once or waits.
 */
#include "platform/core/World.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace quill {
namespace {
// Top of a stack of worlds linked through previous_, so nested worlds have to be destroyed in the
// reverse order of their creation.
World* g_current = nullptr;

template <class T>
void EraseValue(std::vector<T>& list, const T& value) {
    list.erase(std::remove(list.begin(), list.end(), value), list.end());
}
}  // namespace

World::World() : previous_(g_current) { g_current = this; }

World::~World() {
    // With the flag down, a Destroy requested by an OnDestroy during teardown is carried out at
    // once instead of waiting for a frame end that will not come.
    inFrame_ = false;
    // Objects first (their components may still talk to systems), then systems, newest first.
    while (!roots_.empty()) {
        // The copied pointer keeps the root alive while DestroyNow takes it out of roots_, which
        // is what moves this loop forward.
        auto root = roots_.back();
        DestroyNow(*root);
    }
    objects_.clear();
    ++objectsVersion_;
    for (auto* list : {&components_, &fixedUpdates_, &updates_, &lateUpdates_, &guis_}) list->clear();
    // A system that asks for another one in its constructor is entered after it, because
    // System<T>() records the slot once construction is done. Going backwards therefore destroys
    // the dependent system before the one it uses.
    for (auto it = systemOrder_.rbegin(); it != systemOrder_.rend(); ++it) systems_[*it].reset();
    // Restored last, so callbacks and system destructors that call World::Current() during
    // teardown still reach this world.
    g_current = previous_;
}

World& World::Current() {
    if (g_current == nullptr) {
        std::fputs("quill: no current World\n", stderr);
        std::abort();
    }
    return *g_current;
}

bool World::HasCurrent() { return g_current != nullptr; }

size_t World::NextSystemSlot() {
    static size_t next = 0;
    return next++;
}

// ---- Frame loop --------------------------------------------------------------------------

void World::Step(float unscaledDelta, double realNow) {
    // From here to the end of the destroy flush, Destroy and LoadScene only queue their work.
    inFrame_ = true;
    FrameTime& t = time_;
    t.unscaledDeltaTime = std::max(0.0f, unscaledDelta);
    // The cap applies before the scale: with a maximum of 0.1 and a scale of 2, a 0.5 s frame
    // gives 0.2 s of game time, while unscaledTime still advances by the full 0.5.
    t.deltaTime = std::min(t.unscaledDeltaTime, t.maximumDeltaTime) * t.timeScale;
    t.time += t.deltaTime;
    t.unscaledTime += t.unscaledDeltaTime;
    t.realtimeSinceStartup = realNow >= 0 ? realNow : t.unscaledTime;
    ++t.frameCount;

    RunHooks(FramePhase::Input);
    // Starting here lets components queued since the last frame, or by an Input hook, take part in
    // this frame's fixed steps.
    RunStarts();

    fixedAccumulator_ += t.deltaTime;
    int steps = 0;
    // The remainder carries over: from an empty accumulator, a 0.05 s frame with a 0.02 s step
    // runs two steps and leaves 0.01 for the next frame. The small tolerance stops rounding from
    // postponing a step that is due, at the price of a remainder that may be a hair below zero.
    while (fixedAccumulator_ + 1e-7 >= t.fixedDeltaTime && t.fixedDeltaTime > 0) {
        fixedAccumulator_ -= t.fixedDeltaTime;
        // While this is set, Time::DeltaTime() returns the fixed step, for FixedUpdate and the
        // FixedStep hooks alike.
        t.inFixedStep = true;
        RunCallback(fixedUpdates_, &Component::FixedUpdate, Component::kLacksFixedUpdate);
        RunHooks(FramePhase::FixedStep);
        t.inFixedStep = false;
        // For example, 0.2 s of game time at a 0.02 s step runs 8 steps and forgets the remaining
        // 0.04.
        if (++steps >= 8) {  // a long frame must not spiral: drop the backlog
            fixedAccumulator_ = 0;
            break;
        }
    }

    // Second pass, for components queued during the fixed steps, so that they get Start and Update
    // in this same frame.
    RunStarts();
    // Components made from here on start next frame: unstarted, they are skipped below.
    RunCallback(updates_, &Component::Update, Component::kLacksUpdate);
    RunHooks(FramePhase::Update);
    RunCallback(lateUpdates_, &Component::LateUpdate, Component::kLacksLateUpdate);
    RunHooks(FramePhase::LateUpdate);
    RunHooks(FramePhase::Render);
    RunCallback(guis_, &Component::OnGUI, Component::kLacksOnGUI);
    RunHooks(FramePhase::Gui);
    RunHooks(FramePhase::EndOfFrame);

    // Inside a frame Destroy only queues, so no callback runs while this list is walked. Due times
    // are in game time, so a time scale of 0 holds them back.
    for (auto& timed : timedDestroys_)
        if (timed.at <= t.time)
            if (SceneObject* o = timed.object.Get()) Destroy(o);
    // Entries whose object is already gone are dropped before their time. This precedes the flush
    // because OnDestroy callbacks may add new timed destroys.
    std::erase_if(timedDestroys_, [&](const TimedDestroy& d) { return d.at <= t.time || !d.object; });
    FlushDestroys();
    // Lowered after the flush, so destroys requested by OnDestroy join the loop already running in
    // FlushDestroys rather than starting a nested one.
    inFrame_ = false;

    if (!pendingScene_.empty()) {
        const std::string scene = std::move(pendingScene_);
        // A moved-from string has unspecified content, so the explicit clear is what keeps the
        // next frame from loading again.
        pendingScene_.clear();
        LoadSceneNow(scene);
    }
}

void World::RunFor(double seconds, float frameTime) {
    // Counts unscaled time in whole frames and may overshoot: 0.05 s at 0.02 s per frame runs
    // three frames. frameTime must be positive, since it alone moves this clock. The small margin
    // avoids an extra frame caused by rounding.
    const double end = time_.unscaledTime + seconds - 1e-9;
    while (time_.unscaledTime < end) Step(frameTime);
}

void World::RunFrames(int frames, float frameTime) {
    for (int i = 0; i < frames; ++i) Step(frameTime);
}

void World::RunCallback(std::vector<Component*>& list, void (Component::*callback)(), uint8_t lacks) {
    // Remembers whether any callback turned out to be missing, so that a settled list skips the
    // erase pass.
    bool dropped = false;
    for (size_t i = 0; i < list.size(); ++i) {  // the list may grow meanwhile; it never shrinks
        Component* c = list[i];
        // pendingDestroy_ silences a component as soon as its destroy is requested, although it
        // stays in memory until the flush.
        if (!c->started_ || c->pendingDestroy_ || !c->IsActiveAndEnabled()) continue;
        (c->*callback)();
        dropped = dropped || (c->lacks_ & lacks) != 0;
    }
    // Erasing waits until the loop is over because the loop walks by index, and removing entries
    // midway would skip neighbours.
    if (dropped) std::erase_if(list, [lacks](const Component* c) { return (c->lacks_ & lacks) != 0; });
}

void World::RunStarts() {
    // Start may create or enable more components, which queue for the next round. The cap of 8
    // ends a chain in which each Start makes another component; what is left stays queued for the
    // next call.
    for (int round = 0; round < 8 && !pendingStarts_.empty(); ++round) {
        std::vector<Component*> starts;
        starts.swap(pendingStarts_);
        for (Component* c : starts) {
            // Cleared before the checks, so a component skipped here for being inactive can be
            // queued again by EnableComponent.
            c->startQueued_ = false;
            if (c->destroyed_ || c->started_) continue;
            if (!c->IsActiveAndEnabled()) continue;  // queued again when it is enabled
            // Set before Start runs, so a component that disables and enables itself inside Start
            // is not queued a second time.
            c->started_ = true;
            JoinPhases(*c);
            c->Start();
        }
    }
}

// Inserts by order_, not by start time: with orders 3 and 7 listed, a late starter with order 5
// goes between them. It joins all four lists because a missing callback only shows once
// RunCallback has called it.
void World::JoinPhases(Component& component) {
    const auto before = [](const Component* a, const Component* b) { return a->order_ < b->order_; };
    for (auto* list : {&fixedUpdates_, &updates_, &lateUpdates_, &guis_})
        list->insert(std::upper_bound(list->begin(), list->end(), &component, before), &component);
}

// ---- Hooks -------------------------------------------------------------------------------

uint64_t World::AddHook(FramePhase phase, int order, std::function<void()> fn) {
    // An id is used up even for an empty function, so the caller can pass it to RemoveHook, which
    // then finds nothing.
    const uint64_t id = nextHookId_++;
    if (!fn) return id;  // nothing to run
    Hook hook{id, phase, order, std::move(fn)};
    // The upper bound puts a new hook behind those of equal phase and order, so ties run in the
    // order they were added: a new order 0 among orders 0 and 10 lands between them.
    const auto at = std::upper_bound(hooks_.begin(), hooks_.end(), hook, [](const Hook& a, const Hook& b) {
        if (a.phase != b.phase) return a.phase < b.phase;
        return a.order < b.order;
    });
    hooks_.insert(at, std::move(hook));
    return id;
}

void World::RemoveHook(uint64_t id) {
    for (Hook& h : hooks_) {
        if (h.id != id) continue;
        // The entry keeps its place and id because RunHooks may be in the middle of the list and
        // looks its current hook up by id.
        h.removed = true;  // compacted after the phase runs
        h.fn = nullptr;    // empty already while it runs: RunHooks drops it when it returns
        hooksRemoved_ = true;
    }
}

void World::RunHooks(FramePhase phase) {
    // The list is kept in phase order: this phase's hooks are one run of it.
    const auto first = std::lower_bound(hooks_.begin(), hooks_.end(), phase,
                                        [](const Hook& h, FramePhase p) { return h.phase < p; });
    // Size and phase are read anew each pass, so a hook added behind the current one in this phase
    // still runs now. One added ahead of it waits for the phase's next run.
    for (size_t i = static_cast<size_t>(first - hooks_.begin()); i < hooks_.size() && hooks_[i].phase == phase; ++i) {
        if (hooks_[i].removed) continue;
        const uint64_t id = hooks_[i].id;
        // Called from a local because an insertion can reallocate hooks_, which would move the
        // function while it executes.
        std::function<void()> fn = std::move(hooks_[i].fn);  // a hook may add or remove hooks
        fn();
        // A hook added ahead of this one (a system made on first use, such as the physics)
        // shifted the list: find this hook again so that it does not run twice.
        if (i >= hooks_.size() || hooks_[i].id != id) {
            // If this hook sat at 4 and one was inserted at 1, it is now at 5. Setting i to 5
            // makes the loop go on at 6.
            const auto it = std::find_if(hooks_.begin(), hooks_.end(), [&](const Hook& h) { return h.id == id; });
            i = static_cast<size_t>(it - hooks_.begin());  // removal only marks it, so it is there
        }
        // A hook removed during its own call does not get its function back; the local copy dies
        // at the end of this pass.
        if (i < hooks_.size() && !hooks_[i].removed) hooks_[i].fn = std::move(fn);
    }
    if (hooksRemoved_) {
        std::erase_if(hooks_, [](const Hook& h) { return h.removed; });
        hooksRemoved_ = false;
    }
}

// ---- Registry and life cycle ---------------------------------------------------------------

void World::Register(SceneObject& object) {
    // An object already registered returns before its children are visited, so a child added to it
    // later needs its own Register call.
    if (object.registered_) return;
    object.registered_ = true;
    // Ids and list positions are given to a parent before its children.
    object.id_ = nextId_++;
    objects_.push_back(&object);
    ++objectsVersion_;
    for (const auto& c : object.components_) RegisterComponent(*c);
    for (const auto& child : object.children_) Register(*child);
}

void World::RegisterComponent(Component& component) {
    // Strictly increasing and the sort key of JoinPhases, which makes callbacks follow
    // registration order.
    component.order_ = nextComponentOrder_++;
    components_.push_back(&component);
    char* const base = reinterpret_cast<char*>(&component);
    // The asked-for type sits at the same offset in every object of one dynamic type, so each
    // pairing is cast once. With three lookups and row.known at 2, only lookup 2 is cast; further
    // components of that type just add the stored offsets to their address.
    TypeRow& row = typeRows_[&typeid(component)];
    for (; row.known < typeLookups_.size(); ++row.known)
        if (void* match = typeLookups_[row.known].cast(component))
            row.matches.emplace_back(row.known, static_cast<char*>(match) - base);
    // Storing lookup indexes works because typeLookups_ only grows and keeps its order.
    for (const auto& [lookup, offset] : row.matches) typeLookups_[lookup].matches.emplace_back(&component, base + offset);
    SceneObject::ComponentsChanged();
}

void World::AttachRoot(std::shared_ptr<SceneObject> object) {
    // Does not remove the object from a former parent's children_; a caller moving an attached
    // object has to Detach it first.
    object->parent_ = nullptr;
    SceneObject::HierarchyChanged(*object);
    roots_.push_back(std::move(object));
}

std::shared_ptr<SceneObject> World::Detach(SceneObject& object) {
    auto& list = object.parent_ != nullptr ? object.parent_->children_ : roots_;
    const auto it = std::find_if(list.begin(), list.end(), [&](const auto& o) { return o.get() == &object; });
    // An object in neither list, such as a tree not yet attached, is returned unchanged.
    if (it == list.end()) return object.shared_from_this();
    // Taken before the erase, since the list may hold the last owner. A caller that drops the
    // returned pointer may free the object.
    auto keep = *it;
    list.erase(it);
    object.parent_ = nullptr;
    SceneObject::HierarchyChanged(object);
    return keep;
}

// Wakes a subtree from the top down: each component gets Awake and then OnEnable before the next
// one is visited, and an object's components precede its children.
void World::Activate(SceneObject& object) {
    if (!object.ActiveInHierarchy()) return;
    // An Awake that destroys its own object (a second singleton) must not free the tree that
    // is being woken: outside a frame its destroy waits for the next frame's end.
    ++waking_;
    // The destructor lowers the count on every way out, exceptions included. It is a count and not
    // a flag because Activate recurses and Awake may activate other objects.
    struct Done {
        int& depth;
        ~Done() { --depth; }
    } done{waking_};
    // Walked by index with the size read each time, because Awake or OnEnable may add components.
    for (size_t i = 0; i < object.components_.size(); ++i) {
        Component& c = *object.components_[i];
        if (c.destroyed_) continue;
        if (!c.awoken_) {
            // Set before the call, so an activation triggered from inside Awake does not run Awake
            // again.
            c.awoken_ = true;
            c.Awake();
        }
        // Asked again because the Awake just run may have deactivated the object.
        if (c.enabled_ && object.ActiveInHierarchy()) EnableComponent(c);
    }
    const auto children = object.children_;  // Awake may reparent
    for (const auto& child : children)
        if (child->activeSelf_) Activate(*child);
}

void World::Deactivate(SceneObject& object) {
    for (size_t i = 0; i < object.components_.size(); ++i) {
        Component& c = *object.components_[i];
        // Counted for disabled components too, whereas DisableComponent below ignores those
        // without a matching OnEnable.
        ++c.deactivations_;
        DisableComponent(c);
    }
    const auto children = object.children_;
    for (const auto& child : children)
        if (child->activeSelf_) Deactivate(*child);
}

// enabledCalled_ pairs the callbacks: no second OnEnable without an OnDisable between, and no
// OnDisable without an earlier OnEnable.
void World::EnableComponent(Component& component) {
    if (component.enabledCalled_ || component.destroyed_) return;
    component.enabledCalled_ = true;
    component.OnEnable();
    // Toggling a component several times before RunStarts still queues it once.
    if (!component.started_ && !component.startQueued_) {
        component.startQueued_ = true;
        pendingStarts_.push_back(&component);
    }
}

void World::DisableComponent(Component& component) {
    if (!component.enabledCalled_) return;
    component.enabledCalled_ = false;
    component.OnDisable();
}

void World::Destroy(SceneObject* object, float delaySeconds) {
    if (object == nullptr || object->destroyed_ || object->isTemplate_) return;
    if (delaySeconds > 0) {
        // Nothing is marked yet, so the object lives on normally and an immediate Destroy may
        // still come first. A 2.5 s delay asked for at time 10 takes effect at the end of the
        // first frame whose time reaches 12.5.
        timedDestroys_.push_back({time_.time + delaySeconds, Ref<SceneObject>(object)});
        return;
    }
    if (object->pendingDestroy_) return;
    object->pendingDestroy_ = true;
    // Flags the object's own components only; those of its children are dealt with when DestroyNow
    // reaches them.
    for (const auto& c : object->components_) c->pendingDestroy_ = true;
    destroyQueue_.emplace_back(object);
    // Outside a frame and outside any Awake, the destroy is complete when this returns.
    if (!inFrame_ && waking_ == 0) FlushDestroys();
}

void World::Destroy(Component* component) {
    if (component == nullptr || component->destroyed_ || component->pendingDestroy_) return;
    if (dynamic_cast<Transform*>(component) != nullptr) return;  // a transform goes with its object
    if (component->owner_ == nullptr || component->owner_->isTemplate_) return;
    component->pendingDestroy_ = true;
    componentDestroyQueue_.emplace_back(component);
    if (!inFrame_ && waking_ == 0) FlushDestroys();
}

void World::DestroyImmediate(SceneObject* object) {
    if (object == nullptr || object->destroyed_) return;
    DestroyNow(*object);
    FlushDestroys();
}

void World::DestroyNow(SceneObject& object) {
    if (object.destroyed_) return;
    // Keeps the object in memory to the end of this function, past the Detach that may give up its
    // last owner.
    auto keep = object.shared_from_this();
    // The whole subtree gets OnDisable before its first OnDestroy.
    if (object.ActiveInHierarchy()) Deactivate(object);
    // OnDestroy of the subtree, children first, then mark everything gone.
    std::vector<SceneObject*> subtree;
    // Lists parents ahead of their children; the reversed walk below then ends with the root. For
    // A with children B and C, subtree is A, C, B and the destroy order is B, C, A.
    std::vector<SceneObject*> stack{&object};
    while (!stack.empty()) {
        SceneObject* o = stack.back();
        stack.pop_back();
        subtree.push_back(o);
        for (const auto& child : o->children_) stack.push_back(child.get());
    }
    for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) {
        SceneObject* o = *it;
        for (size_t i = 0; i < o->components_.size(); ++i) {
            Component& c = *o->components_[i];
            // A component that was never woken gets no OnDestroy, but is marked destroyed all the
            // same.
            if (c.awoken_ && !c.destroyed_) c.OnDestroy();
            c.destroyed_ = true;
        }
        o->destroyed_ = true;
        SceneObject::HierarchyChanged(*o);
        o->OwnComponentsChanged();
        // Moved out first, so a listener that changes the object's listener list does not disturb
        // the loop.
        auto listeners = std::move(o->destroyListeners_);
        o->destroyListeners_.clear();
        for (auto& [id, listener] : listeners) listener();
    }
    // Detached only after the callbacks, so OnDestroy can still reach the parent.
    Detach(object);
    listsDirty_ = true;
    // Compact the registry before the memory can go away.
    if (std::erase_if(objects_, [](SceneObject* o) { return o->destroyed_; }) != 0) ++objectsVersion_;
    ForgetDestroyedComponents();
}

// Purges the raw pointers to destroyed components. It must run before their owners let go, as the
// predicate reads destroyed_ from the component itself. typeRows_ holds per-type offsets and no
// instances, so it stays.
void World::ForgetDestroyedComponents() {
    const auto destroyed = [](const Component* c) { return c->destroyed_; };
    for (auto* list : {&components_, &pendingStarts_, &fixedUpdates_, &updates_, &lateUpdates_, &guis_})
        std::erase_if(*list, destroyed);
    for (TypeLookup& lookup : typeLookups_)
        std::erase_if(lookup.matches, [](const auto& match) { return match.first->destroyed_; });
}

void World::DestroyComponentNow(Component& component) {
    if (component.destroyed_) return;
    // Keeps the component alive after its owner's list drops it below.
    auto keep = component.shared_from_this();
    DisableComponent(component);
    if (component.awoken_) component.OnDestroy();
    component.destroyed_ = true;
    SceneObject::ComponentsChanged();
    ForgetDestroyedComponents();
    if (SceneObject* owner = component.owner_) {
        std::erase_if(owner->components_, [&](const auto& c) { return c.get() == &component; });
        owner->OwnComponentsChanged();
    }
}

void World::FlushDestroys() {
    // Callbacks may queue further destroys, so this repeats until both queues are empty. Each
    // batch is moved to a local first, which lets new requests go into the queues without touching
    // the vector being walked.
    while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
        auto components = std::move(componentDestroyQueue_);
        componentDestroyQueue_.clear();
        for (auto& ref : components)
            if (Component* c = ref.Get()) DestroyComponentNow(*c);
        auto objects = std::move(destroyQueue_);
        destroyQueue_.clear();
        for (auto& ref : objects)
            if (SceneObject* o = ref.Get()) DestroyNow(*o);
    }
    listsDirty_ = false;
}

void World::DontDestroyOnLoad(SceneObject* object) {
    if (object == nullptr || object->isTemplate_) return;
    SceneObject* root = object;
    while (root->parent_ != nullptr) root = root->parent_;
    // LoadSceneNow checks this flag on roots only, so marking a child keeps its whole tree.
    root->survivesLoad_ = true;
}

// ---- Instantiate ----------------------------------------------------------------------------

std::shared_ptr<SceneObject> World::CloneTree(const SceneObject& original, SceneObject* parent, RefMap& map) {
    std::shared_ptr<SceneObject> copy(new SceneObject(original.name_, false));
    copy->tag_ = original.tag_;
    copy->layer_ = original.layer_;
    copy->activeSelf_ = original.activeSelf_;
    copy->uiNode_ = original.uiNode_;
    copy->parent_ = parent;
    // The map pairs originals with copies, which CopyTree uses to redirect references. Nothing is
    // registered or woken here.
    map.AddObject(&original, copy.get());
    for (const auto& component : original.components_) {
        if (component->destroyed_) continue;
        auto clone = component->Clone();
        clone->owner_ = copy.get();
        if (auto* transform = dynamic_cast<Transform*>(clone.get())) copy->transform_ = transform;
        map.AddComponent(component.get(), clone.get());
        copy->components_.push_back(std::move(clone));
    }
    // A separate pass, because a component cloned ahead of the transform could not have been given
    // it yet.
    for (const auto& component : copy->components_) component->ownerTransform_ = copy->transform_;
    for (const auto& child : original.children_) {
        if (child->destroyed_) continue;
        copy->children_.push_back(CloneTree(*child, copy.get(), map));
    }
    return copy;
}

std::shared_ptr<SceneObject> World::CopyTree(const SceneObject& original) {
    RefMap map;
    auto copy = CloneTree(original, nullptr, map);
    // Remap after the whole tree exists, so references to later siblings resolve too.
    std::vector<SceneObject*> stack{copy.get()};
    while (!stack.empty()) {
        SceneObject* o = stack.back();
        stack.pop_back();
        for (const auto& c : o->components_) c->RemapReferences(map);
        for (const auto& child : o->children_) stack.push_back(child.get());
    }
    return copy;
}

SceneObject* World::AttachCopy(std::shared_ptr<SceneObject> tree, Transform* parent) {
    SceneObject* raw = tree.get();
    // A template's transform does not count as a parent: the copy becomes a root instead.
    if (parent != nullptr && !parent->Owner()->isTemplate_) {
        raw->parent_ = parent->Owner();
        SceneObject::HierarchyChanged(*raw);
        parent->Owner()->children_.push_back(std::move(tree));
    } else {
        AttachRoot(std::move(tree));
    }
    raw->transform_->MarkDirty();
    return raw;
}

SceneObject* World::Instantiate(const SceneObject& original, Transform* parent) {
    SceneObject* copy = AttachCopy(CopyTree(original), parent);
    // Registered before it is woken, so an Awake can already find the copy through Find or by
    // type.
    Register(*copy);
    if (copy->ActiveInHierarchy()) Activate(*copy);
    return copy;
}

SceneObject* World::Instantiate(const SceneObject& original, Vector3 position, Quaternion rotation, Transform* parent) {
    // Placed before Awake runs, as the engine does.
    auto tree = CopyTree(original);
    // The copy is held inactive while it is attached and placed, then gets the original's own flag
    // back, so a copy of an inactive original stays inactive.
    const bool active = tree->activeSelf_;
    tree->activeSelf_ = false;
    SceneObject::HierarchyChanged(*tree);
    SceneObject* copy = AttachCopy(std::move(tree), parent);
    copy->transform_->SetPositionAndRotation(position, rotation);
    Register(*copy);
    copy->activeSelf_ = active;
    // Needed again because activeSelf_ was written directly.
    SceneObject::HierarchyChanged(*copy);
    if (copy->ActiveInHierarchy()) Activate(*copy);
    return copy;
}

// ---- Finding --------------------------------------------------------------------------------

bool World::Findable(const Component& c, bool includeInactive) {
    if (c.destroyed_ || c.owner_ == nullptr) return false;
    return includeInactive || c.owner_->ActiveInHierarchy();
}

SceneObject* World::Find(const std::string& name) const {
    const auto slash = name.find('/');
    if (slash != std::string::npos) {
        // For "A/B/C", A is the first active object of that name, root or not, and its transform
        // resolves "B/C". Other objects named A are not tried when that path fails.
        SceneObject* root = Find(name.substr(0, slash));
        if (root == nullptr) return nullptr;
        Transform* t = root->GetTransform()->Find(name.substr(slash + 1));
        return t != nullptr && t->Owner()->ActiveInHierarchy() ? t->Owner() : nullptr;
    }
    for (SceneObject* o : objects_)
        if (!o->destroyed_ && o->name_ == name && o->ActiveInHierarchy()) return o;
    return nullptr;
}

const std::vector<SceneObject*>& World::ObjectsTagged(std::string_view tag) const {
    auto list = std::find_if(tagLists_.begin(), tagLists_.end(), [&](const TagList& l) { return l.tag == tag; });
    // The zero versions make a new entry stale at once, since objectsVersion_ starts at 1, so it
    // is filled just below.
    if (list == tagLists_.end()) list = tagLists_.insert(tagLists_.end(), TagList{std::string(tag), 0, 0, {}});
    const uint64_t tagChanges = SceneObject::TagChangeCount();
    // The tag counter is shared by all tags, so changing one object's tag makes each list refill
    // on its next use.
    if (list->objectsVersion != objectsVersion_ || list->tagChanges != tagChanges) {
        list->objects.clear();
        for (SceneObject* o : objects_)
            if (o->tag_ == tag) list->objects.push_back(o);
        list->objectsVersion = objectsVersion_;
        list->tagChanges = tagChanges;
    }
    return list->objects;
}

SceneObject* World::FindWithTag(const std::string& tag) const {
    // The cached list includes inactive and destroyed objects, so the filter is applied on every
    // search.
    for (SceneObject* o : ObjectsTagged(tag))
        if (!o->destroyed_ && o->ActiveInHierarchy()) return o;
    return nullptr;
}

std::vector<SceneObject*> World::FindObjectsWithTag(const std::string& tag) const {
    std::vector<SceneObject*> out;
    FindObjectsWithTag(tag, out);
    return out;
}

void World::FindObjectsWithTag(std::string_view tag, std::vector<SceneObject*>& out) const {
    out.clear();
    for (SceneObject* o : ObjectsTagged(tag))
        if (!o->destroyed_ && o->ActiveInHierarchy()) out.push_back(o);
}

// ---- Scenes ---------------------------------------------------------------------------------

void World::RegisterScene(const std::string& name, std::function<void()> build) { scenes_[name] = std::move(build); }

bool World::LoadScene(const std::string& name) {
    if (!HasScene(name)) return false;
    if (inFrame_) {
        // A later request in the same frame replaces this one. True means accepted, not yet
        // loaded.
        pendingScene_ = name;
        return true;
    }
    return LoadSceneNow(name);
}

bool World::LoadSceneNow(const std::string& name) {
    const auto scene = scenes_.find(name);
    if (scene == scenes_.end()) return false;
    // Collected first because DestroyNow erases from roots_, which would upset a loop over it.
    std::vector<std::shared_ptr<SceneObject>> doomed;
    for (const auto& root : roots_)
        if (!root->survivesLoad_) doomed.push_back(root);
    for (const auto& root : doomed) DestroyNow(*root);
    // Name and count change after the old objects are gone and before the builder runs, so the
    // builder sees the new values.
    activeScene_ = name;
    ++sceneLoads_;
    const auto build = scene->second;  // the builder may register scenes
    build();
    return true;
}

// ---- Time -----------------------------------------------------------------------------------

namespace Time {
float DeltaTime() {
    const FrameTime& t = World::Current().Clock();
    return t.inFixedStep ? t.fixedDeltaTime : t.deltaTime;
}
float UnscaledDeltaTime() { return World::Current().Clock().unscaledDeltaTime; }
double Now() { return World::Current().Clock().time; }
double UnscaledNow() { return World::Current().Clock().unscaledTime; }
double RealtimeSinceStartup() { return World::Current().Clock().realtimeSinceStartup; }
float TimeScale() { return World::Current().Clock().timeScale; }
// At 0, game time and fixed steps stand still while unscaled time runs on.
void SetTimeScale(float scale) { World::Current().Clock().timeScale = std::max(0.0f, scale); }
float FixedDeltaTime() { return World::Current().Clock().fixedDeltaTime; }
// The floor keeps the step positive, without which the loop in Step runs no fixed steps.
void SetFixedDeltaTime(float step) { World::Current().Clock().fixedDeltaTime = std::max(1e-4f, step); }
long long FrameCount() { return World::Current().Clock().frameCount; }
}  // namespace Time

}  // namespace quill
