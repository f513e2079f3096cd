/*
 * Carries the state of skills to their buttons, whichever of the two comes first. When a skill
 * gains or loses a state, a handler walks the buttons attached to it and sets that one aspect;
 * when a button appears later, InitAppearedUI reads the skill and sets up the button in one go.
 * Mana belongs to the unit, so UpdateMana goes from the unit through its skill group to the
 * buttons. Both mana paths decide through HasManaFor, so they cannot disagree.
 */
#include "ui/battle/battle_ui_skill_system.h"

#include "battle/mana_components.h"
#include "ecs/group.h"
#include "skills/cast_components.h"
#include "skills/cooldown_components.h"
#include "skills/skill_components.h"
#include "ui/battle/skill_slots.h"
#include "ui/battle/skill_ui.h"
#include "presentation/ui_group_components.h"
#include "ui/battle/ui_group_links.h"
#include "ui/battle/unit_frame_view_components.h"
#include "presentation/description_components.h"

namespace Brevane {

using OstrumEcs::EntityPtr;

namespace {
// A unit without mana has enough for any cost.
bool HasManaFor(const OstrumEcs::Entity* unit, const OstrumEcs::Entity& skill) {
    // A missing cost counts as 0, and equality is enough: 30 mana pays for a cost of 30. The
    // fallback for mana is 2^31, one above the largest int32_t, and a double holds whole numbers
    // of that size exactly.
    const auto* cost = skill.Get<ManaCostComponent>();
    const auto* mana = unit ? unit->Get<ManaComponent>() : nullptr;
    const double current = mana ? static_cast<double>(mana->CurrentMana) : 2147483648.0;
    return current >= static_cast<double>(cost ? cost->ManaCost : 0);
}
} // namespace

void BattleUISkillSystem::InitializeSkillUI(OstrumEcs::NodeAddedEvent&, SkillWithUINode& skill) {
    const std::string& sprite = skill.Get<SpriteComponent>().SpriteId;
    for (SkillUI* button : SkillSlots::AttachedButtons(skill.GetEntity())) button->SetImage(sprite);
}

void BattleUISkillSystem::StartCooldownUI(OstrumEcs::NodeAddedEvent&, CooldowningSkillWithUINode& skill) {
    // Each button receives the cooldown component itself rather than a number read once, so it is
    // fetched as a shared handle.
    const auto cooldown = skill.GetEntity().GetShared<CooldowningComponent>();
    for (SkillUI* button : SkillSlots::AttachedButtons(skill.GetEntity())) button->StartCooldown(cooldown);
}

void BattleUISkillSystem::EndCooldownUI(OstrumEcs::NodeRemoveEvent&, CooldowningSkillWithUINode& skill) {
    for (SkillUI* button : SkillSlots::AttachedButtons(skill.GetEntity())) button->EndCooldown();
}

void BattleUISkillSystem::ShowCast(OstrumEcs::NodeAddedEvent&, CastingSkillWithUINode& skill) {
    for (SkillUI* button : SkillSlots::AttachedButtons(skill.GetEntity())) button->SetCastLayer(true);
}

void BattleUISkillSystem::ShowCast(OstrumEcs::NodeRemoveEvent&, CastingSkillWithUINode& skill) {
    for (SkillUI* button : SkillSlots::AttachedButtons(skill.GetEntity())) button->SetCastLayer(false);
}

void BattleUISkillSystem::UpdateMana(ManaChangeEvent&, ManaUnitNode& unit) {
    // Every change of mana asks: what each button shows is settled first, with only components
    // read, and shown after, so the layers' handlers run outside the walk of the group.
    struct Shown {
        // A Ref rather than a plain pointer, resolved again before use, because showing one button
        // may run handlers that remove another.
        Platform::Ref<SkillUI> button;
        bool enough;
    };
    // Up to 16 buttons fit without a heap allocation; a larger number still works.
    boost::container::small_vector<Shown, 16> shown;
    OstrumEcs::EcsGroupController::GetGrouppedEntities(unit.Get<SkillsGroupComponent>())
        .ForEach([&](uint64_t, const EntityPtr& skill) {
            // Group members that are not skills, or have no UI group to hold buttons, are passed
            // over.
            if (!skill || !skill->Has<SkillComponent>() || !skill->Has<UIGroupComponent>()) return;
            const bool enough = HasManaFor(&unit.GetEntity(), *skill);
            for (SkillUI* button : SkillSlots::AttachedButtons(*skill)) shown.push_back({button, enough});
        });
    for (const Shown& s : shown)
        if (SkillUI* button = s.button.Get()) button->SetManaLayer(s.enough);
}

void BattleUISkillSystem::InitAppearedUI(OstrumEcs::NodeAddedEvent&, AttachedSkillUINode& button) {
    const auto* component = button.GetEntity().Get<SkillUIComponent>();
    SkillUI* view = component ? component->SkillUI.Get() : nullptr;
    // Ownership is climbed in two steps: the button's UI group belongs to the skill, and the
    // skill's own group belongs to the unit.
    const EntityPtr skill = UIGroupOwnerOf(&button.Get<UIGroupComponent>());
    if (!view || !skill) return;
    const auto* skills = skill->Get<SkillsGroupComponent>();
    const EntityPtr unit = skills ? OstrumEcs::EcsGroupController::GetGroupOwner(*skills) : nullptr;
    if (const auto* sprite = skill->Get<SpriteComponent>()) view->SetImage(sprite->SpriteId);
    if (const auto cooldown = skill->GetShared<CooldowningComponent>()) view->StartCooldown(cooldown);
    // A skill without a cost leaves the mana layer untouched here. A unit that was not found
    // counts as having enough.
    if (skill->Has<ManaCostComponent>()) view->SetManaLayer(HasManaFor(unit.get(), *skill));
    // Only the casting case is written; for an idle skill the button keeps the cast layer it has.
    if (skill->Has<CastingComponent>()) view->SetCastLayer(true);
}

} // namespace Brevane
