/*
 * Checks the store that keeps string pairs in memory and writes them as one encrypted file.
 * Setters, getters and Clear work on a shared map; Save and Load are what carry it to and from the
 * disk. The tests therefore clear the map before loading, so that a value found afterwards must
 * come from the file. They also pin the exact bytes of the file, the kinds of failure and the
 * handling of the backup.
 */
#include <gtest/gtest.h>

#include "SaveTestSupport.h"

namespace {

constexpr std::string_view kBom = "\xEF\xBB\xBF";

class SaveDataTest : public savetest::SaveFolderTest {};

TEST_F(SaveDataTest, FileIsByteOrderMarkBase64OfTheKeysAndValuesJsonAndALineFeed) {
    SaveData::SetString("MainSaveData", R"({"a":1,"b":"x\\y"})");
    SaveData::SetInt("ConfirmData", 1);
    ASSERT_TRUE(SaveData::Save());
    // The plaintext {"keys":["MainSaveData","ConfirmData"],"values":["{\"a\":1,\"b\":\"x\\\\y\"}","1"]}
    // (83 bytes, 96 with padding) under the test key, made with openssl enc -nopad.
    const std::string expected =
        std::string(kBom) +
        "FfDBQyvKB2X0N2Ogv61TWzpxauyRFlO27RQGuRnjy7ovg+hFLD/bgt8ie4rz1Qn91gfMMLT8efYEcBTQYdiJckVr6DtNi9MR9E4K"
        "UcoOBZJV73lHWQTJlS4keOF0vD9g\n";
    EXPECT_EQ(savetest::ReadBytes(SavePath()), expected);
    EXPECT_EQ(SaveData::Instance().FileName(), "Ostra.Zintra.savedata.json");

    SaveData::Clear();
    ASSERT_TRUE(SaveData::Load());
    // The keys must come back in the order they were set, not sorted: "ConfirmData" would
    // otherwise stand first.
    std::vector<std::string> keys;
    for (const auto& [key, value] : *SaveData::Instance().saveDictionary) keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"MainSaveData", "ConfirmData"}));
    EXPECT_EQ(SaveData::GetString("MainSaveData"), R"({"a":1,"b":"x\\y"})");
}

TEST_F(SaveDataTest, EmptyMapIsSavedAsEmptyLists) {
    ASSERT_TRUE(SaveData::Save());
    // The JSON with two empty lists has 23 bytes, is padded to 32 and so gives 44 Base64
    // characters. An empty map still writes a full file and does not delete it.
    EXPECT_EQ(savetest::ReadBytes(SavePath()),
              std::string(kBom) + "FhLg4ARcKGdX/Oo/Xaujn1PjezoSVdCcLAG2i8ocJig=\n");
}

TEST_F(SaveDataTest, ClearTouchesOnlyTheMapUntilTheNextSave) {
    SaveData::SetString("k", "v");
    ASSERT_TRUE(SaveData::Save());
    const std::string written = savetest::ReadBytes(SavePath());

    SaveData::Clear();
    EXPECT_EQ(savetest::ReadBytes(SavePath()), written);
    ASSERT_TRUE(SaveData::Load());
    EXPECT_EQ(SaveData::GetString("k"), "v") << "Clear then Load restores the file's content";

    SaveData::Clear();
    ASSERT_TRUE(SaveData::Save());
    // Put in the map without a save, so that the empty map after Load shows two things: the file
    // holds no pairs, and Load replaces the map instead of merging into it.
    SaveData::SetString("k", "unsaved");
    ASSERT_TRUE(SaveData::Load());
    EXPECT_TRUE(SaveData::Instance().saveDictionary->empty()) << "Clear then Save wrote an empty map; Load replaces";
}

TEST_F(SaveDataTest, MissingFileLeavesTheMapAsItIs) {
    SaveData::SetString("k", "v");
    // A file that is not there has its own kind, apart from Damaged, so a caller can tell a first
    // start from a broken file.
    EXPECT_EQ(SaveData::Load().kind, SaveData::Result::Kind::Missing);
    EXPECT_EQ(SaveData::GetString("k"), "v");
}

TEST_F(SaveDataTest, TypedGettersParseOrGiveZero) {
    EXPECT_FALSE(SaveData::GetInt("absent"));
    struct Case {
        const char* text;
        std::int32_t asInt;
        float asFloat;
    };
    // An absent key gives no value, but a text that is no number gives 0. The whole text must fit
    // the type: "2.5" as an integer is 0 and not 2, and 99999999999 is beyond 32 bits and gives 0
    // while the float getter still reads it.
    for (const Case c : {Case{"7", 7, 7}, Case{"abc", 0, 0}, Case{"-12", -12, -12}, Case{"2.5", 0, 2.5f},
                         Case{"", 0, 0}, Case{"99999999999", 0, 99999999999.f}}) {
        SaveData::SetString("n", c.text);
        EXPECT_EQ(SaveData::GetInt("n"), c.asInt) << c.text;
        EXPECT_EQ(SaveData::GetFloat("n"), c.asFloat) << c.text;
    }
    SaveData::SetFloat("f", 0.1f);
    EXPECT_EQ(SaveData::GetString("f"), "0.1");
    SaveData::SetString("k", "v");
    SaveData::Remove("k");
    EXPECT_FALSE(SaveData::GetString("k"));
}

// A file that is no save file: Load reports it and changes neither the map nor the file.
TEST_F(SaveDataTest, UnreadableFilesFailLoadAndChangeNothing) {
    const std::string wrongJson = [&] {
        // Valid ciphertext of JSON that is not the keys and values lists.
        const std::string base64 = *Crypt::Encrypt(R"({"other":1})");
        return std::string(kBom) + base64 + "\n";
    }();
    const std::string otherKey = [&] {
        // The other key is in force only while this file is built. The test key must be back
        // before Load runs, or Load would decrypt the file with its own key and find nothing
        // wrong.
        Crypt::SetKeys("AnotherKey000000", savetest::kIV);
        std::string text = FileOf({{"MainSaveData", "{}"}});
        Crypt::SetKeys(savetest::kKey, savetest::kIV);
        return text;
    }();
    struct Case {
        const char* what;
        std::string bytes;
    };
    // Each row fails at a different stage. The second decodes to 8 bytes, half a block; the fourth
    // decrypts properly but lacks the two lists; the empty file exists and so counts as damaged,
    // not missing.
    const std::vector<Case> cases = {
        {"not Base64", std::string(kBom) + "@@@@ this is not base64\n"},
        {"no whole blocks", std::string(kBom) + "QUJDREVGR0g=\n"},
        {"another key", otherKey},
        {"other JSON", wrongJson},
        {"empty", ""},
    };
    for (const Case& c : cases) {
        savetest::WriteBytes(SavePath(), c.bytes);
        SaveData::Clear();
        // A fresh marker for each case: it survives only if Load fills the map after the whole
        // file has proved readable.
        SaveData::SetString("kept", "yes");
        const SaveData::Result r = SaveData::Load();
        EXPECT_EQ(r.kind, SaveData::Result::Kind::Damaged) << c.what;
        EXPECT_FALSE(r.error.empty()) << c.what;
        EXPECT_EQ(SaveData::GetString("kept"), "yes") << c.what;
        EXPECT_EQ(savetest::ReadBytes(SavePath()), c.bytes) << c.what;
    }
}

TEST_F(SaveDataTest, EverySaveKeepsThePreviousGoodFileAsBackup) {
    SaveData::SetString("n", "1");
    ASSERT_TRUE(SaveData::Save());
    EXPECT_FALSE(SaveData::HasBackup()) << "nothing to keep on the first write";
    const std::string first = savetest::ReadBytes(SavePath());
    SaveData::SetString("n", "2");
    ASSERT_TRUE(SaveData::Save());
    EXPECT_EQ(savetest::ReadBytes(BackupPath()), first);

    // Save has to check the present file before keeping it. Here the backup stays at the file with
    // n = 1, while the damaged bytes are replaced by the new file with n = 3.
    savetest::WriteBytes(SavePath(), "damaged");
    SaveData::SetString("n", "3");
    ASSERT_TRUE(SaveData::Save());
    EXPECT_EQ(savetest::ReadBytes(BackupPath()), first) << "a damaged file never replaces a good backup";
    // The temporary file of a save must be gone once the save has succeeded.
    EXPECT_TRUE(FilesNamed(".tmp").empty());
}

TEST_F(SaveDataTest, WriteErrorsReachTheCaller) {
    SaveData::Instance().SetPath(dir + "/no-such-folder/");
    const SaveData::Result r = SaveData::Save();
    EXPECT_EQ(r.kind, SaveData::Result::Kind::Unavailable);
    EXPECT_NE(r.error.find("no-such-folder"), std::string::npos);
}

}  // namespace
