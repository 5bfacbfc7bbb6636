/*
 * Checks that the verdict on a level comes from the text table in the current language, and in
 * English where the table has no such line.
 */
#include "Game/Level/EndPanel.h"

#include "Common/Core/Config/Language.h"
#include "Common/Core/Environment/OSEnv.h"
#include "Platform/System/Handle.h"
#include "Tests/Support/SandboxTest.h"

namespace
{
using CEndPanelTest = CSandboxTest;

TEST_F(CEndPanelTest, SaysWellDoneOrYouFailedInTheTableLanguageAndInEnglishWhereTheTableHasNoLine)
{
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"[de]\nWell done!=Gut gemacht!\nYou failed!=Die Zeit ist um!\n", "Gut gemacht!", "Die Zeit ist um!"},
        {"[de]\nGo!=Los!\n", "Well done!", "You failed!"},
    };
    OSEnv.szLang = "de";
    for (const auto& [szTable, szWon, szFailed] : cases)
    {
        // Gives each case a table of its own and puts the former one back at the end of the round.
        const CScopedValue texts(pTexts, std::make_unique<CIniFile>());
        pTexts->Parse(szTable);
        EXPECT_EQ(GetVerdict(true).View(), szWon);
        EXPECT_EQ(GetVerdict(false).View(), szFailed);
    }
}
} // namespace
