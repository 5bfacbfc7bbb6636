#include "Game/Level/EndPanel.h"

#include "Common/Core/Config/Language.h"
#include "Common/Core/Environment/OSEnv.h"
#include "Platform/System/Handle.h"
#include "Tests/Support/SandboxTest.h"

namespace
{
using CEndPanelTest = CSandboxTest;

TEST_F(CEndPanelTest, SaysWellDoneOrYouFailedWhateverTheTextTableHolds)
{
    OSEnv.szLang = "de";
    const CScopedValue texts(pTexts, std::make_unique<CIniFile>());
    pTexts->Parse("[de]\nWell done!=Gut gemacht!\nYou failed!=Die Zeit ist um!\n");
    EXPECT_EQ(GetVerdict(true).View(), "Well done!");
    EXPECT_EQ(GetVerdict(false).View(), "You failed!");
}
} // namespace
