/*
 * Runs the game's sound code in headless worlds and checks which service channel holds which clip,
 * at what gain, and what reached the audio backend. A sound key is routed to a clip, a channel and
 * a volume; the audio service holds the channel's state, and a recording backend logs the
 * resulting voice events in place of a device. Tests compare those two ends, so a wrong channel,
 * gain or extra backend call shows up. The backend must be in place before the SoundManager
 * component is added. The switch tests add a player record and a button, whose stored value drives
 * the mixer levels.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <memory>
#include <sstream>
#include <vector>

#include "audio/Sound.h"
#include "audio/SoundButton.h"
#include "audio/SoundManager.h"
#include "engine/app/HeadlessDriver.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/core/Time.h"
#include "engine/platform/Platform.h"
#include "save/SaveManager.h"
#include "support/TempDir.h"
#include "ui/UIManager_Game.h"

namespace {

// A headless world whose sound goes to a recording backend, with the game's clips loaded.
class SoundManagerTest : public ::testing::Test {
protected:
    // Declared before audio, whose initializer asks it for the world; members are built in
    // declaration order.
    engine::HeadlessDriver driver;
    engine::AudioService& audio = engine::AudioService::Of(driver.GetWorld());
    // Not owned: the audio service takes the backend in SetUp, and this pointer stays good while
    // the service keeps it.
    engine::RecordingAudioBackend* recording = nullptr;
    SoundManager* sound = nullptr;

    void SetUp() override {
        auto backend = std::make_unique<engine::RecordingAudioBackend>();
        // Taken before the move, which leaves backend null.
        recording = backend.get();
        audio.SetBackend(std::move(backend));
        sound = &engine::GameObject::Create("SoundManager").AddComponent<SoundManager>();
    }

    // Turns the game's effect or music channel number into the service's own number, which audio
    // and recording both expect.
    static int SeChannel(int channel) { return Sound::ServiceChannel(Sound::eType::Se, channel); }
    static int BgmChannel(int channel) { return Sound::ServiceChannel(Sound::eType::Bgm, channel); }
    // Expected clips come from the same route table the manager uses, so these tests check where a
    // sound lands, not which file the table names.
    static engine::AudioClipId Clip(SoundEnum key) {
        return Sound::GetInstance().ClipFile(std::string(SoundManager::Route(key).clip));
    }
};

// Both kill sounds go to effect channel 4 and the fusion to 5. A channel holds one clip, so the
// third call replaces the first and leaves the second alone.
TEST_F(SoundManagerTest, KillSoundsCutEachOtherAndOtherChannelsOverlap) {
    sound->PlaySound(SoundEnum::SE_EnemyKill);
    sound->PlaySound(SoundEnum::SE_Fusion);
    sound->PlaySound(SoundEnum::SE_Enemy_Kill_Heart);
    EXPECT_EQ(audio.PlayingClip(SeChannel(4)), Clip(SoundEnum::SE_Enemy_Kill_Heart)) << "the second kill cuts the first";
    EXPECT_EQ(audio.PlayingClip(SeChannel(5)), Clip(SoundEnum::SE_Fusion)) << "the fusion plays on beside it";
    EXPECT_FLOAT_EQ(recording->Voice(SeChannel(4)).gain, 0.7f);
    EXPECT_FLOAT_EQ(recording->Voice(SeChannel(5)).gain, 0.5f);
    EXPECT_FALSE(recording->Voice(SeChannel(4)).loop);

    // The shots share channel 2, so blue replaces red, while channel 4 is left playing.
    sound->PlaySound(SoundEnum::SE_CreateBullet_Red);
    sound->PlaySound(SoundEnum::SE_CreateBullet_Blue);
    EXPECT_EQ(audio.PlayingClip(SeChannel(2)), Clip(SoundEnum::SE_CreateBullet_Blue));
    EXPECT_TRUE(audio.IsPlaying(SeChannel(4)));
}

// The puzzle music is current on channel 5, yet asking for channel 4 also finds it, because both
// numbers resolve to one voice. The main music on channel 1 has a voice of its own and keeps its
// 0.7.
TEST_F(SoundManagerTest, MusicOnChannelsFourAndFiveSharesTheDefaultVoice) {
    sound->PlaySound(SoundEnum::BGM_Main);
    sound->PlaySound(SoundEnum::BGM_Clear);
    sound->PlaySound(SoundEnum::BGM_Puzzle);
    EXPECT_EQ(sound->CurrentBGMChannel, 5);
    EXPECT_EQ(sound->MusicOn(4), SoundEnum::BGM_Puzzle);
    EXPECT_EQ(audio.PlayingClip(BgmChannel(5)), Clip(SoundEnum::BGM_Puzzle));
    EXPECT_TRUE(recording->Voice(BgmChannel(5)).loop);
    EXPECT_FLOAT_EQ(recording->Voice(BgmChannel(5)).gain, 0.6f);
    EXPECT_EQ(sound->MusicOn(1), SoundEnum::BGM_Main) << "starting music leaves the other voices playing";
    EXPECT_FLOAT_EQ(sound->MusicVolume(1), 0.7f);
}

// A time scale of 0 stops scaled time, so the fade has to count unscaled seconds. After 0.25 s of
// a 0.5 s fade, the volume 0.65 should be near 0.325, with 0.05 of slack for frame steps; 0.3 s
// more runs past the end, where it must be exactly 0.
TEST_F(SoundManagerTest, FadeReachesSilenceOnTheRealClockWhilePaused) {
    sound->PlaySound(SoundEnum::BGM_Hard);
    engine::Time::SetTimeScale(0);
    sound->bgmFadeOut(0.5f);
    driver.RunSeconds(0.25);
    EXPECT_NEAR(sound->MusicVolume(2), 0.65f * 0.5f, 0.05f);
    driver.RunSeconds(0.3);
    EXPECT_FLOAT_EQ(sound->MusicVolume(2), 0);
    EXPECT_TRUE(audio.IsPlaying(BgmChannel(2))) << "faded music plays on, silent";
}

TEST_F(SoundManagerTest, NoneAndTheUnloadedTurretHitPlayNothing) {
    // Counted after SetUp, whose own backend calls would otherwise blur the comparison; equality
    // then rules out even a stray volume change.
    const std::uint64_t calls = recording->Total();
    sound->PlaySound(SoundEnum::None);
    sound->PlaySound(SoundEnum::SE_TurretShotHit);
    EXPECT_TRUE(sound->Played().empty());
    EXPECT_FALSE(audio.IsPlaying(SeChannel(8)));
    EXPECT_EQ(recording->Total(), calls);
}

// A world no device plays reads its clips' lengths alone; a world that plays gets the samples,
// also after the other read the file first.
TEST(SoundLengthsOnlyTest, AHeadlessWorldKeepsTheLengthsAndAPlayingWorldTheSamples) {
    // Indexed by the flag: seconds[1] is the lengths-only world, seconds[0] the playing one.
    double seconds[2] = {};
    // Lengths-only goes first, so the playing world must still get samples for a file already read
    // without them.
    for (const bool lengthsOnly : {true, false}) {
        engine::HeadlessDriver driver;
        engine::AudioService& audio = engine::AudioService::Of(driver.GetWorld());
        // Must precede the SoundManager, so the choice is in force before the component can load
        // clips.
        audio.SetLengthsOnly(lengthsOnly);
        engine::GameObject::Create("SoundManager").AddComponent<SoundManager>();
        const engine::AudioClip* clip =
            audio.Clip(Sound::GetInstance().ClipFile(std::string(SoundManager::Route(SoundEnum::BGM_Main).clip)));
        ASSERT_NE(clip, nullptr);
        // The first world reads the file unless a test before it in this process did.
        if (!lengthsOnly) {
            EXPECT_FALSE(clip->samples.empty());
        }
        EXPECT_GT(clip->Duration(), 1);
        seconds[lengthsOnly] = clip->Duration();
    }
    // Exact equality: a length read without samples must not differ from one read with them.
    EXPECT_DOUBLE_EQ(seconds[0], seconds[1]);
}

TEST_F(SoundManagerTest, AnUnloadedKeyChangesNoVoiceButTheVolumeStillApplies) {
    sound->CallSE(SoundEnum::SE_Buy, 7, 0.8f);
    ASSERT_TRUE(audio.IsPlaying(SeChannel(7)));
    // False reports that nothing was started; the clip already on channel 7 is neither stopped nor
    // replaced.
    EXPECT_FALSE(Sound::PlaySe(SoundEnum::SE_TurretShotHit, 7));
    EXPECT_EQ(audio.PlayingClip(SeChannel(7)), Clip(SoundEnum::SE_Buy));
    // The volume goes by channel, so it reaches the voice still playing the other key.
    Sound::SetVolumeSe(SoundEnum::SE_TurretShotHit, 0.25f, 7);
    EXPECT_FLOAT_EQ(audio.Volume(SeChannel(7)), 0.25f);
    // The voice keeps its volume: the next play starts at it.
    Sound::PlaySe(SoundEnum::SE_Buy, 7);
    EXPECT_FLOAT_EQ(recording->Voice(SeChannel(7)).gain, 0.25f);
}

// Channel 7 is restarted in place, so two plays leave no one-shots. Numbers outside the effect
// channels, 120 and -1 here, go to the overlapping voice, where both plays count.
TEST_F(SoundManagerTest, ANumberedChannelRestartsAndAnOutOfRangeOneOverlaps) {
    Sound::PlaySe(SoundEnum::SE_Buy, 7);
    Sound::PlaySe(SoundEnum::SE_Buy, 7);
    EXPECT_EQ(audio.OneShotsPlaying(), 0);
    EXPECT_TRUE(audio.IsPlaying(SeChannel(7)));
    Sound::PlaySe(SoundEnum::SE_Buy, 120);
    Sound::PlaySe(SoundEnum::SE_Buy, -1);
    EXPECT_EQ(audio.OneShotsPlaying(), 2);

    // Music channels outside 0..3 all land on the default voice.
    Sound::PlayBgm(SoundEnum::BGM_Main, 4);
    Sound::PlayBgm(SoundEnum::BGM_Hard, 5);
    EXPECT_EQ(audio.PlayingClip(BgmChannel(4)), Clip(SoundEnum::BGM_Hard));
    // With no channel given, the stop reaches the default voice, which channels 4 and 5 share.
    EXPECT_TRUE(Sound::StopBgm());
    EXPECT_FALSE(audio.IsPlaying(BgmChannel(4)));
}

// The loop and the last call play capacity + 11 sounds, so the 11 oldest are dropped: capacity - 1
// typing sounds remain, with the purchase last.
TEST_F(SoundManagerTest, TheJournalKeepsTheLatestSoundsInFixedStorage) {
    const std::size_t capacity = SoundManager::Journal::kCapacity;
    for (std::size_t i = 0; i < capacity + 10; ++i) sound->PlaySound(SoundEnum::SE_UI_TypeSE);
    sound->PlaySound(SoundEnum::SE_Buy);
    ASSERT_EQ(sound->Played().size(), capacity);
    EXPECT_EQ(sound->Played().back().key, SoundEnum::SE_Buy);
    EXPECT_EQ(std::count_if(sound->Played().begin(), sound->Played().end(),
                            [](const SoundManager::PlayedSound& p) { return p.key == SoundEnum::SE_UI_TypeSE; }),
              static_cast<std::ptrdiff_t>(capacity - 1));
}

// Playing an effect at a volume in one call leaves the backend, the service's channels and the voices
// exactly as playing it and then setting the volume do: for a channel that keeps its volume, one that
// changes it, a key with no clip, the overlapping one-shot voice, a channel that was fading and a
// paused group.
TEST(SoundPlayAtVolumeTest, LeavesWhatPlayingThenSettingTheVolumeLeaves) {
    struct Step {
        SoundEnum key;
        int channel;
        float volume;
        // Before the play: a fade on the channel's service voice, or the effect group paused.
        bool fadeFirst = false;
        bool pauseFirst = false;
    };
    // Steps run in order in one world, so a later step starts from the volume, fade or pause an
    // earlier one left.
    struct Case {
        const char* name;
        std::vector<Step> steps;
    };
    // The two zeros in the last case are equal as floats but differ in their sign bit, which the
    // event text keeps apart.
    const Case cases[] = {
        {"one volume over and over", {{SoundEnum::SE_EnemyKill, 4, 0.5f}, {SoundEnum::SE_EnemyKill, 4, 0.5f},
                                      {SoundEnum::SE_Enemy_Kill_Ring, 4, 0.5f}}},
        {"a new volume, then the first again", {{SoundEnum::SE_EnemyKill, 4, 0.5f}, {SoundEnum::SE_Enemy_Kill_Heart, 4, 0.7f},
                                                {SoundEnum::SE_EnemyKill, 4, 0.5f}}},
        {"the first play on a fresh voice", {{SoundEnum::SE_Buy, 7, 1.0f}, {SoundEnum::SE_Buy, 7, 1.0f}}},
        {"a key with no clip", {{SoundEnum::SE_Buy, 7, 0.8f}, {SoundEnum::SE_TurretShotHit, 7, 0.8f},
                                {SoundEnum::SE_TurretShotHit, 7, 0.3f}}},
        {"the one-shot voice", {{SoundEnum::SE_Fusion, -1, 0.5f}, {SoundEnum::SE_Fusion, 120, 0.5f},
                                {SoundEnum::SE_Fusion, -1, 0.2f}}},
        {"a fading channel", {{SoundEnum::SE_Fusion, 5, 0.5f}, {SoundEnum::SE_Fusion, 5, 0.5f, true},
                              {SoundEnum::SE_TurretShotHit, 5, 0.5f, true}}},
        {"a paused group", {{SoundEnum::SE_Fusion, 5, 0.5f}, {SoundEnum::SE_Fusion, 5, 0.5f, false, true}}},
        {"volumes out of range", {{SoundEnum::SE_Fusion, 5, 1.5f}, {SoundEnum::SE_Fusion, 5, 1.5f},
                                  {SoundEnum::SE_Fusion, 5, -0.0f}, {SoundEnum::SE_Fusion, 5, 0.0f}}},
    };
    // Everything the two ways can leave behind, as text, so a difference shows where it lies.
    const auto run = [](const Case& c, bool inOneCall) {
        // A fresh world for each run, so neither way inherits channel volumes or events from the
        // other.
        engine::HeadlessDriver driver;
        engine::AudioService& audio = engine::AudioService::Of(driver.GetWorld());
        auto backend = std::make_unique<engine::RecordingAudioBackend>();
        // Bound before the move; the object itself stays where it is, so the reference remains
        // good.
        const engine::RecordingAudioBackend& recording = *backend;
        audio.SetBackend(std::move(backend));
        engine::GameObject::Create("SoundManager").AddComponent<SoundManager>();
        std::ostringstream out;
        for (const Step& step : c.steps) {
            const int serviceChannel = Sound::ServiceChannel(Sound::eType::Se, step.channel);
            if (step.fadeFirst) audio.FadeTo(serviceChannel, 0.1f, 1.0f);
            if (step.pauseFirst) audio.Pause(Sound::GetInstance().AMG_SE);
            // Gives a fade or pause a frame to take hold before the play arrives.
            driver.Step();
            bool played = false;
            if (inOneCall) {
                played = Sound::PlaySeAtVolume(step.key, step.channel, step.volume);
            } else {
                // The result comes from the play alone, as setting the volume afterwards reports
                // nothing here.
                played = Sound::PlaySe(step.key, step.channel);
                Sound::SetVolumeSe(step.key, step.volume, step.channel);
            }
            out << "played " << played << " volume " << audio.Volume(serviceChannel) << " gain "
                << audio.Gain(serviceChannel) << " one-shots " << audio.OneShotsPlaying() << "\n";
            driver.Step();
        }
        // The whole log is compared, so an extra, missing or reordered backend event fails the
        // test even when the final state agrees.
        for (std::size_t i = 0; i < recording.Size(); ++i) {
            const engine::AudioEvent& e = recording[i];
            // Gain is written as its bits, because default stream formatting rounds to six digits
            // and would hide a tiny difference.
            out << static_cast<int>(e.kind) << " voice " << e.voice << " clip " << e.clip.index << " gain "
                << std::bit_cast<std::uint32_t>(e.gain) << " pitch " << e.pitch << " loop " << e.loop << " paused "
                << e.paused << "\n";
        }
        return out.str();
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(run(c, true), run(c, false));
    }
}

// The sound switch: a player record in a folder of the test's own, and a button on a plain object.
class SoundSwitchTest : public SoundManagerTest {
protected:
    testing_support::TempDir userDir;
    SoundButton* button = nullptr;

    // The data path is set before the SaveManager exists, so the record belongs to this test's
    // folder and not to the player's own.
    void SetUp() override {
        engine::Platform::SetPersistentDataPath(userDir.Path());
        SoundManagerTest::SetUp();
        engine::GameObject::Create("SaveManager").AddComponent<SaveManager>();
        button = &engine::GameObject::Create("SoundButton").AddComponent<SoundButton>();
    }
    // The live record, not a copy: what a test writes here is what the button and the manager
    // read. Needs the SaveManager made in SetUp.
    PlayerData& Record() { return *SaveManager::Instance().TmpPlayerData; }
};

TEST_F(SoundSwitchTest, TheSwitchSetsBothGroupLevels) {
    sound->PlaySound(SoundEnum::BGM_Main);
    Record().SoundSEVol = 2;
    // Applies the stored switch, here the stray 2, to both mixer groups. At -80 dB plain
    // conversion would leave 0.7 * 0.0001 = 0.00007, but the voice's gain must be 0, so that level
    // counts as full silence.
    button->init();
    EXPECT_FLOAT_EQ(sound->MixerBGM_dB(), -80);
    EXPECT_FLOAT_EQ(sound->MixerSE_dB(), -80);
    EXPECT_EQ(Record().SoundSEVol, 0) << "any value but 1 is off, and is stored as 0";
    EXPECT_FLOAT_EQ(recording->Voice(BgmChannel(1)).gain, 0);

    // Flips the stored 0 to 1. The effect value alone drives both groups: the music level rises to
    // 0 dB though SoundBGMVol stays 0, and the voice returns to the 0.7 it kept while silent.
    button->SetSound();
    EXPECT_EQ(Record().SoundSEVol, 1);
    EXPECT_EQ(Record().SoundBGMVol, 0);
    EXPECT_FLOAT_EQ(sound->MixerBGM_dB(), 0);
    EXPECT_FLOAT_EQ(sound->MixerSE_dB(), 0);
    EXPECT_FLOAT_EQ(recording->Voice(BgmChannel(1)).gain, 0.7f);
}

// Relies on a new record starting with the switch on: the locked tap leaves it at 1, and the same
// tap once unlocked turns it to 0.
TEST_F(SoundSwitchTest, ATapTogglesUnlessTheScenesUiIsLocked) {
    button->init();
    engine::PointerEventData tap;
    UIManager_Game& ui = UIManager_Game::Instance();
    ui.LockFlag = true;
    button->click(tap);
    EXPECT_EQ(Record().SoundSEVol, 1);
    ui.LockFlag = false;
    button->click(tap);
    EXPECT_EQ(Record().SoundSEVol, 0);
}

// The stored switch turns on, yet the two groups part: effects at full level, music held at -80
// dB.
TEST_F(SoundSwitchTest, ForceSoundTurnsTheSwitchOnWithTheMusicSilent) {
    Record().SoundSEVol = 0;
    sound->ForceSound();
    EXPECT_EQ(Record().SoundSEVol, 1);
    EXPECT_FLOAT_EQ(sound->MixerBGM_dB(), -80);
    EXPECT_FLOAT_EQ(sound->MixerSE_dB(), 0);
}

// Nothing calls init here; one frame is enough for the stored value to reach the mixer.
TEST_F(SoundSwitchTest, TheStoredSwitchAppliesFromTheFirstFrame) {
    Record().SoundSEVol = 0;
    driver.Step();
    EXPECT_FLOAT_EQ(sound->MixerSE_dB(), -80);
    EXPECT_EQ(Record().SoundSEVol, 0);
}

// Muting acts on the output alone. The switch, the mixer level and the playing state all read as
// with sound on, and the backend's gain is what drops to 0.
TEST_F(SoundSwitchTest, AMutedRunIsSilentAndLeavesTheStoredSwitch) {
    Sound::MuteRun(driver.GetWorld());
    button->init();
    sound->PlaySound(SoundEnum::SE_Fusion);
    EXPECT_EQ(Record().SoundSEVol, 1);
    EXPECT_FLOAT_EQ(sound->MixerSE_dB(), 0);
    EXPECT_TRUE(audio.IsPlaying(SeChannel(5)));
    EXPECT_FLOAT_EQ(recording->Voice(SeChannel(5)).gain, 0);
}

}  // namespace
