#include "ui/battle/buffs_ui_system.h"

#include <functional>
#include <optional>

#include "battle/unit_kind_markers.h"
#include "buffs/buff_components.h"
#include "buffs/buff_stack_components.h"
#include "ui/battle/buffs_ui_component.h"
#include "ui/battle/hex_buffs_ui.h"
#include "ecs/group.h"
#include "items/equipment_components.h"
#include "presentation/ui_group_components.h"
#include "ui/battle/ui_group_links.h"
#include "presentation/visibility_component.h"
#include "presentation/description_components.h"

namespace Brevane {

using OstrumEcs::EntityPtr;

namespace {

// The unit whose buff group holds the buff: its first member that is a unit (none for a buff on
// a skill).
EntityPtr OwnerOf(const BuffGroupComponent* group) {
    if (!group) return nullptr;
    for (const EntityPtr& member : OstrumEcs::EcsGroupController::MembersOf(*group))
        if (member && member->Has<UnitComponent>()) return member;
    return nullptr;
}

// What a display is told of a buff beside its id and sprite.
struct BuffView {
    std::shared_ptr<const DurationComponent> duration;
    bool isGood = false;
    int32_t stacks = 0;
    std::optional<int32_t> equipSlot;
    bool playerVisible = false;
};

// A stack number shows for a stacking buff; a buff that never stacks beyond one counts 0 unless
// every stacked buff is to show its count.
BuffView ViewOf(const OstrumEcs::Entity& buff, bool countEveryStack) {
    BuffView view;
    view.duration = buff.GetShared<DurationComponent>();
    view.isGood = buff.Has<PositiveComponent>();
    if (const auto* stack = buff.Get<StackComponent>(); stack && (countEveryStack || stack->MaxCount != 1))
        view.stacks = stack->Count;
    if (const auto* equipped = buff.Get<EquippedComponent>()) view.equipSlot = equipped->Slot.SlotNumber;
    view.playerVisible = buff.Has<SpecialPlayerVisibleBuffComponent>();
    return view;
}

// Every display in the owner's user-interface group, walked over a copy of the group.
void ForEachDisplay(const EntityPtr& owner, const std::function<void(BuffsUI&)>& act) {
    if (!owner) return;
    const auto* group = owner->Get<UIGroupComponent>();
    if (!group) return;
    for (const EntityPtr& member : OstrumEcs::EcsGroupController::MembersOf(*group)) {
        const auto* holder = member ? member->Get<BuffsUIComponent>() : nullptr;
        if (auto* display = holder ? holder->BuffsUI.Get() : nullptr) act(*display);
    }
}

// A plain icon list shows only the buffs marked for the player's panels.
bool Shows(const BuffsUI& display, const BuffView& view) {
    return view.playerVisible || !dynamic_cast<const SimpleBuffsUI*>(&display);
}

void Start(BuffsUI& display, const OstrumEcs::Entity& buff, const BuffView& view) {
    if (!Shows(display, view)) return;
    const auto* sprite = buff.Get<SpriteComponent>();
    display.StartBuffDuration(buff.Id(), view.duration, sprite ? sprite->SpriteId : std::string(), view.isGood,
                              view.stacks, view.equipSlot);
}

bool IsVisible(const OstrumEcs::Entity& buff) {
    const auto* visibility = buff.Get<VisibilityComponent>();
    return visibility && visibility->IsVisible;
}

} // namespace

void BuffsUISystem::StartBuffUIDuration(OstrumEcs::NodeAddedEvent&, BuffNode& buffNode) {
    auto& buff = buffNode.GetEntity();
    if (!IsVisible(buff)) return;
    const EntityPtr owner = OwnerOf(buffNode.Find<BuffGroupComponent>());
    const BuffView view = ViewOf(buff, false);
    ForEachDisplay(owner, [&](BuffsUI& display) { Start(display, buff, view); });
}

void BuffsUISystem::UpdateBuffUIStacks(ChangeStackEvent&, BuffNode& buffNode) {
    const EntityPtr owner = OwnerOf(buffNode.Find<BuffGroupComponent>());
    const uint64_t id = buffNode.GetEntity().Id();
    const int32_t stacks = ViewOf(buffNode.GetEntity(), false).stacks;
    ForEachDisplay(owner, [&](BuffsUI& display) { display.SetStacks(id, stacks); });
}

void BuffsUISystem::EndBuffUIDuration(OstrumEcs::NodeRemoveEvent&, BuffNode& buffNode) {
    const EntityPtr owner = OwnerOf(buffNode.Find<BuffGroupComponent>());
    const uint64_t id = buffNode.GetEntity().Id();
    ForEachDisplay(owner, [&](BuffsUI& display) { display.EndDuration(id); });
}

void BuffsUISystem::UpdateAllBuffs(OstrumEcs::NodeAddedEvent&, ConnectedBuffUINode& displayNode) {
    const auto* holder = displayNode.Find<BuffsUIComponent>();
    BuffsUI* display = holder ? holder->BuffsUI.Get() : nullptr;
    const EntityPtr owner = UIGroupOwnerOf(displayNode.Find<UIGroupComponent>());
    if (!display || !owner) return;
    const auto* buffGroup = owner->Get<BuffGroupComponent>();
    if (!buffGroup) return;
    for (const EntityPtr& buff : OstrumEcs::EcsGroupController::MembersOf(*buffGroup)) {
        if (!buff || !buff->Has<BuffComponent>() || !buff->Has<BuffGroupComponent>() || !buff->Has<SpriteComponent>() ||
            !IsVisible(*buff))
            continue;
        Start(*display, *buff, ViewOf(*buff, true));
    }
}

} // namespace Brevane
