#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/math.h"
#include "platform/object.h"
#include "platform/routine.h"

namespace Platform {

class SceneObject;

// The four corners of a rectangle in world (screen pixel) space: bottom-left, top-left, top-right,
// bottom-right.
struct Corners {
    Vector2 points[4];
};

// Every scene object's layout rectangle. Sizes and positions are in the parent's units; a root
// object holding a canvas covers the screen (in screen pixels divided by the canvas scale factor).
class RectTransform {
public:
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 anchoredPosition{0, 0};
    Vector2 sizeDelta{100, 100};
    Vector2 pivot{0.5f, 0.5f};
    float rotation = 0.0f; // degrees, counter-clockwise
    Vector2 localScale{1, 1};

    // The rectangle's size in its own units.
    Vector2 Size() const;
    // Edge offsets from the anchors (lower-left and upper-right), as layouts set them.
    Vector2 OffsetMin() const;
    Vector2 OffsetMax() const;
    void SetOffsetMin(Vector2 value);
    void SetOffsetMax(Vector2 value);
    void SetSizeWithCurrentAnchors(Vector2 size);

    // The pivot's position in the parent's space.
    Vector2 LocalPosition() const;
    void SetLocalPosition(Vector2 p);
    // The pivot's position in world (screen pixel) space.
    Vector2 Position() const;
    void SetPosition(Vector2 world);

    Affine2D LocalToWorld() const;
    Corners WorldCorners() const;
    // Whether a world point lies inside the rectangle; rotation is honoured.
    bool ContainsWorldPoint(Vector2 world) const;
    // A world point in the rectangle's own space (origin at the pivot); false when it collapses.
    bool WorldToLocal(Vector2 world, Vector2& local) const;

    SceneObject& Owner() const { return *owner_; }

private:
    friend class SceneObject;
    Vector2 ParentSize() const;
    Vector2 AnchorReference() const;
    SceneObject* owner_ = nullptr;
};

class Graphic;

// A scene behaviour: game code attached to a scene object. Derive through BehaviourOf<Self> so
// instantiating a template can copy it.
class Behaviour : public Object, public RoutineHost {
public:
    Behaviour() = default;
    Behaviour(const Behaviour& other);
    ~Behaviour() override;

    SceneObject* GetSceneObject() const { return sceneObject_; }
    SceneObject& Owner() const { return *sceneObject_; }
    RectTransform& Rect() const;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled, on a scene object that is active in the hierarchy, and not destroyed.
    bool IsActiveAndEnabled() const;

    virtual std::shared_ptr<Behaviour> CloneBehaviour() const = 0;

    // Lifecycle hooks, in the order the engine calls them.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The empty default notes that it ran: the frame loop stops visiting a started behaviour that
    // has nothing to do each frame.
    virtual void Update();
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    // A named event of an animation clip played by an animator on the same scene object.
    virtual void OnAnimationEvent(std::string_view name) {}
    // A canvas answers true with its scale factor: a root object holding it covers the screen.
    virtual bool ProvidesScreenSpace(float& scaleFactor) const { return false; }
    // This behaviour as a graphic, none when it is none: what an animator fades each frame is
    // found without a cast.
    virtual Graphic* AsGraphic() { return nullptr; }

protected:
    bool CanRunRoutines() const override;
    // Called from the behaviour's own Update when it has nothing to do on the frames to come: the
    // frame loop passes it by until Wake. Whatever can give it work again (a call from outside, a
    // value it follows) must wake it.
    void Sleep();
    // Back into the frame loop; woken during the behaviour stage of a frame, it still updates in
    // that frame when its turn has not passed, as if it had never slept.
    void Wake();
    bool Asleep() const { return asleep_; }

private:
    friend class SceneObject;
    friend class AwakeBehaviours;
    // Enabled on an object active in the hierarchy, not destroyed, and not started yet or with an
    // Update of its own that does not sleep: the frame loop has work for it.
    bool HasFrameWork() const;
    SceneObject* sceneObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool enabledCalled_ = false; // OnEnable ran and OnDisable has not
    bool started_ = false;
    bool emptyUpdate_ = false;
    bool asleep_ = false;
    bool listed_ = false; // in the frame loop's list of awake behaviours
    // Stage numbers of the frame loop: the stage that listed this behaviour too late to run in it
    // (it joined during the stage without being woken), the last stage that woke it, and the one
    // that updated it. A wake in the middle of a stage lets the woken behaviour run in it without
    // updating one twice.
    uint64_t deferredPass_ = 0;
    uint64_t wokenPass_ = 0;
    uint64_t updatedPass_ = 0;
};

template <class Self, class Base = Behaviour>
class BehaviourOf : public Base {
public:
    using Base::Base;
    std::shared_ptr<Behaviour> CloneBehaviour() const override {
        return std::make_shared<Self>(static_cast<const Self&>(*this));
    }
};

// A node of the scene tree.
class SceneObject : public Object {
public:
    // Makes a new active object, a root of the current scene or the last child of the parent.
    static SceneObject* Create(std::string name, SceneObject* parent = nullptr);
    // Copies the template with all its children and behaviours under the parent (or as a root);
    // references inside the template point at the copy's own objects.
    static SceneObject* Instantiate(const SceneObject& original, SceneObject* parent = nullptr);
    // The same, answering the copy of the given behaviour of the template.
    template <class T>
    static T* Instantiate(const T& behaviourOfTemplate, SceneObject* parent = nullptr);
    // Runs OnDisable and OnDestroy, stops the routines of the object, its children and behaviours,
    // and takes them out of the scene. Refs to them read as none from now on.
    static void Destroy(SceneObject* object);
    static void Destroy(Behaviour* behaviour);
    // Keeps a root object (and its children) alive when another scene is loaded.
    static void DontDestroyOnLoad(SceneObject* object);

    SceneObject(std::string name);
    SceneObject(const SceneObject&) = delete;
    ~SceneObject() override;

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    int Layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }

    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);
    bool IsPersistent() const;

    SceneObject* Parent() const { return parent_; }
    // Moves the object under a new parent (none: a root of its scene), as its last child.
    void SetParent(SceneObject* parent, bool worldPositionStays = false);
    std::size_t ChildCount() const { return children_.size(); }
    SceneObject* GetChild(std::size_t index) const;
    std::vector<SceneObject*> Children() const;
    SceneObject* FindChild(std::string_view name) const;
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    bool IsChildOf(const SceneObject* ancestor) const;

    RectTransform& Rect() { return rect_; }
    const RectTransform& Rect() const { return rect_; }

    template <class T, class... Args>
    T* AddBehaviour(Args&&... args) {
        auto b = std::make_shared<T>(std::forward<Args>(args)...);
        T* raw = b.get();
        Attach(std::move(b));
        return raw;
    }
    template <class T>
    T* GetBehaviour() const {
        for (const auto& b : behaviours_)
            if (auto* t = dynamic_cast<T*>(b.get()); t && !b->IsDestroyed()) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetBehaviours() const {
        std::vector<T*> out;
        for (const auto& b : behaviours_)
            if (auto* t = dynamic_cast<T*>(b.get()); t && !b->IsDestroyed()) out.push_back(t);
        return out;
    }
    // Depth first, this object first; inactive objects are skipped unless asked for.
    template <class T>
    T* GetBehaviourInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (auto* t = GetBehaviour<T>()) return t;
        for (const auto& c : children_)
            if (auto* t = c->template GetBehaviourInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    T* GetBehaviourInParent() const {
        for (const SceneObject* o = this; o; o = o->parent_)
            if (auto* t = o->GetBehaviour<T>()) return t;
        return nullptr;
    }
    const std::vector<std::shared_ptr<Behaviour>>& Behaviours() const { return behaviours_; }

    // Every object of the scenes (roots in order, then depth first), persistent ones last.
    static std::vector<std::shared_ptr<SceneObject>> AllObjectsSnapshot();
    // The same walk over the objects active in the hierarchy only: an inactive object's subtree
    // holds no behaviour that starts or updates, so the frame loop need not visit it.
    static std::vector<std::shared_ptr<SceneObject>> ActiveObjectsSnapshot();
    static std::vector<SceneObject*> Roots();

private:
    friend class SceneManager;
    friend class ScopedSceneBuild;
    friend class RectTransform;
    friend class Behaviour;
    friend class AwakeBehaviours;

    // Whether a comes before b in the frame loop's order: roots in order with persistent roots
    // last, depth first, an object's behaviours (in their order) before its children's.
    static bool SceneOrderBefore(const Behaviour* a, const Behaviour* b);
    // The same by walking the paths from the roots: for objects out of the scene or destroyed.
    static bool SceneOrderByPaths(const SceneObject* oa, const SceneObject* ob);
    static std::size_t RootRank(const SceneObject* root);
    // Gives the object and its subtree order keys between their new neighbours' once it stands at
    // `index` of its parent's children (or of the roots).
    static void PlaceInOrder(SceneObject& moved, std::size_t index);
    static uint64_t KeyBefore(const SceneObject& o, std::size_t index);
    static uint64_t KeyAfter(const SceneObject& o, std::size_t index);
    static uint64_t KeyAfterSubtree(const SceneObject& o);
    static void RenumberOrderKeys();
    void Attach(std::shared_ptr<Behaviour> behaviour);
    void UpdateHierarchyActivation(bool parentActive);
    void RefreshActivation(bool parentActive);
    static void ReleaseHeld(SceneObject& o);
    bool ScreenSpace(float& scale) const;
    void DestroyTree();
    void Detach();
    static std::shared_ptr<SceneObject> CloneTree(const SceneObject& original, detail::CloneContext& ctx);
    static void ActivateBehaviour(Behaviour& b);
    static void DeactivateBehaviour(Behaviour& b);

    std::string name_;
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool persistent_ = false; // for roots: kept across scene loads
    // The object's place in the frame loop's order as one number: keys grow along the order, so
    // two places compare without walking the tree. Every move gives the moved subtree keys between
    // its new neighbours'; when they have no room left, the whole scene is numbered afresh before
    // the next comparison.
    uint64_t orderKey_ = 0;
    bool ordered_ = false; // has a key: it was placed in a scene
    static std::vector<std::shared_ptr<SceneObject>> WalkObjects(bool activeOnly);
    bool heldInactive_ = false; // made while a scene is being built; wakes when the build ends
    SceneObject* parent_ = nullptr;
    std::vector<std::shared_ptr<SceneObject>> children_;
    std::vector<std::shared_ptr<Behaviour>> behaviours_;
    RectTransform rect_;
};

// Asked for every listed behaviour on every frame: kept where the frame loop can inline them.
inline bool Behaviour::IsActiveAndEnabled() const {
    return !IsDestroyed() && sceneObject_ && enabled_ && sceneObject_->activeInHierarchy_;
}

inline bool Behaviour::HasFrameWork() const { return IsActiveAndEnabled() && !(started_ && (emptyUpdate_ || asleep_)); }

template <class T>
T* SceneObject::Instantiate(const T& behaviourOfTemplate, SceneObject* parent) {
    const SceneObject* owner = behaviourOfTemplate.GetSceneObject();
    if (!owner) return nullptr;
    std::size_t index = owner->behaviours_.size();
    for (std::size_t i = 0; i < owner->behaviours_.size(); ++i)
        if (owner->behaviours_[i].get() == &behaviourOfTemplate) index = i;
    SceneObject* copy = Instantiate(*owner, parent);
    if (!copy || index >= copy->behaviours_.size()) return nullptr;
    return dynamic_cast<T*>(copy->behaviours_[index].get());
}

} // namespace Platform
