#pragma once
#include <string>
#include <vector>

#include "battle/damage_data.h"
#include "battle/source_component.h"
#include "battle/vitals_events.h"
#include "ecs/entity.h"
#include "presentation/description_events.h"

namespace Brevane {

struct FactorPerBuffStacksComponent;

// The steps every damage kind takes between an applied skill and the hit: who casts, the bonus
// factor, scaling, the stack factor, the source chain and the affection buffs. Keeps no state.
namespace DamageRoad {

// The event's caster, else the first entity of the skill's source chain (whatever it is); none
// when both are empty.
OstrumEcs::EntityPtr CasterOf(const OstrumEcs::EntityPtr& eventCaster, const SourceComponent& skillSource);

// The owner's affection buffs, none for an absent owner.
std::vector<OstrumEcs::EntityPtr> AffectionBuffsOf(const OstrumEcs::EntityPtr& owner, bool isIncome);

// The first entity of the list that holds UnitComponent; none when no entity does.
OstrumEcs::EntityPtr FirstUnitOf(const std::vector<OstrumEcs::EntityPtr>& entities);

// The caster's DamageBonusComponent.BonusFactor; 1 without a caster or without the component.
float BonusFactorOf(const OstrumEcs::EntityPtr& caster);

// Every entry becomes factor × value, in place.
void Scale(DamageData& record, float factor);

// The skill's chain with the skill appended.
EntityList ChainWithSkill(const SourceComponent& skillSource, const OstrumEcs::EntityPtr& skill);

// Each buff in turn is handed the same record, so later buffs see earlier changes.
void TellBuffs(const std::vector<OstrumEcs::EntityPtr>& buffs, const DamageDataPtr& record, const EntityList& chain);

// The single-target ending: the outgoing then the incoming buffs are shown the record, and the
// target is dealt it with the skill's chain.
void Deliver(const std::vector<OstrumEcs::EntityPtr>& outgoing, const std::vector<OstrumEcs::EntityPtr>& incoming,
             const DamageDataPtr& record, const SourceComponent& skillSource, const OstrumEcs::EntityPtr& skill,
             const OstrumEcs::EntityPtr& target);

// The buff-stack factor of the skill's FactorPerBuffStacksComponent: the holder is the target's
// first buff made from BuffConfigPath; with no path and useTickChain, the last tick buff of the
// skill's own chain. A factor other than 1 replaces the record by a scaled one. An empty factor
// list is a record error: logged, no factor.
void ApplyStackFactor(DamageDataPtr& record, const OstrumEcs::EntityPtr& skill, const OstrumEcs::EntityPtr& target,
                      bool useTickChain);

// Answers a NARRATIVE request with the skill's NARRATIVE key and one whole number; a skill
// without that entry is logged and the request stays open.
void AnswerNarrative(GetDescriptionEvent& e, const OstrumEcs::EntityPtr& skill, float value);
// The same with the one parameter as given.
void AnswerNarrative(GetDescriptionEvent& e, const OstrumEcs::EntityPtr& skill, MultiLanguage::TextParameter value);
// The same with any number of text parameters.
void AnswerNarrative(GetDescriptionEvent& e, const OstrumEcs::EntityPtr& skill,
                     std::vector<MultiLanguage::TextParameter> parameters);

// The name of an entity in error lines: its record path, else its own name.
std::string NameOf(const OstrumEcs::EntityPtr& entity);

} // namespace DamageRoad
} // namespace Brevane
