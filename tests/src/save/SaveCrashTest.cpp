// Kills a process that keeps saving a changing record, at random moments, and checks what the next launch finds.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <random>
#include <thread>
#include <vector>

#include "SaveTestSupport.h"

namespace {

constexpr const char* kChildFolder = "ZINTRA_SAVE_CRASH_DIR";
constexpr const char* kChildAckFd = "ZINTRA_SAVE_CRASH_FD";

// The saved record of step n: a play count of n and a name whose length changes the file's size.
void MakeStep(PlayerData& p, std::int32_t n) {
    p.PlayCount = n;
    p.Coin = n * 3;
    p.PlayerName = std::string(static_cast<std::size_t>(n % 37), static_cast<char>('a' + n % 26));
}

// The child process: loads the record, then saves step after step and reports each finished save
// through the pipe, until it is killed. Runs only when the crash test starts it.
TEST(SaveCrashWriter, WriterChild) {
    const char* folder = std::getenv(kChildFolder);
    const char* fdText = std::getenv(kChildAckFd);
    if (!folder || !fdText) GTEST_SKIP() << "started by SaveCrashTest.KilledWritersNeverLeaveADamagedOrNewRecord";
    const int ackFd = std::atoi(fdText);
    savetest::UseSaveFolder(folder);
    engine::World world;
    SaveManager& m = engine::GameObject::Create("SaveManager").AddComponent<SaveManager>();
    ASSERT_TRUE(m.TmpPlayerData);
    // A bound on the loop in case the parent dies without killing this process.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < deadline) {
        MakeStep(*m.TmpPlayerData, m.TmpPlayerData->PlayCount + 1);
        ASSERT_TRUE(m.save());
        const std::int32_t done = m.TmpPlayerData->PlayCount;
        ASSERT_EQ(::write(ackFd, &done, sizeof done), static_cast<ssize_t>(sizeof done));
    }
}

class SaveCrashTest : public savetest::SaveFolderTest {};

TEST_F(SaveCrashTest, KilledWritersNeverLeaveADamagedOrNewRecord) {
    constexpr int kKills = 200;
    SaveManager& seed = Launch();
    // A few timed saves: on a busy machine (flushes to disk wait) the kills must wait longer to land
    // in the middle of later saves.
    const auto timing = std::chrono::steady_clock::now();
    for (int i = 0; i < 5; ++i) {
        MakeStep(*seed.TmpPlayerData, 1);
        ASSERT_TRUE(seed.save());
    }
    const auto saveMicros =
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - timing).count() / 5;
    std::int32_t lastSaved = 1;

    ::setenv(kChildFolder, dir.c_str(), 1);
    std::mt19937 rng(20240611);
    // Counted from the child's first finished save, so a slow start (a loaded machine, a sanitiser
    // build) never eats the delay: the kill lands somewhere in the next few saves.
    std::uniform_int_distribution<int> delayMicros(0, std::max(8000, static_cast<int>(4 * saveMicros)));
    // Most kills also wait for one or two more finished saves first, so on a loaded machine, where the
    // child may not be scheduled again within the delay, they still land inside the save loop.
    std::uniform_int_distribution<int> extraSaves(0, 2);
    int killsDuringSaves = 0;
    for (int kill = 0; kill < kKills; ++kill) {
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        ::setenv(kChildAckFd, std::to_string(fds[1]).c_str(), 1);
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::close(fds[0]);
            const int devNull = ::open("/dev/null", O_WRONLY);
            ::dup2(devNull, STDOUT_FILENO);
            ::dup2(devNull, STDERR_FILENO);
            ::execl("/proc/self/exe", "test_game_save", "--gtest_filter=SaveCrashWriter.WriterChild", nullptr);
            ::_exit(127);
        }
        ::close(fds[1]);
        std::int32_t acked = 0;
        const bool started = ::read(fds[0], &acked, sizeof acked) == static_cast<ssize_t>(sizeof acked);
        std::vector<std::int32_t> early;
        if (started) {
            for (int wait = extraSaves(rng); wait > 0; --wait) {
                std::int32_t more = 0;
                if (::read(fds[0], &more, sizeof more) != static_cast<ssize_t>(sizeof more)) break;
                early.push_back(more);
            }
            std::this_thread::sleep_for(std::chrono::microseconds(delayMicros(rng)));
        }
        ::kill(pid, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(started) << "the writer never finished a save: status " << status;
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped on its own: status " << status;
        // Every save the child finished, in order: the first, those waited for, then the rest.
        std::vector<std::int32_t> finished{acked};
        finished.insert(finished.end(), early.begin(), early.end());
        while (::read(fds[0], &acked, sizeof acked) == static_cast<ssize_t>(sizeof acked)) finished.push_back(acked);
        const int acks = static_cast<int>(finished.size());
        for (const std::int32_t step : finished) {
            ASSERT_EQ(step, lastSaved + 1) << "each child goes on from the record it found";
            lastSaved = step;
        }
        ::close(fds[0]);
        // More than the first save finished: the kill came while the child was in its save loop.
        if (acks > 1) ++killsDuringSaves;

        // The next launch: the last finished save, or the one under way when the process died.
        engine::Log::ClearLines();
        SaveManager& next = Launch();
        ASSERT_TRUE(next.TmpPlayerData);
        ASSERT_FALSE(next.TakeLoadNotice()) << "kill " << kill << " left a damaged file";
        ASSERT_TRUE(FilesNamed(".damaged-").empty());
        const std::int32_t found = next.TmpPlayerData->PlayCount;
        ASSERT_TRUE(found == lastSaved || found == lastSaved + 1)
            << "kill " << kill << ": found step " << found << ", last finished save " << lastSaved;
        PlayerData want;
        MakeStep(want, found);
        ASSERT_EQ(next.TmpPlayerData->PlayerName, want.PlayerName);
        ASSERT_EQ(next.TmpPlayerData->MedalArray.size(), 33u);
        lastSaved = found;
    }
    ::unsetenv(kChildFolder);
    ::unsetenv(kChildAckFd);
    EXPECT_GT(killsDuringSaves, kKills / 2) << "most kills should land while the child keeps saving";
    EXPECT_GT(lastSaved, kKills) << "the children made progress";
}

}  // namespace
