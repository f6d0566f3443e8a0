// A sound in memory: 16-bit PCM frames, read from WAV files or handed over by a tool that made them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace engine {

struct AudioClip {
    static constexpr int kMaxChannels = 2;
    static constexpr int kMinSampleRate = 1000;
    static constexpr int kMaxSampleRate = 384000;

    // Names the clip in log lines: the file it came from, or what the maker called it.
    std::string name;
    // Samples per frame: 1 (mono) or 2 (stereo, left first).
    int channels = 1;
    // Frames per second.
    int sampleRate = 44100;
    // Interleaved, `channels` per frame.
    std::vector<std::int16_t> samples;
    // A clip read for its length alone (no device will play it, as in a headless run): its frames,
    // with `samples` left empty. 0 for a clip that holds its samples.
    std::size_t framesWithoutSamples = 0;

    std::size_t Frames() const {
        if (samples.empty()) return framesWithoutSamples;
        return channels > 0 ? samples.size() / static_cast<std::size_t>(channels) : 0;
    }
    // Seconds at pitch 1.
    double Duration() const { return sampleRate > 0 ? static_cast<double>(Frames()) / sampleRate : 0; }
    // Empty when the clip can be played; otherwise what is wrong with it.
    std::string Problem() const;

    // From floating-point samples in -1..1 (values outside are clipped), as a synthesis tool makes them.
    static AudioClip FromFloat(std::string name, std::span<const float> samples, int channels, int sampleRate);
    // One floating-point sample as 16-bit PCM; NaN is silence rather than a full-scale click.
    static std::int16_t SampleFromFloat(float sample);
};

// Decodes a WAV file's bytes: PCM of 8 or 16 bits or 32-bit float, mono or stereo. Nothing and a reason
// (naming `name`) when the bytes are not such a file.
std::optional<AudioClip> DecodeWav(std::span<const std::uint8_t> bytes, const std::string& name, std::string& error);
// Reads and decodes a WAV file; the clip is named after the path.
std::optional<AudioClip> LoadWav(const std::string& path, std::string& error);
// The same clip without its samples (framesWithoutSamples holds its length), reading only the file's
// chunk headers and format; the same errors as LoadWav for a file it would refuse.
std::optional<AudioClip> ReadWavLength(const std::string& path, std::string& error);

// Writes `clip` into `out` read at `step` source frames per written frame (its rate over the target
// rate, times the pitch), by linear interpolation, in `outChannels` channels: mono is copied to every
// channel, stereo folds to mono by its mean. Reuses `out`'s storage, so a buffer that has been large
// enough once never allocates again.
void ResampleInto(const AudioClip& clip, double step, int outChannels, std::vector<std::int16_t>& out);

}  // namespace engine
