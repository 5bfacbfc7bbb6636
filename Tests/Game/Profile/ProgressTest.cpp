/*
 * Checks that progress survives being saved, interrupted, damaged and read back. CProgressTest
 * works on the save file without a running game: Save puts a state into the global OSEnv and saves
 * it, and StartAgain loads it as the next start would. KillAtStop interrupts a save in a forked
 * copy of the process, and NamesOfEveryCharacter supplies names for a code page. CSavingTest runs
 * the real game instead, with folders put in the way of the files it wants to write.
 */
#include "Game/Profile/Progress.h"

#include "Common/Core/Cipher/Cipher.h"
#include "Common/Core/Config/Language.h"
#include "Common/Core/Config/Manifest.h"
#include "Common/Core/Environment/AppInfo.h"
#include "Common/Core/Environment/OSEnv.h"
#include "Common/Core/Strings/Encoding.h"
#include "Common/Core/Strings/Strings.h"
#include "Common/Interface/Alerts/Notice.h"
#include "Game/Level/LevelTable.h"
#include "Game/Setup/Settings.h"
#include "Tests/Game/Support/PlainGameTest.h"

#include <csignal>
#include <set>
#include <sys/ptrace.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{
using CProgress = std::tuple<std::string, uint32_t, uint32_t>;

// The two differ in level and in score, so a save that mixed them would equal neither.
const CProgress OLD_PROGRESS = {"Ada", 1, 700};
const CProgress NEW_PROGRESS = {"Ada", 2, 1500};

/// Runs a job in a copy of this process, and kills the copy at one of its stops: there is one as each system call
/// begins and one as it ends. Files change only in system calls, so these are all the moments that differ. False when
/// the job was done before that stop.
bool KillAtStop(int iStop, void (*pfnJob)())
{
    const pid_t pid = fork();
    if (pid == 0)
    {
        // The copy asks to be traced and halts itself, so the parent is in control before the job
        // makes its first system call. This halt is stop 0.
        if (ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0 || raise(SIGSTOP) != 0)
            _exit(EXIT_FAILURE);
        pfnJob();
        // _exit skips the exit handlers and the flushing of buffers, which the copy has inherited
        // and which must not run a second time here.
        _exit(EXIT_SUCCESS);
    }

    int iStatus = -1;
    // Each round lets the copy run to its next stop. With iStop at 2, the halt and the first stop
    // are passed over, and the loop ends with the copy held at the second. The counter is tested
    // last, so a copy that has exited ends the loop whatever the count.
    while (waitpid(pid, &iStatus, 0) == pid && WIFSTOPPED(iStatus) && iStop-- > 0)
        ptrace(PTRACE_SYSCALL, pid, nullptr, nullptr);
    // A first wait that fails ends up here too: iStatus is then still -1, which is neither a stop
    // nor the 0 of a job that was done.
    if (!WIFSTOPPED(iStatus))
    {
        EXPECT_EQ(iStatus, 0) << "the copy could not be traced, or it failed";
        return false;
    }
    kill(pid, SIGKILL);
    // Reaps the copy, so it is gone for good before the caller looks at the files.
    waitpid(pid, nullptr, 0);
    return true;
}

using CNames = std::array<std::string, PROFILE_SLOTS>;

/// Every character that a player can type in a code page, ten to a name, in UTF-8 as the name field makes them.
std::vector<CNames> NamesOfEveryCharacter(const std::string& encoding)
{
    // The conversion below is not handed a code page, so it has to be set here first. It stays set
    // after the return.
    OSEnv.szEncoding = encoding.c_str();
    std::string typed;
    for (int iByte = 0; iByte < 256; ++iByte)
    {
        const char c = static_cast<char>(iByte);
        // Leaves out control bytes and those for which the code page has no character.
        if (CText<8> szUtf8; !IsControl(c) && CodePageToUtf8({&c, 1}, szUtf8.Buffer()) > 0)
            typed += c;
    }
    // Guards against a code page that converts next to nothing, which would leave the test with
    // hardly any names.
    EXPECT_GT(typed.size(), 200u) << encoding;

    std::vector<CNames> names;
    for (size_t i = 0; i < typed.size(); i += 10)
    {
        // With three slots, the character at 30 begins name 3, which is slot 0 of the second set.
        // Slots left over in the last set stay empty.
        if (i / 10 % PROFILE_SLOTS == 0)
            names.emplace_back();
        // Ten characters of at most three bytes each take 30, which fits.
        CText<32> szName;
        CodePageToUtf8(std::string_view(typed).substr(i, 10), szName.Buffer());
        names.back()[i / 10 % PROFILE_SLOTS] = szName.CStr();
    }
    return names;
}

std::string PlainText(const CIniFile& ini)
{
    EXPECT_TRUE(ini.SavePlain("plain.ini"));
    return ReadTestFile("plain.ini");
}

class CProgressTest : public CCoreTest
{
protected:
    CProgressTest()
    {
        WriteTestFile(META_FILE, "FlurryId=secret\n");
        pTexts = std::make_unique<CIniFile>();
        // Gives levels 0 to 2, so the level in NEW_PROGRESS exists.
        OSEnv.dwLvlCount = 3;
    }

    ~CProgressTest() override
    {
        // These are globals and would otherwise carry over into the next test.
        pSaveIni.reset();
        pTexts.reset();
    }

    static void Save(const CProgress& progress)
    {
        OSEnv.Slots[0].szName = std::get<0>(progress).c_str();
        std::tie(std::ignore, OSEnv.dwLvlNo, OSEnv.dwScore) = progress;
        OSEnv.dwLvlMax = 0;
        SaveProgress(SCREEN_WORDS);
        SaveProfiles();
    }

    // Replaces what is in memory with what LoadProfiles finds, so the result tells about the file
    // and not about the last Save.
    static CProgress StartAgain()
    {
        LoadProfiles();
        return {OSEnv.Slots[0].szName.CStr(), OSEnv.dwLvlNo, OSEnv.dwScore};
    }
};

TEST_F(CProgressTest, KilledAtAnyMomentOfSavingItStartsWithTheOldProgressOrTheNew)
{
    LoadProfiles();
    std::vector<CProgress> outcomes;
    // Kills one stop later each round, and ends when the job gets through undisturbed.
    for (int iStop = 0;; ++iStop)
    {
        // Whatever the last kill left behind must not be in the way of this save.
        Save(OLD_PROGRESS);
        // The copy has its own memory, so OSEnv still holds the old progress here, and the new
        // values can arrive only by way of the file.
        if (!KillAtStop(iStop, [] { Save(NEW_PROGRESS); }))
            break;
        outcomes.push_back(StartAgain());
    }
    // Folds equal neighbours: old, old, new, new becomes old, new. A relapse such as old, new, old
    // would remain and fail, and so would a state that is neither. Both must occur, or the kills
    // have missed the moment of the change.
    outcomes.erase(std::unique(outcomes.begin(), outcomes.end()), outcomes.end());
    EXPECT_THAT(outcomes, testing::ElementsAre(OLD_PROGRESS, NEW_PROGRESS));
}

TEST_F(CProgressTest, WhateverNamesAndScoresItSavesAreReadBackAsTheyWereWritten)
{
    // The shipped product: its languages, and the password of its saves.
    WriteTestFile(GetManifestPath().CStr(), ReadTestFile(SourcePath("Content/Files/QOVA/Droid/AndroidManifest.xml")));
    std::vector<std::string> encodings;
    for (const auto& [code, encoding] : SplitPairs(GetMetaLine("Languages").value_or("")))
        encodings.emplace_back(encoding);
    ASSERT_EQ(encodings.size(), 3u);

    std::string longest;
    // Stops with one to three bytes to spare, so the '!' still fits and the name is about as long
    // as a slot can hold.
    while (longest.size() + 3 < decltype(tagSLOT::szName)::MAX_LENGTH)
        longest += "\xE2\x82\xAC"; // The euro sign.
    longest += '!';
    // Names that look like the syntax of the file, control bytes, missing players, and scores at
    // the limits of signed and unsigned 32 bits.
    std::vector<std::pair<CNames, uint32_t>> cases = {
        {{"[x]", "|", "a=b"}, UINT32_MAX},
        {{"a\tb", "a|b", "a\x7F\x01[0]\x1b"}, 0},
        {{"", "", ""}, INT32_MAX},
        {{longest, "", "Ada"}, uint32_t{INT32_MAX} + 1},
    };
    // The save grows by a byte from one of these to the next, through every fill of its last block.
    for (size_t length = 1; length <= CIPHER_BLOCK_BYTES; ++length)
        cases.push_back({{"Ada", std::string(length, 'b'), "Tom"}, 1500});
    for (const std::string& encoding : encodings)
        for (const CNames& names : NamesOfEveryCharacter(encoding))
            cases.push_back({names, 77});

    std::set<size_t> fills;
    for (const auto& [names, dwScore] : cases)
    {
        const std::string what = names[0] + " " + names[1] + " " + names[2];
        // Each case starts without a file, so nothing of the one before can be read back by
        // mistake.
        std::filesystem::remove(szSavePath.CStr());
        LoadProfiles();
        // The last player created is the active one, and the score set below belongs to that slot.
        for (uint32_t dwSlot = 0; dwSlot < PROFILE_SLOTS; ++dwSlot)
            CreateProfile(dwSlot, names[dwSlot], SCREEN_WORDS);
        OSEnv.dwScore = dwScore;
        SaveProgress(SCREEN_WORDS);
        SaveProfiles();

        const std::string written = PlainText(*pSaveIni);
        // The encrypted file is as long as its text plus the zeros up to a full block, so the
        // difference is the fill.
        const size_t fill = std::filesystem::file_size(szSavePath.CStr()) - written.size();
        fills.insert(fill);
        CIniFile read;
        // Reads the file by itself first, apart from LoadProfiles, so that the whole text can be
        // compared and not just the values in OSEnv.
        ASSERT_EQ(read.LoadEncrypted(szSavePath, szFlurryId), EIniLoad::Loaded) << what;
        // The zeros that fill the last block read as one empty line more.
        EXPECT_EQ(PlainText(read), fill > 0 ? written + "\n" : written) << what;
        LoadProfiles();
        EXPECT_EQ(OSEnv.dwScore, dwScore) << what;
        // The last is the active player's: a missing one reads as "Player", and its control bytes as '?'.
        EXPECT_EQ(OSEnv.Slots[0].szName.View(), names[0]) << what;
        EXPECT_EQ(OSEnv.Slots[1].szName.View(), names[1]) << what;
    }
    // There are as many different fills as a block has bytes, and the largest is below that
    // number, so each one from 0 up has occurred. A file shorter than its text would wrap round to
    // a huge fill and fail the second check.
    EXPECT_EQ(fills.size(), CIPHER_BLOCK_BYTES);
    EXPECT_LT(*fills.rbegin(), CIPHER_BLOCK_BYTES);
}

TEST_F(CProgressTest, TheLastPlayerToBeDeletedLeavesNoProgressToTheNext)
{
    LoadProfiles();
    Save(OLD_PROGRESS);
    CreateProfile(1, "Tom", SCREEN_WORDS);
    // The new player in slot 1 is active now, so this level and score are that player's.
    OSEnv.dwLvlNo = 2;
    OSEnv.dwScore = 1500;
    DeleteProfile(0);
    // Deletes the active player, who is also the last. Neither the 700 of the first nor the 1500
    // of the second may turn up again.
    DeleteProfile(1);

    SaveProgress(SCREEN_WORDS);
    SaveProfiles();
    EXPECT_EQ(StartAgain(), CProgress("Player", 0, 0));
}

TEST_F(CProgressTest, ASaveThatCannotBeReadIsPutAsideWholeAndTheEarlierOnesStay)
{
    // The handler's lambda captures nothing, so the list it fills has to be static. It is cleared
    // because it would keep its content if the test ran again.
    static std::vector<std::string> notices;
    notices.clear();
    OSEnv.pfnNotice = [](std::string_view text) { notices.emplace_back(text); };
    LoadProfiles();
    const std::filesystem::path path = szSavePath.CStr();
    const auto listAside = [&] {
        std::map<std::string, std::string> aside;
        for (const auto& entry : std::filesystem::directory_iterator(path.parent_path()))
            if (const std::string name = entry.path().filename();
                name.starts_with("QOVA.sav.") && name.ends_with(".bad"))
                aside[name] = ReadTestFile(entry.path());
        return aside;
    };
    Save(OLD_PROGRESS);
    const std::string whole = ReadTestFile(path);
    // One damaged save loses its last three bytes; the other keeps its length and has a single bit
    // flipped in its sixth byte.
    const std::string cutShort = whole.substr(0, whole.size() - 3);
    const std::string changed = std::string(whole).replace(5, 1, 1, static_cast<char>(whole[5] ^ 1));

    for (const std::string& damaged : {cutShort, changed})
    {
        WriteTestFile(path, damaged);
        EXPECT_EQ(StartAgain(), CProgress("Player", 0, 0));
        EXPECT_FALSE(std::filesystem::exists(path));
        // The exchange empties the list, so the second round has to bring a notice of its own.
        EXPECT_THAT(std::exchange(notices, {}), testing::ElementsAre("Could NOT read your progress!"));
        // Saving must work again once the bad file is out of the way. The next round then damages
        // a fresh file.
        Save(NEW_PROGRESS);
    }
    // Both within the same second.
    const auto aside = listAside();
    ASSERT_EQ(aside.size(), 2u);
    // The map sorts by name and '.' comes before '_', so the name without a number is first and
    // belongs to cutShort, which was put aside first.
    const auto& [first, firstBytes] = *aside.begin();
    const auto& [second, secondBytes] = *aside.rbegin();
    EXPECT_THAT(first, testing::MatchesRegex(R"(QOVA\.sav\.[0-9]{4}-[0-9]{2}-[0-9]{2}_[0-9]{6}\.bad)"));
    EXPECT_EQ(second, first.substr(0, first.size() - 4) + "_2.bad");
    EXPECT_EQ(firstBytes, cutShort);
    EXPECT_EQ(secondBytes, changed);
    EXPECT_THAT(ReadLog(), testing::HasSubstr("Could NOT read " + path.string() + ", put it aside as " +
                                              (path.parent_path() / second).string()));

    // Whatever reads whole, and nothing at all, stays where it is.
    for (const std::string& content : {whole, std::string()})
    {
        WriteTestFile(path, content);
        StartAgain();
        EXPECT_EQ(ReadTestFile(path), content);
    }
    EXPECT_TRUE(notices.empty());
    EXPECT_EQ(listAside().size(), 2u);
    // Takes the handler out again, as OSEnv is shared with code outside this test.
    OSEnv.pfnNotice = nullptr;
}

using CSavingTest = CPlainGameTest;

TEST_F(CSavingTest, ASaveThatFailsIsLoggedEachTimeToldOnceAndPlayGoesOn)
{
    Launch();
    ReachMainMenu();
    // A file cannot take the place of a folder.
    std::filesystem::create_directory(szSavePath.CStr());
    // Counts how often the log names the save as failed. The log keeps the earlier lines, so the
    // expected numbers grow by one with each failure.
    const auto countFailures = [] {
        const std::string log = ReadLog();
        const std::string line = CPath::Formatted("Could NOT save %s!", szSavePath.CStr()).CStr();
        size_t count = 0;
        for (size_t at = log.find(line); at != std::string::npos; at = log.find(line, at + 1))
            ++count;
        return count;
    };

    EnterLevel();
    ReadEverything();
    EXPECT_EQ(countFailures(), 1u) << "the mark of the tutorial";
    EXPECT_TRUE(bNotice);
    EXPECT_EQ(szNotice.View(), "Could NOT save your progress!");

    WaitSeconds(6);
    // The first notice must be gone by now, or the check at the end could not tell a second one
    // from it.
    ASSERT_FALSE(bNotice);
    FinishLevel();
    EXPECT_EQ(countFailures(), 2u) << "the win";
    LeaveEndPanel();
    EXPECT_TRUE(WaitForState(GAME_STATE_MAP));
    EXPECT_EQ(OSEnv.dwLvlNo, 1u);
    EXPECT_EQ(countFailures(), 3u) << "the way past its panel";
    EXPECT_FALSE(bNotice) << "the player has been told";
}

TEST_F(CSavingTest, TheTuningAndTheCommandFileAreNamedInTheLogWhenTheyCannotBeWritten)
{
    struct tagCASE
    {
        std::string path;
        std::string blocker; ///< A folder where the writer needs to put a file.
        std::function<void()> write;
    };
    Launch();
    const std::string commandFile = LocalFilePath(".cmd.txt").CStr();
    // The first writer is blocked at its .tmp file, the second at the file itself. The first case
    // ends with the engine stopped, so the loop launches it again for the second.
    const tagCASE cases[] = {
        {"Data/Res/Cfg/QOVA.cfg.txt", "Data/Res/Cfg/QOVA.cfg.txt.tmp", [this] { StopEngine(); }},
        {commandFile, commandFile,
         [this] {
             Send(WM_SYSKEYDOWN, VK_RETURN, KEY_CONTEXT_ALT);
             StepFrames();
             EXPECT_TRUE(OSEnv.bFullscreen) << "the window switches all the same";
         }},
    };
    for (const tagCASE& test : cases)
    {
        if (!IsRunning())
            Launch();
        std::filesystem::create_directories(test.blocker);
        test.write();
        EXPECT_THAT(ReadLog(), testing::HasSubstr("Could NOT save " + test.path + "!"));
        // Clears the way again, so that a blocked file affects its own case and not the one after
        // it.
        std::filesystem::remove(test.blocker);
    }
}
} // namespace
