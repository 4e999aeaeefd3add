#include "platform/audio/AudioMixer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace quill {

AudioMixer& AudioMixer::Shared() {
    static AudioMixer mixer(true);
    return mixer;
}

AudioMixer::AudioMixer(bool openDevice, int outputRate) : outputRate_(std::max(8000, outputRate)) {
    if (!openDevice || SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
    SDL_AudioSpec want{};
    want.freq = outputRate_;
    want.format = AUDIO_F32SYS;
    want.channels = kChannels;
    want.samples = 1024;
    want.callback = &AudioMixer::DeviceCallback;
    want.userdata = this;
    SDL_AudioSpec have{};
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (device_ == 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    outputRate_ = have.freq;
    SDL_PauseAudioDevice(device_, 0);
}

AudioMixer::~AudioMixer() {
    if (device_ == 0) return;
    SDL_CloseAudioDevice(device_);  // waits for the callback to return
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void AudioMixer::DeviceCallback(void* self, uint8_t* stream, int bytes) {
    static_cast<AudioMixer*>(self)->Mix(reinterpret_cast<float*>(stream), bytes / int(sizeof(float) * kChannels));
}

uint64_t AudioMixer::Play(std::shared_ptr<const AudioClip> clip, float volume, bool loop) {
    if (!clip || clip->FrameCount() == 0) return 0;
    std::lock_guard guard(lock_);
    const uint64_t id = nextVoice_++;
    voices_[id] = Voice{std::move(clip), 0, std::clamp(volume, 0.0f, 1.0f), loop, false};
    return id;
}

void AudioMixer::Stop(uint64_t voice) {
    std::lock_guard guard(lock_);
    voices_.erase(voice);
}

void AudioMixer::SetVolume(uint64_t voice, float volume) {
    std::lock_guard guard(lock_);
    if (const auto it = voices_.find(voice); it != voices_.end()) it->second.volume = std::clamp(volume, 0.0f, 1.0f);
}

void AudioMixer::SetLoop(uint64_t voice, bool loop) {
    std::lock_guard guard(lock_);
    if (const auto it = voices_.find(voice); it != voices_.end()) it->second.loop = loop;
}

void AudioMixer::SetPaused(uint64_t voice, bool paused) {
    std::lock_guard guard(lock_);
    if (const auto it = voices_.find(voice); it != voices_.end()) it->second.paused = paused;
}

bool AudioMixer::IsPlaying(uint64_t voice) const {
    std::lock_guard guard(lock_);
    const auto it = voices_.find(voice);
    return it != voices_.end() && !it->second.paused;
}

float AudioMixer::Position(uint64_t voice) const {
    std::lock_guard guard(lock_);
    const auto it = voices_.find(voice);
    if (it == voices_.end()) return 0;
    return static_cast<float>(it->second.frame / it->second.clip->Frequency());
}

size_t AudioMixer::VoiceCount() const {
    std::lock_guard guard(lock_);
    return voices_.size();
}

bool AudioMixer::Run(Voice& v, float* out, int frames) const {
    if (v.paused) return true;
    const AudioClip& clip = *v.clip;
    const double step = static_cast<double>(clip.Frequency()) / outputRate_;
    const double length = static_cast<double>(clip.FrameCount());
    if (out == nullptr) {  // silent: only the position moves
        v.frame += step * frames;
        if (v.frame < length) return true;
        if (!v.loop) return false;
        v.frame = std::fmod(v.frame, length);
        return true;
    }
    const std::vector<float>& s = clip.Samples();
    const size_t channels = static_cast<size_t>(clip.Channels());
    const size_t last = clip.FrameCount() - 1;
    for (int i = 0; i < frames; ++i) {
        if (v.frame >= length) {
            if (!v.loop) return false;
            v.frame = std::fmod(v.frame, length);
        }
        const size_t at = static_cast<size_t>(v.frame);
        const size_t next = at < last ? at + 1 : (v.loop ? 0 : last);
        const float k = static_cast<float>(v.frame - static_cast<double>(at));
        for (size_t c = 0; c < kChannels; ++c) {
            const size_t from = std::min(c, channels - 1);  // mono to both sides; extra channels dropped
            const float a = s[at * channels + from], b = s[next * channels + from];
            out[i * kChannels + c] += (a + (b - a) * k) * v.volume;
        }
        v.frame += step;
    }
    return v.loop || v.frame < length;
}

void AudioMixer::RunAll(float* out, int frames) {
    for (auto it = voices_.begin(); it != voices_.end();) {
        if (Run(it->second, out, frames))
            ++it;
        else
            it = voices_.erase(it);
    }
}

void AudioMixer::Mix(float* out, int frames) {
    std::fill(out, out + static_cast<size_t>(std::max(0, frames)) * kChannels, 0.0f);
    std::lock_guard guard(lock_);
    RunAll(out, frames);
    for (int i = 0; i < frames * kChannels; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

void AudioMixer::Advance(double seconds) {
    if (HasDevice() || seconds <= 0) return;
    std::lock_guard guard(lock_);
    RunAll(nullptr, static_cast<int>(std::lround(seconds * outputRate_)));
}

}  // namespace quill
