/*
 * Shows buffs on a unit's frame, either in fixed places or as icons in a container. HexBuffsUI
 * sends a buff with an equip slot to that skill's segment and the others to a limited set of icon
 * places; SimpleBuffsUI adds an icon to its container for each buff. Both file what they show
 * under the buff id together with the routine that follows the duration, and SetStacks and
 * EndDuration find it there. A routine has to be stopped before its entry is dropped, because the
 * entry holds the handle.
 */
#include "ui/battle/hex_buffs_ui.h"

#include <string>

#include "buffs/buff_components.h"
#include "platform/log.h"
#include "ui/battle/buffs_ui_builder.h"

namespace Brevane {

namespace {

Platform::SpritePtr SpriteFor(const std::shared_ptr<const ScriptableObjects::ScriptableImageMap>& images,
                              const std::string& spriteId) {
    return images ? images->Get(spriteId) : nullptr;
}

// The icon follows the buff's duration every frame from the next one.
std::optional<Platform::RoutineHandle> FollowOnIcon(BuffsUI& display, Platform::Ref<BuffUI> icon,
                                                    std::shared_ptr<const DurationComponent> duration) {
    // The icon is looked up through its Ref at each step, so a step after the icon is gone does
    // nothing.
    return display.StartDurationRoutine(std::move(duration), [icon](float max, float current) {
        if (auto* i = icon.Get()) i->SetDuration(max, current);
    });
}

// The icons under the container changed: a row lining them up lays them out again.
void LayOutRowOf(SimpleBuffsContainer* container) {
    if (!container) return;
    // The row is looked for on the object that holds the icons: the container reference if set,
    // else the container's own scene object.
    const Platform::SceneObject* parent = container->container.Get() ? container->container.Get() : container->GetSceneObject();
    if (auto* row = parent ? parent->GetBehaviour<BuffIconRow>() : nullptr) row->LayOutAgain();
}

} // namespace

// ---- HexBuffsUI ----

void HexBuffsUI::StartBuffDuration(uint64_t buffId, std::shared_ptr<const DurationComponent> duration,
                                   const std::string& spriteId, bool isGood, int32_t stacksCount,
                                   std::optional<int32_t> equipSlot) {
    // The slot decides the form. A segment shows only the duration, so the sprite, the sign and
    // the stack count are not used for it.
    if (equipSlot) StartSegment(buffId, std::move(duration), *equipSlot);
    else StartIcon(buffId, std::move(duration), spriteId, isGood, stacksCount);
}

void HexBuffsUI::StartSegment(uint64_t buffId, std::shared_ptr<const DurationComponent> duration, int32_t slot) {
    // A segment has nothing but time to show, so a buff without a running duration is not filed at
    // all.
    if (!HasRunningDuration(duration)) return;
    // The negative test comes first, as the cast would turn -1 into a huge index. With 3 segments,
    // slots 0 to 2 are valid.
    if (slot < 0 || static_cast<std::size_t>(slot) >= skillBuffsUI.size()) {
        Platform::Log::Error("A buff equipped in slot " + std::to_string(slot) + " has no segment on a frame of " +
                             std::to_string(skillBuffsUI.size()) + ": not shown");
        return;
    }
    Platform::Ref<SkillBuffUI> segment = skillBuffsUI[static_cast<std::size_t>(slot)];
    auto& segments = *durationsRoutines_;
    // When the same buff starts again, its old routine has to stop first, or it would go on
    // writing its duration next to the new one.
    if (auto it = segments.find(buffId); it != segments.end()) StopDurationRoutine(it->second.routine);
    auto routine = StartDurationRoutine(std::move(duration), [segment](float max, float current) {
        if (auto* s = segment.Get()) s->SetDuration(max, current);
    });
    segments[buffId] = Segment{segment, routine};
}

Platform::Ref<BuffUI> HexBuffsUI::TakeIconPlace() {
    // An inactive object marks a free place: StartIcon switches it on, and EndDuration and Clear
    // switch it off.
    for (const auto& place : skillDebuffsUI)
        if (auto* icon = place.Get(); icon && !icon->Owner().ActiveSelf()) return place;
    if (skillDebuffsUI.empty()) return nullptr;
    // Every place is in use: the newest buff takes the first one, and the buff shown there so far
    // is no longer filed under it, so neither its routine nor its end touches the new icon.
    Platform::Ref<BuffUI> first = skillDebuffsUI.front();
    auto& icons = *debuffsRoutines_;
    for (auto it = icons.begin(); it != icons.end(); ++it) {
        if (it->second.icon == first) {
            StopDurationRoutine(it->second.routine);
            icons.erase(it);
            break;
        }
    }
    return first;
}

void HexBuffsUI::StartIcon(uint64_t buffId, std::shared_ptr<const DurationComponent> duration,
                           const std::string& spriteId, bool isGood, int32_t stacksCount) {
    auto& icons = *debuffsRoutines_;
    // A repeated buff gives up its place before TakeIconPlace searches, so it cannot hold two
    // places at once.
    if (auto it = icons.find(buffId); it != icons.end()) {
        StopDurationRoutine(it->second.routine);
        if (auto* old = it->second.icon.Get()) old->Owner().SetActive(false);
        icons.erase(it);
    }
    Platform::Ref<BuffUI> place = TakeIconPlace();
    BuffUI* icon = place.Get();
    if (!icon) return;
    icon->Init(SpriteFor(buffsImages, spriteId), isGood, stacksCount);
    icon->Owner().SetActive(true);
    std::optional<Platform::RoutineHandle> routine;
    // A buff without a running duration, or on a frame inactive in the hierarchy, still gets its
    // icon. It is filed with an empty routine, so SetStacks and EndDuration can find it.
    if (HasRunningDuration(duration) && GetSceneObject() && GetSceneObject()->ActiveInHierarchy())
        routine = FollowOnIcon(*this, place, std::move(duration));
    icons[buffId] = Icon{place, routine};
}

void HexBuffsUI::EndDuration(uint64_t buffId) {
    auto& segments = *durationsRoutines_;
    if (auto it = segments.find(buffId); it != segments.end()) {
        // A maximum of 1 with 0 left draws the segment as run out.
        if (auto* s = it->second.segment.Get()) s->SetDuration(1.0f, 0.0f);
        StopDurationRoutine(it->second.routine);
        segments.erase(it);
        return;
    }
    auto& icons = *debuffsRoutines_;
    if (auto it = icons.find(buffId); it != icons.end()) {
        StopDurationRoutine(it->second.routine);
        if (auto* icon = it->second.icon.Get()) icon->Owner().SetActive(false);
        icons.erase(it);
    }
}

void HexBuffsUI::SetStacks(uint64_t buffId, int32_t stacksCount) {
    if (BuffUI* icon = IconOf(buffId)) icon->SetStacks(stacksCount);
}

BuffUI* HexBuffsUI::IconOf(uint64_t buffId) const {
    const auto it = debuffsRoutines_->find(buffId);
    return it == debuffsRoutines_->end() ? nullptr : it->second.icon.Get();
}

void HexBuffsUI::Clear() {
    for (const auto& [id, entry] : *durationsRoutines_) StopDurationRoutine(entry.routine);
    for (const auto& [id, entry] : *debuffsRoutines_) StopDurationRoutine(entry.routine);
    durationsRoutines_->clear();
    debuffsRoutines_->clear();
    // Resets all the places and segments, including those with no entry in the maps.
    for (const auto& place : skillDebuffsUI)
        if (auto* icon = place.Get()) icon->Owner().SetActive(false);
    for (const auto& segment : skillBuffsUI)
        if (auto* s = segment.Get()) s->SetDuration(1.0f, 0.0f);
}

void HexBuffsUI::SeparateDebuffTextToCanvas(Platform::SceneObject* canvas) {
    for (const auto& place : skillDebuffsUI)
        if (auto* icon = place.Get()) icon->SeparateTextToCanvas(canvas);
}

void HexBuffsUI::OnDestroy() {
    for (const auto& place : skillDebuffsUI)
        if (auto* icon = place.Get()) icon->Destroy();
}

// ---- SimpleBuffsUI ----

BuffUI* SimpleBuffsContainer::AddItem(uint64_t id, Platform::SpritePtr buffSprite, bool isPositive,
                                      int32_t stacksCount) {
    // The container is set up on the first add, which is why SimpleBuffsUI::Clear asks IsInited
    // before it touches the container.
    InitIfNeed();
    BuffUI* icon = AbstractContainer::AddItem(id);
    if (icon) icon->Init(std::move(buffSprite), isPositive, stacksCount);
    return icon;
}

void SimpleBuffsUI::StartBuffDuration(uint64_t buffId, std::shared_ptr<const DurationComponent> duration,
                                      const std::string& spriteId, bool isGood, int32_t stacksCount,
                                      std::optional<int32_t>) {
    // A repeated buff is ended first: that takes its old icon out, stops its routine and drops its
    // entry, so the id is filed afresh.
    if (durationsRoutines_->contains(buffId)) EndDuration(buffId);
    auto* container = buffsContainer.Get();
    if (!container) return;
    Platform::Ref<BuffUI> icon = container->AddItem(buffId, SpriteFor(buffsImages, spriteId), isGood, stacksCount);
    LayOutRowOf(container);
    if (!icon) return;
    // Without a running duration the icon is set to 1 of 1, a full duration, and no routine
    // changes it afterwards.
    std::optional<Platform::RoutineHandle> routine;
    if (HasRunningDuration(duration))
        routine = FollowOnIcon(*this, icon, std::move(duration));
    else icon->SetDuration(1.0f, 1.0f);
    (*durationsRoutines_)[buffId] = Icon{icon, routine};
}

void SimpleBuffsUI::EndDuration(uint64_t buffId) {
    auto& icons = *durationsRoutines_;
    const auto it = icons.find(buffId);
    if (it == icons.end()) return;
    auto* container = buffsContainer.Get();
    // The container may no longer hold the id, so it is asked before the removal; the routine and
    // the entry are cleaned up either way.
    if (container && container->HasKey(buffId)) {
        container->RemoveItemByKey(buffId);
        LayOutRowOf(container);
    }
    // The icon has already left the container, so it is looked up again through its Ref and
    // skipped if it is gone.
    if (auto* icon = it->second.icon.Get()) icon->SetDuration(1.0f, 0.0f);
    StopDurationRoutine(it->second.routine);
    icons.erase(it);
}

void SimpleBuffsUI::SetStacks(uint64_t buffId, int32_t stacksCount) {
    if (BuffUI* icon = IconOf(buffId)) icon->SetStacks(stacksCount);
}

BuffUI* SimpleBuffsUI::IconOf(uint64_t buffId) const {
    const auto it = durationsRoutines_->find(buffId);
    return it == durationsRoutines_->end() ? nullptr : it->second.icon.Get();
}

void SimpleBuffsUI::Clear() {
    // The routines stop before the container drops the icons they write to.
    for (const auto& [id, entry] : *durationsRoutines_) StopDurationRoutine(entry.routine);
    durationsRoutines_->clear();
    if (auto* container = buffsContainer.Get(); container && container->IsInited()) {
        container->Clear();
        LayOutRowOf(container);
    }
}

} // namespace Brevane
