/*
 * Steps a headless world frame by frame and compares what the audio service answers with what
 * reached a recording backend. The fixture supplies the groups and clips. A channel number is also
 * the index of its voice in the recording, and one-shot voices follow the last channel, so the
 * tests can look a voice up directly. Clip lengths and fades are checked a little before or after
 * the moment they are due, which keeps rounding in the frame times from deciding a result.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "AllocationCounter.h"
#include "AudioFixture.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

using engine::AudioEvent;
using engine::AudioService;
using engine::Time;

namespace {

using AudioServiceTest = testing_support::AudioFixture;

// -6.0206 dB halves the gain.
constexpr float kHalf = -6.0206f;

// Each case runs a 0.5 s fade on its own channel and looks at it halfway and just past its end.
// Halfway from 0.8 to 0.2 is 0.5, and halfway between 0 and 0.8 is 0.4 in either direction.
TEST_F(AudioServiceTest, FadesRunOnRealTimeWhileTheTimeScaleIsZero) {
    struct Case {
        const char* name;
        float startVolume;
        // From silence up to the start volume; otherwise a FadeTo from it.
        bool fadeIn;
        float target;
        bool stopAtEnd;
        float quarterSecond;
    };
    const Case cases[] = {
        {"fade in over 0.5 s", 0.8f, true, 0.8f, false, 0.4f},
        {"fade out over 0.5 s stops", 0.8f, false, 0.0f, true, 0.4f},
        {"fade to a lower level keeps playing", 0.8f, false, 0.2f, false, 0.5f},
    };
    // With the scale at zero, a fade driven by game time would never move, so any progress below
    // must come from real time.
    Time::SetTimeScale(0);
    int channel = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new channel for each case keeps a voice left playing by the case before out of this
        // one.
        ++channel;
        if (c.fadeIn) {
            ASSERT_TRUE(audio.PlayMusic(channel, music, bgm, c.startVolume, 0.5f));
            EXPECT_FLOAT_EQ(recording->Last().gain, 0) << "a fade in starts silent";
        } else {
            ASSERT_TRUE(audio.PlayMusic(channel, music, bgm, c.startVolume));
            ASSERT_TRUE(audio.FadeTo(channel, c.target, 0.5f, c.stopAtEnd));
        }
        const double scaledBefore = Time::TimeSinceStart();
        float previous = recording->Voice(channel).gain;
        // Fifteen frames make the quarter second at which the halfway values are due, so the whole
        // fade takes thirty.
        for (int frame = 0; frame < 15; ++frame) {
            driver.Step();
            const float now = recording->Voice(channel).gain;
            EXPECT_NE(now, previous) << "the gain moves every real frame, frame " << frame;
            previous = now;
        }
        EXPECT_NEAR(audio.Volume(channel), c.quarterSecond, 1e-4f);
        EXPECT_NEAR(recording->Voice(channel).gain, c.quarterSecond, 1e-4f);
        // This brings the total to 31 frames, one more than the fade needs, so a rounding
        // remainder cannot leave it unfinished.
        driver.Step(16);
        EXPECT_EQ(Time::TimeSinceStart(), scaledBefore) << "game time stood still throughout";
        EXPECT_EQ(audio.IsPlaying(channel), !c.stopAtEnd);
        if (c.stopAtEnd) {
            EXPECT_EQ(recording->Last().kind, AudioEvent::Kind::Stop);
            EXPECT_EQ(recording->Last().voice, channel);
        } else {
            EXPECT_FLOAT_EQ(audio.Gain(channel), c.target);
        }
    }
}

// A second play on a channel replaces the first, while one-shots take voices of their own until
// these run out.
TEST_F(AudioServiceTest, SameChannelCutsDifferentChannelsAndOneShotsOverlap) {
    struct Case {
        const char* name;
        int firstChannel;
        int secondChannel;
        bool firstKeepsPlaying;
    };
    const Case cases[] = {
        {"same channel cuts", 4, 4, false},
        {"different channels overlap", 4, 5, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both cases use channel 4, so the voice left by the first has to go before the second
        // case starts.
        audio.StopAll();
        ASSERT_TRUE(audio.Play(c.firstChannel, hit, {.group = se}));
        ASSERT_TRUE(audio.Play(c.secondChannel, pop, {.group = se}));
        EXPECT_EQ(audio.PlayingClip(c.secondChannel), pop);
        EXPECT_EQ(recording->Voice(c.secondChannel).clip, pop);
        // IsPlaying alone cannot tell a cut: with the same channel it is still true, but for pop.
        // The clip must be compared as well.
        EXPECT_EQ(audio.IsPlaying(c.firstChannel) && audio.PlayingClip(c.firstChannel) == hit, c.firstKeepsPlaying);
    }

    audio.StopAll();
    // Channels now use voices 0 to 3 and one-shots voices 4 and 5, which the voice numbers below
    // rely on.
    audio.Configure({.channels = 4, .oneShotVoices = 2});
    ASSERT_TRUE(audio.PlayOneShot(hit, se));
    ASSERT_TRUE(audio.PlayOneShot(hit, se));
    EXPECT_EQ(audio.OneShotsPlaying(), 2) << "one-shots of the same clip overlap";
    // The last event belongs to the second one-shot, so the first one holds the other of the two
    // voices and is the oldest.
    const int oldest = recording->Last().voice == 4 ? 5 : 4;
    ASSERT_TRUE(audio.PlayOneShot(pop, se));
    EXPECT_EQ(recording->Last().voice, oldest) << "with every voice busy the oldest makes way";
    EXPECT_EQ(audio.OneShotsPlaying(), 2);

    // Voice 4 exists, but it belongs to the one-shots, so a play by channel number must not reach
    // it.
    EXPECT_FALSE(audio.Play(4, hit)) << "past the last channel";
    EXPECT_FALSE(audio.Play(-1, hit));
    EXPECT_FALSE(audio.Play(0, engine::AudioClipId{99}));
    EXPECT_FALSE(audio.IsPlaying(0));
}

// A clip lasts its length divided by its pitch: 0.25 s at pitch 2 is over by the first check at
// 0.15 s, and at pitch 1 by the second at 0.30 s. The looping one outlives both.
TEST_F(AudioServiceTest, ClipsThatDoNotLoopEndAfterTheirLengthAtTheirPitch) {
    audio.Play(1, hit, {.pitch = 2});
    audio.Play(2, hit);
    audio.Play(3, hit, {.loop = true});
    driver.RunSeconds(0.15);
    EXPECT_FALSE(audio.IsPlaying(1)) << "0.25 s an octave up lasts 0.125 s";
    EXPECT_TRUE(audio.IsPlaying(2));
    driver.RunSeconds(0.15);
    EXPECT_FALSE(audio.IsPlaying(2));
    EXPECT_TRUE(audio.IsPlaying(3));
    EXPECT_FLOAT_EQ(recording->Voice(1).pitch, 2);
}

// A channel started again while it plays runs out after its new start, and the voices beside it
// after theirs, however the plays and ends interleave.
TEST_F(AudioServiceTest, AChannelStartedAgainRunsOutFromItsNewStart) {
    audio.Play(2, hit);
    audio.Play(1, pop);
    driver.RunSeconds(0.15);
    EXPECT_FALSE(audio.IsPlaying(1));
    // The first start would have ended at 0.25 s and this one ends at 0.40 s. The check at 0.30 s
    // therefore fails if the old end is still in force, and the one at 0.45 s if the new end was
    // lost.
    audio.Play(2, hit);
    audio.Play(3, pop);
    audio.Play(1, pop);
    driver.RunSeconds(0.15);
    EXPECT_FALSE(audio.IsPlaying(1));
    EXPECT_FALSE(audio.IsPlaying(3));
    EXPECT_TRUE(audio.IsPlaying(2)) << "0.15 s into its second start";
    driver.RunSeconds(0.15);
    EXPECT_FALSE(audio.IsPlaying(2));
    audio.Play(2, pop);
    EXPECT_TRUE(audio.IsPlaying(2)) << "a voice that ran out starts again";
    driver.RunSeconds(0.15);
    EXPECT_FALSE(audio.IsPlaying(2));
}

// The gain sent is the volume times the factors of the master and the group, each 10^(dB/20). With
// both at half and a volume of 0.8 that is 0.8 * 0.5 * 0.5 = 0.2. Levels above 0 dB count as 0 dB,
// and those at -80 dB or lower as silence.
TEST_F(AudioServiceTest, GroupLevelsInDecibelsScaleWhatIsPlayed) {
    struct Case {
        const char* name;
        float masterDb;
        float bgmDb;
        float volume;
        float gain;
    };
    const Case cases[] = {
        {"0 dB is the volume", 0, 0, 0.7f, 0.7f},
        {"-6 dB halves", 0, kHalf, 1, 0.5f},
        {"master and group multiply", kHalf, kHalf, 0.8f, 0.2f},
        {"-80 dB is silent", 0, -80, 1, 0},
        {"below -80 dB is silent", 0, -120, 1, 0},
        {"above 0 dB is 0 dB", 0, 12, 0.5f, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(audio.SetLevel(engine::kMasterGroup, c.masterDb));
        ASSERT_TRUE(audio.SetLevel("BGM", c.bgmDb));
        audio.PlayMusic(0, music, bgm, c.volume);
        EXPECT_NEAR(recording->Last().gain, c.gain, 1e-4f) << "when it starts";
        EXPECT_NEAR(audio.Gain(0), c.gain, 1e-4f);
        // Going by way of -40 dB makes the next call a real change in every case, so the gain is
        // worked out anew for a voice that is already playing.
        audio.SetLevel(bgm, -40);
        audio.SetLevel(bgm, c.bgmDb);
        EXPECT_EQ(recording->Last().kind, AudioEvent::Kind::Gain);
        EXPECT_NEAR(recording->Voice(0).gain, c.gain, 1e-4f) << "when the level changes while it plays";
    }

    audio.SetLevel(engine::kMasterGroup, 0);
    audio.Play(1, hit, {.group = se, .volume = 0.5f, .loop = true});
    // Channel 0 is the only voice playing in the music group, so the change of level below may add
    // exactly one event.
    const std::uint64_t before = recording->Total();
    audio.SetLevel(bgm, kHalf);
    EXPECT_FLOAT_EQ(recording->Voice(1).gain, 0.5f) << "another group's level leaves the effects alone";
    EXPECT_EQ(recording->Total(), before + 1) << "only the music's gain was sent";

    EXPECT_FALSE(audio.SetLevel(bgm, std::nanf("")));
    EXPECT_FLOAT_EQ(audio.Level(bgm), kHalf) << "a level that is not a number changes nothing";
    EXPECT_FALSE(audio.SetLevel("Voices", 0));
}

// The fade runs from 1 to 0 over 1 s, so it stands at 0.5 when the pause begins. A voice is held
// while its own group or the master is paused, and each pause needs its own Resume.
TEST_F(AudioServiceTest, PauseHoldsAGroupAndWhatStartsInItUntilResumed) {
    audio.PlayMusic(0, music, bgm, 1);
    audio.FadeTo(0, 0, 1);
    audio.Play(1, hit, {.group = se, .loop = true});
    driver.RunSeconds(0.5);
    const float faded = audio.Volume(0);
    EXPECT_NEAR(faded, 0.5f, 1e-4f);

    audio.Pause(bgm);
    EXPECT_TRUE(recording->Voice(0).paused);
    EXPECT_FALSE(recording->Voice(1).paused) << "effects go on";
    // Two seconds are far more than the 0.5 s the fade has left, so a fade that ran on would have
    // reached zero.
    driver.RunSeconds(2);
    EXPECT_TRUE(audio.IsPlaying(0));
    EXPECT_FLOAT_EQ(audio.Volume(0), faded) << "a paused voice holds its fade";
    audio.PlayMusic(2, music, bgm, 1);
    EXPECT_TRUE(recording->Last().paused) << "music started while its group is paused starts held";

    audio.Pause();
    EXPECT_TRUE(recording->Voice(1).paused) << "pausing the master pauses everything";
    audio.Resume();
    EXPECT_FALSE(recording->Voice(1).paused);
    EXPECT_TRUE(recording->Voice(0).paused) << "the group's own pause still holds";
    audio.Resume(bgm);
    EXPECT_FALSE(recording->Voice(0).paused);
    EXPECT_FALSE(recording->Voice(2).paused);
    driver.RunSeconds(0.25);
    EXPECT_NEAR(audio.Volume(0), 0.25f, 1e-3f) << "the fade goes on from where it stood";

    // Stopping a group ends the voices in it and leaves the music on channel 2 alone.
    audio.Stop(se);
    EXPECT_FALSE(audio.IsPlaying(1));
    EXPECT_TRUE(audio.IsPlaying(2));
}

// A window without focus: everything silent, what starts then too, and the levels come back untouched.
TEST_F(AudioServiceTest, SilencedPlaysNothingAudibleAndKeepsTheLevels) {
    audio.SetLevel(bgm, kHalf);
    audio.PlayMusic(0, music, bgm, 1);
    audio.SetSilenced(true);
    EXPECT_FLOAT_EQ(recording->Voice(0).gain, 0);
    audio.Play(1, hit, {.group = se, .loop = true});
    EXPECT_FLOAT_EQ(recording->Last().gain, 0) << "what starts while silenced starts silent";
    EXPECT_FLOAT_EQ(audio.Level(bgm), kHalf);
    EXPECT_FALSE(recording->Voice(0).paused) << "silenced, not paused";
    // The gains come back from the stored volumes and levels: 1 at -6 dB gives 0.5 for the music,
    // and the effect, which was never audible, gets its full 1.
    audio.SetSilenced(false);
    EXPECT_NEAR(recording->Voice(0).gain, 0.5f, 1e-4f);
    EXPECT_FLOAT_EQ(recording->Voice(1).gain, 1);
}

// Of 100 events a ring of 8 keeps numbers 93 to 100 and counts 92 as dropped; index 0 is the
// oldest one kept. The state of each voice is held apart from the ring: the last even value, 100,
// went to voice 0 and the last odd one, 99, to voice 1.
TEST(RecordingAudioBackendTest, HistoryIsARingOfFixedSize) {
    engine::RecordingAudioBackend recording(8);
    recording.SetVoiceCount(2);
    for (int i = 1; i <= 100; ++i) recording.SetGain(i % 2, static_cast<float>(i));
    ASSERT_EQ(recording.Size(), 8u);
    EXPECT_EQ(recording.Total(), 100u);
    EXPECT_EQ(recording.Dropped(), 92u);
    for (std::size_t i = 0; i < recording.Size(); ++i) EXPECT_FLOAT_EQ(recording[i].gain, static_cast<float>(93 + i));
    EXPECT_FLOAT_EQ(recording.Voice(0).gain, 100);
    EXPECT_FLOAT_EQ(recording.Voice(1).gain, 99);
    recording.Clear();
    EXPECT_EQ(recording.Size(), 0u);
}

TEST_F(AudioServiceTest, ClipsAndGroupsThatCannotBeMadeSayWhy) {
    engine::Log::ClearLines();
    // Six samples make one whole frame of six channels, so the channel count is the only thing
    // wrong with this clip.
    EXPECT_FALSE(audio.AddClip({"surround", 6, 1000, std::vector<std::int16_t>(6)}).Valid());
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Error, "audio clip surround has 6 channels"));
    EXPECT_FALSE(audio.LoadClip("/nonexistent/boom.wav").Valid());
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Error, "/nonexistent/boom.wav: cannot be opened"));
    EXPECT_FALSE(audio.AddGroup("Voices", engine::AudioGroupId{42}).Valid());
    // The parent given here is not the one BGM was made with, and the existing group is returned
    // all the same.
    EXPECT_EQ(audio.AddGroup("BGM", se), bgm) << "a name that exists gives that group";
    // A later backend gets every clip already loaded.
    auto next = std::make_unique<engine::RecordingAudioBackend>();
    // The service takes ownership in the next call, so the test keeps a reference to look at the
    // backend afterwards.
    engine::RecordingAudioBackend& fresh = *next;
    audio.SetBackend(std::move(next));
    // Only the fixture's three clips count; the two refused above left nothing behind.
    EXPECT_EQ(fresh.PreparedClips(), 3);
    EXPECT_EQ(fresh.VoiceCount(), audio.ChannelCount() + audio.OneShotVoiceCount());
}

// A device that opens after the first frames: the music and effect started before it go on in it
// (from their start), and what had stopped stays stopped; SetBackend would have stopped them all.
TEST_F(AudioServiceTest, ALateDeviceTakesOverWhatPlays) {
    // From here on only the new device is examined, as the service owned the fixture's backend and
    // `recording` may no longer point to anything.
    audio.SetBackend(nullptr);
    audio.PlayMusic(0, music, bgm, 0.5f);
    audio.Play(3, hit, {.group = se, .loop = true});
    audio.Play(4, pop, {.group = se});
    audio.Stop(4);
    auto late = std::make_unique<engine::RecordingAudioBackend>();
    engine::RecordingAudioBackend& device = *late;
    audio.TakeOverBackend(std::move(late));
    EXPECT_EQ(device.PreparedClips(), 3);
    EXPECT_EQ(device.VoiceCount(), audio.ChannelCount() + audio.OneShotVoiceCount());
    EXPECT_EQ(audio.PlayingClip(0), music);
    EXPECT_TRUE(device.Voice(0).playing);
    EXPECT_EQ(device.Voice(0).clip, music);
    EXPECT_FLOAT_EQ(device.Voice(0).gain, 0.5f);
    EXPECT_TRUE(device.Voice(3).playing);
    EXPECT_TRUE(device.Voice(3).loop);
    EXPECT_FALSE(device.Voice(4).playing);
}

// Each frame starts a one-shot, restarts a channel and changes a level, and every 60th frame turns
// the music's fade around, so the usual paths all run while allocations are counted.
TEST_F(AudioServiceTest, SteadyFramesAllocateNothing) {
    audio.PlayMusic(0, music, bgm, 1, 0.5f);
    auto frame = [&](int i) {
        audio.PlayOneShot(pop, se, 0.5f, 1.5f);
        audio.Play(3, hit, {.group = se});
        audio.SetLevel(se, static_cast<float>(-(i % 20)));
        if (i % 60 == 0) audio.FadeTo(0, (i / 60) % 2 ? 1.0f : 0.2f, 0.5f);
        driver.Step();
    };
    // The first 120 frames are not counted: they include a fade in each direction and give buffers
    // time to reach their lasting size. The 480 frames after them must then do without the heap.
    for (int i = 0; i < 120; ++i) frame(i);
    const long before = testing_support::ThreadAllocations();
    for (int i = 120; i < 600; ++i) frame(i);
    EXPECT_EQ(testing_support::ThreadAllocations() - before, 0);
}

}  // namespace
