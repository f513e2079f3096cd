/*
 * Turns casts, applied skills and buffs into requests to show or stop effects, and carries those
 * requests out on the frames of a unit's interface group. A request names an effect and its source
 * entity; on each frame of the group a pooled view is fetched from the scene's storage, placed,
 * layered and started. Looping views are also filed on the frame under source id and effect name,
 * and a stop request must bring the same pair to find them. Views go back to the pool and are used
 * again, so a filing counts only while its use number still matches the view's.
 */
#include "ui/vfx/vfx_system.h"

#include <vector>

#include "interfaces/injection.h"
#include "interfaces/overlays/quarn_logger.h"
#include "buffs/buff_components.h"
#include "ecs/ecs.h"
#include "ecs/engine/ecs_scheduler.h"
#include "ecs/group.h"
#include "skills/skill_components.h"
#include "skills/skill_events.h"
#include "ui/battle/battle_screen_components.h"
#include "presentation/ui_group_components.h"
#include "ui/battle/vfx_components.h"
#include "presentation/vfx_events.h"
#include "ui/vfx/position_definers.h"
#include "ui/vfx/vfx.h"
#include "ui/vfx/vfx_storage.h"

namespace Brevane {

using OstrumEcs::Ecs;
using OstrumEcs::EntityPtr;

// A view keeps its address when the pool hands it out again, so a live reference alone proves
// nothing; the use number tells this play from a later one.
bool ContiniousVfxFiling::IsCurrent() const {
    const Brevane::Vfx* v = Vfx.Get();
    return v && v->Use() == Use;
}

namespace {

// The first built storage node decides, even if its reference turns out empty, so callers must
// handle null both before the screen is built and after the storage is gone.
UI::VfxStorage* SceneStorage() {
    for (const auto& node : Ecs::NodesOf<VfxSystem::VfxStorageNode>()) {
        if (!node->IsBuilt()) continue;
        return node->Get<VfxStorageComponent>().VfxStorage.Get();
    }
    return nullptr;
}

bool Shows(const VfxUIComponent* frame) {
    return frame && !frame->IsDestroyed() && frame->GetSceneObject() && !frame->GetSceneObject()->IsDestroyed();
}

// The effect frames of a group, taken before anything plays or ends.
std::vector<EntityPtr> Members(const UIGroupComponent& group) {
    return OstrumEcs::EcsGroupController::GetGrouppedEntities(group).Values();
}

// A position set for this effect name comes first, then the frame's default, then the frame's own
// position. The name is compared without the frame's suffix.
Platform::Vector2 PlaceOf(const std::string& name, const VfxUIComponent& frame) {
    for (const auto& specific : frame.SpecificVfxPosition)
        if (specific.Key == name) {
            // An entry whose definer is gone ends the search, and the default place is used
            // instead.
            if (const auto* definer = specific.Value.Get()) return definer->GetPosition();
            break;
        }
    if (const auto* o = frame.DefaultVfxPosition.Get()) return o->Rect().Position();
    return frame.GetSceneObject() ? frame.GetSceneObject()->Rect().Position() : Platform::Vector2{};
}

// A missing source counts as id 0, so a play and a removal that both lack one still meet under the
// same key.
uint64_t IdOf(const EntityPtr& source) { return source ? source->Id() : 0; }

} // namespace

void VfxSystem::PlayVfxOnFrame(const std::string& name, const EntityPtr& source, VfxUIComponent& frame,
                               UI::VfxStorage& storage, bool isScalable, bool isContinious) {
    // The name and the frame's suffix choose the template: "priest-cast" on a frame with suffix
    // "field" asks for "priest-cast-field". An unknown name yields no view and nothing plays.
    Vfx* view = storage.GetEffect(storage.KeyOf(name, frame.VfxPathSuffix));
    if (!view) return;
    view->SetPosition(PlaceOf(name, frame));
    view->SetCanvasOrder(frame.CanvasLayer);
    // Without this call the view keeps the template scale that GetEffect has just restored.
    if (isScalable) view->SetScale(frame.Scale);
    view->StartVfx(1.0f);
    if (!isContinious) return;
    auto& bySource = *frame.ContiniousVfx;
    const uint64_t id = IdOf(source);
    bySource.Insert(id, {});
    auto& byName = *bySource.Find(id);
    // Taken after StartVfx, so the filing holds the number of the play just started.
    const ContiniousVfxFiling filing{Platform::Ref<Vfx>(view), view->Use()};
    if (ContiniousVfxFiling* earlier = byName.Find(name)) {
        // Only one view stays filed under a key: the one filed before is ended, not left playing.
        const ContiniousVfxFiling previous = *earlier;
        *earlier = filing;
        // The pool may have handed back the very view that was filed before; the second test keeps
        // the new play from being ended as the old one.
        if (previous.IsCurrent() && previous.Vfx.Get() != view) previous.Vfx->StartEnding();
        return;
    }
    byName.Insert(name, filing);
}

void VfxSystem::PlayVfx(AddVfxEvent& e, ObjectWithUINode& node) {
    UI::VfxStorage* storage = SceneStorage();
    auto& frame = node.Get<VfxUIComponent>();
    if (!storage || !Shows(&frame)) return;
    PlayVfxOnFrame(e.VfxName, e.Source, frame, *storage, e.IsScalable, e.IsContinious);
}

// Removing a frame ends its views but leaves their filings in place; they are dropped here when
// the frame is added again, so old entries do not mix with new plays.
void VfxSystem::PlayContiniousVfx(OstrumEcs::NodeAddedEvent&, ObjectWithUINode& node) {
    node.Get<VfxUIComponent>().ContiniousVfx->Clear();
}

void VfxSystem::PlayVfx(AddVfxEvent& e, ObjectWithUIGroupNode& node) {
    UI::VfxStorage* storage = SceneStorage();
    if (!storage) return;
    for (const EntityPtr& member : Members(node.Get<UIGroupComponent>())) {
        auto* frame = member ? member->Get<VfxUIComponent>() : nullptr;
        if (Shows(frame)) PlayVfxOnFrame(e.VfxName, e.Source, *frame, *storage, e.IsScalable, e.IsContinious);
    }
}

void VfxSystem::RemoveVfx(RemoveVfxEvent& e, ObjectWithUIGroupNode& node) {
    const uint64_t id = IdOf(e.Source);
    for (const EntityPtr& member : Members(node.Get<UIGroupComponent>())) {
        auto* frame = member ? member->Get<VfxUIComponent>() : nullptr;
        if (!frame) continue;
        auto* byName = frame->ContiniousVfx->Find(id);
        ContiniousVfxFiling* filed = byName ? byName->Find(e.VfxName) : nullptr;
        if (!filed) continue;
        // Copied because erasing the entry would leave the pointer dangling.
        const ContiniousVfxFiling filing = *filed;
        byName->Erase(e.VfxName);
        // A view that ended by itself may already play another effect: that one is not ours to end.
        if (filing.IsCurrent()) filing.Vfx->StartEnding();
    }
}

// Numbers rise across all skills and start at 1. If a skill's cast gets 4 and its next one 5, an
// effect delayed for cast 4 finds 5 and is dropped.
void VfxSystem::CastStarted(const OstrumEcs::Entity& skill) { casts_->bySkill[skill.Id()] = ++casts_->last; }

void VfxSystem::CastOver(const OstrumEcs::Entity& skill) { casts_->bySkill.erase(skill.Id()); }

// Without a delay the request goes out at once. With one, the target, data and skill are captured
// by value, as the caller's references may be gone when the action runs. A delayed one-off effect
// plays even if the cast is over by then.
void VfxSystem::CastVfxOn(const EntityPtr& target, const VfxData& data, const EntityPtr& skill) {
    if (!target) return;
    if (data.Delay != 0.0f) {
        const uint64_t skillId = IdOf(skill);
        const auto found = casts_->bySkill.find(skillId);
        // Zero stands for no running cast; no cast is ever numbered 0, so a looping effect delayed
        // with it will not play.
        const uint64_t cast = found == casts_->bySkill.end() ? 0 : found->second;
        std::weak_ptr<RunningCasts> casts = casts_;
        OstrumEcs::EcsScheduler::DoActionAfterGameDelay(data.Delay, [target, data, skill, skillId, cast, casts] {
            if (data.IsContinious) {
                // A looping effect that arrives after its cast ended or broke would never be
                // stopped: it plays only while that same cast still runs.
                const auto running = casts.lock();
                // The action holds the cast table weakly, so it can outlast the system and then
                // does nothing.
                if (!running) return;
                const auto it = running->bySkill.find(skillId);
                if (it == running->bySkill.end() || it->second != cast) return;
            }
            target->SendEvent(AddVfxEvent(data.EffectPath, skill, data.IsScalable, data.IsContinious));
        });
        return;
    }
    if (Injection::QUARN_LOGGER)
        Injection::QUARN_LOGGER->Log(Ostrum::Quarn::LogType::Log, "Add cont vfx " + target->ConfigPath.value_or(""));
    target->SendEvent(AddVfxEvent(data.EffectPath, skill, data.IsScalable, data.IsContinious));
}

namespace {

// Each target effect on each target, in order, then each caster effect on the caster.
template <class F>
void EachCastEffect(const CastSkillVfxComponent& vfx, const std::vector<EntityPtr>& targets, const EntityPtr& caster,
                    bool onlyContiniousOnTargets, F&& f) {
    // With targets A and B, target effects x and y and caster effect z, the order is A-x, A-y,
    // B-x, B-y, caster-z. The flag filters target effects alone.
    for (const EntityPtr& target : targets)
        for (const VfxData& data : vfx.TargetEffects)
            if (!onlyContiniousOnTargets || data.IsContinious) f(target, data);
    for (const VfxData& data : vfx.CasterEffects) f(caster, data);
}

void SendRemovals(const CastSkillVfxComponent& vfx, const std::vector<EntityPtr>& targets, const EntityPtr& caster,
                  bool onlyContiniousOnTargets, const EntityPtr& skill) {
    EachCastEffect(vfx, targets, caster, onlyContiniousOnTargets, [&](const EntityPtr& to, const VfxData& data) {
        if (to) to->SendEvent(RemoveVfxEvent(data.EffectPath, skill));
    });
}

} // namespace

void VfxSystem::VfxOnCast(StartCastEvent& e, CastSkillVfxNode& node) {
    const EntityPtr skill = node.EntityPtr();
    // Must come before the effects are sent, since CastVfxOn reads the cast's number when it
    // schedules a delayed one.
    CastStarted(*skill);
    EachCastEffect(node.Get<CastSkillVfxComponent>(), {e.Target}, e.Caster, false,
                   [&](const EntityPtr& to, const VfxData& data) { CastVfxOn(to, data, skill); });
}

void VfxSystem::VfxOnCast(StartCastEvent& e, CastAoeVfxNode& node) {
    const EntityPtr skill = node.EntityPtr();
    CastStarted(*skill);
    // A copy, so the walk does not depend on the component while events are being handled.
    const std::vector<EntityPtr> targets = node.Get<CastTargetDefinitionComponent>().Targets;
    EachCastEffect(node.Get<CastSkillVfxComponent>(), targets, e.Caster, false,
                   [&](const EntityPtr& to, const VfxData& data) { CastVfxOn(to, data, skill); });
}

void VfxSystem::VfxOnCast(EndCastEvent& e, CastSkillVfxNode& node) {
    const EntityPtr skill = node.EntityPtr();
    CastOver(*skill);
    // A target's one-off effect runs its own time; only its loops end with the cast.
    SendRemovals(node.Get<CastSkillVfxComponent>(), {e.Target}, e.Caster, true, skill);
}

void VfxSystem::VfxOnCast(BreakCastEvent& e, CastSkillVfxNode& node) {
    const EntityPtr skill = node.EntityPtr();
    // Dropping the number also cancels looping effects still waiting out their delay. Removals
    // then go out for every effect; one-off plays were not filed, so RemoveVfx passes over them.
    CastOver(*skill);
    SendRemovals(node.Get<CastSkillVfxComponent>(), {e.Target}, e.Caster, false, skill);
}

void VfxSystem::VfxOnCast(EndCastEvent& e, CastAoeVfxNode& node) {
    const EntityPtr skill = node.EntityPtr();
    CastOver(*skill);
    // The list is read again here, so it must still hold the targets the cast began with for their
    // loops to be found.
    const std::vector<EntityPtr> targets = node.Get<CastTargetDefinitionComponent>().Targets;
    SendRemovals(node.Get<CastSkillVfxComponent>(), targets, e.Caster, false, skill);
}

void VfxSystem::VfxOnCast(ApplySkillEvent& e, ApplySkillVfxNode& node) {
    const EntityPtr skill = node.EntityPtr();
    const auto vfx = node.Get<ApplySkillVfxComponent>();
    // Sent as scalable and not continuous, so the view ends by itself and needs no removal.
    if (e.Target) e.Target->SendEvent(AddVfxEvent(vfx.TargetEffectName, skill, true, false));
    if (e.Caster) e.Caster->SendEvent(AddVfxEvent(vfx.CasterEffectName, skill, true, false));
}

void VfxSystem::AddVfx(OstrumEcs::NodeAddedEvent&, ActiveBuffNode& node) {
    const std::string path = node.Get<BuffComponent>().ContiniousVfxPath;
    if (path.empty()) return;
    const EntityPtr owner = OstrumEcs::EcsGroupController::GetGroupOwner(node.Get<BuffGroupComponent>());
    // The buff itself is the source, so two buffs with the same effect on one owner are filed
    // apart, and losing one leaves the other's view playing.
    if (owner) owner->SendEvent(AddVfxEvent(path, node.EntityPtr(), true, true));
}

void VfxSystem::RemoveVfx(OstrumEcs::NodeRemoveEvent&, ActiveBuffNode& node) {
    // The path must be the one the buff was added with, as it is half of the key the view was
    // filed under.
    const std::string path = node.Get<BuffComponent>().ContiniousVfxPath;
    if (path.empty()) return;
    const EntityPtr owner = OstrumEcs::EcsGroupController::GetGroupOwner(node.Get<BuffGroupComponent>());
    if (owner) owner->SendEvent(RemoveVfxEvent(path, node.EntityPtr()));
}

void VfxSystem::RemoveVfx(OstrumEcs::NodeRemoveEvent&, ObjectWithUINode& node) {
    // The frame left its group: its looping effects go straight back, without their ending.
    std::vector<ContiniousVfxFiling> filed;
    // Gathered first, so nothing that InvokeEnd sets off can change the map while it is being
    // walked.
    node.Get<VfxUIComponent>().ContiniousVfx->ForEach([&](uint64_t, const auto& byName) {
        byName.ForEach([&](const std::string&, const ContiniousVfxFiling& f) { filed.push_back(f); });
    });
    for (const ContiniousVfxFiling& f : filed)
        if (f.IsCurrent()) f.Vfx->InvokeEnd();
}

} // namespace Brevane
