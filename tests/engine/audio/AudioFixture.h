// A headless world whose audio goes to a recording backend, with music and effect groups and a few clips.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "engine/app/HeadlessDriver.h"
#include "engine/audio/AudioService.h"
#include "engine/audio/RecordingAudioBackend.h"

namespace testing_support {

// A constant tone of `seconds` at 1000 frames per second.
inline engine::AudioClip Tone(const char* name, double seconds, int channels = 1) {
    return {name, channels, 1000, std::vector<std::int16_t>(static_cast<std::size_t>(seconds * 1000) * channels, 1000)};
}

class AudioFixture : public ::testing::Test {
protected:
    engine::HeadlessDriver driver;
    engine::AudioService& audio = engine::AudioService::Of(driver.GetWorld());
    engine::RecordingAudioBackend* recording = nullptr;
    engine::AudioGroupId bgm, se;
    engine::AudioClipId music, hit, pop;

    AudioFixture() {
        auto backend = std::make_unique<engine::RecordingAudioBackend>();
        recording = backend.get();
        audio.SetBackend(std::move(backend));
        bgm = audio.AddGroup("BGM");
        se = audio.AddGroup("SE");
        music = audio.AddClip(Tone("music", 2.0, 2));
        hit = audio.AddClip(Tone("hit", 0.25));
        pop = audio.AddClip(Tone("pop", 0.1));
    }
};

}  // namespace testing_support
