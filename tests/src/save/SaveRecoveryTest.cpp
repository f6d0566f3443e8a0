/*
 * Checks what a launch does when the save file is damaged, missing or cannot be decrypted: it puts
 * the backup back, starts a new record, or runs without saving. SaveTwice() leaves 200 coins in
 * the file and 100 in the backup, so the coin count after a launch tells which of them was used,
 * and 0 means a new record. The tests then overwrite or remove files, launch, and compare the
 * one-time notice and the files set aside with what was planted.
 */
#include <gtest/gtest.h>

#include "SaveTestSupport.h"

namespace {

// The UTF-8 byte order mark, which the files built by hand here carry in front of their Base64
// text.
constexpr std::string_view kBom = "\xEF\xBB\xBF";

// The JSON of a record with progress, with its text `from` replaced by `to`, as a save editor or a
// hand edit would leave it.
std::string EditedRecord(const std::string& from = "", const std::string& to = "") {
    // Coins and play count differ from a new record, so this one counts as progress.
    PlayerData p = savetest::NewRecord();
    p.Coin = 300;
    p.PlayCount = 12;
    std::string json = engine::JsonUtility::ToJson(p);
    if (!from.empty()) {
        const std::size_t at = json.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        // Without this check a text that is not found would make replace() throw. Now the
        // expectation above reports it and the record stays unedited. Only the first match is
        // replaced.
        if (at != std::string::npos) json.replace(at, from.size(), to);
    }
    return json;
}

// Nested(2) is "[[]]".
std::string Nested(std::size_t levels) { return std::string(levels, '[') + std::string(levels, ']'); }

// A file of exactly this decrypted JSON.
std::string FileOfJson(const std::string& json) { return std::string(kBom) + *Crypt::Encrypt(json) + "\n"; }

// Supplies the known pair of saves and the damaged files that are tried against it.
class SaveRecoveryTest : public savetest::SaveFolderTest {
protected:
    // Two saves: the file holds 200 coins, the backup 100.
    void SaveTwice() {
        // Each save turns the previous file into the backup, so the order 100 then 200 decides
        // which holds what. A failed ASSERT in here ends only this helper, not the test that
        // called it.
        SaveManager& m = Launch();
        m.TmpPlayerData->Coin = 100;
        ASSERT_TRUE(m.save());
        m.TmpPlayerData->Coin = 200;
        ASSERT_TRUE(m.save());
    }

    // The label appears in failure messages; the bytes are the complete file content.
    struct Damage {
        const char* what;
        std::string bytes;
    };
    // One file of every kind that cannot be read as a player's save.
    std::vector<Damage> Damages() {
        const auto encrypted = [](const SaveData::Map& map) { return FileOf(map); };
        // The keys are shared by all of Crypt, so they are switched only while this one file is
        // encrypted and set back before the other cases are built. The file itself is well formed
        // and fails only because the launch uses different keys.
        Crypt::SetKeys("AnotherKey000000", savetest::kIV);
        const std::string otherKey = encrypted({{"MainSaveData", "{}"}, {"ConfirmData", "1"}});
        Crypt::SetKeys(savetest::kKey, savetest::kIV);
        // Adds a valid mark, so that such a case is refused for its record and not for a missing
        // mark.
        const auto marked = [&](const std::string& record) {
            return encrypted({{"MainSaveData", record}, {"ConfirmData", "1"}});
        };
        const std::string progress = EditedRecord();
        // Call this only after a save: "cut short" reads the current save file, and without one it
        // would be the same as "empty". The first cases fail before a map can be read, while many
        // later ones decode to a map and are refused for their record or mark. The numbers lie
        // just outside their types or far beyond: 2147483648 is one above the int32 maximum,
        // 18446744073709551615 is the uint64 maximum, 1e39 exceeds a float (about 3.4e38) and
        // 1e400 a double (about 1.8e308).
        return {
            {"not Base64", std::string(kBom) + "%%%%\n"},
            {"no whole blocks", std::string(kBom) + "QUJDREVGR0g=\n"},
            {"another key", otherKey},
            {"other JSON", std::string(kBom) + *Crypt::Encrypt(R"(["keys"])") + "\n"},
            {"cut short", savetest::ReadBytes(SavePath()).substr(0, 40)},
            {"empty", ""},
            {"record is not JSON", encrypted({{"MainSaveData", "{\"Coin\":"}, {"ConfirmData", "1"}})},
            {"record of the wrong kinds", encrypted({{"MainSaveData", R"({"MedalArray":"x"})"}, {"ConfirmData", "1"}})},
            {"record without its lists", encrypted({{"MainSaveData", "{}"}, {"ConfirmData", "1"}})},
            {"no record under the mark", encrypted({{"ConfirmData", "1"}})},
            // Read by recursion, these overflowed the stack on every launch.
            {"a list nested 100,000 deep in the record",
             marked(EditedRecord("\"OnSkinArray\":[0,0,0,0,0,0]", "\"OnSkinArray\":" + Nested(100000)))},
            {"lists nested 100,000 deep in the file", FileOfJson("{\"keys\":" + Nested(100000) + ",\"values\":[]}")},
            // Beyond the float range: read as infinity, it was written back as null into file and backup.
            {"a float beyond the float range", marked(EditedRecord("\"BS_Time_Quick\":0.0", "\"BS_Time_Quick\":1e39"))},
            {"a float beyond the double range", marked(EditedRecord("\"BS_Time_Quick\":0.0", "\"BS_Time_Quick\":1e400"))},
            {"an unsigned 64-bit integer in an int field",
             marked(EditedRecord("\"Coin\":300", "\"Coin\":18446744073709551615"))},
            {"an integer beyond int32", marked(EditedRecord("\"BSLevel\":0", "\"BSLevel\":2147483648"))},
            // Found by the fuzzer: still short after the 1.4 update, it was updated again (and its
            // Quick bests reset) on every launch.
            {"fewer medal slots than any version", marked(EditedRecord("\"MedalArray\":[0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0]",
                                                                     "\"MedalArray\":[0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0]"))},
            // A record with progress whose mark is missing or unusable is no "first launch".
            {"progress without the mark", encrypted({{"MainSaveData", progress}})},
            {"progress with the mark 0", encrypted({{"MainSaveData", progress}, {"ConfirmData", "0"}})},
            {"progress with an empty mark", encrypted({{"MainSaveData", progress}, {"ConfirmData", ""}})},
            {"progress with a mark that is no number", encrypted({{"MainSaveData", progress}, {"ConfirmData", "yes"}})},
            {"an unreadable record without the mark", encrypted({{"MainSaveData", "{\"Coin\":"}})},
            {"keys and values of different lengths",
             FileOfJson(engine::Json{{"keys", {"MainSaveData", "ConfirmData"}}, {"values", {progress}}}.dump())},
        };
    }
};

TEST_F(SaveRecoveryTest, ADamagedFileIsSetAsideAndTheBackupPutBack) {
    // Needed before Damages(), which reads the file; the save inside the loop renews both files
    // for each case.
    SaveTwice();
    for (const Damage& d : Damages()) {
        SaveTwice();
        savetest::WriteBytes(SavePath(), d.bytes);
        // Drops earlier lines, so the error found below comes from this launch.
        engine::Log::ClearLines();

        SaveManager& m = Launch();
        ASSERT_TRUE(m.TmpPlayerData) << d.what;
        EXPECT_EQ(m.TmpPlayerData->Coin, 100) << d.what << ": the last good save is back";
        EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Error, "壊れています")) << d.what;
        const std::optional<SaveLoadNotice> notice = m.TakeLoadNotice();
        ASSERT_TRUE(notice) << d.what;
        EXPECT_EQ(notice->kind, SaveLoadNotice::Kind::RestoredFromBackup) << d.what;
        EXPECT_EQ(savetest::ReadBytes(notice->damagedFile), d.bytes) << d.what << ": the damaged file is kept";
        EXPECT_NE(notice->damagedFile.find(".damaged-"), std::string::npos);
        EXPECT_FALSE(m.TakeLoadNotice()) << "the notice is shown once";

        // A second launch reads the restored file from disk, which shows that the recovery lasts
        // beyond the record in memory.
        EXPECT_EQ(Launch().TmpPlayerData->Coin, 100) << d.what << ": the restored file is a good save file";
        // Clears the set-aside files before the next case. FilesNamed() returns a finished list,
        // so nothing is removed while the folder is being walked.
        for (const std::string& f : FilesNamed(".damaged-")) std::filesystem::remove(f);
    }
}

TEST_F(SaveRecoveryTest, WithoutAGoodBackupANewRecordIsStartedAndTheDamagedFileKept) {
    struct Backup {
        const char* what;
        bool present;
    };
    for (const Backup b : {Backup{"no backup", false}, Backup{"damaged backup", true}}) {
        SaveTwice();
        // The backup is removed in both cases; the second then gets an unreadable one.
        std::filesystem::remove(BackupPath());
        if (b.present) savetest::WriteBytes(BackupPath(), "also damaged");
        savetest::WriteBytes(SavePath(), "damaged");

        SaveManager& m = Launch();
        ASSERT_TRUE(m.TmpPlayerData) << b.what;
        // Neither 200 nor 100, so nothing was taken from the old files.
        EXPECT_EQ(m.TmpPlayerData->Coin, 0) << b.what;
        EXPECT_EQ(m.TmpPlayerData->MedalArray.size(), 33u) << b.what;
        const std::optional<SaveLoadNotice> notice = m.TakeLoadNotice();
        ASSERT_TRUE(notice) << b.what;
        EXPECT_EQ(notice->kind, SaveLoadNotice::Kind::StartedNew) << b.what;
        EXPECT_EQ(savetest::ReadBytes(notice->damagedFile), "damaged") << b.what;
        // Decode() needs a map it can write to. The shared pointer provides one that lives until
        // the end of the expression, and its content is not looked at.
        EXPECT_TRUE(SaveData::Decode(savetest::ReadBytes(SavePath()), *std::make_shared<SaveData::Map>()))
            << b.what << ": a good file replaces the damaged one";
        for (const std::string& f : FilesNamed(".damaged-")) std::filesystem::remove(f);
    }
}

TEST_F(SaveRecoveryTest, ABackupWithoutItsSaveFileIsPutBack) {
    SaveTwice();
    std::filesystem::remove(SavePath());
    SaveManager& m = Launch();
    // 100 is the backup's count; the 200 went with the removed file.
    EXPECT_EQ(m.TmpPlayerData->Coin, 100);
    EXPECT_FALSE(m.TakeLoadNotice()) << "nothing was damaged";
}

TEST_F(SaveRecoveryTest, WithoutKeysTheFileIsLeftAloneAndTheRunNotSaved) {
    SaveTwice();
    const std::string before = savetest::ReadBytes(SavePath());
    // With no usable keys the launch cannot tell a good file from a damaged one, so it must
    // neither set the file aside nor put the backup back.
    Crypt::SetKeys("", "");
    SaveManager& m = Launch();
    ASSERT_TRUE(m.TmpPlayerData) << "the game starts with a record in memory";
    EXPECT_FALSE(m.SavingEnabled());
    EXPECT_EQ(m.TakeLoadNotice()->kind, SaveLoadNotice::Kind::SavingDisabled);
    m.TmpPlayerData->Coin = 5;
    EXPECT_FALSE(m.save());
    EXPECT_EQ(savetest::ReadBytes(SavePath()), before);
    EXPECT_TRUE(FilesNamed(".damaged-").empty());

    // With the keys back, 200 coins show that the file was neither overwritten with the 5 nor
    // replaced by the backup's 100.
    Crypt::SetKeys(savetest::kKey, savetest::kIV);
    EXPECT_EQ(Launch().TmpPlayerData->Coin, 200);
}

}  // namespace
