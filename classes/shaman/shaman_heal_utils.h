#pragma once
#include <optional>
#include <vector>

#include "battle/damage_data.h"
#include "battle/source_component.h"
#include "battle/vitals_events.h"
#include "ecs/entity.h"
#include "presentation/description_events.h"
#include "presentation/text_state.h"

namespace Brevane {

struct ApplySkillEvent;

// One Shaman heal on its way: who casts on whom, the heal data, the caster's outgoing and the
// target's incoming affection buffs (taken before the heal is worked out) and the heal's sources
// (the skill's chain followed by the skill).
struct ShamanHeal {
    OstrumEcs::EntityPtr Caster;
    OstrumEcs::EntityPtr Target;
    DamageDataPtr Data;
    std::vector<OstrumEcs::EntityPtr> Outgoing;
    std::vector<OstrumEcs::EntityPtr> Incoming;
    EntityList Sources;
};

// What the Shaman's heals share: the one heal sequence and the narrative answers.
// Keeps no state.
class ShamanHealUtils {
public:
    // The start of the sequence: the caster (the event's, else the first of the skill's chain),
    // the affection buffs, the heal base and the sources. None, with an error, without a target,
    // without a caster or without a heal base.
    static std::optional<ShamanHeal> Begin(const ApplySkillEvent& e, const OstrumEcs::EntityPtr& skill,
                                           const SourceComponent& source, float spellPowerFactor);

    // The outgoing, then the incoming affection buffs are told the heal; then the critical roll
    // of the caster and the skill, or of the caster alone.
    static void AffectAndCrit(ShamanHeal& heal, const OstrumEcs::EntityPtr& skill, bool skillCritCounts = true);

    // The heal is dealt to the target.
    static void Deal(const ShamanHeal& heal);

    // The whole sequence with no change of the data between base and buffs; the heal as dealt,
    // none when it could not start.
    static std::optional<ShamanHeal> Run(const ApplySkillEvent& e, const OstrumEcs::EntityPtr& skill,
                                         const SourceComponent& source, float spellPowerFactor);

    // |factor × the hero power of the skill's owner|; none when no hero owns the skill.
    static std::optional<double> OwnerHeal(const OstrumEcs::EntityPtr& skill, float spellPowerFactor);

    // Answers a NARRATIVE request with the skill's NARRATIVE key and the parameters; other requests
    // stay open.
    static void AnswerNarrative(GetDescriptionEvent& e, const OstrumEcs::EntityPtr& skill,
                                std::vector<MultiLanguage::TextParameter> parameters);
};

} // namespace Brevane
