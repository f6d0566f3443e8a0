// Save paths that are no plain file, writes that fail, numbers JSON cannot hold, and files without their mark.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cmath>
#include <limits>

#include "SaveTestSupport.h"

namespace {

namespace fs = std::filesystem;

// Adds two helpers to the save folder fixture: one builds a known pair of file and backup, the
// other reads the coins straight from a file. The tests compare the two files with them after a
// fault.
class SaveFaultTest : public savetest::SaveFolderTest {
protected:
    // Two saves: the file holds 200 coins, the backup 100.
    SaveManager& SaveTwice() {
        SaveManager& m = Launch();
        m.TmpPlayerData->Coin = 100;
        EXPECT_TRUE(m.save());
        m.TmpPlayerData->Coin = 200;
        EXPECT_TRUE(m.save());
        return m;
    }

    // Decodes into a map of its own, so neither the shared map nor a launch can hide what is on
    // disk. The result is -1 if the file cannot be decoded, has no record, or the record cannot be
    // parsed; the tests store no such amount.
    std::int32_t CoinsIn(const std::string& path) {
        SaveData::Map map;
        if (!SaveData::Decode(savetest::ReadBytes(path), map) || !map.Find("MainSaveData")) return -1;
        PlayerData p;
        return engine::JsonUtility::FromJson(*map.Find("MainSaveData"), p) ? p.Coin : -1;
    }
};

// JSON has no way to write infinity or NaN. The save must fail before it touches the disk, which
// is why both the file and the backup are compared byte for byte with copies taken beforehand.
TEST_F(SaveFaultTest, ANumberJsonCannotHoldIsNeverWritten) {
    for (const float bad : {std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(),
                            std::numeric_limits<float>::quiet_NaN()}) {
        SaveManager& m = SaveTwice();
        const std::string file = savetest::ReadBytes(SavePath());
        const std::string backup = savetest::ReadBytes(BackupPath());
        m.TmpPlayerData->BS_Time_Quick = bad;
        m.TmpPlayerData->Coin = 300;
        EXPECT_FALSE(m.save()) << bad;
        EXPECT_EQ(savetest::ReadBytes(SavePath()), file) << bad;
        EXPECT_EQ(savetest::ReadBytes(BackupPath()), backup) << bad;
        EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Error, "BS_Time_Quick")) << bad;
        EXPECT_TRUE(m.SaveFailing());

        // Only the bad number is mended; the 300 coins set before the failed save are still in
        // memory and reach the file with this one.
        m.TmpPlayerData->BS_Time_Quick = 12.5f;
        EXPECT_TRUE(m.save()) << "the next save point tries again";
        EXPECT_FALSE(m.SaveFailing());
        EXPECT_EQ(Launch().TmpPlayerData->Coin, 300);
    }
}

// A file whose record an older build wrote wrongly (a null where a number belongs) reads as a store
// file, but must not push the good backup out on the next save.
TEST_F(SaveFaultTest, AFileWithADamagedRecordNeverBecomesTheBackup) {
    SaveManager& m = SaveTwice();
    std::string record = *SaveData::GetString("MainSaveData");
    // The 19 is the length of the replaced text: 15 for the quoted name, 1 for the colon and 3 for
    // 0.0. If the record wrote the number in another form, find would return npos and replace
    // would throw.
    record.replace(record.find("\"BS_Time_Quick\":0.0"), 19, "\"BS_Time_Quick\":null");
    savetest::WriteBytes(SavePath(), FileOf({{"MainSaveData", record}, {"ConfirmData", "1"}}));
    m.TmpPlayerData->Coin = 250;
    // The file on disk decrypts and lists its keys properly, so only a look into the record shows
    // that it is bad. The save replaces it with 250 coins, and the backup keeps its 100 instead of
    // taking the damaged record.
    ASSERT_TRUE(m.save());
    EXPECT_EQ(CoinsIn(SavePath()), 250);
    EXPECT_EQ(CoinsIn(BackupPath()), 100) << "the good backup stays";
}

TEST_F(SaveFaultTest, AFreshRecordWithoutTheMarkIsNoRecordYet) {
    // A first launch cut off between its two writes leaves the new record without the mark.
    PlayerData fresh = savetest::NewRecord();
    // The file holds the record but no "ConfirmData". The launch treats that as a first start: no
    // notice, no copy kept as damaged, and the mark is written into the map.
    savetest::WriteBytes(SavePath(), FileOf({{"MainSaveData", engine::JsonUtility::ToJson(fresh)}}));
    SaveManager& m = Launch();
    EXPECT_EQ(m.TmpPlayerData->Coin, 0);
    EXPECT_FALSE(m.TakeLoadNotice());
    EXPECT_TRUE(FilesNamed(".damaged-").empty());
    EXPECT_EQ(*SaveData::GetString("ConfirmData"), "1");
}

TEST_F(SaveFaultTest, ANewRecordNeverReplacesAGoodBackup) {
    SaveTwice();
    PlayerData fresh = savetest::NewRecord();
    // The same file without the mark as on a broken first launch, but now a backup with 100 coins
    // lies beside it. The backup has to win, since starting anew would lose the player's progress.
    savetest::WriteBytes(SavePath(), FileOf({{"MainSaveData", engine::JsonUtility::ToJson(fresh)}}));
    SaveManager& m = Launch();
    EXPECT_EQ(m.TmpPlayerData->Coin, 100) << "the backup's record is put back, not a new one";
    m.TmpPlayerData->Coin = 150;
    ASSERT_TRUE(m.save());
    // Still 100 after the next save: the fresh record without its mark was never moved into the
    // backup's place.
    EXPECT_EQ(CoinsIn(BackupPath()), 100);
    EXPECT_EQ(Launch().TmpPlayerData->Coin, 150);
}

TEST_F(SaveFaultTest, ManyKeysLoadAndSaveInTheirOrder) {
    SaveManager& first = Launch();
    first.TmpPlayerData->Coin = 77;
    ASSERT_TRUE(first.save());
    for (int i = 0; i < 20000; ++i) SaveData::SetString("extra" + std::to_string(i), std::to_string(i));
    ASSERT_TRUE(SaveData::Save());

    // Launching loads the file again, and the save below must carry along the keys the game itself
    // does not use.
    SaveManager& m = Launch();
    EXPECT_EQ(m.TmpPlayerData->Coin, 77);
    ASSERT_TRUE(m.save());
    SaveData::Clear();
    ASSERT_TRUE(SaveData::Load());
    const SaveData::Map& map = *SaveData::Instance().saveDictionary;
    // The 20000 extra keys and the two of the game, the record and its mark. Those two were set
    // first, so "extra0" stands at index 2.
    ASSERT_EQ(map.size(), 20002u);
    EXPECT_EQ(std::next(map.begin(), 2)->first, "extra0");
    EXPECT_EQ(*map.Find("extra19999"), "19999");
    EXPECT_TRUE(map.Contains("ConfirmData"));
}

// Something other than a file at the save path is left alone, said for what it is, and this run is
// not saved; the launch never blocks.
TEST_F(SaveFaultTest, ASavePathThatIsNoFileIsLeftAloneAndNamed) {
    struct Case {
        const char* what;
        void (*make)(const std::string& path);
        const char* named;
    };
    const Case cases[] = {
        {"FIFO", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }, "FIFO"},
        {"directory", [](const std::string& p) { fs::create_directory(p); }, "directory"},
        {"link to itself", [](const std::string& p) { fs::create_symlink(p, p); }, "loop of symbolic links"},
    };
    for (const Case& c : cases) {
        // The path still holds what the previous case made, which may be a directory. A symbolic
        // link is removed itself and not followed, so the link to itself goes away too.
        fs::remove_all(SavePath());
        c.make(SavePath());
        engine::Log::ClearLines();
        // A plain open of a FIFO for reading waits for a writer, so the test would hang here if
        // the launch read the path like an ordinary file.
        SaveManager& m = Launch();
        ASSERT_TRUE(m.TmpPlayerData) << c.what;
        EXPECT_FALSE(m.SavingEnabled()) << c.what;
        EXPECT_EQ(m.TakeLoadNotice()->kind, SaveLoadNotice::Kind::SavingDisabled) << c.what;
        EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Error, c.named)) << c.what;
        // symlink_status looks at the entry itself; following the link that points to itself would
        // end in an error.
        EXPECT_FALSE(fs::is_regular_file(fs::symlink_status(SavePath()))) << c.what << ": nothing was written over it";
        EXPECT_TRUE(FilesNamed(".damaged-").empty()) << c.what;
    }
}

TEST_F(SaveFaultTest, AStrayDirectoryAtTheTemporaryPathDoesNotBlockSaving) {
    SaveManager& m = Launch();
    // The directory takes the name that the save uses for its temporary file, so the save must get
    // past it and still put the record in place.
    fs::create_directory(SavePath() + ".tmp");
    m.TmpPlayerData->Coin = 5;
    EXPECT_TRUE(m.save());
    EXPECT_EQ(Launch().TmpPlayerData->Coin, 5);
}

TEST_F(SaveFaultTest, ALinkedSaveFileIsWrittenThroughToItsTarget) {
    fs::create_directory(dir + "/synced");
    const std::string target = dir + "/synced/zintra.json";
    // The target does not exist yet, so the link leads nowhere at first and the launch has to
    // create the file behind it. Renaming a new file onto the link's own path would replace the
    // link and leave the target without the save.
    fs::create_symlink(target, SavePath());
    SaveManager& m = Launch();
    m.TmpPlayerData->Coin = 100;
    ASSERT_TRUE(m.save());
    m.TmpPlayerData->Coin = 200;
    ASSERT_TRUE(m.save());
    EXPECT_TRUE(fs::is_symlink(SavePath())) << "the link stays a link";
    EXPECT_EQ(CoinsIn(target), 200);
    EXPECT_EQ(CoinsIn(target + ".bak"), 100) << "the backup sits beside the target";
    EXPECT_EQ(Launch().TmpPlayerData->Coin, 200);
}

// Two signals with different lives: SaveFailing stays true until a save succeeds, while
// TakeSaveNotice hands its notice over once and is then empty, even if further saves fail.
TEST_F(SaveFaultTest, AFailedSaveIsToldOnceAndRetriedAtTheNextSavePoint) {
    SaveManager& m = Launch();
    EXPECT_FALSE(m.SaveFailing());
    EXPECT_FALSE(m.TakeSaveNotice());
    // The folder is replaced by a file: nothing can be written there.
    const std::string folder = dir + "/profile";
    savetest::WriteBytes(folder, "not a folder");
    SaveData::Instance().SetPath(folder + "/");
    m.TmpPlayerData->Coin = 40;
    EXPECT_FALSE(m.save());
    EXPECT_TRUE(m.SaveFailing()) << "the result panel shows its short line";
    const std::optional<SaveLoadNotice> notice = m.TakeSaveNotice();
    ASSERT_TRUE(notice);
    EXPECT_EQ(notice->kind, SaveLoadNotice::Kind::NotSaved);
    EXPECT_FALSE(notice->Message().empty());
    EXPECT_FALSE(notice->ShortMessage().empty());
    EXPECT_FALSE(m.TakeSaveNotice()) << "told once";
    EXPECT_FALSE(m.save());
    EXPECT_FALSE(m.TakeSaveNotice()) << "still once while the failure lasts";

    // The same path turns into a real folder, so the next save succeeds without another SetPath or
    // a new launch, and the coins set before the failures are written.
    fs::remove(folder);
    fs::create_directory(folder);
    EXPECT_TRUE(m.save()) << "the next save point writes the record";
    EXPECT_FALSE(m.SaveFailing());
    EXPECT_EQ(CoinsIn(folder + "/" + SaveData::Instance().FileName()), 40);
}

TEST_F(SaveFaultTest, AFirstLaunchThatCannotWriteSaysSo) {
    const std::string folder = dir + "/profile";
    savetest::WriteBytes(folder, "not a folder");
    // Must come before Launch, because the launch already tries to write the new record and that
    // write is the one meant to fail.
    SaveData::Instance().SetPath(folder + "/");
    SaveManager& m = Launch();
    ASSERT_TRUE(m.TmpPlayerData) << "the game plays on a record in memory";
    EXPECT_TRUE(m.SaveFailing());
    // The kind is NotSaved and not SavingDisabled: the write failed, but no foreign object lies at
    // the save path itself.
    EXPECT_EQ(m.TakeSaveNotice()->kind, SaveLoadNotice::Kind::NotSaved);
}

}  // namespace
