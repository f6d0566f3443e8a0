/*
 * Builds WAV files byte by byte, writes them to a temporary directory and reads them back through
 * the engine's loader and its length-only reader. A WavSpec describes a file, valid or broken on
 * purpose, and MakeWav turns it into bytes, so a case names only what differs from a plain mono
 * file. The last tests need no file: they check resampling and the conversion of float samples on
 * clips made in memory.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "support/TempDir.h"

using engine::AudioClip;

namespace {

using Bytes = std::vector<std::uint8_t>;

// WAV numbers are stored low byte first whatever the host's order: 0x1234 becomes 0x34, 0x12. Bits
// above the lower sixteen are dropped.
void Put16(Bytes& b, std::uint32_t v) {
    b.push_back(static_cast<std::uint8_t>(v));
    b.push_back(static_cast<std::uint8_t>(v >> 8));
}
void Put32(Bytes& b, std::uint32_t v) {
    Put16(b, v & 0xFFFF);
    Put16(b, v >> 16);
}
// Byte by byte: GCC 12 warns falsely about inserting ranges into a vector of bytes.
void Append(Bytes& b, const Bytes& more) {
    for (std::uint8_t x : more) b.push_back(x);
}
// Takes exactly four characters and no terminator, so a shorter name must be padded, as in "fmt "
// with its space.
void PutTag(Bytes& b, const char* tag) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(tag[i]));
}

// The defaults describe 16-bit PCM, mono at 8000 Hz, with an empty data chunk. Designated
// initializers must follow the order of these fields.
struct WavSpec {
    std::uint16_t format = 1;
    std::uint16_t channels = 1;
    std::uint32_t rate = 8000;
    std::uint16_t bits = 16;
    Bytes data;
    // An odd-sized chunk before the data, which a reader must skip with its pad byte.
    bool listChunk = false;
    bool writeFmt = true;
    bool writeData = true;
    // Overrides the frame size in the format chunk when not 0.
    std::uint16_t blockAlign = 0;
    // Writes the 40-byte extensible header, which names `format` inside its sub-format id.
    bool extensible = false;
};

// The chunks are put together first because the RIFF header in front of them has to state their
// total size.
Bytes MakeWav(const WavSpec& s) {
    Bytes body;
    PutTag(body, "WAVE");
    if (s.writeFmt) {
        PutTag(body, "fmt ");
        Put32(body, s.extensible ? 40 : 16);
        Put16(body, s.extensible ? 0xFFFE : s.format);
        Put16(body, s.channels);
        Put32(body, s.rate);
        // A frame is one sample for each channel: 2 channels of 16 bits take 2 * 16 / 8 = 4 bytes.
        const std::uint16_t align = s.blockAlign ? s.blockAlign : static_cast<std::uint16_t>(s.channels * s.bits / 8);
        Put32(body, s.rate * align);
        Put16(body, align);
        Put16(body, s.bits);
        if (s.extensible) {
            // The extension is 22 bytes long: 2 for the valid bits, 4 for the channel mask and 16
            // for the sub-format. With the 16 basic bytes and this 2-byte length that makes the 40
            // stated above.
            Put16(body, 22);
            Put16(body, s.bits);
            Put32(body, 3);
            Put16(body, s.format);
            // The rest of the sub-format GUID; readers look only at its first two bytes.
            for (int i = 0; i < 14; ++i) body.push_back(0);
        }
    }
    if (s.listChunk) {
        PutTag(body, "LIST");
        // The size says 3 although 4 bytes follow, since a pad byte is not counted. A reader that
        // trusts the size alone lands one byte early and misses the data chunk.
        Put32(body, 3);
        Append(body, {'a', 'b', 'c', 0});
    }
    if (s.writeData) {
        PutTag(body, "data");
        Put32(body, static_cast<std::uint32_t>(s.data.size()));
        Append(body, s.data);
    }
    Bytes file;
    PutTag(file, "RIFF");
    Put32(file, static_cast<std::uint32_t>(body.size()));
    Append(file, body);
    return file;
}

// Negative samples are written in two's complement: -2 becomes 0xFFFE and is stored as FE FF.
Bytes Pcm16(std::initializer_list<std::int16_t> samples) {
    Bytes b;
    for (std::int16_t s : samples) Put16(b, static_cast<std::uint16_t>(s));
    return b;
}

class WavTest : public ::testing::Test {
protected:
    testing_support::TempDir dir{"zintra-wav"};

    std::string Write(const std::string& name, const Bytes& bytes) {
        const std::string path = dir.Path() + "/" + name;
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before a test opens it. Writing to the same name again replaces the old
        // content.
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                    static_cast<std::streamsize>(bytes.size()));
        return path;
    }
};

// 8-bit samples are unsigned around 128, so 64 becomes (64 - 128) * 256. Floats are scaled by
// 32767 and rounded: 0.5 gives 16384 and -1 gives -32767.
TEST_F(WavTest, SupportedLayoutsDecodeToSixteenBitFrames) {
    float f[] = {0.5f, -1.0f};
    Bytes floats(sizeof f);
    std::memcpy(floats.data(), f, sizeof f);
    struct Case {
        const char* name;
        Bytes file;
        int channels;
        std::vector<std::int16_t> samples;
    };
    const Case cases[] = {
        {"8-bit mono", MakeWav({.bits = 8, .data = {128, 255, 0}}), 1, {0, 127 * 256, -128 * 256}},
        {"8-bit stereo", MakeWav({.channels = 2, .bits = 8, .data = {64, 192}}), 2, {-64 * 256, 64 * 256}},
        {"16-bit mono", MakeWav({.data = Pcm16({1000, -32768, 32767})}), 1, {1000, -32768, 32767}},
        {"16-bit stereo", MakeWav({.channels = 2, .data = Pcm16({1, -2, 3, -4})}), 2, {1, -2, 3, -4}},
        {"float mono", MakeWav({.format = 3, .bits = 32, .data = floats}), 1, {16384, -32767}},
        {"extensible 16-bit stereo", MakeWav({.channels = 2, .data = Pcm16({5, -5}), .extensible = true}), 2, {5, -5}},
        {"odd chunk before data", MakeWav({.data = Pcm16({7, 8}), .listChunk = true}), 1, {7, 8}},
        // A trailing half frame is not a sample.
        {"16-bit with a stray byte", MakeWav({.data = {1, 0, 9}}), 1, {1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        const std::string path = Write("clip.wav", c.file);
        std::optional<AudioClip> clip = engine::LoadWav(path, error);
        ASSERT_TRUE(clip) << error;
        EXPECT_EQ(clip->name, path);
        EXPECT_EQ(clip->channels, c.channels);
        EXPECT_EQ(clip->sampleRate, 8000);
        EXPECT_EQ(clip->samples, c.samples);
        // Read for its length alone: the same clip without its samples.
        std::optional<AudioClip> length = engine::ReadWavLength(path, error);
        ASSERT_TRUE(length) << error;
        EXPECT_EQ(length->channels, c.channels);
        EXPECT_EQ(length->sampleRate, 8000);
        EXPECT_TRUE(length->samples.empty());
        EXPECT_EQ(length->Frames(), clip->Frames());
        EXPECT_DOUBLE_EQ(length->Duration(), clip->Duration());
        // It starts with content so that the check can tell an emptied output from an untouched
        // one.
        std::vector<std::int16_t> resampled{1, 2};
        engine::ResampleInto(*length, 1, 2, resampled);
        EXPECT_TRUE(resampled.empty());
    }
}

TEST_F(WavTest, BrokenFilesSayWhatIsWrongAndNameTheFile) {
    Bytes notWave = MakeWav({.data = Pcm16({1})});
    // The first 8 bytes are the RIFF tag and the size, so this overwrites the WAVE tag and nothing
    // else.
    std::memcpy(notWave.data() + 8, "AVI ", 4);
    Bytes truncated = MakeWav({.data = Pcm16({1, 2, 3, 4})});
    // The data chunk still announces 8 bytes while only 5 are left.
    for (int i = 0; i < 3; ++i) truncated.pop_back();
    struct Case {
        const char* name;
        Bytes bytes;
        const char* reason;
    };
    const Case cases[] = {
        {"empty file", {}, "not a WAV file"},
        {"not WAVE", notWave, "not a WAV file"},
        {"truncated data", truncated, "runs past the end of the file"},
        {"no format chunk", MakeWav({.data = Pcm16({1}), .writeFmt = false}), "no format chunk"},
        {"no data chunk", MakeWav({.writeData = false}), "no data chunk"},
        {"no samples", MakeWav({}), "no samples"},
        {"compressed", MakeWav({.format = 2, .bits = 4, .data = {1, 2}}), "format 2 with 4 bits is not supported"},
        {"24-bit", MakeWav({.bits = 24, .data = {1, 2, 3}}), "format 1 with 24 bits is not supported"},
        {"six channels", MakeWav({.channels = 6, .data = Pcm16({1, 2, 3, 4, 5, 6})}), "6 channels"},
        {"frame size", MakeWav({.data = Pcm16({1, 2}), .blockAlign = 4}), "a frame of 4 bytes"},
        {"zero rate", MakeWav({.rate = 0, .data = Pcm16({1})}), "sample rate of 0 Hz"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        const std::string path = Write("broken.wav", c.bytes);
        EXPECT_FALSE(engine::LoadWav(path, error));
        EXPECT_NE(error.find(path), std::string::npos) << error;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        // A string of its own makes the comparison below meaningful: both readers must give the
        // same message for the same file.
        std::string lengthError;
        EXPECT_FALSE(engine::ReadWavLength(path, lengthError));
        EXPECT_EQ(lengthError, error);
    }
    std::string error;
    EXPECT_FALSE(engine::LoadWav(dir.Path() + "/missing.wav", error));
    EXPECT_NE(error.find("missing.wav: cannot be opened"), std::string::npos) << error;
}

// The step is how many source frames one output frame advances. Step 2 reads frames 0, 2 and 4;
// step 0.5 also reads halfway between neighbours, giving 9 frames from 5. Folding stereo averages
// the sides: (100 + 300) / 2 = 200.
TEST(ResampleTest, PitchAndChannelLayouts) {
    const AudioClip mono{"mono", 1, 100, {0, 100, 200, 300, 400}};
    const AudioClip stereo{"stereo", 2, 100, {100, 300, -100, -300}};
    struct Case {
        const char* name;
        const AudioClip& clip;
        double step;
        int outChannels;
        std::vector<std::int16_t> expected;
    };
    const Case cases[] = {
        {"same rate", mono, 1, 1, {0, 100, 200, 300, 400}},
        {"an octave up is half as long", mono, 2, 1, {0, 200, 400}},
        {"an octave down interpolates", mono, 0.5, 1, {0, 50, 100, 150, 200, 250, 300, 350, 400}},
        {"mono to stereo", mono, 2, 2, {0, 0, 200, 200, 400, 400}},
        {"stereo folds to mono", stereo, 1, 1, {200, -200}},
        {"stereo keeps its sides", stereo, 1, 2, {100, 300, -100, -300}},
    };
    // Shared by all cases, so leftovers from a longer result would show up in the next one.
    std::vector<std::int16_t> out;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::ResampleInto(c.clip, c.step, c.outChannels, out);
        EXPECT_EQ(out, c.expected);
    }
}

// Values beyond 1 in either direction are cut off before scaling, so -2 gives -32767 rather than
// -32768. Four samples in two channels make 2 frames, whereas three cannot be divided evenly and
// are reported as a problem.
TEST(AudioClipTest, FloatSamplesClipAndNanIsSilence) {
    const float in[] = {1.5f, -2.0f, 0.5f, std::nanf("")};
    const AudioClip clip = AudioClip::FromFloat("synth", in, 2, 22050);
    EXPECT_EQ(clip.samples, (std::vector<std::int16_t>{32767, -32767, 16384, 0}));
    EXPECT_EQ(clip.Frames(), 2u);
    EXPECT_EQ(clip.Problem(), "");
    EXPECT_NE(AudioClip({"odd", 2, 22050, {1, 2, 3}}).Problem().find("not a whole number"), std::string::npos);
}

}  // namespace
