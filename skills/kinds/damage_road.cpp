/*
 * Holds the steps shared by damage skills, from finding the caster to sending the hit. The damage
 * record travels by shared pointer: Scale changes its entries in place and TellBuffs shows it to
 * each buff, while ApplyStackFactor puts a new record in the caller's pointer. Deliver is the end
 * of the road for one target and must come after any scaling. AnswerNarrative stands apart and
 * fills description requests.
 */
#include "skills/kinds/damage_road.h"

#include <memory>
#include <utility>
#include <optional>

#include "battle/bonus_components.h"
#include "battle/number_utils.h"
#include "battle/unit_kind_markers.h"
#include "buffs/buff_stack_components.h"
#include "buffs/buffs_utils.h"
#include "buffs/factor_per_buff_stacks_component.h"
#include "buffs/tick_buff_components.h"
#include "meta/level_utils.h"
#include "platform/log.h"
#include "presentation/description_components.h"

namespace Brevane::DamageRoad {

using OstrumEcs::EntityPtr;

EntityPtr CasterOf(const EntityPtr& eventCaster, const SourceComponent& skillSource) {
    if (eventCaster) return eventCaster;
    return skillSource.Sources.empty() ? nullptr : skillSource.Sources.front();
}

std::vector<EntityPtr> AffectionBuffsOf(const EntityPtr& owner, bool isIncome) {
    if (!owner) return {};
    return BuffsUtils::GetAffectionBuffs(owner, isIncome);
}

EntityPtr FirstUnitOf(const std::vector<EntityPtr>& entities) {
    // Null entries in the list are passed over.
    for (const EntityPtr& entity : entities)
        if (entity && entity->Has<UnitComponent>()) return entity;
    return nullptr;
}

float BonusFactorOf(const EntityPtr& caster) {
    if (!caster) return 1.0f;
    const auto* bonus = caster->Get<DamageBonusComponent>();
    return bonus ? bonus->BonusFactor : 1.0f;
}

void Scale(DamageData& record, float factor) {
    for (auto& entry : record.Damages) entry.Value = factor * entry.Value;
}

EntityList ChainWithSkill(const SourceComponent& skillSource, const EntityPtr& skill) {
    // Sized once: a copy grown by the skill would be made twice.
    EntityList chain;
    chain.reserve(skillSource.Sources.size() + 1);
    chain.insert(chain.end(), skillSource.Sources.begin(), skillSource.Sources.end());
    chain.push_back(skill);
    return chain;
}

void TellBuffs(const std::vector<EntityPtr>& buffs, const DamageDataPtr& record, const EntityList& chain) {
    // Buffs are used without a null check, so the list must hold real entities.
    for (const EntityPtr& buff : buffs) buff->SendEvent(DamageDataAffectEvent(record, chain));
}

void Deliver(const std::vector<EntityPtr>& outgoing, const std::vector<EntityPtr>& incoming, const DamageDataPtr& record,
             const SourceComponent& skillSource, const EntityPtr& skill, const EntityPtr& target) {
    EntityList chain = ChainWithSkill(skillSource, skill);
    // Outgoing buffs go first, so the incoming ones judge the record as the caster's side left it.
    // The target is used unchecked and must be present.
    TellBuffs(outgoing, record, chain);
    TellBuffs(incoming, record, chain);
    // The buffs have seen the chain: the hit takes it over.
    target->SendEvent(DealDamageEvent(std::move(chain), record));
}

namespace {

EntityPtr StackHolder(const FactorPerBuffStacksComponent& stacks, const EntityPtr& skill, const EntityPtr& target,
                      bool useTickChain) {
    // Only an empty path together with useTickChain leads on to the source chain; every other
    // combination searches the target's buffs.
    if (!stacks.BuffConfigPath.empty() || !useTickChain) {
        if (!target) return nullptr;
        for (const EntityPtr& buff : BuffsUtils::GetBuffs(target))
            if (buff->ConfigPath.value_or(std::string()) == stacks.BuffConfigPath) return buff;
        return nullptr;
    }
    const auto* source = skill->Get<SourceComponent>();
    if (!source) return nullptr;
    // ChainWithSkill appends at the back, so walking backwards finds the tick buff nearest to this
    // skill when the chain holds several.
    for (auto it = source->Sources.rbegin(); it != source->Sources.rend(); ++it)
        if (*it && (*it)->Has<BuffTicksComponent>()) return *it;
    return nullptr;
}

} // namespace

void ApplyStackFactor(DamageDataPtr& record, const EntityPtr& skill, const EntityPtr& target, bool useTickChain) {
    const auto* stacks = skill->Get<FactorPerBuffStacksComponent>();
    if (!stacks) return;
    const EntityPtr holder = StackHolder(*stacks, skill, target, useTickChain);
    // Without a holder the record stays as it is, and an empty factor list goes unreported,
    // because that check comes after this one.
    if (!holder) return;
    if (stacks->FactorPerStack.empty()) {
        Platform::Log::Error("Skill " + NameOf(skill) + ": FactorPerStack is empty; no stack factor applied");
        return;
    }
    const auto* stack = holder->Get<StackComponent>();
    // A holder without StackComponent counts as 0 stacks and still gets the factor listed for 0,
    // which need not be 1.
    const int32_t count = stack ? stack->Count : 0;
    const float factor = LevelUtils::GetLeveledValue(stacks->FactorPerStack, count);
    // A new record is made instead of calling Scale, so other holders of the old pointer keep the
    // unscaled values. The caller must go on with its own pointer, which now leads to the new one:
    // at factor 1.5 an entry of 40 reads 60 there and 40 in the old record.
    if (factor != 1.0f) record = std::make_shared<DamageData>(*record * factor);
}

void AnswerNarrative(GetDescriptionEvent& e, const EntityPtr& skill, float value) {
    // The number is made whole first; this overload and the next only wrap the value and pass it
    // on to the vector one, which does the work.
    AnswerNarrative(e, skill, MultiLanguage::TextParameter(static_cast<int64_t>(TruncateToInt(value))));
}

void AnswerNarrative(GetDescriptionEvent& e, const EntityPtr& skill, MultiLanguage::TextParameter value) {
    AnswerNarrative(e, skill, std::vector<MultiLanguage::TextParameter>{std::move(value)});
}

void AnswerNarrative(GetDescriptionEvent& e, const EntityPtr& skill, std::vector<MultiLanguage::TextParameter> parameters) {
    const auto* description = skill->Get<DescriptionComponent>();
    // Stays null both without a DescriptionComponent and without a NARRATIVE entry, so one error
    // branch covers the two cases.
    const DescriptionData* narrative = nullptr;
    if (description) {
        const auto it = description->Descriptions.find(DescriptionTypes::NARRATIVE);
        if (it != description->Descriptions.end()) narrative = &it->second;
    }
    if (!narrative) {
        Platform::Log::Error("Skill " + NameOf(skill) + " has no NARRATIVE description; it is not described");
        return;
    }
    MultiLanguage::TextStateData text;
    text.TranslationKey = narrative->TranslationKey;
    text.Parameters = std::move(parameters);
    e.Result = {text};
    // Set only once Result is filled; the error branch returns before this and leaves the event
    // untouched.
    e.IsCanceled = true;
}

std::string NameOf(const EntityPtr& entity) {
    if (!entity) return "(none)";
    return entity->ConfigPath.value_or(entity->ToString());
}

} // namespace Brevane::DamageRoad
