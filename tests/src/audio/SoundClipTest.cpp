#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <ostream>
#include <string>

#include "audio/Sound.h"
#include "audio/SoundManager.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Reflect.h"

namespace {

// Every key the table gives a clip, read from the files the build made.
struct KeyClip {
    SoundEnum key;
    SoundManager::SoundRoute route;
};

const char* NameOf(SoundEnum key) { return engine::EnumTraits<SoundEnum>::Info().NameOf(static_cast<int>(key)); }

void PrintTo(const KeyClip& k, std::ostream* out) { *out << NameOf(k.key); }

std::vector<KeyClip> KeysWithClips(SoundManager::SoundKind kind) {
    std::vector<KeyClip> keys;
    for (const engine::EnumValue& v : engine::EnumTraits<SoundEnum>::Info().values) {
        const auto key = static_cast<SoundEnum>(v.value);
        const SoundManager::SoundRoute route = SoundManager::Route(key);
        if (!route.clip.empty() && route.kind == kind) keys.push_back({key, route});
    }
    return keys;
}

std::string TestName(const ::testing::TestParamInfo<KeyClip>& info) { return NameOf(info.param.key); }

double Db(double linear) { return 20 * std::log10(linear); }
double Sample(const engine::AudioClip& clip, std::size_t i) { return clip.samples[i] / 32768.0; }

double Peak(const engine::AudioClip& clip, std::size_t from, std::size_t to) {
    double peak = 0;
    for (std::size_t i = from; i < to && i < clip.samples.size(); ++i) peak = std::max(peak, std::abs(Sample(clip, i)));
    return peak;
}

double Rms(const engine::AudioClip& clip) {
    double sum = 0;
    for (std::size_t i = 0; i < clip.samples.size(); ++i) sum += Sample(clip, i) * Sample(clip, i);
    return std::sqrt(sum / static_cast<double>(clip.samples.size()));
}

// The pitch of the start of a clip by autocorrelation: the shortest period (2 to 12 ms) that
// matches nearly as well as the best one, so an octave below never wins over the note itself.
double StartPitchHz(const engine::AudioClip& clip) {
    const std::size_t from = 441, to = 441 * 5;
    std::vector<double> match;
    const std::size_t minLag = 88, maxLag = 530;
    for (std::size_t lag = minLag; lag <= maxLag; ++lag) {
        double sum = 0, energy = 0;
        for (std::size_t i = from; i < to; ++i) {
            sum += Sample(clip, i) * Sample(clip, i + lag);
            energy += Sample(clip, i) * Sample(clip, i);
        }
        match.push_back(sum / energy);
    }
    const double best = *std::max_element(match.begin(), match.end());
    for (std::size_t i = 0; i < match.size(); ++i)
        if (match[i] >= 0.9 * best) return 44100.0 / static_cast<double>(minLag + i);
    return 0;
}

engine::AudioClip LoadClip(SoundEnum key) {
    std::string error;
    std::optional<engine::AudioClip> clip =
        engine::LoadWav(Sound::ClipDirectory() + "/" + std::string(SoundManager::Route(key).clip) + ".wav", error);
    EXPECT_TRUE(clip) << error;
    return clip ? std::move(*clip) : engine::AudioClip{};
}

class ClipFile : public ::testing::TestWithParam<KeyClip> {
protected:
    engine::AudioClip clip;
    void SetUp() override {
        clip = LoadClip(GetParam().key);
        ASSERT_FALSE(clip.samples.empty());
        ASSERT_EQ(clip.channels, 1);
        ASSERT_EQ(clip.sampleRate, 44100);
    }
};

using EffectClipTest = ClipFile;
using MusicClipTest = ClipFile;

TEST_P(EffectClipTest, IsShortLoudEnoughAndClickFree) {
    const std::size_t frames = clip.Frames();
    EXPECT_GE(clip.Duration(), 0.05);
    EXPECT_LE(clip.Duration(), 0.6);
    const double peak = Peak(clip, 0, frames);
    EXPECT_NEAR(Db(peak), -3.0, 0.2) << "every effect peaks at -3 dBFS";
    // It is heard at once: within 30 ms it comes within 12 dB of its peak.
    EXPECT_GE(Peak(clip, 0, 44100 * 30 / 1000), peak / 4);
    // It starts and ends at silence, fading over the first and last few samples.
    EXPECT_LT(std::abs(Sample(clip, 0)), 0.002);
    EXPECT_LT(std::abs(Sample(clip, frames - 1)), 0.002);
    EXPECT_LT(Peak(clip, 0, 8), 0.05);
    EXPECT_LT(Peak(clip, frames - 8, frames), 0.05);
}

TEST_P(MusicClipTest, LoopsWithoutASeamAndSitsBelowTheEffects) {
    const std::size_t frames = clip.Frames();
    EXPECT_GE(clip.Duration(), 4.0);
    EXPECT_LE(Db(Peak(clip, 0, frames)), -2.9) << "no louder than the effects' peaks";
    const double rms = Db(Rms(clip));
    EXPECT_GE(rms, -19.0);
    EXPECT_LE(rms, -13.0);
    // The loop point is at a zero crossing, and the step from the last sample to the first is no
    // larger than the largest step inside the loop.
    EXPECT_LT(std::abs(Sample(clip, 0)), 0.01);
    EXPECT_LT(std::abs(Sample(clip, frames - 1)), 0.01);
    double largestStep = 0;
    for (std::size_t i = 1; i < frames; ++i)
        largestStep = std::max(largestStep, std::abs(Sample(clip, i) - Sample(clip, i - 1)));
    EXPECT_LE(std::abs(Sample(clip, 0) - Sample(clip, frames - 1)), largestStep);
}

INSTANTIATE_TEST_SUITE_P(EveryKey, EffectClipTest, ::testing::ValuesIn(KeysWithClips(SoundManager::SoundKind::Effect)),
                         TestName);
INSTANTIATE_TEST_SUITE_P(EveryKey, MusicClipTest, ::testing::ValuesIn(KeysWithClips(SoundManager::SoundKind::Music)),
                         TestName);

TEST(SoundClipSetTest, EveryKeyButNoneAndTheTurretHitHasAClip) {
    EXPECT_EQ(KeysWithClips(SoundManager::SoundKind::Effect).size(), 33u);
    EXPECT_EQ(KeysWithClips(SoundManager::SoundKind::Music).size(), 5u);
    EXPECT_TRUE(SoundManager::Route(SoundEnum::SE_TurretShotHit).clip.empty());
}

// The clear jingle loops on its music channel until the clear fades it 5.25 s in: its tune rises
// and is over well before then, so it never starts again.
TEST(SoundClipSetTest, TheClearJingleIsShortAndDoesNotComeRound) {
    const engine::AudioClip jingle = LoadClip(SoundEnum::SE_Clear);
    EXPECT_LT(Peak(jingle, 44100 * 4, jingle.Frames()), 0.01);
    EXPECT_GT(jingle.Duration(), 5.5);
}

// A player hears which colour fired: red low, green in the middle, blue high.
TEST(SoundClipSetTest, ShotsRiseInPitchFromRedToBlue) {
    const double red = StartPitchHz(LoadClip(SoundEnum::SE_CreateBullet_Red));
    const double green = StartPitchHz(LoadClip(SoundEnum::SE_CreateBullet_Green));
    const double blue = StartPitchHz(LoadClip(SoundEnum::SE_CreateBullet_Blue));
    EXPECT_LT(red * 1.1, green);
    EXPECT_LT(green * 1.1, blue);
}

}  // namespace
