/*
 * Writes through the log functions and compares the end or the whole of the log file with what
 * should be there. The fixture is the shared one under another name, and its clock is moved by
 * hand so that event times are exact.
 */
#include "Common/Core/Log/Log.h"
#include "Common/Core/Environment/AppInfo.h"
#include "Common/Core/Environment/OSEnv.h"
#include "Common/Core/Log/Tracking.h"
#include "Tests/Support/SandboxTest.h"

using namespace std::chrono_literals;
using testing::EndsWith;
using CLogTest = CCoreTest;

TEST_F(CLogTest, EachRunHasItsOwnFileOfTheMessagesUpToItsLevel)
{
    static std::string notice;
    OSEnv.pfnNotice = [](std::string_view text) { notice = text; };
    // Closes the fixture's log before another is opened on the same path.
    pLog.reset();
    pLog = std::make_unique<CLog>(szLogPath, LOG_NORMAL);

    Log(LOG_STARTUP, "dropped");
    Log(LOG_ERROR, "error %d", 7);
    LogText("100%s");
    pLog->Write("raw ");
    pLog.reset();

    const std::string time = "[A-Z][a-z]{2} [A-Z][a-z]{2} [ 0-9]{2} [0-9:]{8} [0-9]{4}";
    // LogText leaves "%s" as it is, and Write adds no line break, so the closing line follows "raw
    // " directly.
    EXPECT_THAT(ReadLog(), testing::MatchesRegex("--- Log started on " + time +
                                                 " ---\nerror 7\n100%s\nraw --- Log stopped on " + time + " ---\n"));
    EXPECT_EQ(notice, "error 7\n");
}

TEST_F(CLogTest, AnErrorIsLoggedWhateverTheLevelAndShownInABox)
{
    OSEnv.iMsgBoxResult = 1;
    // The result was set to 1 beforehand, so the 0 found below must come from the box.
    pLog->Error("disk %s", "full");
    EXPECT_THAT(ReadLog(), EndsWith("disk full\n"));
    EXPECT_EQ(OSEnv.iMsgBoxResult, 0);
}

TEST_F(CLogTest, ALongMessageIsCutAndKeepsItsLineBreak)
{
    LogText(std::string(5000, 'x'));
    // The 4094 letters and the line break make 4095 characters. The break in front shows that no
    // further x was kept.
    EXPECT_THAT(ReadLog(), EndsWith('\n' + std::string(4094, 'x') + '\n'));
}

TEST_F(CLogTest, AnEventIsTimedFromItsLastBeginning)
{
    TrackEventBegin("Level");
    clock.Advance(5s);
    TrackEventBegin("LEVEL");
    clock.Advance(1250ms);
    // LEVEL restarted the event, so 1.25 s is reported and not 6.25. Ending it uses up the
    // beginning, and the second end has no time to give.
    TrackEventEnd("Level", "No: %d", 3);
    TrackEventEnd("Level", "again");
    EXPECT_THAT(ReadLog(), EndsWith(">>> QOVA_Level (1.25 s) No: 3\n>>> QOVA_Level again\n"));
}
