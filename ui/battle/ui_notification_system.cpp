/*
 * Answers three battle events through one shared notice view: a refused player skill, the end of a
 * battle and the arrival of the battlefield's user interface. The view and the boss are looked up
 * afresh through their nodes for each event, so neither is cached and either may be absent. A
 * refusal must first yield a slot number and a screen position; its type then decides between a
 * boss phrase alone, a notice followed by a phrase, or nothing.
 */
#include "ui/battle/ui_notification_system.h"

#include <any>
#include <optional>
#include <string>

#include "ai/boss_components.h"
#include "buffs/buff_components.h"
#include "ecs/ecs.h"
#include "ecs/engine/random_util.h"
#include "items/equipment_components.h"
#include "skills/cooldown_components.h"
#include "ui/battle/battle_screen_components.h"
#include "presentation/ui_group_components.h"

namespace Brevane {

using OstrumEcs::Ecs;
using OstrumEcs::EntityPtr;
using R = TargetRestrictionTypes;

namespace {

// Takes the first built node and may return null, which callers have to allow for.
SkillUsingUINotifier* Notifier() {
    for (const auto& node : Ecs::NodesOf<UINotificationSystem::SkillNotifierNode>())
        if (node->IsBuilt()) return node->Get<SkillUsingUINotifierComponent>().SkillUsingUINotifier.Get();
    return nullptr;
}

EntityPtr Boss() {
    for (const auto& node : Ecs::NodesOf<UINotificationSystem::BossNode>())
        if (node->IsBuilt()) return node->EntityPtr();
    return nullptr;
}

void PlayPhrase(SkillUsingUINotifier* notifier, const std::string& key) {
    if (!notifier || key.empty()) return;
    MultiLanguage::TextStateData phrase;
    phrase.TranslationKey = key;
    notifier->PlayBossPhrase(phrase, true);
}

void PlayRestrictionPhrase(SkillUsingUINotifier* notifier, const EntityPtr& boss, R type) {
    const auto* phrases = boss ? boss->Get<BossSkillRestrictionPhrasesComponent>() : nullptr;
    if (!phrases) return;
    // A restriction without an entry leaves the boss quiet.
    if (const auto it = phrases->RestrictionPhrases.find(type); it != phrases->RestrictionPhrases.end())
        PlayPhrase(notifier, it->second);
}

// Seconds left on a component that may be absent: an endless silence buff has no duration, and a
// skill reported on cooldown may hold no running cooldown.
template <class C>
std::optional<float> TimeLeftOf(const EntityPtr& entity, float C::*field) {
    const auto* c = entity ? entity->Get<C>() : nullptr;
    // An empty optional keeps an unknown time apart from a real 0 seconds.
    if (!c) return std::nullopt;
    return c->*field;
}

} // namespace

void UINotificationSystem::ShowRestriction(PlayerSkillRestrictedEvent& e, OstrumEcs::EntityStubNode&) {
    SkillUsingUINotifier* notifier = Notifier();
    const EntityPtr boss = Boss();
    // Slot and position are required before the type is looked at, so a skill without
    // EquippedComponent or a target without a screen position also suppresses the phrase-only
    // cases below.
    const auto* equipped = e.Skill ? e.Skill->Get<EquippedComponent>() : nullptr;
    if (!equipped) return;
    const int32_t sector = equipped->Slot.SlotNumber;
    const auto* place = e.Target ? e.Target->Get<UnitUIPositionComponent>() : nullptr;
    if (!place) return;
    const auto position = place->ScreenPosition();
    if (!position) return;

    // Settles the types that need no notice; a new type falls into default and shows nothing until
    // it is listed both here and in the second switch.
    switch (e.RestrictionType) {
    case R::CANT_CAST_WHILE_CAST:
    case R::NOTHING_TO_DISPEL:
        PlayRestrictionPhrase(notifier, boss, e.RestrictionType);
        return;
    case R::NOT_ENOUGH_MANA:
    case R::CANT_CAST_ON_DEAD:
    case R::SKILL_ON_CD:
    case R::CANT_CAST_DEAD:
    case R::SILENCE:
        break;
    default:
        return;
    }
    if (!notifier) return;
    switch (e.RestrictionType) {
    case R::NOT_ENOUGH_MANA: {
        // The pointer form of any_cast gives null instead of throwing when the payload is not an
        // int32_t; the notice then gets 0.
        const auto* missing = std::any_cast<int32_t>(&e.RestrictionData);
        notifier->PlayNoMana(missing ? static_cast<float>(*missing) : 0.0f);
        break;
    }
    case R::CANT_CAST_ON_DEAD: notifier->PlayCantCastOnDead(); break;
    case R::SKILL_ON_CD:
        notifier->PlayCD(TimeLeftOf(e.Skill, &CooldowningComponent::TimeLeft));
        break;
    case R::CANT_CAST_DEAD: notifier->PlayCantCastDead(); break;
    case R::SILENCE: {
        // The payload here is the buff entity; another payload type, a null entity or a buff
        // without DurationComponent leads to an empty time.
        const auto* buff = std::any_cast<EntityPtr>(&e.RestrictionData);
        notifier->PlaySilence(TimeLeftOf(buff ? *buff : nullptr, &DurationComponent::CurrentDuration));
        break;
    }
    default: break;
    }
    notifier->SetSector(sector);
    notifier->SetPosition(*position);
    PlayRestrictionPhrase(notifier, boss, e.RestrictionType);
}

void UINotificationSystem::ShowBossBattleEndPhrase(EndBattleEvent& e, BattleFieldReadyToBattleNode&) {
    const EntityPtr boss = Boss();
    const auto* data = boss ? boss->Get<BossComponent>() : nullptr;
    if (!data) return;
    // A won battle ends with the boss's death words, a lost one with its gloating.
    const std::string key = RandomUtil::GetRandomElement(e.IsWin ? data->BossDeathPhrases : data->BossWinPhrases);
    PlayPhrase(Notifier(), key);
}

void UINotificationSystem::SetTargetScale(OstrumEcs::NodeAddedEvent&, BattleFieldUINode&) {
    if (auto* notifier = Notifier()) notifier->SetScale(1.0f);
}

} // namespace Brevane
