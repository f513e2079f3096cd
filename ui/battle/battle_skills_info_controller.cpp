/*
 * Shows the details of one of the hero's skills during a battle and stops time while they are
 * open. A click on a skill item is turned into its slot and sent out as an event; the answer
 * gathers the skill's data from the player's unit and hands it to the controller, which selects
 * the item, shows the view and fills it. Closing runs the other way: the background button
 * deselects fully, and the selector's deselect callback closes the dialog and restores time. The
 * selector's selection and the controller's open flag together decide whether time is stopped.
 */
#include "ui/battle/battle_skills_info_controller.h"

#include "ecs/ecs.h"
#include "ecs/engine/ecs_scheduler.h"
#include "ecs/engine/time_controller.h"
#include "ecs/group.h"
#include "items/equipment_components.h"
#include "registry/nodes/ui_battle.h"
#include "skills/cast_components.h"
#include "skills/cooldown_components.h"
#include "skills/kinds/dispel_mana_skill_components.h"
#include "skills/skill_components.h"
#include "ui/battle/battle_screen_components.h"
#include "ui/battle/skill_slots.h"
#include "presentation/description_events.h"

namespace Brevane {

using OstrumEcs::Ecs;
using OstrumEcs::EntityPtr;
using MultiLanguage::TextStateData;

namespace {

// Without a parameter the state's Parameters stay as constructed; with one they become a list of
// exactly that value.
TextStateData Key(const std::string& key, std::optional<MultiLanguage::TextParameter> parameter = std::nullopt) {
    TextStateData state;
    state.TranslationKey = key;
    if (parameter) state.Parameters = std::vector<MultiLanguage::TextParameter>{*parameter};
    return state;
}

} // namespace

// The base initialisation runs before the items are registered. The key of each pair is the skill
// slot: RequestSkillInfo reads it back from GetItems, and FillAndShow selects by it.
void BattleSkillsSelector::Init() {
    AbstractSingleTargetSelector::Init();
    std::vector<Pellwick::SerializableTuple<int32_t, Platform::Ref<SkillUI>>> pairs(initialItems.begin(),
                                                                                    initialItems.end());
    RegisterInitialItems(pairs);
}

// Sectors run clockwise from the top: 0 gives SwipeUp, 2 gives SwipeDownRight, 5 gives
// SwipeUpLeft. Anything outside 0 to 5, such as -1 or 6, gives nullptr, which ShowFinger takes as
// no hint.
const char* BattleSkillInfoUI::SwipeTrigger(int32_t sector) {
    static constexpr const char* kTriggers[] = {"SwipeUp",   "SwipeUpRight",  "SwipeDownRight",
                                                "SwipeDown", "SwipeDownLeft", "SwipeUpLeft"};
    return sector >= 0 && sector < 6 ? kTriggers[sector] : nullptr;
}

// Each widget is optional and skipped when its reference is empty. The number labels get both the
// formatted text and the raw value as a float.
void BattleSkillInfoUI::Set(const TextStateData& titleText, const TextStateData& descriptionText,
                            const std::string& spriteId, int32_t manaCostValue, int32_t sectorToUse,
                            float castTimeValue, float cdTimeValue, int32_t dispelPowerValue) {
    if (auto* t = title.Get()) t->SetTextKey(titleText);
    if (auto* d = description.Get()) d->SetTextKey(descriptionText);
    if (auto* i = image.Get()) i->sprite = spritesImages.Get(spriteId);
    if (auto* l = cdTime.Get()) l->Set(Key(TIME_FORMAT_KEY, static_cast<double>(cdTimeValue)), cdTimeValue);
    if (auto* l = castTime.Get()) l->Set(Key(TIME_FORMAT_KEY, static_cast<double>(castTimeValue)), castTimeValue);
    if (auto* l = manaCost.Get())
        l->Set(Key(EMPTY_FORMAT_KEY, int64_t{manaCostValue}), static_cast<float>(manaCostValue));
    if (auto* l = dispelPower.Get())
        l->Set(Key(EMPTY_FORMAT_KEY, int64_t{dispelPowerValue}), static_cast<float>(dispelPowerValue));
    // The view may be gone by then: the delayed action holds a reference that reads as none.
    Platform::Ref<BattleSkillInfoUI> self(this);
    // The delay counts real time because FillAndShow sets the time scale to 0 while the dialog is
    // open.
    OstrumEcs::EcsScheduler::DoActionAfterRealtimeDelay(FINGER_DELAY, [self, sectorToUse] {
        if (auto* view = self.Get()) view->ShowFinger(sectorToUse);
    });
}

void BattleSkillInfoUI::ShowFinger(int32_t sector) {
    const char* trigger = SwipeTrigger(sector);
    if (auto* finger = fingerHintAnimator.Get(); finger && trigger) finger->SetTrigger(trigger);
}

void BattleSkillInfoUI::Show() {
    if (auto* a = animator.Get()) a->SetBool("Show", true);
}

void BattleSkillInfoUI::Hide() {
    if (auto* a = animator.Get()) a->SetBool("Show", false);
}

// Finds the first skill of the player's group equipped in the given slot and copies what the
// dialog shows. A null player, one without a skills group or an empty slot gives nullopt, so no
// dialog opens.
std::optional<HeroSkillInfo> HeroSkillInfo::Of(int32_t slot, const EntityPtr& player) {
    const auto* skills = player ? player->Get<SkillsGroupComponent>() : nullptr;
    if (!skills) return std::nullopt;
    EntityPtr skill;
    for (const EntityPtr& entity : OstrumEcs::EcsGroupController::GetGrouppedEntities(*skills).Values()) {
        const auto* equipped = entity ? entity->Get<EquippedComponent>() : nullptr;
        // Both the slot type and the number must match, so an item in another type of slot with
        // the same number is passed over.
        if (entity && entity->Has<SkillComponent>() && equipped && equipped->Slot.SlotType == EquipmentSlotType::SKILL &&
            equipped->Slot.SlotNumber == slot) {
            skill = entity;
            break;
        }
    }
    if (!skill) return std::nullopt;
    HeroSkillInfo info;
    info.Slot = slot;
    // Slot and sector share one numbering, so the skill in slot 3 gets the SwipeDown hint.
    info.SectorToShow = slot;
    // An unanswered question gives an empty description.
    const auto asked = skill->SendEvent(GetDescriptionEvent(DescriptionTypes::NARRATIVE, player));
    if (!asked.Result.empty()) info.Description = asked.Result.front();
    // Each component is optional: a skill without a cooldown, cost or dispel keeps the default
    // value of that field.
    if (const auto* name = skill->Get<NameComponent>()) info.Title.TranslationKey = name->NameKey;
    if (const auto* sprite = skill->Get<SpriteComponent>()) info.SpriteId = sprite->SpriteId;
    if (const auto* cast = skill->Get<CastComponent>()) info.CastTime = cast->CastDuration;
    if (const auto* cooldown = skill->Get<CooldownComponent>()) info.CdTime = cooldown->Time;
    if (const auto* cost = skill->Get<ManaCostComponent>()) info.ManaCost = cost->ManaCost;
    if (const auto* dispel = skill->Get<DispelSkillComponent>()) info.DispelPower = dispel->DispelPower;
    return info;
}

// Uses the first built controller node; with none, or with no skill in the slot, the request ends
// without a change.
void AnswerHeroSkillInfo(const GetHeroSkillInfoEvent& e) {
    BattleSkillsInfoController* controller = nullptr;
    for (const auto& node : Ecs::NodesOf<Nodes::BattleUISystem_BattleSkillInfoControllerNode>())
        if (node->IsBuilt()) {
            controller = node->Get<BattleSkillsInfoControllerComponent>().BattleSkillsInfoController.Get();
            break;
        }
    if (!controller) return;
    if (const auto info = HeroSkillInfo::Of(e.Slot, SkillSlots::PlayerUnit())) controller->FillAndShow(*info);
}

// Without a selector nothing is wired, the background button included. The selector is initialised
// before its listeners are added.
void BattleSkillsInfoController::Awake() {
    auto* selector = skillsSelector.Get();
    if (!selector) return;
    selector->InitIfNeed();
    selector->OnClick.AddListener([this](SkillUI* item) { RequestSkillInfo(item); });
    // Only a full deselect closes the dialog; any other leaves it open with time stopped.
    selector->OnDeselect.AddListener([this](SkillUI*, bool isFull) {
        if (isFull) Close();
    });
    if (auto* background = backgroundButton.Get())
        background->onClick.AddListener([this] {
            if (auto* s = skillsSelector.Get()) s->FullDeselect();
        });
}

void BattleSkillsInfoController::RequestSkillInfo(SkillUI* item) {
    auto* selector = skillsSelector.Get();
    if (!selector || !item) return;
    // The click selects nothing by itself; the answer does.
    for (const auto& [slot, view] : selector->GetItems())
        if (view == item) {
            // The slot travels as an event, and AnswerHeroSkillInfo comes back through
            // FillAndShow.
            if (const auto& stub = Ecs::STUB()) stub->SendEvent(GetHeroSkillInfoEvent(slot));
            return;
        }
}

void BattleSkillsInfoController::FillAndShow(const HeroSkillInfo& info) {
    auto* selector = skillsSelector.Get();
    // The selection comes first because its outcome decides whether the view is shown and time
    // stopped.
    if (selector) selector->SelectItemByKey(info.Slot);
    const bool selected = selector && selector->LastSelectedItem();
    auto* view = battleSkillInfoUI.Get();
    if (selected && view) view->Show();
    // Picking another skill while the dialog is open refills the view without setting the time
    // scale again.
    if (!IsOpen && selected) {
        Utils::TimeController::SetTimeScale(TIME_FACTOR_ID, 0.0f);
        IsOpen = true;
    }
    if (view)
        view->Set(info.Title, info.Description, info.SpriteId, info.ManaCost, info.SectorToShow, info.CastTime,
                  info.CdTime, info.DispelPower);
}

// Does not check IsOpen, so a repeated call sets the same closed state again. The scale returns to
// 1 under the same factor id that FillAndShow set to 0.
void BattleSkillsInfoController::Close() {
    IsOpen = false;
    Utils::TimeController::SetTimeScale(TIME_FACTOR_ID, 1.0f);
    if (auto* view = battleSkillInfoUI.Get()) view->Hide();
}

} // namespace Brevane
