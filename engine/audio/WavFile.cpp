// WAV decoding: the RIFF chunks "fmt " and "data", other chunks skipped.
#include <cstring>
#include <fstream>
#include <iterator>

#include "engine/audio/AudioClip.h"

namespace engine {
namespace {

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatFloat = 3;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;

std::uint16_t U16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }
std::uint32_t U32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
bool Tag(const std::uint8_t* p, const char* tag) { return std::memcmp(p, tag, 4) == 0; }

struct Format {
    std::uint16_t tag = 0;
    int channels = 0;
    int sampleRate = 0;
    int blockAlign = 0;
    int bits = 0;
};

std::optional<AudioClip> Fail(std::string& error, const std::string& name, const std::string& why) {
    error = name + ": " + why;
    return std::nullopt;
}

}  // namespace

std::optional<AudioClip> DecodeWav(std::span<const std::uint8_t> bytes, const std::string& name, std::string& error) {
    if (bytes.size() < 12 || !Tag(bytes.data(), "RIFF") || !Tag(bytes.data() + 8, "WAVE"))
        return Fail(error, name, "not a WAV file (no RIFF/WAVE header)");
    std::optional<Format> format;
    std::span<const std::uint8_t> data;
    bool haveData = false;
    for (std::size_t at = 12; at + 8 <= bytes.size();) {
        const std::uint8_t* chunk = bytes.data() + at;
        const std::uint32_t size = U32(chunk + 4);
        if (size > bytes.size() - at - 8)
            return Fail(error, name, "the \"" + std::string(reinterpret_cast<const char*>(chunk), 4) +
                                         "\" chunk runs past the end of the file (truncated?)");
        const std::uint8_t* body = chunk + 8;
        if (Tag(chunk, "fmt ")) {
            if (size < 16) return Fail(error, name, "the format chunk is too short");
            format = Format{U16(body), U16(body + 2), static_cast<int>(U32(body + 4)), U16(body + 12), U16(body + 14)};
            // The extensible header names the real format in the first two bytes of its sub-format id.
            if (format->tag == kFormatExtensible) {
                if (size < 40) return Fail(error, name, "the extensible format chunk is too short");
                format->tag = U16(body + 24);
            }
        } else if (Tag(chunk, "data")) {
            data = {body, size};
            haveData = true;
        }
        // Chunks are padded to an even size.
        at += 8 + static_cast<std::size_t>(size) + (size & 1u);
    }
    if (!format) return Fail(error, name, "no format chunk");
    if (!haveData) return Fail(error, name, "no data chunk");

    const Format& f = *format;
    const bool pcm = f.tag == kFormatPcm && (f.bits == 8 || f.bits == 16);
    const bool flt = f.tag == kFormatFloat && f.bits == 32;
    if (!pcm && !flt)
        return Fail(error, name, "format " + std::to_string(f.tag) + " with " + std::to_string(f.bits) +
                                     " bits is not supported (8- or 16-bit PCM, or 32-bit float)");
    if (f.channels < 1 || f.channels > AudioClip::kMaxChannels)
        return Fail(error, name, std::to_string(f.channels) + " channels (only mono and stereo play)");
    const int bytesPerSample = f.bits / 8;
    if (f.blockAlign != f.channels * bytesPerSample)
        return Fail(error, name, "a frame of " + std::to_string(f.blockAlign) + " bytes does not fit " +
                                     std::to_string(f.channels) + " channels of " + std::to_string(f.bits) + " bits");
    const std::size_t frames = data.size() / static_cast<std::size_t>(f.blockAlign);
    if (frames == 0) return Fail(error, name, "no samples");

    AudioClip clip{name, f.channels, f.sampleRate, {}};
    const std::size_t count = frames * static_cast<std::size_t>(f.channels);
    clip.samples.resize(count);
    const std::uint8_t* p = data.data();
    for (std::size_t i = 0; i < count; ++i, p += bytesPerSample) {
        if (f.bits == 8) {
            // 8-bit WAV samples are unsigned around 128.
            clip.samples[i] = static_cast<std::int16_t>((p[0] - 128) * 256);
        } else if (f.bits == 16) {
            clip.samples[i] = static_cast<std::int16_t>(U16(p));
        } else {
            const std::uint32_t raw = U32(p);
            float v;
            std::memcpy(&v, &raw, sizeof v);
            clip.samples[i] = AudioClip::SampleFromFloat(v);
        }
    }
    if (std::string problem = clip.Problem(); !problem.empty()) return Fail(error, name, problem);
    return clip;
}

std::optional<AudioClip> LoadWav(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return Fail(error, path, "cannot be opened");
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) return Fail(error, path, "cannot be read");
    return DecodeWav(bytes, path, error);
}

}  // namespace engine
