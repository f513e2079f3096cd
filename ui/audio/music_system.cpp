/*
 * Chooses a clip for each moment and hands it to the music controller, which decides whether and
 * how to switch. Battle themes and end clips are found by name in the loaded bank, while a screen
 * brings its own clip. The controller is fetched first, so without one the bank is not searched.
 */
#include "ui/audio/music_system.h"

#include <string>

#include "battle/battlefield_components.h"
#include "ecs/ecs.h"
#include "ecs/engine/ecs_scheduler.h"
#include "platform/log.h"
#include "ui/audio/music_controller.h"
#include "ui/audio/string_audio_clip_map.h"
#include "ui/battle/music_components.h"

namespace Brevane {
namespace {

// The bank's clip for a name (its fallback when it has none); none without a bank.
Platform::AudioClipPtr BankClip(const std::string& name) {
    // Callers pass a null result on, and SwitchClipIfNeed then replaces a playing clip with none.
    const auto bankNode = OstrumEcs::Ecs::FirstNode<Nodes::MusicSystem_MusicBankNode>();
    if (!bankNode) {
        Platform::Log::Error("No music bank is loaded to find \"" + name + "\"");
        return nullptr;
    }
    const auto& bank = bankNode->Get<MusicBankComponent>().MusicBank;
    if (!bank) {
        Platform::Log::Error("The music bank component holds no bank");
        return nullptr;
    }
    return bank->Get(name);
}

Music::MusicController* Player() {
    Music::MusicController* player = Music::MusicController::INSTANCE.Get();
    if (!player) Platform::Log::Warning("No music controller is running");
    return player;
}

} // namespace

void MusicSystem::PlayWinOrLose(EndBattleEvent& e, Nodes::BattleLoadingSystem_BattleFieldReadyToBattleNode&) {
    // Only the flag is captured, since the event reference need not outlive this call; the
    // controller and the bank are looked up when the delay is over.
    const bool isWin = e.IsWin;
    OstrumEcs::EcsScheduler::DoActionAfterGameDelay(END_CLIP_DELAY, [isWin] {
        if (Music::MusicController* player = Player()) player->PlayMusic(BankClip(isWin ? VICTORY : DEFEAT), true, true);
    });
}

void MusicSystem::PlayBattleTheme(BattleCountedDownEvent&, OstrumEcs::EntityStubNode&) {
    const auto field = OstrumEcs::Ecs::FirstNode<Nodes::BattleLoadingSystem_BattleFieldReadyToBattleNode>();
    // Stays empty when no battle or no config is found; the bank is still asked, and may answer
    // with its fallback.
    std::string musicId;
    if (!field) Platform::Log::Error("The battle's theme is asked for without a loaded battle");
    else if (const auto& config = field->Get<BattleConfigComponent>().BattleConfig) musicId = config->MusicId;
    if (Music::MusicController* player = Player()) player->SwitchClipIfNeed(BankClip(musicId), true, true);
}

void MusicSystem::ChangeClip(OstrumEcs::NodeAddedEvent&, Nodes::MusicSystem_ActiveMusicClipNode& node) {
    // The last argument makes a screen's clip loop, unlike the battle theme and the end clips,
    // which play once.
    if (Music::MusicController* player = Player()) player->SwitchClipIfNeed(node.Get<MusicClipComponent>().Clip, true, false);
}

} // namespace Brevane
