#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "interfaces/api/game_apis.h"
#include "ecs/entity.h"

namespace Brevane {

// The local perk-selection service: draws offers from the selected hero's perk pool and answers
// at once, inside the request. It keeps nothing between requests: an offer lives as the offered
// perk entities the perk screen makes from the answer.
class ClientPerkSelection final : public IPerkSelection {
public:
    // Every callback starts with one handler that does nothing, so raising it never meets an empty
    // list.
    ClientPerkSelection();

    void GetRandomPerk() override;
    // The choice takes effect through PerkSelectedEvent; locally there is nothing to tell.
    void SelectPerk(const std::string& perkConfigPath) override;
    void RequestPerks() override;

    // A full offer for the selected hero: up to its PerksToChooseCount pool perks, after a possible
    // new-unit perk.
    static std::vector<std::string> GetPerksToSelect();

    // The draw for the hero at the running campaign's level: the level's pool list without the
    // entries the hero cannot take, a new-unit perk first when the party has room and the chance
    // passes, then up to perksCountToSelect pool perks drawn uniformly. No path is offered twice.
    // Without a campaign, a hero or a pool the offer is empty (logged).
    static std::vector<std::string> GetNRandomPerks(const OstrumEcs::EntityPtr& hero, int32_t perksCountToSelect);
};

} // namespace Brevane
