/*
 * Turns an applied skill into one sound request, with offset and volume taken from the skill's
 * sound component. It passes no parent and the zero position, and without an audio service it only
 * logs. The cast handler is empty.
 */
#include "ui/audio/audio_system.h"

#include "interfaces/injection.h"
#include "platform/log.h"
#include "ui/audio/audio_controller.h"
#include "ui/battle/audio_components.h"

namespace Brevane {

void AudioSystem::PlaySfx(ApplySkillEvent&, Nodes::AudioSystem_ApplySkillSfxNode& node) {
    const auto& sfx = node.Get<ApplySkillSfxComponent>();
    AudioController* audio = Injection::AUDIO.Get();
    if (!audio) {
        Platform::Log::Warning("No audio service to play \"" + sfx.SfxId + "\"");
        return;
    }
    audio->PlaySound(sfx.SfxId, nullptr, Platform::Vector2{0, 0}, sfx.Offset, sfx.Volume);
}

void AudioSystem::PlaySfx(StartCastEvent&, Nodes::AudioSystem_CastSkillSfxNode&) {}

} // namespace Brevane
