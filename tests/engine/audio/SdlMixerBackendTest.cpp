#include <gtest/gtest.h>
#include <stdlib.h>

#include <SDL_mixer.h>

#include <string>

#include "AllocationCounter.h"
#include "AudioFixture.h"
#include "engine/audio/SdlMixerBackend.h"
#include "engine/core/Log.h"

namespace {

// Picks SDL's audio driver for one test and restores the caller's choice afterwards.
class AudioDriver {
public:
    explicit AudioDriver(const char* name) {
        if (const char* old = getenv("SDL_AUDIODRIVER")) saved_ = old;
        setenv("SDL_AUDIODRIVER", name, 1);
    }
    ~AudioDriver() {
        if (saved_.empty()) unsetenv("SDL_AUDIODRIVER");
        else setenv("SDL_AUDIODRIVER", saved_.c_str(), 1);
    }

private:
    std::string saved_;
};

// SDL's dummy driver mixes on a thread of its own without a sound card, so the real backend runs here.
TEST(SdlMixerBackendTest, PlaysPausesAndPitchesOnADeviceWithoutAllocatingPerPlay) {
    AudioDriver driver("dummy");
    std::string error;
    std::unique_ptr<engine::SdlMixerBackend> opened = engine::SdlMixerBackend::Open(error);
    ASSERT_TRUE(opened) << error;
    engine::SdlMixerBackend& sdl = *opened;
    engine::HeadlessDriver frames;
    engine::AudioService& audio = engine::AudioService::Of(frames.GetWorld());
    audio.SetBackend(std::move(opened));
    audio.Configure({.channels = 4, .oneShotVoices = 2});
    const engine::AudioClipId tone = audio.AddClip(testing_support::Tone("tone", 1.0));
    const engine::AudioClipId stereo = audio.AddClip(testing_support::Tone("stereo", 1.0, 2));

    ASSERT_TRUE(audio.PlayMusic(0, stereo, engine::kMasterGroup, 0.5f));
    ASSERT_TRUE(audio.Play(1, tone, {.pitch = 1.5f}));
    ASSERT_TRUE(audio.PlayOneShot(tone, engine::kMasterGroup, 1, 0.5f));
    EXPECT_TRUE(sdl.IsSounding(0));
    EXPECT_TRUE(sdl.IsSounding(1));
    EXPECT_TRUE(sdl.IsSounding(4));
    EXPECT_EQ(Mix_Volume(0, -1), MIX_MAX_VOLUME / 2);

    audio.Pause();
    EXPECT_EQ(Mix_Paused(0), 1);
    ASSERT_TRUE(audio.Play(2, tone));
    EXPECT_EQ(Mix_Paused(2), 1) << "what starts while paused starts held";
    audio.Resume();
    EXPECT_EQ(Mix_Paused(2), 0);

    // The first pitched play on a voice sizes its buffer; the same or shorter ones reuse it.
    const long before = testing_support::ThreadAllocations();
    for (int i = 0; i < 20; ++i) ASSERT_TRUE(audio.Play(1, tone, {.pitch = i % 2 ? 1.5f : 2.0f}));
    EXPECT_EQ(testing_support::ThreadAllocations() - before, 0);

    audio.Stop(1);
    EXPECT_FALSE(sdl.IsSounding(1));
}

TEST(SdlMixerBackendTest, NoDeviceFallsBackToTheNullBackendWithOneLogLine) {
    AudioDriver driver("no-such-driver");
    engine::Log::ClearLines();
    std::unique_ptr<engine::AudioBackend> backend = engine::OpenSdlMixerOrNull();
    EXPECT_STREQ(backend->Name(), "none");
    ASSERT_EQ(engine::Log::Lines().size(), 1u);
    EXPECT_NE(engine::Log::Lines()[0].text.find("no audio device opened"), std::string::npos);
}

}  // namespace
