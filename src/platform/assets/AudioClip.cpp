#include "platform/assets/AudioClip.h"

#include <SDL.h>
#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace quill {

std::optional<AudioClip> AudioClip::FromWav(const std::vector<uint8_t>& bytes, std::string& error) {
    if (bytes.empty() || bytes.size() > static_cast<size_t>(std::numeric_limits<int>::max())) {
        error = "not a WAV file (empty or too large)";
        return std::nullopt;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SDL_AudioSpec spec{};
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    if (rw == nullptr || SDL_LoadWAV_RW(rw, 1, &spec, &buffer, &length) == nullptr) {
        error = std::string("not a readable WAV file: ") + SDL_GetError();
        return std::nullopt;
    }
    if (spec.channels == 0 || spec.freq <= 0) {
        SDL_FreeWAV(buffer);
        error = "WAV file without channels or rate";
        return std::nullopt;
    }
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq, AUDIO_F32SYS, spec.channels, spec.freq) < 0) {
        SDL_FreeWAV(buffer);
        error = std::string("unsupported WAV sample format: ") + SDL_GetError();
        return std::nullopt;
    }
    std::vector<uint8_t> work(static_cast<size_t>(length) * static_cast<size_t>(std::max(1, cvt.len_mult)));
    std::memcpy(work.data(), buffer, length);
    SDL_FreeWAV(buffer);
    cvt.len = static_cast<int>(length);
    cvt.buf = work.data();
    if (cvt.needed && SDL_ConvertAudio(&cvt) < 0) {
        error = std::string("WAV conversion failed: ") + SDL_GetError();
        return std::nullopt;
    }
    const size_t converted = cvt.needed ? static_cast<size_t>(cvt.len_cvt) : length;
    std::vector<float> samples(converted / sizeof(float));
    std::memcpy(samples.data(), work.data(), samples.size() * sizeof(float));
    return AudioClip(std::move(samples), spec.channels, spec.freq);
}

std::optional<AudioClip> AudioClip::FromOgg(const std::vector<uint8_t>& bytes, std::string& error) {
    if (bytes.empty() || bytes.size() > static_cast<size_t>(std::numeric_limits<int>::max())) {
        error = "not an Ogg Vorbis file (empty or too large)";
        return std::nullopt;
    }
    int channels = 0, rate = 0;
    short* decoded = nullptr;
    const int frames = stb_vorbis_decode_memory(bytes.data(), static_cast<int>(bytes.size()), &channels, &rate, &decoded);
    if (frames < 0 || decoded == nullptr || channels <= 0 || rate <= 0) {
        if (decoded != nullptr) std::free(decoded);
        error = "not a readable Ogg Vorbis file";
        return std::nullopt;
    }
    std::vector<float> samples(static_cast<size_t>(frames) * static_cast<size_t>(channels));
    for (size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<float>(decoded[i]) / 32768.0f;
    std::free(decoded);
    return AudioClip(std::move(samples), channels, rate);
}

}  // namespace quill
