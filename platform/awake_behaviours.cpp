#include "platform/awake_behaviours.h"

#include <algorithm>
#include <exception>
#include <string>

#include "platform/behaviour_hook.h"
#include "platform/log.h"
#include "platform/scene_object.h"

namespace Platform {
namespace {

struct Registry {
    std::vector<Behaviour*> list; // scene order unless `unsorted`; holes (none) only during a stage
    std::vector<std::shared_ptr<Object>> kept;
    std::vector<std::shared_ptr<Object>> spareKept;
    std::size_t next = 0;  // the stage's place in the list: the next entry to visit
    uint64_t stage = 0;    // the behaviour stage running now, 0 between stages
    uint64_t stages = 0;
    bool updating = false; // past the stage's Start calls
    bool unsorted = false;
    bool stale = false;  // a listed behaviour may have lost its frame work since the last sweep
    bool starts = false; // a listed behaviour may still wait for its Start
};

// Behaviours die in other process-wide holders (the scene roots) whose order at exit is not ours to
// fix: the registry is never destroyed, so a late one still finds it.
Registry& R() {
    static Registry& registry = *new Registry;
    return registry;
}

// Most changes of the scene (a view sent to the back of its siblings, a moved object with nothing
// listed) leave the list in order: a look along it is cheaper than sorting it.
template <class Before>
void SortList(std::vector<Behaviour*>& list, Before before) {
    if (!std::is_sorted(list.begin(), list.end(), before)) std::sort(list.begin(), list.end(), before);
}

} // namespace

bool AwakeBehaviours::InStage() { return R().stage != 0; }

void AwakeBehaviours::OrderChanged() { R().unsorted = true; }

void AwakeBehaviours::MayHaveLeft() { R().stale = true; }

void AwakeBehaviours::KeepUntilStageEnds(std::shared_ptr<Object> object) {
    if (object) R().kept.push_back(std::move(object));
}

void AwakeBehaviours::Add(Behaviour& b, bool woken) {
    auto& r = R();
    if (woken && r.stage != 0) {
        b.wokenPass_ = r.stage;
        b.deferredPass_ = 0;
    }
    if (!b.started_) r.starts = true;
    if (b.listed_ || !b.HasFrameWork()) return;
    b.listed_ = true;
    // Joining during a stage, it waits for the next one unless it was woken in this one.
    if (r.stage != 0 && b.wokenPass_ != r.stage) b.deferredPass_ = r.stage;
    if (r.unsorted) {
        // Added during a stage for a later frame, or between stages: the next stage sorts.
        if (!(woken && r.stage != 0)) {
            r.list.push_back(&b);
            return;
        }
        // Woken in the middle of a stage after the scene changed: the rest of the stage follows the
        // scene's order as it is now, from just after the last behaviour updated.
        std::erase_if(r.list, [](Behaviour* e) {
            if (!e) return true;
            if (e->IsDestroyed() || !e->GetSceneObject()) {
                e->listed_ = false;
                return true;
            }
            return false;
        });
        SortList(r.list, SceneObject::SceneOrderBefore);
        r.unsorted = false;
        r.next = 0;
        if (r.updating)
            for (std::size_t i = 0; i < r.list.size(); ++i)
                if (r.list[i]->updatedPass_ == r.stage) r.next = i + 1;
    }
    const auto at = std::upper_bound(r.list.begin(), r.list.end(), &b, SceneObject::SceneOrderBefore);
    const std::size_t place = static_cast<std::size_t>(at - r.list.begin());
    r.list.insert(at, &b);
    // Its turn has passed when it lands before the entry to visit next.
    if (r.stage != 0 && place < r.next) ++r.next;
}

void AwakeBehaviours::Forget(Behaviour& b) {
    if (!b.listed_) return;
    b.listed_ = false;
    auto& r = R();
    const auto it = std::find(r.list.begin(), r.list.end(), &b);
    if (it == r.list.end()) return;
    if (r.stage != 0) {
        // The stage walks the list by place: leave a hole, swept out with the rest.
        *it = nullptr;
        r.unsorted = true;
        r.stale = true;
    } else {
        r.list.erase(it);
    }
}

// Between stages: drops every behaviour with nothing to do and puts the rest in scene order.
void AwakeBehaviours::Sweep() {
    auto& r = R();
    if (r.stale) {
        std::erase_if(r.list, [](Behaviour* b) {
            if (!b) return true;
            if (b->HasFrameWork()) return false;
            b->listed_ = false;
            return true;
        });
        r.stale = false;
    }
    if (r.unsorted) {
        SortList(r.list, SceneObject::SceneOrderBefore);
        r.unsorted = false;
    }
}

void AwakeBehaviours::RunStage() {
    auto& r = R();
    if (r.stage != 0) {
        Log::Error("The behaviour stage was started from inside itself; ignored");
        return;
    }
    Sweep();
    const uint64_t stage = ++r.stages;
    r.stage = stage;
    r.updating = false;
    // Entries are read by place on every turn: a hook may add to the list (and move it in memory).
    // One that cannot start yet (joined too late, disabled) keeps the pass for the next stage.
    if (r.starts) {
        r.starts = false;
        for (r.next = 0; r.next < r.list.size();) {
            Behaviour* b = r.list[r.next++];
            if (!b || b->started_) continue;
            if (b->deferredPass_ == stage || !b->IsActiveAndEnabled()) {
                r.starts = true;
                continue;
            }
            b->started_ = true;
            // Asleep since before it started: it updates in this stage and leaves after it.
            if (b->asleep_) r.stale = true;
            CallBehaviourHook("Start", *b, [&] { b->Start(); });
        }
    }
    r.updating = true;
    for (r.next = 0; r.next < r.list.size();) {
        Behaviour* b = r.list[r.next++];
        if (!b || b->deferredPass_ == stage || b->updatedPass_ == stage || !b->started_ || !b->IsActiveAndEnabled())
            continue;
        b->updatedPass_ = stage;
        CallBehaviourHook("Update", *b, [&] { b->Update(); });
    }
    r.stage = 0;
    r.updating = false;
    r.next = 0;
    // What was destroyed during the stage dies now; its behaviours leave the list as they go.
    if (!r.kept.empty()) {
        std::swap(r.kept, r.spareKept);
        r.spareKept.clear();
    }
}

std::vector<Behaviour*> AwakeBehaviours::Listed() {
    auto& r = R();
    if (r.stage == 0) Sweep();
    std::vector<Behaviour*> out;
    for (Behaviour* b : r.list)
        if (b) out.push_back(b);
    return out;
}

std::size_t AwakeBehaviours::Count() { return Listed().size(); }

} // namespace Platform
