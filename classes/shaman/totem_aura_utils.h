#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "battle/coord.h"
#include "ecs/entity.h"
#include "ecs/utils/hex_utils.h"
#include "platform/routine.h"

namespace Brevane {

struct BuffTicksComponent;
struct DurationComponent;

// What the four totem auras share: who their totem and caster are, the units around the totem,
// the totems' spell power and two-kinds perks, the totem's death when its aura ends and the tick
// routine of the auras that tick. Keeps no state.
class TotemAuraUtils {
public:
    // The first entity of the chain that holds C; none when no entity does.
    template <class C>
    static OstrumEcs::EntityPtr FirstWith(const std::vector<OstrumEcs::EntityPtr>& chain) {
        for (const OstrumEcs::EntityPtr& entity : chain)
            if (entity && entity->Has<C>()) return entity;
        return nullptr;
    }

    // The totem's hex on the battlefield's grid; none without a battlefield, a grid or the totem on it.
    static std::optional<Pellwick::OffsetCoord> CoordOf(const OstrumEcs::EntityPtr& totem);
    // The unit on the hex at the cube offset from the centre, read from the grid as it is now;
    // none outside the grid, on an empty cell or without a battlefield.
    static OstrumEcs::EntityPtr UnitAt(Pellwick::OffsetCoord centre, const Coord& offset);

    // The spell power perk: with the caster's marker, its buff on the caster with the chain.
    static void ApplySpellPowerPerk(const OstrumEcs::EntityPtr& caster, const std::vector<OstrumEcs::EntityPtr>& chain);
    // With the caster's marker, the first such buff on the caster ends.
    static void RevertSpellPowerPerk(const OstrumEcs::EntityPtr& caster);

    // The two-kinds test for the totem: exactly two kinds of active totem, and the totem alone of
    // its kind (the totem counts only while it is still active).
    static bool IsSecondKind(const OstrumEcs::EntityPtr& totem);
    // The two-kinds perk: with the caster's marker and a passing test, its buff on the caster.
    static void ApplyTwoKindsPerk(const OstrumEcs::EntityPtr& caster, const OstrumEcs::EntityPtr& totem,
                                  const std::vector<OstrumEcs::EntityPtr>& chain);
    // With the caster's marker and a passing test, the first such buff on the caster ends.
    static void RevertTwoKindsPerk(const OstrumEcs::EntityPtr& caster, const OstrumEcs::EntityPtr& totem);

    // The totem is dead once its aura is gone (nothing when it already is, or there is no totem).
    static void MarkDead(const OstrumEcs::EntityPtr& totem);
    // The aura of the totem is gone: the caster's two-kinds perk is counted back while the totem
    // still stands among the kinds, the totem dies, then the caster's spell power perk ends. Without
    // a caster only the totem dies.
    static void EndAura(const OstrumEcs::EntityPtr& totem, const OstrumEcs::EntityPtr& caster);

    // Starts the aura's tick routine on the buff timers' tick map: storm bonus ticks are added to
    // the aura's count first, then every period a fresh tick skill of the aura's first tick path is
    // used on the target with the tick caster appended to its chain. Logged, and nothing started,
    // without tick skill, without a positive finite period or without the timers controller.
    static void StartTicks(const OstrumEcs::EntityPtr& aura, const OstrumEcs::EntityPtr& target,
                           const OstrumEcs::EntityPtr& tickCaster, int32_t bonusTicks = 0);
    // Stops and forgets the aura's tick routine, when it has one.
    static void StopTicks(const OstrumEcs::EntityPtr& aura);

private:
    static Platform::Routine TickApplyRoutine(OstrumEcs::EntityPtr aura, OstrumEcs::EntityPtr target,
                                              OstrumEcs::EntityPtr tickCaster, float period);
    static void Tick(const OstrumEcs::EntityPtr& aura, const OstrumEcs::EntityPtr& target,
                     const OstrumEcs::EntityPtr& tickCaster);
};

} // namespace Brevane
