/*
 * Keeps the tree of scene objects, wakes and destroys their behaviours, lays out their rectangles
 * and loads scenes. One process-wide state owns the roots and an object owns its children; links
 * upwards are plain pointers. A new, copied or moved object is put in its list, then given an
 * order key, and only then has its activation worked out, which may run hooks. Hooks may change
 * the tree, so the loops that call them run over copies. Order keys rise in scene order, so
 * comparing two behaviours seldom needs a walk; when a gap between keys is full, the next
 * comparison renumbers them.
 */
#include "platform/scene_object.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <exception>
#include <limits>
#include <map>
#include <optional>
#include <vector>

#include "platform/awake_behaviours.h"
#include "platform/behaviour_hook.h"
#include "platform/log.h"
#include "platform/scene_manager.h"
#include "platform/screen.h"

namespace Platform {

Object::Object() : instanceId_(++lastInstanceId_) {}
// A copy is an object of its own: it takes the next id, and its shared_from_this base starts empty
// until a shared_ptr owns the copy.
Object::Object(const Object&) : std::enable_shared_from_this<Object>(), instanceId_(++lastInstanceId_) {}

namespace detail {
// Answers a reference to the pointer, so that Instantiate can put its own context in and restore
// the previous one. It is null on a thread that is not cloning.
CloneContext*& CurrentCloneContext() {
    static thread_local CloneContext* ctx = nullptr;
    return ctx;
}
// The repointing is put off, since the object that a reference names may not be copied yet.
// Instantiate runs the pending entries once its map is complete, so ref must stay at its address
// until then.
void RecordRefForClone(CloneContext& ctx, void* ref, void (*repoint)(void* ref, const CloneContext& ctx)) {
    ctx.pending.push_back([ref, repoint](const CloneContext& c) { repoint(ref, c); });
}
} // namespace detail

void Screen::SetSize(int width, int height) {
    if (width <= 0 || height <= 0) {
        Log::Error("Screen size must be positive, got " + std::to_string(width) + "x" + std::to_string(height));
        return;
    }
    // Setting the same size again raises no event; on a real change both fields are written before
    // the listeners run, so they read the new size.
    if (width == width_ && height == height_) return;
    width_ = width;
    height_ = height;
    resized_.Invoke();
}

namespace {

struct SceneState {
    std::vector<std::shared_ptr<SceneObject>> roots;
    std::map<std::string, SceneManager::Builder> builders;
    std::string activeScene;
    std::optional<std::string> pending;
    Signal<const std::string&> loaded;
    // Counts nested ScopedSceneBuilds; held objects wake only when the outermost one ends.
    int buildDepth = 0;
    // Weak, so an object destroyed while the build still runs is not kept alive by this list.
    std::vector<std::weak_ptr<SceneObject>> held;
    // False once a move found no room between its neighbours' order keys: every key is given
    // afresh before the next comparison.
    bool orderKeysFresh = true;
    // The number of roots marked persistent, kept in step by DontDestroyOnLoad and Detach, so
    // KeyAfter can skip its search when there are none.
    std::size_t persistentRoots = 0;
};

SceneState& S() {
    static SceneState state;
    return state;
}

// The object must already be owned by a shared_ptr; otherwise shared_from_this throws.
std::shared_ptr<SceneObject> SharedOf(SceneObject* o) {
    return std::static_pointer_cast<SceneObject>(o->shared_from_this());
}

} // namespace

// ---------------------------------------------------------------- Behaviour

Behaviour::Behaviour(const Behaviour& other) : Object(other), RoutineHost(other), enabled_(other.enabled_) {}

RectTransform& Behaviour::Rect() const { return sceneObject_->Rect(); }

// Destroy and DestroyTree have done this already; it is for a behaviour that is freed without
// passing through them.
Behaviour::~Behaviour() { AwakeBehaviours::Forget(*this); }

void Behaviour::Wake() {
    if (!asleep_) return;
    asleep_ = false;
    AwakeBehaviours::Add(*this, true);
}

// That this body runs at all is the signal: the behaviour's update is marked empty, and the frame
// loop's list is told that a member may leave.
void Behaviour::Update() {
    emptyUpdate_ = true;
    AwakeBehaviours::MayHaveLeft();
}

void Behaviour::Sleep() {
    if (asleep_) return;
    asleep_ = true;
    if (listed_) AwakeBehaviours::MayHaveLeft();
}

// The enabled flag is not asked: a disabled behaviour on an active object may still start
// routines. What ends them is deactivating the object, in DeactivateBehaviour.
bool Behaviour::CanRunRoutines() const {
    return !IsDestroyed() && sceneObject_ && !sceneObject_->IsDestroyed() && sceneObject_->ActiveInHierarchy();
}

void Behaviour::SetEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    if (!enabled && listed_) AwakeBehaviours::MayHaveLeft();
    // On an inactive or unwoken behaviour only the flag changes; ActivateBehaviour reads it later
    // and calls OnEnable then if it is set.
    if (!sceneObject_ || IsDestroyed() || !sceneObject_->ActiveInHierarchy() || !awoken_) return;
    // Holds the behaviour through its own hook, which may destroy it.
    auto keep = shared_from_this();
    if (enabled && !enabledCalled_) {
        // Set before the hook runs, so an OnEnable that disables its own behaviour gets the
        // matching OnDisable from the nested call.
        enabledCalled_ = true;
        CallBehaviourHook("OnEnable", *this, [&] { OnEnable(); });
    } else if (!enabled && enabledCalled_) {
        enabledCalled_ = false;
        CallBehaviourHook("OnDisable", *this, [&] { OnDisable(); });
    }
    // Disabling leaves the frame loop's list lazily; enabling joins it at once.
    if (enabled_) AwakeBehaviours::Add(*this);
}

// ---------------------------------------------------------------- SceneObject

SceneObject::SceneObject(std::string name) : name_(std::move(name)) { rect_.owner_ = this; }

// Children may outlive this object through other shared pointers, so their plain pointer to it is
// cleared.
SceneObject::~SceneObject() {
    for (auto& c : children_)
        if (c) c->parent_ = nullptr;
}

SceneObject* SceneObject::Create(std::string name, SceneObject* parent) {
    if (parent && parent->IsDestroyed()) {
        Log::Error("Cannot create \"" + name + "\" under a destroyed object");
        return nullptr;
    }
    auto obj = std::make_shared<SceneObject>(std::move(name));
    auto& s = S();
    if (s.buildDepth > 0) {
        // Made during a scene build: this flag keeps the object inactive, whatever its parent is,
        // until the outermost build ends.
        obj->heldInactive_ = true;
        s.held.push_back(obj);
    }
    obj->parent_ = parent;
    auto& list = parent ? parent->children_ : s.roots;
    list.push_back(obj);
    PlaceInOrder(*obj, list.size() - 1);
    obj->UpdateHierarchyActivation(parent ? parent->activeInHierarchy_ : true);
    return obj.get();
}

// Only the root's flag counts: DontDestroyOnLoad marks nothing but roots, and SetParent clears the
// mark on the object it moves.
bool SceneObject::IsPersistent() const {
    const SceneObject* root = this;
    while (root->parent_) root = root->parent_;
    return root->persistent_;
}

// Awake runs once in a behaviour's life, even when it is disabled; OnEnable runs on each
// activation while it is enabled. The flags are set before their hooks, so a nested activation
// does not call a hook twice.
void SceneObject::ActivateBehaviour(Behaviour& b) {
    if (b.IsDestroyed()) return;
    auto keep = b.shared_from_this();
    if (!b.awoken_) {
        b.awoken_ = true;
        CallBehaviourHook("Awake", b, [&] { b.Awake(); });
    }
    // Awake may have destroyed the behaviour or switched its object off, and then OnEnable must
    // not follow.
    if (b.IsDestroyed() || !b.sceneObject_ || !b.sceneObject_->activeInHierarchy_) return;
    if (b.enabled_ && !b.enabledCalled_) {
        b.enabledCalled_ = true;
        CallBehaviourHook("OnEnable", b, [&] { b.OnEnable(); });
    }
    AwakeBehaviours::Add(b);
}

// OnDisable is called only to answer an earlier OnEnable. awoken_ stays set, so the next
// activation goes straight to OnEnable.
void SceneObject::DeactivateBehaviour(Behaviour& b) {
    auto keep = b.shared_from_this();
    if (b.enabledCalled_) {
        b.enabledCalled_ = false;
        CallBehaviourHook("OnDisable", b, [&] { b.OnDisable(); });
    }
    // Routines run only on active objects: deactivating the object stops them.
    b.StopAllRoutines();
}

// The owner is set and the behaviour listed before activation, since Awake may use both. On an
// inactive or held object nothing runs yet; UpdateHierarchyActivation wakes the behaviour later.
void SceneObject::Attach(std::shared_ptr<Behaviour> behaviour) {
    behaviour->sceneObject_ = this;
    behaviours_.push_back(behaviour);
    if (activeInHierarchy_) ActivateBehaviour(*behaviour);
}

// Works out whether the object is active and, on a change, calls the hooks of its behaviours and
// then goes down to its children. An object with activeSelf_ set under an inactive parent stays
// inactive and wakes along with the parent. Without a change it stops here, because the children's
// value depends on this one.
void SceneObject::UpdateHierarchyActivation(bool parentActive) {
    const bool now = parentActive && activeSelf_ && !heldInactive_ && !IsDestroyed();
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    // Every behaviour of the subtree loses its frame work: the frame loop drops them before it runs.
    if (!now) AwakeBehaviours::MayHaveLeft();
    auto keep = SharedOf(this);
    // Hooks may add or remove behaviours, which would upset a loop over the member itself. One
    // added meanwhile is activated by Attach.
    const auto behaviours = behaviours_;
    for (const auto& b : behaviours) {
        if (b->IsDestroyed()) continue;
        if (now) {
            if (!activeInHierarchy_) break; // a hook switched the object off again
            ActivateBehaviour(*b);
        } else {
            DeactivateBehaviour(*b);
        }
    }
    // A child that a hook moved elsewhere is skipped by the parent test. The rest get the current
    // flag and not `now`, which a hook may have made out of date.
    const auto children = children_;
    for (const auto& c : children)
        if (c->parent_ == this) c->UpdateHierarchyActivation(activeInHierarchy_);
}

// Goes on down where UpdateHierarchyActivation would stop. If a build added a held child under a
// root that was active already, the root does not change when the build ends, yet the child below
// it still has to wake.
void SceneObject::RefreshActivation(bool parentActive) {
    const bool now = parentActive && activeSelf_ && !heldInactive_ && !IsDestroyed();
    if (now != activeInHierarchy_) {
        UpdateHierarchyActivation(parentActive);
        return;
    }
    const auto children = children_;
    for (const auto& c : children)
        if (c->parent_ == this) c->RefreshActivation(activeInHierarchy_);
}

void SceneObject::SetActive(bool active) {
    if (IsDestroyed() || active == activeSelf_) return;
    activeSelf_ = active;
    UpdateHierarchyActivation(parent_ ? parent_->activeInHierarchy_ : true);
}

SceneObject* SceneObject::GetChild(std::size_t index) const {
    return index < children_.size() ? children_[index].get() : nullptr;
}

std::vector<SceneObject*> SceneObject::Children() const {
    std::vector<SceneObject*> out;
    out.reserve(children_.size());
    for (const auto& c : children_) out.push_back(c.get());
    return out;
}

SceneObject* SceneObject::FindChild(std::string_view name) const {
    for (const auto& c : children_)
        if (c->name_ == name) return c.get();
    return nullptr;
}

bool SceneObject::IsChildOf(const SceneObject* ancestor) const {
    for (const SceneObject* o = parent_; o; o = o->parent_)
        if (o == ancestor) return true;
    return false;
}

// Takes the object out of the list that owns it, so the caller must hold a shared pointer or the
// object may be freed here. The order keys left behind still rise, so none need to change.
void SceneObject::Detach() {
    auto& s = S();
    auto& list = parent_ ? parent_->children_ : s.roots;
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == this; });
    if (it != list.end()) {
        list.erase(it);
        if (!parent_ && persistent_ && s.persistentRoots > 0) --s.persistentRoots;
    }
    parent_ = nullptr;
}

void SceneObject::SetParent(SceneObject* parent, bool worldPositionStays) {
    if (IsDestroyed()) return;
    if (parent == this || (parent && parent->IsChildOf(this))) {
        Log::Error("Cannot put \"" + name_ + "\" under itself or one of its children");
        return;
    }
    if (parent && parent->IsDestroyed()) {
        Log::Error("Cannot put \"" + name_ + "\" under a destroyed object");
        return;
    }
    // Under the same parent the object keeps its place. A root given no parent goes on instead: it
    // moves to the end of the roots and loses its persistence.
    if (parent == parent_ && parent) return;
    // Read before the move, because the world position depends on the old parents.
    const Vector2 world = rect_.Position();
    auto keep = SharedOf(this);
    Detach();
    persistent_ = false;
    parent_ = parent;
    auto& list = parent ? parent->children_ : S().roots;
    list.push_back(keep);
    PlaceInOrder(*this, list.size() - 1);
    AwakeBehaviours::OrderChanged();
    // Only the position is kept; rotation and scale stay local values and so follow the new
    // parent.
    if (worldPositionStays) rect_.SetPosition(world);
    UpdateHierarchyActivation(parent ? parent->activeInHierarchy_ : true);
}

int SceneObject::SiblingIndex() const {
    const auto& list = parent_ ? parent_->children_ : S().roots;
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return static_cast<int>(i);
    return 0;
}

// The index is the place in the finished list, clamped to its ends. Moving A to 2 in A B C D first
// leaves B C D and then gives B C A D; an index of 10 there becomes 3.
void SceneObject::SetSiblingIndex(int index) {
    auto& list = parent_ ? parent_->children_ : S().roots;
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == this; });
    if (it == list.end()) return;
    const std::size_t from = static_cast<std::size_t>(it - list.begin());
    const std::size_t at = index < 0 ? 0 : std::min<std::size_t>(static_cast<std::size_t>(index), list.size() - 1);
    // Already in place (a last child asked to go last): the frame loop's order stands.
    if (at == from) return;
    // The list may hold the only owner, so this copy keeps the object alive between erase and
    // insert.
    auto keep = *it;
    list.erase(it);
    AwakeBehaviours::OrderChanged();
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(at), keep);
    PlaceInOrder(*this, at);
}

void SceneObject::SetAsLastSibling() {
    const auto& list = parent_ ? parent_->children_ : S().roots;
    // One past the last place, which SetSiblingIndex clamps to the last one.
    SetSiblingIndex(static_cast<int>(list.size()));
}

// Goes through the subtree from the top: an object's behaviours get OnDestroy and are marked, then
// the object is marked, then its children follow. Nothing is taken out of children_ here; Destroy
// detaches only the top, and the rest is freed with it.
void SceneObject::DestroyTree() {
    auto keep = SharedOf(this);
    // Disable first, the whole tree, then destroy: OnDestroy hooks see their neighbours disabled.
    if (activeInHierarchy_) {
        activeInHierarchy_ = false;
        AwakeBehaviours::MayHaveLeft();
        const auto behaviours = behaviours_;
        for (const auto& b : behaviours) DeactivateBehaviour(*b);
        const auto children = children_;
        for (const auto& c : children)
            if (c->activeInHierarchy_) c->UpdateHierarchyActivation(false);
    }
    // Copied again, since the OnDisable hooks above may have changed the list.
    const auto behaviours = behaviours_;
    for (const auto& b : behaviours) {
        if (b->IsDestroyed()) continue;
        // A behaviour that never had Awake gets no OnDestroy either.
        if (b->awoken_) CallBehaviourHook("OnDestroy", *b, [&] { b->OnDestroy(); });
        b->StopAllRoutines();
        b->MarkDestroyed();
        // Out of the frame loop's list at once: it stays sorted without the destroyed.
        AwakeBehaviours::Forget(*b);
    }
    MarkDestroyed();
    const auto children = children_;
    for (const auto& c : children)
        if (!c->IsDestroyed()) c->DestroyTree();
}

void SceneObject::Destroy(SceneObject* object) {
    if (!object || object->IsDestroyed()) return;
    auto keep = SharedOf(object);
    // Destroyed before it is detached, so the hooks still find the object under its parent.
    object->DestroyTree();
    object->Detach();
    // Inside a stage the frame loop may still be using the object, so its memory is handed over
    // until the stage ends; otherwise it can go when `keep` does.
    if (AwakeBehaviours::InStage()) AwakeBehaviours::KeepUntilStageEnds(std::move(keep));
}

void SceneObject::Destroy(Behaviour* behaviour) {
    if (!behaviour || behaviour->IsDestroyed()) return;
    auto keep = behaviour->shared_from_this();
    if (behaviour->enabledCalled_) {
        behaviour->enabledCalled_ = false;
        CallBehaviourHook("OnDisable", *behaviour, [&] { behaviour->OnDisable(); });
    }
    if (behaviour->awoken_) CallBehaviourHook("OnDestroy", *behaviour, [&] { behaviour->OnDestroy(); });
    behaviour->StopAllRoutines();
    behaviour->MarkDestroyed();
    AwakeBehaviours::Forget(*behaviour);
    // sceneObject_ itself stays set; only the owner's list lets go of the behaviour, and `keep`
    // holds it past that point.
    if (SceneObject* owner = behaviour->sceneObject_) {
        auto& list = owner->behaviours_;
        list.erase(std::remove_if(list.begin(), list.end(), [&](const auto& b) { return b.get() == behaviour; }),
                   list.end());
    }
    if (AwakeBehaviours::InStage()) AwakeBehaviours::KeepUntilStageEnds(std::move(keep));
}

void SceneObject::DontDestroyOnLoad(SceneObject* object) {
    if (!object || object->IsDestroyed()) return;
    if (object->parent_) {
        Log::Warning("DontDestroyOnLoad works for root objects only: \"" + object->name_ + "\" has a parent");
        return;
    }
    if (object->persistent_) return;
    auto& s = S();
    const auto it = std::find_if(s.roots.begin(), s.roots.end(), [&](const auto& r) { return r.get() == object; });
    if (it == s.roots.end()) return; // out of the scene (being destroyed): nothing to keep
    AwakeBehaviours::OrderChanged();
    // Set before PlaceInOrder, which reads it to find the neighbours. The root keeps its place in
    // the vector, but its key moves behind those of the roots that are not persistent.
    object->persistent_ = true;
    ++s.persistentRoots;
    PlaceInOrder(*object, static_cast<std::size_t>(it - s.roots.begin()));
}

// Copies the subtree without running a hook and notes in ctx.map which copy stands for which
// original. Destroyed parts are left out. Persistence is not copied, so a copy of a persistent
// root is an ordinary object.
std::shared_ptr<SceneObject> SceneObject::CloneTree(const SceneObject& original, detail::CloneContext& ctx) {
    auto copy = std::make_shared<SceneObject>(original.name_);
    ctx.map[&original] = copy;
    copy->layer_ = original.layer_;
    copy->activeSelf_ = original.activeSelf_;
    copy->rect_ = original.rect_;
    // The line above copied the original's owner too, so it is set to the copy.
    copy->rect_.owner_ = copy.get();
    for (const auto& b : original.behaviours_) {
        if (b->IsDestroyed()) continue;
        auto cb = b->CloneBehaviour();
        ctx.map[b.get()] = cb;
        // Set directly and not through Attach: the behaviours must not wake until the whole tree
        // is copied and its references are repointed.
        cb->sceneObject_ = copy.get();
        copy->behaviours_.push_back(std::move(cb));
    }
    for (const auto& c : original.children_) {
        if (c->IsDestroyed()) continue;
        auto cc = CloneTree(*c, ctx);
        cc->parent_ = copy.get();
        copy->children_.push_back(std::move(cc));
    }
    return copy;
}

SceneObject* SceneObject::Instantiate(const SceneObject& original, SceneObject* parent) {
    if (original.IsDestroyed()) {
        Log::Error("Cannot instantiate a destroyed object");
        return nullptr;
    }
    if (parent && parent->IsDestroyed()) {
        Log::Error("Cannot instantiate under a destroyed object");
        return nullptr;
    }
    detail::CloneContext ctx;
    std::shared_ptr<SceneObject> copy;
    {
        auto*& slot = detail::CurrentCloneContext();
        // Kept so that an Instantiate called while another one is cloning gives the outer one its
        // context back, also when an exception leaves it.
        auto* previous = slot;
        slot = &ctx;
        try {
            copy = CloneTree(original, ctx);
        } catch (...) {
            slot = previous;
            throw;
        }
        slot = previous;
    }
    // Runs after the whole tree is in the map and before activation, so Awake in the copy finds
    // the references already treated.
    for (auto& fix : ctx.pending) fix(ctx);
    auto& s = S();
    if (s.buildDepth > 0) {
        copy->heldInactive_ = true;
        s.held.push_back(copy);
    }
    copy->parent_ = parent;
    auto& list = parent ? parent->children_ : s.roots;
    list.push_back(copy);
    PlaceInOrder(*copy, list.size() - 1);
    copy->UpdateHierarchyActivation(parent ? parent->activeInHierarchy_ : true);
    return copy.get();
}

// Roots in order, then depth first, persistent roots last; with `activeOnly` a subtree whose root
// is inactive in the hierarchy is left out whole.
std::vector<std::shared_ptr<SceneObject>> SceneObject::WalkObjects(bool activeOnly) {
    std::vector<std::shared_ptr<SceneObject>> out;
    // Points into child lists, which holds good because the walk calls no hooks. The result holds
    // shared pointers, so its objects live on while a caller works through it.
    std::vector<const std::shared_ptr<SceneObject>*> stack;
    const auto walk = [&](const std::shared_ptr<SceneObject>& root) {
        stack.push_back(&root);
        while (!stack.empty()) {
            const std::shared_ptr<SceneObject>& o = *stack.back();
            stack.pop_back();
            if (activeOnly && !o->activeInHierarchy_) continue;
            out.push_back(o);
            // Pushed last to first, so the first child is on top and is visited next.
            for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it) stack.push_back(&*it);
        }
    };
    const auto roots = S().roots; // a copy: the walk holds pointers into it
    for (const auto& r : roots)
        if (!r->persistent_) walk(r);
    for (const auto& r : roots)
        if (r->persistent_) walk(r);
    return out;
}

namespace {

// A fresh numbering leaves this much room between neighbours; what a move takes of it is the
// part of its gap that it needs.
constexpr uint64_t kKeyStride = uint64_t{1} << 32;
constexpr uint64_t kLastKey = std::numeric_limits<uint64_t>::max();

} // namespace

// The key just before the place `index` of o's siblings: the last object of the previous
// sibling's subtree, else the parent; among the roots, the previous root of o's kind (persistent
// or not), else for a persistent root the last object of the last other root.
uint64_t SceneObject::KeyBefore(const SceneObject& o, std::size_t index) {
    // Follows last children down, since the end of a subtree in scene order is the last child of
    // the last child, and so on.
    const auto last = [](const SceneObject* x) {
        while (!x->children_.empty()) x = x->children_.back().get();
        return x->orderKey_;
    };
    if (o.parent_) return index > 0 ? last(o.parent_->children_[index - 1].get()) : o.parent_->orderKey_;
    const auto& roots = S().roots;
    for (std::size_t j = index; j-- > 0;)
        if (roots[j]->persistent_ == o.persistent_) return last(roots[j].get());
    if (o.persistent_)
        for (std::size_t j = roots.size(); j-- > 0;)
            if (!roots[j]->persistent_) return last(roots[j].get());
    // A lower bound that no object has: numbering adds a step before it gives out a key.
    return 0;
}

// The key just after o's subtree standing at `index`: its next sibling, else what follows its
// parent's subtree.
uint64_t SceneObject::KeyAfter(const SceneObject& o, std::size_t index) {
    if (o.parent_) {
        const auto& siblings = o.parent_->children_;
        return index + 1 < siblings.size() ? siblings[index + 1]->orderKey_ : KeyAfterSubtree(*o.parent_);
    }
    const auto& roots = S().roots;
    for (std::size_t j = index + 1; j < roots.size(); ++j)
        if (roots[j]->persistent_ == o.persistent_) return roots[j]->orderKey_;
    // The last ordinary root is followed by the first persistent one, wherever that stands in the
    // vector.
    if (!o.persistent_ && S().persistentRoots > 0)
        for (const auto& r : roots)
            if (r->persistent_) return r->orderKey_;
    return kLastKey;
}

// The same for an object that has not moved: its place among its siblings is found by its key.
uint64_t SceneObject::KeyAfterSubtree(const SceneObject& o) {
    if (o.parent_) {
        const auto& siblings = o.parent_->children_;
        // Saves the search for a last child; what follows it is whatever follows the parent's
        // subtree.
        if (siblings.back().get() == &o) return KeyAfterSubtree(*o.parent_);
        // Siblings' keys rise in list order while the keys are fresh, so the first one above o's
        // key is the next sibling.
        const auto next = std::upper_bound(siblings.begin(), siblings.end(), o.orderKey_,
                                           [](uint64_t key, const auto& c) { return key < c->orderKey_; });
        return next != siblings.end() ? (*next)->orderKey_ : KeyAfterSubtree(*o.parent_);
    }
    const auto& roots = S().roots;
    for (std::size_t i = 0; i < roots.size(); ++i)
        if (roots[i].get() == &o) return KeyAfter(o, i);
    return kLastKey;
}

// Numbers the moved subtree between its neighbours' keys and leaves all other keys alone. The
// object must already stand at `index` in its list, with parent_ and persistent_ set, as the
// neighbours are found through them.
void SceneObject::PlaceInOrder(SceneObject& moved, std::size_t index) {
    auto& s = S();
    if (!s.orderKeysFresh) return; // numbered afresh before the next comparison anyway
    const uint64_t lo = KeyBefore(moved, index);
    const uint64_t hi = KeyAfter(moved, index);
    uint64_t count = 0;
    const auto countTree = [&](const auto& self, const SceneObject& o) -> void {
        ++count;
        for (const auto& c : o.children_) self(self, *c);
    };
    countTree(countTree, moved);
    // `count` keys must fit strictly between lo and hi. From 10 to 14 there is room for three
    // objects (11, 12, 13); a fourth would need 14, so the keys are marked stale instead.
    if (hi <= lo || hi - lo <= count) {
        s.orderKeysFresh = false;
        return;
    }
    // Spreads the subtree evenly: for 10, 14 and three objects the step is 4 / 4 = 1, and the last
    // key, 13, stays below hi.
    uint64_t step = (hi - lo) / (count + 1);
    // Appended last (the usual move: made, copied, put under a parent, sent to the back), it takes
    // the front of its gap and leaves the rest to the next ones appended there.
    bool appended = true;
    if (moved.parent_) appended = index + 1 == moved.parent_->children_.size();
    else
        for (std::size_t j = index + 1; j < s.roots.size() && appended; ++j)
            appended = s.roots[j]->persistent_ != moved.persistent_;
    // One object appended in a gap of 2^32 has a step of 2^31, cut here to 2^23, so nearly the
    // whole gap is left for the next. From 512 up the cut step is still at least 2.
    if (appended && step >= 512) step /= 256;
    uint64_t key = lo;
    const auto number = [&](const auto& self, SceneObject& o) -> void {
        key += step;
        o.orderKey_ = key;
        o.ordered_ = true;
        for (const auto& c : o.children_) self(self, *c);
    };
    number(number, moved);
}

// Gives keys in the order of WalkObjects, starting at one stride: 2^32, then 2 * 2^32, and so on.
// It does not alter the scene's order, only the room between the keys.
void SceneObject::RenumberOrderKeys() {
    auto& s = S();
    uint64_t key = 0;
    const auto number = [&](const auto& self, SceneObject& o) -> void {
        key += kKeyStride;
        o.orderKey_ = key;
        o.ordered_ = true;
        for (const auto& c : o.children_) self(self, *c);
    };
    for (const auto& r : s.roots)
        if (!r->persistent_) number(number, *r);
    for (const auto& r : s.roots)
        if (r->persistent_) number(number, *r);
    s.orderKeysFresh = true;
}

// With four roots, an ordinary one at 3 ranks 3, a persistent one at 1 ranks 5, and one that is
// not found ranks 8.
std::size_t SceneObject::RootRank(const SceneObject* root) {
    const auto& roots = S().roots;
    for (std::size_t i = 0; i < roots.size(); ++i)
        if (roots[i].get() == root) return (root->persistent_ ? roots.size() : 0) + i;
    return 2 * roots.size(); // out of the scene (being destroyed): after everything in it
}

// Orders behaviours by their objects' places in the scene and, on one object, by their order in
// its list. One without an object comes after one that has an object; two without go by id.
bool SceneObject::SceneOrderBefore(const Behaviour* a, const Behaviour* b) {
    const SceneObject* oa = a->sceneObject_;
    const SceneObject* ob = b->sceneObject_;
    if (!oa || !ob) return oa ? true : (ob ? false : a->InstanceId() < b->InstanceId());
    if (oa == ob) {
        for (const auto& held : oa->behaviours_) {
            if (held.get() == a) return true;
            if (held.get() == b) return false;
        }
        return a->InstanceId() < b->InstanceId();
    }
    // Renumbering waits until a comparison needs it, so many crowded moves in a row cost a single
    // pass.
    if (!S().orderKeysFresh) RenumberOrderKeys();
    // Both in the scene: their keys tell. A destroyed object may already be out of it.
    if (oa->ordered_ && ob->ordered_ && !oa->IsDestroyed() && !ob->IsDestroyed()) return oa->orderKey_ < ob->orderKey_;
    return SceneOrderByPaths(oa, ob);
}

// The slow way, for objects whose keys cannot be relied on: writes both paths down from the root,
// finds the first level `k` where they part and compares there.
bool SceneObject::SceneOrderByPaths(const SceneObject* oa, const SceneObject* ob) {
    // The paths from the roots, kept from call to call.
    static std::vector<const SceneObject*> pa, pb;
    pa.clear();
    pb.clear();
    for (const SceneObject* o = oa; o; o = o->parent_) pa.push_back(o);
    for (const SceneObject* o = ob; o; o = o->parent_) pb.push_back(o);
    std::reverse(pa.begin(), pa.end());
    std::reverse(pb.begin(), pb.end());
    std::size_t k = 0;
    while (k < pa.size() && k < pb.size() && pa[k] == pb[k]) ++k;
    if (k == pa.size()) return true; // oa holds ob: an object's behaviours come before its children's
    if (k == pb.size()) return false;
    if (k == 0) {
        const std::size_t ra = RootRank(pa[0]), rb = RootRank(pb[0]);
        if (ra != rb) return ra < rb;
        // Two roots that are both out of the scene share one rank, so their ids decide.
        return pa[0]->InstanceId() < pb[0]->InstanceId();
    }
    for (const auto& c : pa[k - 1]->children_) {
        if (c.get() == pa[k]) return true;
        if (c.get() == pb[k]) return false;
    }
    return pa[k]->InstanceId() < pb[k]->InstanceId();
}

std::vector<std::shared_ptr<SceneObject>> SceneObject::AllObjectsSnapshot() { return WalkObjects(false); }

std::vector<std::shared_ptr<SceneObject>> SceneObject::ActiveObjectsSnapshot() { return WalkObjects(true); }

std::vector<SceneObject*> SceneObject::Roots() {
    std::vector<SceneObject*> out;
    for (const auto& r : S().roots) out.push_back(r.get());
    return out;
}

bool SceneObject::ScreenSpace(float& scale) const {
    for (const auto& b : behaviours_)
        if (!b->IsDestroyed() && b->Enabled() && b->ProvidesScreenSpace(scale)) return true;
    return false;
}

// Only clears the flag; waking is left to RefreshActivation once the flags of all held objects are
// cleared.
void SceneObject::ReleaseHeld(SceneObject& o) { o.heldInactive_ = false; }

// ---------------------------------------------------------------- RectTransform

Vector2 RectTransform::ParentSize() const {
    const SceneObject* parent = owner_->Parent();
    return parent ? parent->Rect().Size() : Vector2{0, 0};
}

// A root that fills the screen takes the screen's size in its own units: 1920 wide at scale 2 is
// 960. A child takes its anchors' share of the parent plus sizeDelta: in a parent 800 wide with
// anchors at 0.25 and 0.75, a sizeDelta of 20 gives 420.
Vector2 RectTransform::Size() const {
    const SceneObject* parent = owner_->Parent();
    if (!parent) {
        float scale = 1.0f;
        if (owner_->ScreenSpace(scale) && scale > 0.0f) return Screen::Size() / scale;
        return sizeDelta;
    }
    return Vector2::Scale(ParentSize(), anchorMax - anchorMin) + sizeDelta;
}

Vector2 RectTransform::OffsetMin() const { return anchoredPosition - Vector2::Scale(sizeDelta, pivot); }
Vector2 RectTransform::OffsetMax() const {
    return anchoredPosition + Vector2::Scale(sizeDelta, Vector2{1, 1} - pivot);
}
// Moves one corner and keeps the other, which is read before sizeDelta changes. With position 10,
// size 100 and pivot 0.5 the offsets are -40 and 60; setting the minimum to -20 gives size 80 and
// position 20, so the maximum is still 60.
void RectTransform::SetOffsetMin(Vector2 value) {
    const Vector2 max = OffsetMax();
    sizeDelta = max - value;
    anchoredPosition = value + Vector2::Scale(sizeDelta, pivot);
}
void RectTransform::SetOffsetMax(Vector2 value) {
    const Vector2 min = OffsetMin();
    sizeDelta = value - min;
    anchoredPosition = min + Vector2::Scale(sizeDelta, pivot);
}
// Solves Size() for sizeDelta: 420 wanted in a parent 800 wide with anchors at 0.25 and 0.75 gives
// 420 - 400 = 20.
void RectTransform::SetSizeWithCurrentAnchors(Vector2 size) {
    sizeDelta = size - Vector2::Scale(ParentSize(), anchorMax - anchorMin);
}

Vector2 RectTransform::AnchorReference() const {
    const SceneObject* parent = owner_->Parent();
    if (!parent) return {0, 0};
    const Vector2 ps = parent->Rect().Size();
    // Local coordinates have their origin at the parent's pivot, so with a width of 800 and a
    // pivot of 0.5 the parent's rectangle begins at -400.
    const Vector2 parentMin = -Vector2::Scale(parent->Rect().pivot, ps);
    const Vector2 anchor = anchorMin + Vector2::Scale(anchorMax - anchorMin, pivot);
    return parentMin + Vector2::Scale(ps, anchor);
}

Vector2 RectTransform::LocalPosition() const { return AnchorReference() + anchoredPosition; }
void RectTransform::SetLocalPosition(Vector2 p) { anchoredPosition = p - AnchorReference(); }

// Asking each level for its parent's size walks up to the root again, so a deep view's transform
// cost the square of its depth. The chain is gathered once and walked down from the root, carrying
// each level's size and transform: term by term the arithmetic of Size(), AnchorReference() and the
// parent's transform times the local one, so the result is the same to the bit.
Affine2D RectTransform::LocalToWorld() const {
    std::array<const RectTransform*, 32> fixed{};
    std::vector<const RectTransform*> deep; // only for a chain deeper than the fixed room
    std::size_t depth = 0;
    for (const SceneObject* o = owner_; o; o = o->Parent(), ++depth) {
        if (depth < fixed.size()) {
            fixed[depth] = &o->Rect();
            continue;
        }
        // Reached first at the 33rd level: the 32 gathered so far are copied over, so `deep` then
        // holds the whole chain.
        if (deep.empty()) deep.assign(fixed.begin(), fixed.end());
        deep.push_back(&o->Rect());
    }
    const RectTransform* const* levels = deep.empty() ? fixed.data() : deep.data(); // nearest first

    const RectTransform& root = *levels[depth - 1];
    float scale = 1.0f;
    const bool screen = root.owner_->ScreenSpace(scale);
    // A root in screen space is centred on the screen and scaled by the given factor; its own
    // position, rotation and scale are not used.
    Affine2D world = screen ? Affine2D::Translation(Screen::Size() / 2.0f) * Affine2D::Scaling({scale, scale})
                            : Affine2D::Translation(Vector2{0, 0} + root.anchoredPosition) *
                                  Affine2D::Rotation(root.rotation) * Affine2D::Scaling(root.localScale);
    Vector2 size = screen && scale > 0.0f ? Screen::Size() / scale : root.sizeDelta;
    // Starts just below the root, at depth - 2, and ends at this transform. On entry `size` is
    // that of the parent level.
    for (std::size_t i = depth - 1; i-- > 0;) {
        const RectTransform& r = *levels[i];
        const RectTransform& parent = *levels[i + 1];
        const Vector2 parentMin = -Vector2::Scale(parent.pivot, size);
        const Vector2 anchor = r.anchorMin + Vector2::Scale(r.anchorMax - r.anchorMin, r.pivot);
        const Vector2 anchorReference = parentMin + Vector2::Scale(size, anchor);
        world = world * (Affine2D::Translation(anchorReference + r.anchoredPosition) * Affine2D::Rotation(r.rotation) *
                         Affine2D::Scaling(r.localScale));
        // The new size serves only the next level down, so it is not worked out for the last one.
        if (i > 0) size = Vector2::Scale(size, r.anchorMax - r.anchorMin) + r.sizeDelta;
    }
    return world;
}

Vector2 RectTransform::Position() const { return LocalToWorld().Apply({0, 0}); }

void RectTransform::SetPosition(Vector2 world) {
    const SceneObject* parent = owner_->Parent();
    if (!parent) {
        float scale = 1.0f;
        if (owner_->ScreenSpace(scale)) return; // a screen canvas stays where the screen is
        anchoredPosition = world;
        return;
    }
    Affine2D inv;
    // A parent whose transform cannot be inverted, such as one scaled to 0, leaves the position as
    // it was.
    if (!parent->Rect().LocalToWorld().Invert(inv)) return;
    SetLocalPosition(inv.Apply(world));
}

Corners RectTransform::WorldCorners() const {
    const Vector2 size = Size();
    const Vector2 min = -Vector2::Scale(pivot, size);
    const Vector2 max = min + size;
    const Affine2D m = LocalToWorld();
    // The corners go round the rectangle from (min, min) through (min, max) and (max, max) to
    // (max, min).
    return Corners{{m.Apply({min.x, min.y}), m.Apply({min.x, max.y}), m.Apply({max.x, max.y}), m.Apply({max.x, min.y})}};
}

bool RectTransform::WorldToLocal(Vector2 world, Vector2& local) const {
    Affine2D inv;
    if (!LocalToWorld().Invert(inv)) return false;
    local = inv.Apply(world);
    return true;
}

// Tested in local space, so rotation and scale need no special case. Points on the edges count as
// inside; a transform without an inverse contains nothing.
bool RectTransform::ContainsWorldPoint(Vector2 world) const {
    Vector2 p;
    if (!WorldToLocal(world, p)) return false;
    const Vector2 size = Size();
    const Vector2 min = -Vector2::Scale(pivot, size);
    return p.x >= min.x && p.x <= min.x + size.x && p.y >= min.y && p.y <= min.y + size.y;
}

// ---------------------------------------------------------------- SceneManager

void SceneManager::RegisterScene(std::string name, Builder builder) { S().builders[std::move(name)] = std::move(builder); }

bool SceneManager::HasScene(const std::string& name) { return S().builders.count(name) != 0; }

void SceneManager::LoadScene(std::string name) {
    if (!HasScene(name)) {
        Log::Error("Scene \"" + name + "\" is not registered");
        return;
    }
    // A later request before the load is applied replaces the earlier one.
    S().pending = std::move(name);
}

bool SceneManager::HasPendingLoad() { return S().pending.has_value(); }

void SceneManager::ApplyPendingLoad() {
    auto& s = S();
    if (!s.pending) return;
    const std::string name = *s.pending;
    // Cleared before loading, so a LoadScene called by a hook or the builder stays pending for the
    // next call and is not lost.
    s.pending.reset();
    LoadNow(name);
}

void SceneManager::LoadNow(const std::string& name) {
    auto& s = S();
    // Gathered first, because Destroy takes roots out of the list being read.
    std::vector<std::shared_ptr<SceneObject>> doomed;
    for (const auto& r : s.roots)
        if (!r->persistent_) doomed.push_back(r);
    for (const auto& r : doomed) SceneObject::Destroy(r.get());
    s.activeScene = name;
    // A copy, so a builder that registers its own scene name again does not replace the function
    // while it runs.
    auto builder = s.builders[name];
    {
        // The inner scope ends the build before SceneLoaded is raised, which wakes the objects
        // first. That also happens after a caught failure: whatever was built by then wakes, and
        // the signal still goes out.
        ScopedSceneBuild build;
        try {
            if (builder) builder();
        } catch (const std::exception& e) {
            Log::Error("Building scene \"" + name + "\" failed: " + e.what());
        }
    }
    s.loaded.Invoke(name);
}

const std::string& SceneManager::ActiveSceneName() { return S().activeScene; }
Signal<const std::string&>& SceneManager::SceneLoaded() { return S().loaded; }

void SceneManager::Reset() {
    auto& s = S();
    // Newest first, so long-lived objects (a routine host made at start-up) outlive their users.
    const auto roots = s.roots;
    for (auto it = roots.rbegin(); it != roots.rend(); ++it) SceneObject::Destroy(it->get());
    // Roots that hooks made during the loop were not in the copy; they are dropped here.
    s.roots.clear();
    s.builders.clear();
    s.activeScene.clear();
    s.pending.reset();
    s.loaded.RemoveAllListeners();
    s.buildDepth = 0;
    s.held.clear();
    s.persistentRoots = 0;
    s.orderKeysFresh = true;
}

ScopedSceneBuild::ScopedSceneBuild() { ++S().buildDepth; }

ScopedSceneBuild::~ScopedSceneBuild() {
    auto& s = S();
    if (--s.buildDepth > 0) return;
    // Moved out of the shared state, so a build begun by a hook below starts with an empty list of
    // its own.
    auto held = std::move(s.held);
    s.held.clear();
    for (auto& w : held)
        if (auto o = w.lock()) SceneObject::ReleaseHeld(*o);
    // Every flag is cleared before the first object wakes, so waking follows the tree from its
    // roots and not the order of creation. The roots are copied because Awake may create or
    // destroy some.
    const auto roots = s.roots;
    for (const auto& r : roots) r->RefreshActivation(true);
}

} // namespace Platform
