/// The built program on a disk that fails as some disks and file systems do. The program runs with no display and ends
/// as a TERM ends it; what it leaves on the disk and in its log tells what it did.
#include "Platform/System/Process.h"
#include "Tests/Support/ChildProcess.h"
#include "Tests/Support/SandboxTest.h"

#include <csignal>
#include <map>
#include <sys/stat.h>

using namespace testing;

namespace
{
const std::filesystem::path SAVE_FOLDER = "player/QXR/QOVA";
const std::filesystem::path SAVE_PATH = SAVE_FOLDER / "QOVA.sav";

class CFailingDiskTest : public CSandboxTest
{
protected:
    /// Starts the game on a disk that fails as the variables of the fault library say, and ends it at the main menu.
    /// Returns its log.
    static std::string StartAndQuit(const std::string& faults)
    {
        const std::string folder = GetExecutableFolder();
        CChildProcess game(
            "env XDG_DATA_HOME=\"$PWD/player\" SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=null "
            "SDL_AUDIODRIVER=dummy ASAN_OPTIONS=\"$ASAN_OPTIONS:verify_asan_link_order=0\" LD_PRELOAD='" +
            folder + "disk-faults.so' DISK_FAULT_FILE=QOVA.sav " + faults + " '" + folder + "qova-game' -f=0");
        EXPECT_TRUE(game.Prints("Menu scene")) << game.Output();
        game.Signal(SIGTERM);
        EXPECT_EQ(game.Wait(), 0) << game.Output();
        return ReadTestFile(SAVE_FOLDER / "QOVA.log.txt");
    }

    struct tagASIDE
    {
        std::string bytes;
        ino_t inode;
    };

    /// Takes the files that the game has put aside.
    static std::map<std::string, tagASIDE> TakeFilesAside()
    {
        std::map<std::string, tagASIDE> aside;
        for (const auto& entry : std::filesystem::directory_iterator(SAVE_FOLDER))
        {
            if (entry.path().extension() == ".bad")
            {
                aside[entry.path().filename()] = {ReadTestFile(entry.path()), InodeOf(entry.path())};
                std::filesystem::remove(entry.path());
            }
        }
        return aside;
    }

    static ino_t InodeOf(const std::filesystem::path& path)
    {
        struct stat info = {};
        EXPECT_EQ(stat(path.c_str(), &info), 0) << path;
        return info.st_ino;
    }

    /// Puts the save back as it was before each try, and checks that the game kept it whole and said so: the file
    /// itself where it can be renamed, or a copy.
    static void ExpectKeptAndSaid(const std::string& kept, const std::string& faults, bool bCopied)
    {
        WriteTestFile(SAVE_PATH, kept);
        const ino_t original = InodeOf(SAVE_PATH);
        const std::string log = StartAndQuit(faults);
        const auto aside = TakeFilesAside();
        ASSERT_EQ(aside.size(), 1u) << faults;
        EXPECT_EQ(aside.begin()->second.bytes, kept) << faults;
        EXPECT_EQ(aside.begin()->second.inode != original, bCopied) << faults;
        EXPECT_THAT(log,
                    HasSubstr("Could NOT read " + std::filesystem::absolute(SAVE_PATH).string() + ", put it aside as " +
                              std::filesystem::absolute(SAVE_FOLDER / aside.begin()->first).string()))
            << faults;
        EXPECT_THAT(ReadTestFile(SAVE_PATH), Not(IsEmpty())) << "the quit saves " << faults;
    }
};
} // namespace

TEST_F(CFailingDiskTest, ASaveThatIsThereButCannotBeReadIsKeptAndSaid)
{
    StartAndQuit("");
    const std::string save = ReadTestFile(SAVE_PATH);
    ASSERT_THAT(save, Not(IsEmpty()));
    EXPECT_TRUE(TakeFilesAside().empty());

    for (const char* szFault :
         {"DISK_FAULT_OPEN=EIO", "DISK_FAULT_OPEN=EACCES", "DISK_FAULT_READ=EIO", "DISK_FAULT_READ=short"})
        ExpectKeptAndSaid(save, szFault, false);
}

TEST_F(CFailingDiskTest, ADamagedSaveIsCopiedAsideWhereTheFileSystemHasNoLinks)
{
    StartAndQuit("");
    std::string damaged = ReadTestFile(SAVE_PATH);
    ASSERT_THAT(damaged, Not(IsEmpty()));
    damaged[5] ^= 1;

    for (const char* szError : {"EINVAL", "ENOSYS", "EOPNOTSUPP", "EPERM"})
        ExpectKeptAndSaid(damaged, std::string("DISK_FAULT_LINKS=") + szError, true);
}
