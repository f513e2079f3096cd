/*
 * Declares two views behind the BuffsUI interface, both keyed by buff id. HexBuffsUI divides its
 * buffs between a map of segments and a map of icons, while SimpleBuffsUI keeps a single map of
 * icons. Each map entry pairs the widget with an optional routine handle, so the later calls that
 * carry only a buff id can find both again.
 */
#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "ui/battle/buff_ui.h"
#include "ui/battle/buffs_ui.h"
#include "ecs/engine/abstract_container.h"
#include "ecs/engine/scriptable_map.h"

namespace Brevane {

// The buffs of a unit's hex frame: a buff equipped in a slot runs down that slot's segment, every
// other buff takes one of a fixed number of icon places.
class HexBuffsUI : public Platform::BehaviourOf<HexBuffsUI, BuffsUI> {
public:
    std::vector<Platform::Ref<SkillBuffUI>> skillBuffsUI;
    std::vector<Platform::Ref<BuffUI>> skillDebuffsUI;
    std::shared_ptr<const ScriptableObjects::ScriptableImageMap> buffsImages; // shared data asset

    void StartBuffDuration(uint64_t buffId, std::shared_ptr<const DurationComponent> duration,
                           const std::string& spriteId, bool isGood, int32_t stacksCount,
                           std::optional<int32_t> equipSlot) override;
    void EndDuration(uint64_t buffId) override;
    void SetStacks(uint64_t buffId, int32_t stacksCount) override;
    void Clear() override;
    void SeparateDebuffTextToCanvas(Platform::SceneObject* canvas);

    void OnDestroy() override;

    // Answers from the segment map alone: an id held only in debuffsRoutines_ gives false here and
    // true from ShowsIconOf.
    bool ShowsSegmentOf(uint64_t buffId) const { return durationsRoutines_->contains(buffId); }
    bool ShowsIconOf(uint64_t buffId) const { return debuffsRoutines_->contains(buffId); }
    BuffUI* IconOf(uint64_t buffId) const;

private:
    struct Segment {
        Platform::Ref<SkillBuffUI> segment;
        // Empty when no routine is held for this entry, so test it before using the handle.
        std::optional<Platform::RoutineHandle> routine;
    };
    struct Icon {
        Platform::Ref<BuffUI> icon;
        std::optional<Platform::RoutineHandle> routine;
    };
    // The slot is a plain number here, so the optional equipSlot has to be resolved before the
    // call. Sprite, sign and stack count are not passed on to a segment.
    void StartSegment(uint64_t buffId, std::shared_ptr<const DurationComponent> duration, int32_t slot);
    void StartIcon(uint64_t buffId, std::shared_ptr<const DurationComponent> duration, const std::string& spriteId,
                   bool isGood, int32_t stacksCount);
    Platform::Ref<BuffUI> TakeIconPlace();

    // One id has at most one segment. Iteration goes by buff id, not by slot or by start.
    Platform::RuntimeState<std::map<uint64_t, Segment>> durationsRoutines_;
    Platform::RuntimeState<std::map<uint64_t, Icon>> debuffsRoutines_;
};

// The icons of a panel, newest first, from a pool of icons.
class SimpleBuffsContainer : public Platform::BehaviourOf<SimpleBuffsContainer, Pellwick::AbstractContainer<uint64_t, BuffUI>> {
public:
    BuffUI* AddItem(uint64_t id, Platform::SpritePtr buffSprite, bool isPositive, int32_t stacksCount);
};

// A plain list of the buffs marked for the player's panels.
class SimpleBuffsUI : public Platform::BehaviourOf<SimpleBuffsUI, BuffsUI> {
public:
    Platform::Ref<SimpleBuffsContainer> buffsContainer;
    std::shared_ptr<const ScriptableObjects::ScriptableImageMap> buffsImages; // shared data asset

    void StartBuffDuration(uint64_t buffId, std::shared_ptr<const DurationComponent> duration,
                           const std::string& spriteId, bool isGood, int32_t stacksCount,
                           std::optional<int32_t> equipSlot) override;
    void EndDuration(uint64_t buffId) override;
    void SetStacks(uint64_t buffId, int32_t stacksCount) override;
    void Clear() override;

    bool Shows(uint64_t buffId) const { return durationsRoutines_->contains(buffId); }
    BuffUI* IconOf(uint64_t buffId) const;

private:
    struct Icon {
        Platform::Ref<BuffUI> icon;
        std::optional<Platform::RoutineHandle> routine;
    };
    // Holds icons, although the member of the same name in HexBuffsUI holds segments.
    Platform::RuntimeState<std::map<uint64_t, Icon>> durationsRoutines_;
};

} // namespace Brevane
