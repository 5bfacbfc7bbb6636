/*
 * Looks up texts in tables of two encodings and fills placeholders in them.
 */
#include "Game/Setup/Texts.h"

#include "Common/Core/Config/Language.h"
#include "Common/Core/Environment/OSEnv.h"
#include "Common/Core/Hooks.h"
#include "Tests/Support/SandboxTest.h"

namespace
{
using CTextsTest = CSandboxTest;

TEST_F(CTextsTest, GivesEitherEncodingFromEitherKindOfTable)
{
    OSEnv.szLang = "DE";
    OSEnv.szEncoding = "windows-1252";
    // The first table is in windows-1252, where ß is the byte df, and the second is UTF-8 with a
    // byte order mark. A key that is not there comes back as its own text.
    for (const char* szTable : {"[DE]\nBig=Gro\xdf\n", "\xef\xbb\xbf[DE]\nBig=Groß\n"})
    {
        const CScopedValue texts(pTexts, std::make_unique<CIniFile>());
        pTexts->Parse(szTable);
        EXPECT_STREQ(LookupText("Big", true), "Groß");
        EXPECT_STREQ(LookupText("Big", false), "Gro\xdf");
        EXPECT_STREQ(LookupText("Small", true), "Small");
    }
}

TEST_F(CTextsTest, FillsOnePlaceholderAndTakesNoTextForAFormat)
{
    // Only the first %s is replaced, and the one that arrives with the value is not filled again.
    EXPECT_EQ(FillPlaceholder("100% %s, %s%n", "%s", "50%s").View(), "100% 50%s, %s%n");
    EXPECT_EQ(FillPlaceholder("Hello", "%s", "Ada").View(), "Hello");
}
} // namespace
