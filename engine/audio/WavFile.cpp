// WAV decoding: the RIFF chunks "fmt " and "data", other chunks skipped.
#include <algorithm>
#include <bit>
#include <cstring>
#include <fstream>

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

// Where the samples are in a file of `fileSize` bytes: the chunks are walked through `readAt(offset,
// count, into)`, which reads from memory or seeks in a file, so a length can be had without reading
// the samples. Gives the clip's name, channels, rate and frame count with no samples, or a reason.
template <class ReadAt>
std::optional<AudioClip> ReadLayout(std::size_t fileSize, ReadAt&& readAt, const std::string& name, std::string& error,
                                    Format& f, std::size_t& dataAt, std::size_t& frames) {
    std::uint8_t head[40];
    if (fileSize < 12 || !readAt(0, 12, head) || !Tag(head, "RIFF") || !Tag(head + 8, "WAVE"))
        return Fail(error, name, "not a WAV file (no RIFF/WAVE header)");
    bool haveFormat = false, haveData = false;
    std::size_t dataSize = 0;
    for (std::size_t at = 12; at + 8 <= fileSize;) {
        std::uint8_t chunk[8];
        if (!readAt(at, 8, chunk)) return Fail(error, name, "cannot be read");
        const std::uint32_t size = U32(chunk + 4);
        if (size > fileSize - at - 8)
            return Fail(error, name, "the \"" + std::string(reinterpret_cast<const char*>(chunk), 4) +
                                         "\" chunk runs past the end of the file (truncated?)");
        if (Tag(chunk, "fmt ")) {
            if (size < 16) return Fail(error, name, "the format chunk is too short");
            if (!readAt(at + 8, std::min<std::size_t>(size, sizeof head), head)) return Fail(error, name, "cannot be read");
            f = Format{U16(head), U16(head + 2), static_cast<int>(U32(head + 4)), U16(head + 12), U16(head + 14)};
            // The extensible header names the real format in the first two bytes of its sub-format id.
            if (f.tag == kFormatExtensible) {
                if (size < 40) return Fail(error, name, "the extensible format chunk is too short");
                f.tag = U16(head + 24);
            }
            haveFormat = true;
        } else if (Tag(chunk, "data")) {
            dataAt = at + 8;
            dataSize = size;
            haveData = true;
        }
        // Chunks are padded to an even size.
        at += 8 + static_cast<std::size_t>(size) + (size & 1u);
    }
    if (!haveFormat) return Fail(error, name, "no format chunk");
    if (!haveData) return Fail(error, name, "no data chunk");

    const bool pcm = f.tag == kFormatPcm && (f.bits == 8 || f.bits == 16);
    const bool flt = f.tag == kFormatFloat && f.bits == 32;
    if (!pcm && !flt)
        return Fail(error, name, "format " + std::to_string(f.tag) + " with " + std::to_string(f.bits) +
                                     " bits is not supported (8- or 16-bit PCM, or 32-bit float)");
    if (f.channels < 1 || f.channels > AudioClip::kMaxChannels)
        return Fail(error, name, std::to_string(f.channels) + " channels (only mono and stereo play)");
    if (f.blockAlign != f.channels * (f.bits / 8))
        return Fail(error, name, "a frame of " + std::to_string(f.blockAlign) + " bytes does not fit " +
                                     std::to_string(f.channels) + " channels of " + std::to_string(f.bits) + " bits");
    frames = dataSize / static_cast<std::size_t>(f.blockAlign);
    if (frames == 0) return Fail(error, name, "no samples");
    AudioClip clip{name, f.channels, f.sampleRate, {}};
    if (std::string problem = clip.Problem(); !problem.empty()) return Fail(error, name, problem);
    clip.framesWithoutSamples = frames;
    return clip;
}

// Writes `out.size()` samples of `bits` bits from `p` as 16-bit PCM.
void ConvertSamples(const std::uint8_t* p, int bits, std::vector<std::int16_t>& out) {
    const std::size_t count = out.size();
    if (bits == 8) {
        // 8-bit WAV samples are unsigned around 128.
        for (std::size_t i = 0; i < count; ++i) out[i] = static_cast<std::int16_t>((p[i] - 128) * 256);
    } else if (bits == 16) {
        for (std::size_t i = 0; i < count; ++i) out[i] = static_cast<std::int16_t>(U16(p + 2 * i));
    } else {
        for (std::size_t i = 0; i < count; ++i) {
            const std::uint32_t raw = U32(p + 4 * i);
            float v;
            std::memcpy(&v, &raw, sizeof v);
            out[i] = AudioClip::SampleFromFloat(v);
        }
    }
}

// A WAV file read where its chunks are, rather than whole.
struct WavReader {
    std::string path;
    std::ifstream in;
    std::size_t size = 0;
    Format format;
    std::size_t dataAt = 0, frames = 0;

    static std::optional<WavReader> Open(const std::string& path, std::string& error) {
        std::optional<WavReader> reader(std::in_place);
        reader->path = path;
        reader->in.open(path, std::ios::binary | std::ios::ate);
        if (!reader->in) {
            Fail(error, path, "cannot be opened");
            return std::nullopt;
        }
        const std::streamoff size = reader->in.tellg();
        if (size < 0) {
            Fail(error, path, "cannot be read");
            return std::nullopt;
        }
        reader->size = static_cast<std::size_t>(size);
        return reader;
    }
    bool ReadAt(std::size_t at, std::size_t count, std::uint8_t* into) {
        in.seekg(static_cast<std::streamoff>(at));
        return static_cast<bool>(in.read(reinterpret_cast<char*>(into), static_cast<std::streamsize>(count)));
    }
    // The clip without its samples, and where they are; nothing and a reason for a file that is refused.
    std::optional<AudioClip> Layout(std::string& error) {
        auto fromFile = [this](std::size_t at, std::size_t count, std::uint8_t* into) { return ReadAt(at, count, into); };
        return ReadLayout(size, fromFile, path, error, format, dataAt, frames);
    }
};

}  // namespace

std::optional<AudioClip> DecodeWav(std::span<const std::uint8_t> bytes, const std::string& name, std::string& error) {
    Format f;
    std::size_t dataAt = 0, frames = 0;
    auto fromMemory = [&](std::size_t at, std::size_t count, std::uint8_t* into) {
        std::memcpy(into, bytes.data() + at, count);
        return true;
    };
    std::optional<AudioClip> clip = ReadLayout(bytes.size(), fromMemory, name, error, f, dataAt, frames);
    if (!clip) return clip;
    clip->framesWithoutSamples = 0;
    clip->samples.resize(frames * static_cast<std::size_t>(f.channels));
    ConvertSamples(bytes.data() + dataAt, f.bits, clip->samples);
    return clip;
}

std::optional<AudioClip> LoadWav(const std::string& path, std::string& error) {
    std::optional<WavReader> reader = WavReader::Open(path, error);
    if (!reader) return std::nullopt;
    std::optional<AudioClip> clip = reader->Layout(error);
    if (!clip) return clip;
    // The samples are read straight from the file; 16-bit frames in the machine's own byte order
    // land where they stay, other layouts pass through one buffer.
    const std::size_t count = reader->frames * static_cast<std::size_t>(reader->format.channels);
    clip->framesWithoutSamples = 0;
    clip->samples.resize(count);
    const int bytesPerSample = reader->format.bits / 8;
    bool read = false;
    if (bytesPerSample == 2 && std::endian::native == std::endian::little) {
        read = reader->ReadAt(reader->dataAt, count * 2, reinterpret_cast<std::uint8_t*>(clip->samples.data()));
    } else {
        std::vector<std::uint8_t> bytes(count * static_cast<std::size_t>(bytesPerSample));
        read = reader->ReadAt(reader->dataAt, bytes.size(), bytes.data());
        if (read) ConvertSamples(bytes.data(), reader->format.bits, clip->samples);
    }
    if (!read) return Fail(error, path, "cannot be read");
    return clip;
}

std::optional<AudioClip> ReadWavLength(const std::string& path, std::string& error) {
    std::optional<WavReader> reader = WavReader::Open(path, error);
    if (!reader) return std::nullopt;
    return reader->Layout(error);
}

}  // namespace engine
