/*
 * Reads sounds from memory into clips. A WAV file is converted to float samples at once. An Ogg
 * file is only opened for its shape and then kept: a long one in encoded_ for streaming, a short
 * one in undecoded_ until Samples asks for it. DecodeWaiting then fills samples_ and empties
 * undecoded_, whose being non-empty is the sign that decoding is still due.
 */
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
    // SDL takes the size as an int, so a larger one could not be passed on.
    if (bytes.empty() || bytes.size() > static_cast<size_t>(std::numeric_limits<int>::max())) {
        error = "not a WAV file (empty or too large)";
        return std::nullopt;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SDL_AudioSpec spec{};
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    // The 1 makes SDL close rw itself, on failure too. The buffer is ours once loading succeeds,
    // so each way out from here has to free it.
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
    // Channels and rate are the same on both sides, so only the sample format changes.
    if (SDL_BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq, AUDIO_F32SYS, spec.channels, spec.freq) < 0) {
        SDL_FreeWAV(buffer);
        error = std::string("unsupported WAV sample format: ") + SDL_GetError();
        return std::nullopt;
    }
    // SDL converts in place, so the buffer needs room for the grown result: 1000 bytes of 16-bit
    // samples become 2000 bytes of floats.
    std::vector<uint8_t> work(static_cast<size_t>(length) * static_cast<size_t>(std::max(1, cvt.len_mult)));
    std::memcpy(work.data(), buffer, length);
    SDL_FreeWAV(buffer);
    cvt.len = static_cast<int>(length);
    cvt.buf = work.data();
    if (cvt.needed && SDL_ConvertAudio(&cvt) < 0) {
        error = std::string("WAV conversion failed: ") + SDL_GetError();
        return std::nullopt;
    }
    // When the file already holds native floats no conversion runs, and the loaded length is the
    // one to use.
    const size_t converted = cvt.needed ? static_cast<size_t>(cvt.len_cvt) : length;
    std::vector<float> samples(converted / sizeof(float));
    std::memcpy(samples.data(), work.data(), samples.size() * sizeof(float));
    return AudioClip(std::move(samples), spec.channels, spec.freq);
}

// The constructor derives the frame count from the samples, which are empty here, so it is set
// afterwards. A clip counts as streamed only if the encoded bytes are not empty.
AudioClip AudioClip::Streamed(std::vector<uint8_t> encoded, size_t frames, int channels, int frequency) {
    AudioClip clip({}, channels, frequency);
    clip.encoded_ = std::move(encoded);
    clip.frames_ = frames;
    return clip;
}

namespace {

// Decodes the whole Ogg Vorbis stream of `bytes` piece by piece; `keep` receives each piece
// (interleaved shorts) as it comes. The frame count, or -1 when the stream does not open.
template <class Keep>
long long DecodeOgg(const std::vector<uint8_t>& bytes, int& channels, int& rate, Keep keep) {
    int failure = 0;
    stb_vorbis* vorbis = stb_vorbis_open_memory(bytes.data(), static_cast<int>(bytes.size()), &failure, nullptr);
    if (vorbis == nullptr) return -1;
    const stb_vorbis_info info = stb_vorbis_get_info(vorbis);
    channels = info.channels;
    rate = static_cast<int>(info.sample_rate);
    if (channels <= 0 || rate <= 0) {
        stb_vorbis_close(vorbis);
        return -1;
    }
    // A decoded frame holds at most 4096 samples per channel, half the longest block, so one piece
    // always has room for it.
    std::vector<short> piece(static_cast<size_t>(4096 * channels));
    long long frames = 0;
    for (;;) {
        const int got = stb_vorbis_get_frame_short_interleaved(vorbis, channels, piece.data(), static_cast<int>(piece.size()));
        if (got <= 0) break;
        // The decoder counts samples per channel and the buffer holds shorts: 1024 from a stereo
        // stream means 2048 values.
        keep(piece.data(), static_cast<size_t>(got) * static_cast<size_t>(channels));
        frames += got;
    }
    stb_vorbis_close(vorbis);
    return frames;
}

// The stream's length in frames as its last page states it, or 0 when it does not say or says
// more than a file of its size can hold (each packet, at least a byte, gives at most half the
// long block of 8192 frames).
long long StatedLength(stb_vorbis* vorbis, size_t fileBytes) {
    const long long stated = stb_vorbis_stream_length_in_samples(vorbis);
    // A file of 1000 bytes may claim up to 4,096,000 frames. The limit matters because
    // DecodeWaiting sets aside memory for the stated length.
    return stated <= static_cast<long long>(fileBytes) * 4096 ? stated : 0;
}

}  // namespace

// Here frames is -1 for a stream that cannot be used, 0 for one of unknown length, and otherwise
// the length.
std::optional<AudioClip> AudioClip::FromOgg(std::vector<uint8_t> bytes, std::string& error) {
    if (bytes.empty() || bytes.size() > static_cast<size_t>(std::numeric_limits<int>::max())) {
        error = "not an Ogg Vorbis file (empty or too large)";
        return std::nullopt;
    }
    int failure = 0;
    stb_vorbis* vorbis = stb_vorbis_open_memory(bytes.data(), static_cast<int>(bytes.size()), &failure, nullptr);
    const stb_vorbis_info info = vorbis != nullptr ? stb_vorbis_get_info(vorbis) : stb_vorbis_info{};
    const int channels = info.channels, rate = static_cast<int>(info.sample_rate);
    long long frames = vorbis != nullptr && channels > 0 && rate > 0 ? StatedLength(vorbis, bytes.size()) : -1;
    // The decoder reads straight from bytes, so it is closed before they are moved into a clip.
    if (vorbis != nullptr) stb_vorbis_close(vorbis);
    if (frames == 0) {  // the stream does not say: count its frames by decoding it
        int countedChannels = 0, countedRate = 0;
        frames = DecodeOgg(bytes, countedChannels, countedRate, [](const short*, size_t) {});
    }
    if (frames < 0) {
        error = "not a readable Ogg Vorbis file";
        return std::nullopt;
    }
    // At 44100 Hz the limit is 176400 frames: a clip of exactly that length is still decoded
    // whole, and one frame more is streamed.
    if (static_cast<float>(frames) > kStreamedSeconds * static_cast<float>(rate))
        return Streamed(std::move(bytes), static_cast<size_t>(frames), channels, rate);
    AudioClip clip({}, channels, rate);
    clip.frames_ = static_cast<size_t>(frames);
    // A stream without frames leaves undecoded_ empty, so Samples returns nothing without trying
    // to decode.
    if (frames > 0) clip.undecoded_ = std::move(bytes);
    return clip;
}

const std::vector<float>& AudioClip::Samples() const {
    if (!undecoded_.empty()) DecodeWaiting();
    return samples_;
}

// Produces exactly the frame count already announced times the channels, whatever the body holds.
// If the stream no longer opens, the result is all silence.
void AudioClip::DecodeWaiting() const {
    const size_t wanted = frames_ * static_cast<size_t>(channels_);
    std::vector<float> samples;
    samples.reserve(wanted);
    int channels = 0, rate = 0;
    DecodeOgg(undecoded_, channels, rate, [&](const short* s, size_t n) {
        // Cuts off what exceeds the announced length: with 3000 wanted and 2500 held, a piece of
        // 2048 adds 500.
        n = std::min(n, wanted - samples.size());
        // Maps -32768 to -1.0 and 16384 to 0.5; the largest short stays just below 1.0.
        for (size_t i = 0; i < n; ++i) samples.push_back(static_cast<float>(s[i]) / 32768.0f);
    });
    samples.resize(wanted, 0.0f);  // a body broken short of the stated length ends in silence
    samples_ = std::move(samples);
    // Swapping with an empty vector gives the memory back, which clear() need not do, and it also
    // marks the decoding as done.
    std::vector<uint8_t>().swap(undecoded_);  // decoded once: the file is not needed again
}

}  // namespace quill
