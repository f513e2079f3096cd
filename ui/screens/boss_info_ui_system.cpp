/*
 * Answers a request for boss information: it finds the dialog through its ECS node, reads name,
 * health, regeneration and story off the boss, asks each configured skill for its texts by event,
 * and hands the result to the dialog before asking it to open. Whether it opens depends on the
 * dialog's IsShowingBlocked flag. The end of a battle sets that flag; a finished countdown or a
 * newly active boss selection screen clears it. The system keeps no state of its own.
 */
#include "ui/screens/boss_info_ui_system.h"

#include <exception>
#include <optional>
#include <string>

#include "ai/boss_components.h"
#include "battle/health_components.h"
#include "battle/number_utils.h"
#include "config/service/ecs_config_service.h"
#include "ecs/ecs.h"
#include "ecs/group.h"
#include "meta/level_components.h"
#include "platform/log.h"
#include "presentation/description_components.h"
#include "presentation/description_events.h"
#include "skills/skill_components.h"
#include "ui/screens/campaign_screen_components.h"

namespace Brevane {

using OstrumEcs::Ecs;
using OstrumEcs::EntityPtr;
using MultiLanguage::TextStateData;

namespace {

// Names an entity in the log: its config path where it has one, otherwise its own description.
std::string NameOf(const EntityPtr& entity) { return entity->ConfigPath ? *entity->ConfigPath : entity->ToString(); }

// An absent key passes through as an absent translation key, which is how a missing name or story
// becomes an empty text.
TextStateData KeyOnly(std::optional<std::string> key) {
    TextStateData data;
    data.TranslationKey = std::move(key);
    return data;
}

// The first line of the skill's answer, an empty text when it gives none.
TextStateData FirstLine(const EntityPtr& skill, GetDescriptionEvent request) {
    // The answer is read straight after sending, so handlers must fill Result in this very object
    // before SendEvent returns. The request is taken by value, which gives each call a Result of
    // its own.
    skill->SendEvent(request);
    return request.Result.empty() ? TextStateData{} : request.Result.front();
}

} // namespace

// Looked up afresh on each call and not kept, so callers test for null every time.
UI::BossInfoDialog* BossInfoUISystem::Dialog() {
    const auto node = Ecs::FirstNode<BossInfoDialogNode>();
    return node ? node->Get<BossInfoDialogComponent>().BossInfoDialog.Get() : nullptr;
}

std::vector<UI::BossInfoSkillData> BossInfoUISystem::GetSkillsData(const EntityPtr& boss) {
    std::vector<UI::BossInfoSkillData> lines;
    const auto* info = boss->Get<BossInfoComponent>();
    if (!info) {
        Platform::Log::Warning("Boss information: " + NameOf(boss) + " lists no skills to describe");
        return lines;
    }
    std::vector<EntityPtr> owned;
    if (const auto* group = boss->Get<SkillsGroupComponent>()) owned = OstrumEcs::EcsGroupController::MembersOf(*group);
    const auto* level = boss->Get<LevelComponent>();
    // A boss without a level component counts as level 0, and skills made below get that level
    // too.
    const int32_t bossLevel = level ? level->Level : 0;
    // The description handlers run between the entries: walk a copy of the list.
    const std::vector<BossInfoSkillConfig> entries = info->Skills;

    for (const BossInfoSkillConfig& entry : entries) {
        EntityPtr skill;
        // Matches by config path, and the first match wins. The boss is passed over in case its
        // own group lists it as a member.
        for (const EntityPtr& candidate : owned)
            if (candidate != boss && candidate->ConfigPath && *candidate->ConfigPath == entry.SkillPath) {
                skill = candidate;
                break;
            }
        bool madeHere = false;
        if (!skill) {
            try {
                skill = OstrumEcs::EcsConfigService::Current().CreateEntity(entry.SkillPath);
            } catch (const std::exception& error) {
                Platform::Log::Error("Boss information: " + NameOf(boss) + " lists the skill \"" + entry.SkillPath +
                                     "\", which cannot be made (" + error.what() + "): its line is left out");
                // One skill that cannot be made costs its own line; the remaining entries are
                // still described.
                continue;
            }
            if (!skill) continue;
            madeHere = true;
            // The level is set before any text is asked for, so the handlers see the boss's level
            // and not the one the configuration gave.
            if (auto* skillLevel = skill->Get<LevelComponent>()) skillLevel->Level = bossLevel;
            else skill->Add<LevelComponent>(bossLevel);
        }
        UI::BossInfoSkillData line;
        if (const auto* sprite = skill->Get<SpriteComponent>()) line.SpriteId = sprite->SpriteId;
        line.DescriptionData = FirstLine(skill, GetDescriptionEvent(DescriptionTypes::NARRATIVE, boss));
        line.TargetTextData = FirstLine(skill, GetDescriptionEvent(DescriptionTypes::SKILL_TARGET));
        line.IsVisibleInQueue = entry.IsVisibleInBossQueue;
        lines.push_back(std::move(line));
        // Removed after both texts and the sprite id are copied into the line. A skill the boss
        // owns is left in place.
        if (madeHere) Ecs::RemoveEntity(skill);
    }
    return lines;
}

void BossInfoUISystem::ShowScreen(ShowBossInfoDialogEvent& e, OstrumEcs::EntityStubNode&) {
    UI::BossInfoDialog* dialog = Dialog();
    // Without a dialog there is nothing to fill, and the boss's skills are not asked for texts.
    if (!dialog) return;
    const EntityPtr boss = e.BossEntity;
    if (!boss) {
        // Nothing to describe: the dialog keeps what it showed last.
        Platform::Log::Error("Boss information was asked for no boss: the dialog stays as it was");
        return;
    }
    const auto* name = boss->Get<NameComponent>();
    const auto* health = boss->Get<HealthComponent>();
    const auto* bossComponent = boss->Get<BossComponent>();
    std::optional<std::string> descriptionKey;
    if (const auto* descriptions = boss->Get<DescriptionComponent>()) {
        const auto it = descriptions->Descriptions.find(DescriptionTypes::NARRATIVE);
        if (it != descriptions->Descriptions.end()) descriptionKey = it->second.TranslationKey;
    }
    // What is missing shows as empty or 0, the rest as it stands.
    if (!name || !health || !bossComponent || !descriptionKey)
        Platform::Log::Warning("Boss information: " + NameOf(boss) +
                               " lacks its name, health, boss data or story: those parts show empty");
    // Everything read off the boss is copied before its skills are asked for their texts.
    const float maxHealth = health ? health->MaxHealth : 0.0f;
    // Without boss data both rates are 0, which makes the dialog hide its whole regeneration part.
    const float first = bossComponent ? bossComponent->RegenPercentOnUnitFirstDeath : 0.0f;
    const float other = bossComponent ? bossComponent->RegenPercentOnUnitOtherDeath : 0.0f;
    const std::optional<std::string> nameKey = name ? std::optional<std::string>(name->NameKey) : std::nullopt;
    const auto skills = GetSkillsData(boss);
    dialog->Set(TruncateToInt(maxHealth), first, other, KeyOnly(nameKey), KeyOnly(descriptionKey), skills);
    // Comes after Set, so the dialog opens with this boss's data. While showing is blocked the
    // data is still replaced, but nothing opens.
    dialog->ShowIfPossible();
}

// Runs when a node of the active selection screen appears. It lifts the block and leaves opening
// to the next request.
void BossInfoUISystem::UnblockInfo(OstrumEcs::NodeAddedEvent&, ActiveScreenNode&) {
    if (auto* dialog = Dialog()) dialog->IsShowingBlocked = false;
}

// Shares its name with the handler below; Bind tells the two apart by event and node type. This
// one clears the flag.
void BossInfoUISystem::HideAndBlock(BattleCountedDownEvent&, OstrumEcs::EntityStubNode&) {
    if (auto* dialog = Dialog()) dialog->IsShowingBlocked = false;
}

void BossInfoUISystem::HideAndBlock(EndBattleEvent&, BattleFieldReadyToBattleNode&) {
    if (auto* dialog = Dialog()) {
        // Hide also sets the dialog's time-scale channel back to 1, so a battle that ends under an
        // open dialog does not leave the game stopped.
        dialog->Hide();
        dialog->IsShowingBlocked = true;
    }
}

} // namespace Brevane
