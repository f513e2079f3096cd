#pragma once
#include "battle/battle_events.h"
#include "ecs/stub.h"
#include "ecs/system.h"
#include "registry/nodes/battle.h"
#include "registry/nodes/ui_battle.h"

namespace Brevane {

// Decides what the music player plays: the clip of a screen as it is shown, the battle's theme
// once when the countdown ends, and the victory or defeat clip shortly after the battle ends.
class MusicSystem : public OstrumEcs::EcsSystem {
public:
    static constexpr float END_CLIP_DELAY = 0.2f;
    static constexpr const char* VICTORY = "victory";
    static constexpr const char* DEFEAT = "defeat";

    void PlayWinOrLose(EndBattleEvent& e, Nodes::BattleLoadingSystem_BattleFieldReadyToBattleNode& node);
    void PlayBattleTheme(BattleCountedDownEvent& e, OstrumEcs::EntityStubNode& node);
    void ChangeClip(OstrumEcs::NodeAddedEvent& e, Nodes::MusicSystem_ActiveMusicClipNode& node);

    static void Bind(OstrumEcs::Binder<MusicSystem>& b) {
        b.On<&MusicSystem::PlayWinOrLose>(0);
        b.On<&MusicSystem::PlayBattleTheme>(0);
        b.On<&MusicSystem::ChangeClip>(0);
    }
};

} // namespace Brevane
