/*
 * Checks clips, converts floating-point samples to 16 bits and resamples clips to another rate,
 * pitch and channel count.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>

namespace engine {

// The channel count is tested first because the last test divides by it. A clip without samples
// passes, which lets clips read for their length alone through.
std::string AudioClip::Problem() const {
    if (channels < 1 || channels > kMaxChannels)
        return "has " + std::to_string(channels) + " channels (only mono and stereo play)";
    if (sampleRate < kMinSampleRate || sampleRate > kMaxSampleRate)
        return "has a sample rate of " + std::to_string(sampleRate) + " Hz (" + std::to_string(kMinSampleRate) +
               " to " + std::to_string(kMaxSampleRate) + " play)";
    if (samples.size() % static_cast<std::size_t>(channels) != 0)
        return "has " + std::to_string(samples.size()) + " samples, not a whole number of " +
               std::to_string(channels) + "-channel frames";
    return {};
}

// Channels and rate are taken as given; Problem() is what judges them.
AudioClip AudioClip::FromFloat(std::string name, std::span<const float> samples, int channels, int sampleRate) {
    AudioClip clip{std::move(name), channels, sampleRate, {}};
    clip.samples.reserve(samples.size());
    for (float s : samples) clip.samples.push_back(SampleFromFloat(s));
    return clip;
}

std::int16_t AudioClip::SampleFromFloat(float sample) {
    // std::clamp would let NaN through, and rounding NaN has no defined result. The scale is
    // symmetric: 1 becomes 32767, -1 becomes -32767 and 0.5 becomes 16384.
    const float clipped = std::isnan(sample) ? 0.0f : std::clamp(sample, -1.0f, 1.0f);
    return static_cast<std::int16_t>(std::lround(clipped * 32767.0f));
}

void ResampleInto(const AudioClip& clip, double step, int outChannels, std::vector<std::int16_t>& out) {
    // A clip read for its length alone has nothing to play.
    const std::size_t frames = clip.samples.empty() ? 0 : clip.Frames();
    // Written as !(step > 0) so that a NaN step is refused along with zero and negative ones.
    if (frames == 0 || outChannels < 1 || !(step > 0)) {
        out.clear();
        return;
    }
    // Counts the positions that do not pass the last source frame: 5 frames at step 2 give 4 / 2 +
    // 1 = 3, read at 0, 2 and 4.
    const auto outFrames = static_cast<std::size_t>(static_cast<double>(frames - 1) / step) + 1;
    out.resize(outFrames * static_cast<std::size_t>(outChannels));
    const int in = clip.channels;
    const std::int16_t* src = clip.samples.data();
    // One source channel as seen from an output channel: mono feeds every channel, stereo folds to mono
    // by its mean and leaves channels past the second silent.
    auto sample = [&](std::size_t frame, int channel) -> float {
        const std::int16_t* f = src + frame * static_cast<std::size_t>(in);
        if (in == 1) return f[0];
        if (outChannels == 1) return 0.5f * (static_cast<float>(f[0]) + static_cast<float>(f[1]));
        return channel < 2 ? f[channel] : 0.0f;
    };
    for (std::size_t i = 0; i < outFrames; ++i) {
        const double position = static_cast<double>(i) * step;
        const auto first = std::min(static_cast<std::size_t>(position), frames - 1);
        // At the last frame both neighbours are the same one, so the interpolation does not read
        // past the end.
        const std::size_t second = std::min(first + 1, frames - 1);
        const auto t = static_cast<float>(position - static_cast<double>(first));
        for (int c = 0; c < outChannels; ++c) {
            const float a = sample(first, c);
            // A quarter of the way from 100 to 200 gives 100 + 100 * 0.25 = 125.
            const float v = a + (sample(second, c) - a) * t;
            out[i * static_cast<std::size_t>(outChannels) + static_cast<std::size_t>(c)] =
                static_cast<std::int16_t>(std::lround(std::clamp(v, -32768.0f, 32767.0f)));
        }
    }
}

}  // namespace engine
