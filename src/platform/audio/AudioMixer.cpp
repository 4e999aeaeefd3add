/*
 * Plays clips as numbered voices, each with its own clock, on SDL2_mixer channels or its music
 * stream. Play gets a cached chunk or decoder, starts it and records the voice as owner of the
 * channel; later calls look the voice up by id and touch the device only while that ownership
 * holds. Advance moves the clocks and is where voices that ran out are removed, so it has to be
 * called regularly. A voice that got no channel lives on its clock alone.
 */
#include "platform/audio/AudioMixer.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <string_view>

namespace quill {

AudioMixer& AudioMixer::Shared() {
    // The game's clips are 32 kHz: the device runs at their rate, so nothing is resampled and a
    // converted clip takes two thirds of the memory it would at 48 kHz.
    // With the dummy driver (headless and off-screen runs) nothing would be heard: the mixer
    // stays silent and opens no device, which spares the mixer's buffers and converted clips.
    const char* driver = SDL_getenv("SDL_AUDIODRIVER");
    // The driver counts only on the first call, when the one mixer is made; a later change of the
    // variable has no effect.
    static AudioMixer mixer(driver == nullptr || std::string_view(driver) != "dummy", kGameRate);
    return mixer;
}

// Each early return leaves `open_` false, which is the silent mixer: no clip is converted, and
// Play makes voices without a channel.
AudioMixer::AudioMixer(bool openDevice, int outputRate) : outputRate_(std::max(8000, outputRate)) {
    if (!openDevice || SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
    if (Mix_OpenAudio(outputRate_, AUDIO_S16SYS, kChannels, 1024) != 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&frequency, &format, &channels);
    // The device may open with another rate or channel count than was asked for; clips are
    // converted to what it really has.
    outputRate_ = frequency > 0 ? frequency : outputRate_;
    deviceChannels_ = channels > 0 ? channels : kChannels;
    Mix_AllocateChannels(kMixerChannels);
    channelVoice_.assign(kMixerChannels, 0);
    open_ = true;
}

AudioMixer::~AudioMixer() {
    if (!open_) return;
    // Playback stops before anything is freed, and the chunks and decoders go before the mixer
    // closes. Freeing a chunk leaves its samples alone: they belong to `converted_`, which is
    // destroyed after this body.
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    for (auto& [clip, converted] : converted_) Mix_FreeChunk(converted.chunk);
    for (auto& [clip, music] : streams_) Mix_FreeMusic(music);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::vector<int16_t> AudioMixer::ConvertForDevice(const AudioClip& clip, int rate, int channels) {
    std::vector<int16_t> out;
    const int from = std::max(clip.Channels(), 1);
    if (clip.Streamed() || clip.FrameCount() == 0 || rate <= 0 || channels <= 0) return out;
    // Our channel layout first (mono to every side, extra channels dropped), then SDL resamples.
    // The resampler holds back its last stretch of output even when flushed: some silence after
    // the clip pushes all of it out, and the output is cut to the clip's own length.
    constexpr size_t kTailFrames = 4096;
    std::vector<float> laid((clip.FrameCount() + kTailFrames) * static_cast<size_t>(channels), 0.0f);
    const std::vector<float>& s = clip.Samples();
    for (size_t f = 0; f < clip.FrameCount(); ++f)
        for (int c = 0; c < channels; ++c) laid[f * channels + c] = s[f * from + std::min(c, from - 1)];
    SDL_AudioStream* stream = SDL_NewAudioStream(AUDIO_F32SYS, static_cast<Uint8>(channels), clip.Frequency(),
                                                 AUDIO_S16SYS, static_cast<Uint8>(channels), rate);
    if (stream == nullptr) return out;
    SDL_AudioStreamPut(stream, laid.data(), static_cast<int>(laid.size() * sizeof(float)));
    SDL_AudioStreamFlush(stream);
    // The stream hands its output over in pieces: read until it has nothing more.
    std::vector<int16_t> piece(8192);
    for (;;) {
        const int got = SDL_AudioStreamGet(stream, piece.data(), static_cast<int>(piece.size() * sizeof(int16_t)));
        if (got <= 0) break;
        out.insert(out.end(), piece.begin(), piece.begin() + got / static_cast<int>(sizeof(int16_t)));
    }
    SDL_FreeAudioStream(stream);
    // 1000 frames at 44100 Hz come to 725.6 at 32000 Hz, rounded up to 726, so stereo output is
    // cut to 1452 samples. Shorter output is not padded.
    const size_t frames = static_cast<size_t>(std::ceil(static_cast<double>(clip.FrameCount()) * rate / clip.Frequency()));
    out.resize(std::min(out.size(), frames * static_cast<size_t>(channels)));
    out.shrink_to_fit();  // the chunk plays from this buffer as long as the mixer lives
    return out;
}

// Null for a streamed clip or without a device. A clip that converts to nothing is cached with a
// null chunk, so it is not tried again.
Mix_Chunk* AudioMixer::ChunkFor(const std::shared_ptr<const AudioClip>& clip) {
    if (!open_ || !clip || clip->Streamed()) return nullptr;
    const auto it = converted_.find(clip.get());
    if (it != converted_.end()) return it->second.chunk;
    Converted& c = converted_[clip.get()];
    keep_.push_back(clip);  // the cache is keyed by the clip: keep it alive as long as its chunk
    // The chunk points into these samples without a copy. Adding other clips to the map does not
    // move this entry, so the pointer holds as long as the vector is left unchanged.
    c.samples = ConvertForDevice(*clip, outputRate_, deviceChannels_);
    if (!c.samples.empty())
        c.chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(c.samples.data()),
                                    static_cast<Uint32>(c.samples.size() * sizeof(int16_t)));
    return c.chunk;
}

Mix_Music* AudioMixer::MusicFor(const std::shared_ptr<const AudioClip>& clip) {
    if (!open_ || !clip || !clip->Streamed()) return nullptr;
    const auto it = streams_.find(clip.get());
    if (it != streams_.end()) return it->second;
    keep_.push_back(clip);  // the decoder reads the clip's file where it lies
    const std::vector<uint8_t>& file = clip->Encoded();
    Mix_Music*& music = streams_[clip.get()];
    music = Mix_LoadMUS_RW(SDL_RWFromConstMem(file.data(), static_cast<int>(file.size())), 1);
    return music;
}

void AudioMixer::Preload(const std::shared_ptr<const AudioClip>& clip) {
    if (clip && clip->Streamed())
        MusicFor(clip);
    else
        ChunkFor(clip);
}

// MIX_MAX_VOLUME is 128, so 0.5 gives 64 and 0.3 gives 38.
int AudioMixer::MixerVolume(float volume) { return static_cast<int>(std::lround(volume * MIX_MAX_VOLUME)); }

// On failure `v.streamed` stays false and the voice runs silent on Advance's clock. On success the
// new id takes over `streamVoice_`, so the earlier voice no longer counts as sounding and Advance
// drops it, unless it is paused.
void AudioMixer::StartStream(Voice& v, uint64_t id) {
    Mix_Music* music = MusicFor(v.clip);
    if (music == nullptr || Mix_PlayMusic(music, v.loop ? -1 : 1) != 0) return;
    v.streamed = true;
    streamVoice_ = id;
    Mix_VolumeMusic(MixerVolume(v.volume));
}

uint64_t AudioMixer::Play(std::shared_ptr<const AudioClip> clip, float volume, bool loop) {
    if (!clip || clip->FrameCount() == 0) return 0;
    const uint64_t id = nextVoice_++;
    Voice v{std::move(clip), 0, std::clamp(volume, 0.0f, 1.0f), loop, false, -1, false};
    if (v.clip->Streamed()) {
        StartStream(v, id);
    } else if (Mix_Chunk* chunk = ChunkFor(v.clip)) {
        v.channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
        if (v.channel >= 0 && v.channel < static_cast<int>(channelVoice_.size())) {
            // The channel may have belonged to a voice that ran out since the last Advance;
            // overwriting the owner keeps that voice from acting on it.
            channelVoice_[static_cast<size_t>(v.channel)] = id;
            Mix_Volume(v.channel, MixerVolume(v.volume));
        } else {
            v.channel = -1;  // every channel busy: this voice runs silent
        }
    }
    // Appending keeps the ids in order, which the binary search in FindVoice depends on.
    voices_.emplace_back(id, std::move(v));
    return id;
}

std::vector<std::pair<uint64_t, AudioMixer::Voice>>::iterator AudioMixer::FindVoice(uint64_t voice) {
    const auto it = std::lower_bound(voices_.begin(), voices_.end(), voice,
                                     [](const auto& entry, uint64_t id) { return entry.first < id; });
    return it != voices_.end() && it->first == voice ? it : voices_.end();
}

std::vector<std::pair<uint64_t, AudioMixer::Voice>>::const_iterator AudioMixer::FindVoice(uint64_t voice) const {
    return const_cast<AudioMixer*>(this)->FindVoice(voice);
}

// Channels are reused, so the owner must match before the channel's state says anything about this
// voice. SDL2_mixer counts paused sound as playing, so a paused voice still passes.
bool AudioMixer::Sounding(const Voice& v, uint64_t id) const {
    if (v.streamed) return streamVoice_ == id && Mix_PlayingMusic() != 0;
    return v.channel >= 0 && channelVoice_[static_cast<size_t>(v.channel)] == id && Mix_Playing(v.channel) != 0;
}

// Halts only what the voice still owns; otherwise it would cut off a newer voice on the same
// channel.
void AudioMixer::ReleaseChannel(const Voice& v, uint64_t id) {
    if (v.streamed && streamVoice_ == id) {
        Mix_HaltMusic();
        streamVoice_ = 0;
    }
    if (v.channel < 0 || channelVoice_[static_cast<size_t>(v.channel)] != id) return;
    Mix_HaltChannel(v.channel);
    channelVoice_[static_cast<size_t>(v.channel)] = 0;
}

void AudioMixer::Stop(uint64_t voice) {
    const auto it = FindVoice(voice);
    if (it == voices_.end()) return;
    ReleaseChannel(it->second, voice);
    voices_.erase(it);
}

void AudioMixer::SetVolume(uint64_t voice, float volume) {
    const auto it = FindVoice(voice);
    if (it == voices_.end()) return;
    it->second.volume = std::clamp(volume, 0.0f, 1.0f);
    if (!Sounding(it->second, voice)) return;
    if (it->second.streamed)
        Mix_VolumeMusic(MixerVolume(it->second.volume));
    else
        Mix_Volume(it->second.channel, MixerVolume(it->second.volume));
}

// Only the flag changes; the repeat count SDL2_mixer got at the start stands. Clearing the flag
// lets Advance end the voice, and halt its channel, when the clock reaches the clip's length.
void AudioMixer::SetLoop(uint64_t voice, bool loop) {
    if (const auto it = FindVoice(voice); it != voices_.end()) it->second.loop = loop;
}

void AudioMixer::SetPaused(uint64_t voice, bool paused) {
    const auto it = FindVoice(voice);
    if (it == voices_.end()) return;
    // The flag stops the clock in Advance and keeps the voice from being dropped, for a silent
    // voice too.
    it->second.paused = paused;
    if (it->second.streamed && streamVoice_ == voice) {
        if (paused)
            Mix_PauseMusic();
        else
            Mix_ResumeMusic();
        return;
    }
    if (it->second.channel < 0 || channelVoice_[static_cast<size_t>(it->second.channel)] != voice) return;
    if (paused)
        Mix_Pause(it->second.channel);
    else
        Mix_Resume(it->second.channel);
}

// Reads the voice list, not the device: a sound that has run out still counts as playing until the
// next Advance removes it.
bool AudioMixer::IsPlaying(uint64_t voice) const {
    const auto it = FindVoice(voice);
    return it != voices_.end() && !it->second.paused;
}

float AudioMixer::Volume(uint64_t voice) const {
    const auto it = FindVoice(voice);
    return it == voices_.end() ? 0.0f : it->second.volume;
}

float AudioMixer::Position(uint64_t voice) const {
    const auto it = FindVoice(voice);
    return it == voices_.end() ? 0.0f : static_cast<float>(it->second.seconds);
}

size_t AudioMixer::VoiceCount() const { return voices_.size(); }

void AudioMixer::Advance(double seconds) {
    if (seconds < 0) return;
    for (auto it = voices_.begin(); it != voices_.end();) {
        Voice& v = it->second;
        const double length = static_cast<double>(v.clip->Length());
        if (!v.paused) v.seconds += seconds;
        bool ended = false;
        if (v.seconds >= length) {
            if (v.loop) {
                // A 2 s loop at 1.9 s, moved on by 0.25 s, lands at 0.15 s; fmod also copes with a
                // step of several lengths. With a length of 0 it would give NaN, hence the
                // separate case.
                v.seconds = length > 0 ? std::fmod(v.seconds, length) : 0;
            } else {
                // This holds for voices on a device too: the clock or the channel, whichever
                // finishes first, ends the voice.
                ended = true;
            }
        }
        // A device's voice ends with its channel (a silent one, by the clock above).
        if ((v.channel >= 0 || v.streamed) && !v.paused && !Sounding(v, it->first)) ended = true;
        if (ended) {
            // Has to come before the erase, which destroys the voice that `v` refers to.
            ReleaseChannel(v, it->first);
            it = voices_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace quill
