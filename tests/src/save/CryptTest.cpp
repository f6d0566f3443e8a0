/*
 * Checks how save text is encrypted to Base64 and back: the padding, the exact bytes for a known
 * key, the refusal of unsuitable input and the source of the keys. Crypt keeps its keys in static
 * state that all tests share, so the fixture sets the test keys before each test and restores them
 * after it.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "SaveTestSupport.h"

namespace {

using savetest::kIV;
using savetest::kKey;

class CryptTest : public ::testing::Test {
protected:
    void SetUp() override { Crypt::SetKeys(kKey, kIV); }
    void TearDown() override {
        ::unsetenv(Crypt::kKeyVariable);
        ::unsetenv(Crypt::kIVVariable);
        // Comes after the variables are removed, so that neither the environment nor reloaded keys
        // reach a later test in the same process.
        Crypt::SetKeys(kKey, kIV);
    }
};

TEST_F(CryptTest, CiphertextIsThePlaintextRaisedToWholeBlocksWithZeroPadding) {
    struct Case {
        std::size_t plainBytes;
        std::size_t cipherBytes;
    };
    // Text that already fills its blocks gets no extra block: 16 bytes stay 16, while 33 become 48
    // with 15 NULs. Decrypt does not strip them, so callers have to expect them.
    for (const Case c : {Case{1, 16}, Case{16, 16}, Case{32, 32}, Case{33, 48}}) {
        const std::string plain(c.plainBytes, 'z');
        const std::optional<std::string> base64 = Crypt::Encrypt(plain);
        ASSERT_TRUE(base64);
        EXPECT_EQ(base64->find('\n'), std::string::npos);
        EXPECT_EQ(Crypt::FromBase64(*base64)->size(), c.cipherBytes) << c.plainBytes << " bytes";
        EXPECT_EQ(Crypt::Decrypt(*base64), plain + std::string(c.cipherBytes - c.plainBytes, '\0'))
            << "the padding NULs stay on the decrypted text";
    }
}

TEST_F(CryptTest, MatchesAnIndependentAesOfTheSameKeyAndIV) {
    // openssl enc -aes-128-cbc -nopad over the zero-padded text, key and IV as their ASCII bytes.
    EXPECT_EQ(Crypt::Encrypt(R"({"keys":[],"values":[]})"), "FhLg4ARcKGdX/Oo/Xaujn1PjezoSVdCcLAG2i8ocJig=");
}

TEST_F(CryptTest, DecryptRejectsTextThatIsNoCiphertext) {
    std::string error;
    EXPECT_FALSE(Crypt::Decrypt("not base64!", &error));
    EXPECT_FALSE(Crypt::Decrypt("QUJD", &error)) << "3 bytes are no whole block";
    EXPECT_NE(error.find("block"), std::string::npos);
    EXPECT_TRUE(Crypt::Decrypt("FhLg4ARcKGdX/Oo/\r\nXaujn1PjezoSVdCcLAG2i8ocJig=\n")) << "white space is ignored";
}

TEST_F(CryptTest, KeysComeFromTheSettingsFileAndTheEnvironmentOverridesThem) {
    const std::optional<std::string> underTestKeys = Crypt::Encrypt("same text");
    // Drops the keys given by SetKeys and reads them again from their real sources.
    Crypt::ReloadKeys();
    std::string error;
    ASSERT_TRUE(Crypt::HasKeys(&error)) << error;
    EXPECT_NE(Crypt::Encrypt("same text"), underTestKeys) << "the shipped settings hold other keys";

    ::setenv(Crypt::kKeyVariable, kKey, 1);
    ::setenv(Crypt::kIVVariable, kIV, 1);
    Crypt::ReloadKeys();
    EXPECT_EQ(Crypt::Encrypt("same text"), underTestKeys);

    ::setenv(Crypt::kKeyVariable, "short", 1);
    // A value of the wrong length in the environment leaves Crypt without keys; it does not fall
    // back to the settings file.
    Crypt::ReloadKeys();
    EXPECT_FALSE(Crypt::HasKeys(&error));
    EXPECT_EQ(error.find("short"), std::string::npos) << "the message names the setting, not its value";
    EXPECT_FALSE(Crypt::Encrypt("same text"));
}

}  // namespace
