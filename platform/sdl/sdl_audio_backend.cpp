/*
 * Plays AudioSource clips on SDL_mixer channels and keeps a table of which source holds which
 * channel. OnPlay loads or reuses the clip's chunk and takes a channel, and OnStop gives it back.
 * Follow has to be called regularly: it carries volume changes to the mixer, continues loops that
 * began at an offset and frees channels whose source ended or vanished. Without a device open_
 * stays false and playing does nothing.
 */
#include "platform/sdl/sdl_audio_backend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "platform/art/art_library.h"
#include "platform/log.h"

namespace Platform::Sdl {

SdlAudioBackend::SdlAudioBackend() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        ReportOnce(std::string("No audio device: ") + SDL_GetError() + "; the game stays silent");
        return;
    }
    if (Mix_OpenAudio(Art::SOUND_SAMPLE_RATE, AUDIO_S16SYS, 2, 1024) != 0) {
        ReportOnce(std::string("No audio device: ") + Mix_GetError() + "; the game stays silent");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    Uint16 format = 0;
    int channels = 0;
    // The device may differ from what was asked, so its real values are read back. 16-bit stereo
    // makes 2 * 2 = 4 bytes a frame, which OnPlay uses for offsets.
    Mix_QuerySpec(&frequency_, &format, &channels);
    frameBytes_ = std::max(1, channels * static_cast<int>(SDL_AUDIO_BITSIZE(format) / 8));
    Mix_AllocateChannels(32);
    open_ = true;
}

SdlAudioBackend::~SdlAudioBackend() {
    // When opening failed, the constructor has already given the audio subsystem back.
    if (!open_) return;
    Mix_HaltChannel(-1);
    // Views go before the chunks in chunks_, since they point into those chunks' samples.
    for (auto& [channel, p] : playing_)
        if (p.view) Mix_FreeChunk(p.view);
    playing_.clear();
    for (auto& [name, chunk] : chunks_)
        if (chunk) Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioBackend::ReportOnce(const std::string& message) {
    if (reported_.insert(message).second) Log::Error(message);
}

Mix_Chunk* SdlAudioBackend::Chunk(const std::string& name) {
    // Failed loads are cached as null too, so a missing file is tried once and not at every play.
    if (auto it = chunks_.find(name); it != chunks_.end()) return it->second;
    const std::string file = Art::ArtLibrary::SoundFile(name).string();
    Mix_Chunk* chunk = Mix_LoadWAV(file.c_str());
    if (!chunk) ReportOnce("The sound \"" + name + "\" (" + file + ") cannot be read: " + Mix_GetError());
    chunks_.emplace(name, chunk);
    return chunk;
}

int SdlAudioBackend::Volume(const AudioSource& source) {
    const float gain = Clamp01(source.Volume() * Audio::GroupGain(source.mixerGroup));
    // A gain of 0.5 becomes 64 of the mixer's 128; clamping keeps louder products at 128.
    return static_cast<int>(std::lround(static_cast<double>(gain) * MIX_MAX_VOLUME));
}

void SdlAudioBackend::Forget(int channel) {
    auto it = playing_.find(channel);
    if (it == playing_.end()) return;
    // Copied because erasing the entry destroys it. The channel is halted before its view is
    // freed, so the mixer is not left reading it.
    Playing p = it->second;
    playing_.erase(it);
    if (Mix_Playing(channel)) Mix_HaltChannel(channel);
    if (p.view) Mix_FreeChunk(p.view);
}

int SdlAudioBackend::ChannelOf(const AudioSource& source) const {
    // A new source can get the address of a destroyed one; the expired owner keeps it from
    // inheriting that channel.
    for (const auto& [channel, p] : playing_)
        if (p.source == &source && !p.owner.expired()) return channel;
    return -1;
}

int SdlAudioBackend::ChannelVolume(int channel) const { return open_ ? Mix_Volume(channel, -1) : 0; }

void SdlAudioBackend::OnPlay(AudioSource& source) {
    if (!open_ || !source.clip) return;
    // Playing a source again restarts it, so one source holds at most one channel.
    OnStop(source);
    Follow(); // channels that ended are given back before one is taken
    Mix_Chunk* whole = Chunk(source.clip->name);
    if (!whole) return;
    // The start offset in the device's frames: the clip's samples at its own rate.
    const double frames = static_cast<double>(source.TimeSamples()) * frequency_ /
                          std::max(1, source.clip->frequency);
    // Rounded down to whole frames, or left and right would be split. Sample 22050 of a 44100 Hz
    // clip on a 48000 Hz stereo 16-bit device is frame 24000, byte 96000.
    const double offsetBytes = std::floor(frames) * frameBytes_;
    Mix_Chunk* view = nullptr;
    if (offsetBytes > 0.0) {
        if (offsetBytes >= static_cast<double>(whole->alen)) return; // starts past its end
        const Uint32 offset = static_cast<Uint32>(offsetBytes);
        // The view shares the whole chunk's samples without copying; freeing it leaves them in
        // place.
        view = Mix_QuickLoad_RAW(whole->abuf + offset, whole->alen - offset);
        if (!view) return;
    }
    // Looping the view would repeat only the tail, so it plays once and Follow then loops the
    // whole sound.
    const bool loopAfterView = view && source.loop;
    const int channel = Mix_PlayChannel(-1, view ? view : whole, source.loop && !view ? -1 : 0);
    if (channel < 0) {
        if (view) Mix_FreeChunk(view);
        ReportOnce(std::string("A sound cannot be played: ") + Mix_GetError());
        return;
    }
    // A channel that ended unnoticed was taken again: its old part is no longer played.
    if (auto old = playing_.find(channel); old != playing_.end()) {
        if (old->second.view) Mix_FreeChunk(old->second.view);
        playing_.erase(old);
    }
    Mix_Volume(channel, Volume(source));
    playing_[channel] = Playing{source.weak_from_this(), &source, view, whole, loopAfterView};
}

void SdlAudioBackend::OnStop(AudioSource& source) {
    const int channel = ChannelOf(source);
    if (channel >= 0) Forget(channel);
}

void SdlAudioBackend::Follow() {
    if (!open_) return;
    std::vector<int> done;
    for (auto& [channel, p] : playing_) {
        // The lock keeps the source alive while p.source is used below.
        const auto owner = p.owner.lock();
        if (!owner || owner->IsDestroyed() || !p.source->IsPlaying()) {
            done.push_back(channel);
            continue;
        }
        if (!Mix_Playing(channel)) {
            if (!p.loopAfterView) {
                done.push_back(channel);
                continue;
            }
            // The part from the offset is over: a looping source goes on with the whole sound.
            Mix_FreeChunk(p.view);
            p.view = nullptr;
            p.loopAfterView = false;
            Mix_PlayChannel(channel, p.whole, -1);
        }
        // Compared first, so the mixer is touched only when the source's or its group's gain has
        // changed.
        const int volume = Volume(*p.source);
        if (Mix_Volume(channel, -1) != volume) Mix_Volume(channel, volume);
    }
    // Done after the loop, because Forget erases from the map being walked.
    for (int channel : done) Forget(channel);
}

} // namespace Platform::Sdl
