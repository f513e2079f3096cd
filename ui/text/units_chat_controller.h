#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "interfaces/api/game_apis.h"
#include "meta/chat_config.h"

namespace Brevane {

// Chooses what the party says after a lost battle: advice about the boss from the battle's own
// phrases, now and then a general tip, and a joke, each said by a member of the actual party, and
// shuffled. The records stay as they are: every choice works on copies.
class UnitsChatController final : public IUnitsChat {
public:
    std::vector<UnitTextTuple> GetUnitsPhrases(const std::string& configPath, const std::string& heroConfigPath,
                                               std::vector<ChatPartyMember>& partyUnits) override;
    void IncreaseWinStreak() override { ++winStreak_; }
    void DropWinStreak() override { winStreak_ = 0; }

    // The same choice from records already read.
    std::vector<UnitTextTuple> Choose(const UnitChatPhrases& battle, const ChatConfig& general,
                                      const std::string& heroConfigPath, std::vector<ChatPartyMember>& partyUnits);

    bool IsBarbedPhrasesPossible() const { return winStreak_ > 4; }
    int32_t WinStreak() const { return winStreak_; }

private:
    int32_t winStreak_ = 0;
    int32_t funnyMaxCount_ = 1;
};

} // namespace Brevane
