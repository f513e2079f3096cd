#pragma once
#include <optional>
#include <string_view>
#include <vector>

#include "battle/damage_data.h"
#include "battle/source_component.h"
#include "battle/vitals_events.h"
#include "ecs/entity.h"
#include "items/item_types.h"
#include "presentation/description_events.h"
#include "presentation/text_state.h"

namespace Brevane {

// The order in which the class heal amount multiplies its three factors. Single-precision products
// differ in the last bit between the two, and each heal keeps its own.
enum class PriestHealProduct {
    BonusTimesPowerFirst, // (spell bonus × power) × factor: the simple heal and the heal-over-time tick
    FactorTimesPowerFirst, // spell bonus × (factor × power): the strong heal
};

struct ApplySkillEvent;

// A Priest heal as its use begins: who casts on whom, the class heal amount, the caster's outgoing
// and the target's incoming affection buffs (taken before any event is sent) and the heal's chain
// (the skill's chain with the skill appended; the skill's own chain is not changed).
struct PriestHealStart {
    OstrumEcs::EntityPtr Caster;
    OstrumEcs::EntityPtr Target;
    DamageDataPtr Heal;
    std::vector<OstrumEcs::EntityPtr> Outgoing;
    std::vector<OstrumEcs::EntityPtr> Incoming;
    EntityList Chain;
};

// What the Priest's heals share: the class heal amount, the affection step and the narrative answer.
// Keeps no state.
class PriestHealUtils {
public:
    // The class heal amount: one HEALTH entry worth the caster's spell damage bonus factor (1 without
    // one) × its hero power × the skill's spell power factor, then every entry multiplied by the
    // caster's damage bonus factor (1 without one). With no caster, a caster without hero power or a
    // product that is not a finite number there is no heal: an error names the skill and none is
    // answered.
    static DamageDataPtr HealAmount(const OstrumEcs::EntityPtr& caster, float spellPowerFactor,
                                    PriestHealProduct product, const OstrumEcs::EntityPtr& skill);

    // The start of a heal of the skill on the event's target, the caster being the event's or the
    // first entity of the skill's chain. None, with an error, without a target or a heal amount.
    static std::optional<PriestHealStart> StartHeal(const ApplySkillEvent& e, const OstrumEcs::EntityPtr& skill,
                                                    const SourceComponent& source, float spellPowerFactor,
                                                    PriestHealProduct product);

    // The affection step: every outgoing buff, then every incoming buff, in list order, is told the
    // heal by DamageDataAffectEvent and at once by the Priest event E carrying the same object.
    template <class E>
    static void TellAffectionBuffs(const std::vector<OstrumEcs::EntityPtr>& outgoing,
                                   const std::vector<OstrumEcs::EntityPtr>& incoming, const DamageDataPtr& heal,
                                   const EntityList& chain) {
        for (const auto* list : {&outgoing, &incoming})
            for (const OstrumEcs::EntityPtr& buff : *list) {
                buff->SendEvent(DamageDataAffectEvent(heal, chain));
                buff->SendEvent(E(heal));
            }
    }

    // Answers a NARRATIVE request for a heal skill with |factor × the owner's hero power|; other
    // requests, and a skill no hero owns, are left to other answers.
    static void AnswerHealNarrative(GetDescriptionEvent& e, const OstrumEcs::EntityPtr& skill, float spellPowerFactor);

    // The hero power of the hero that owns the skill's skills group; none when no hero owns it.
    static std::optional<float> OwnerHeroPower(const OstrumEcs::Entity& skill);

    // Answers a NARRATIVE request with the skill's NARRATIVE key and the given numbers. A skill
    // without that entry is logged and the request stays open for the plain key.
    static void AnswerNarrative(GetDescriptionEvent& e, const OstrumEcs::EntityPtr& skill,
                                std::vector<MultiLanguage::TextParameter> parameters);

    // The first of the caster's buffs (in the order given) that holds the perk component C, or none.
    template <class C>
    static const C* FindPerk(const std::vector<OstrumEcs::EntityPtr>& casterBuffs) {
        for (const OstrumEcs::EntityPtr& buff : casterBuffs)
            if (const C* perk = buff ? buff->Get<C>() : nullptr) return perk;
        return nullptr;
    }

    // A new entity from the record at `path`; none, with an error naming `purpose`, when the record
    // cannot be made.
    static OstrumEcs::EntityPtr CreateFromRecord(std::string_view path, std::string_view purpose);
    // The prototype of the record at `path` (read, not copied); none, with an error naming
    // `purpose`, when it cannot be read.
    static OstrumEcs::EntityPtr ReadRecord(std::string_view path, std::string_view purpose);

    // The buff slot (BUFF, the skill's slot number) of an equipped skill; none for a skill that is
    // not equipped.
    static std::optional<Slot> SlotOf(const OstrumEcs::Entity& skill);
};

} // namespace Brevane
