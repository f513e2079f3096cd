#pragma once
#include <string_view>

#include "battle/vitals_events.h"
#include "ecs/entity.h"

namespace Brevane {

// What the healers' shield buffs share as they join their unit: the size and the raising of the
// shield. Keeps no state.
class ShieldBuffUtils {
public:
    // A shield buff joining its owner's group: a buff without shield data first gets a size of 0
    // (read as "sized by power"), so the end and the break bound to shield data go with it too. A
    // written size above 0 is the shield; otherwise it is the spell power factor × the hero power
    // of the last unit of the chain (else of the selected player hero). `kind` names the buff in
    // the errors: no owner, or no hero power anywhere, raises no shield.
    static void JoinShield(const OstrumEcs::EntityPtr& buff, const OstrumEcs::EntityPtr& owner,
                           const EntityList& sources, float spellPowerFactor, std::string_view kind);
    // Raises the owner's shield by the amount, for the buff; an error naming `kind` without owner.
    static void RaiseShield(const OstrumEcs::EntityPtr& buff, const OstrumEcs::EntityPtr& owner, float amount,
                            std::string_view kind);
};

} // namespace Brevane
