#pragma once
#include <optional>
#include <string>
#include <vector>

#include "interfaces/api/game_apis.h"
#include "items/item_types.h"

namespace Brevane {

// The local reward service: rolls battle rewards and container contents from the game's drop packs
// and answers at once, inside the request. A request that cannot be rolled is logged and still
// answered, with empty lists, so the screens that wait for it go on.
class ClientRewardApi final : public IRewardApi {
public:
    static constexpr const char* PLAYER_UNIT_PATH = "player";

    // The battle just won at campaign level L, rolled at its boss level: the repeat pack of its
    // difficulty, the thief pack once per thief in the run (counts multiplied), and the daily pack
    // when level L has not paid it since the last reset (marked and saved before any roll).
    void RequestRewardForCampaignBattle() override;
    // The loot container's pack at the current loot container level.
    void RequestContainerReward(const std::string& containerPath) override;
    // The tutorial battle's repeat pack at the battle's own level.
    void RequestRewardForTutorialBattle() override;

    // The quest container of the first daily quest at the location, which is removed; none when
    // the location has no quest.
    std::optional<std::vector<DropData>> GetDailyQuestReward(int32_t locationNumber);

    // How many of the run's units (dead ones too, the player's slot not) are thieves.
    static int32_t CountThieves();
};

} // namespace Brevane
