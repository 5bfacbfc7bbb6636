/*
 * Checks the fixed-size text, the list scanner and the conversions between code pages, UTF-8 and
 * UTF-16, mostly at their limits. Buffer sizes include the terminator, so each expected result is
 * one unit shorter than its buffer at most. The code page comes from the shared OSEnv.szEncoding,
 * which one test switches as it goes.
 */
#include "Common/Core/Environment/OSEnv.h"
#include "Common/Core/Strings/Encoding.h"
#include "Common/Core/Strings/Scanner.h"
#include "Tests/Support/SandboxTest.h"

TEST(Text, CutsAtItsSizeAndSaysSo)
{
    CText<6> szText = "abcdefgh";
    EXPECT_EQ(szText.View(), "abcde");
    // The source lies inside the text itself, as does the argument of Format below, so both must
    // cope with overlap: "abcde" becomes "de", then "<de>".
    EXPECT_TRUE(szText.Assign(szText.View().substr(3)));
    EXPECT_TRUE(szText.Format("<%s>", szText.CStr()));
    // Only one of five places is left, so x is kept and y is cut.
    EXPECT_FALSE(szText.Append("xy"));
    EXPECT_EQ(szText.View(), "<de>x");
    EXPECT_FALSE(szText.Format("%d", 1234567));
    EXPECT_EQ(szText.View(), "12345");
}

TEST(Scanner, ReadsAListUpToItsFirstFlaw)
{
    int32_t iFirst = 0;
    float fSecond = 0;
    uint32_t dwThird = 7;
    CText<4> szWord;
    // The word is cut to three letters, yet that does not count as a flaw.
    EXPECT_TRUE(CScanner(" -12, +0.5,3, lantern x").ReadList(iFirst, fSecond, dwThird, szWord));
    EXPECT_EQ(std::tuple(iFirst, fSecond, dwThird, szWord.View()), std::tuple(-12, 0.5f, 3u, "lan"));

    for (const char* szFlawed : {"1", "1; 2, 3", "1, nan, 3", "1, 1e99, 3", "1, , 3"})
    {
        EXPECT_FALSE(CScanner(szFlawed).ReadList(iFirst, fSecond, dwThird)) << szFlawed;
        // Values before the flaw are stored and later ones keep their old contents. Resetting
        // iFirst to 0 proves that each round reads it anew.
        EXPECT_EQ(std::tuple(std::exchange(iFirst, 0), fSecond, dwThird), std::tuple(1, 0.5f, 3u)) << szFlawed;
    }

    EXPECT_TRUE(CScanner("0xC0ffffff\n").ReadHex(dwThird));
    // The number exceeds 4,294,967,295, so it is refused and dwThird keeps the hex value.
    EXPECT_FALSE(CScanner("99999999999").Read(dwThird));
    EXPECT_EQ(dwThird, 0xc0ffffff);
}

using CEncodingTest = CSandboxTest;

TEST_F(CEncodingTest, ConvertsThroughTheLanguagesCodePage)
{
    CText<32> szOut;
    EXPECT_EQ(CodePageToUtf8("T\xFCr", szOut.Buffer()), 4u);
    EXPECT_EQ(szOut.View(), "Tür");

    OSEnv.szEncoding = "windows-1251";
    // This code page has no ü, so the letter is left out.
    Utf8ToCodePage("Дüом!", szOut.Buffer());
    EXPECT_EQ(szOut.View(), "\xC4\xEE\xEC!");
    // Four bytes hold the two of Д and the terminator; the next letter would need two more.
    EXPECT_EQ(CodePageToUtf8("\xC4\xEE", szOut.Buffer().first(4)), 2u);
    EXPECT_EQ(szOut.View(), "Д");

    OSEnv.szEncoding = "no-such-page";
    EXPECT_EQ(CodePageToUtf8("a", szOut.Buffer()), 0u);
    EXPECT_TRUE(szOut.Empty());
}

TEST_F(CEncodingTest, ALongTextIsCutBetweenCharacters)
{
    const auto repeated = [](size_t count, std::string_view text) {
        std::string result;
        while (count-- > 0)
            result += text;
        return result;
    };
    const std::string ascii(1023, 'a');
    // The buffer holds 1,023 bytes of text. 511 ü take 1,022 and fit, while a 512th would need
    // 1,024. The three-byte € fits after 1,020 letters but not after 1,021. In the last case the z
    // must not follow the dropped ü.
    const struct
    {
        std::string text;
        std::string expected;
    } cases[] = {
        {repeated(511, "\xFC"), repeated(511, "ü")},
        {repeated(512, "\xFC"), repeated(511, "ü")},
        {ascii.substr(3) + "\x80", ascii.substr(3) + "€"},
        {ascii.substr(2) + "\x80", ascii.substr(2)},
        {ascii.substr(1) + "\x80", ascii.substr(1)},
        {ascii.substr(1) + "\xFC", ascii.substr(1)},
        {ascii + "\xFCz", ascii},
    };
    for (const auto& [text, expected] : cases)
    {
        CText<1024> szOut;
        EXPECT_EQ(CodePageToUtf8(text, szOut.Buffer()), expected.size()) << text.size();
        EXPECT_EQ(szOut.View(), expected) << text.size();
    }
}

TEST_F(CEncodingTest, OutputIsTerminatedWhenFullAndStopsAtInvalidInput)
{
    std::array<char16_t, 4> wide;
    EXPECT_EQ(Utf8ToUtf16("Дом и сад", wide), 3u);
    EXPECT_EQ(std::u16string_view(wide.data(), WideStrLen(wide.data())), u"Дом");
    EXPECT_EQ(Utf8ToUtf16("a\xFFz", wide), 1u);

    std::array<char, 4> narrow;
    EXPECT_EQ(Utf16ToUtf8(u"Дом", narrow), 2u);
    EXPECT_STREQ(narrow.data(), "Д");
    // Just the low byte of each unit is kept, so 0x0162 becomes 0x62, which is b.
    EXPECT_EQ(WideToAnsi(u"a\u0162cd", narrow), 3u);
    EXPECT_STREQ(narrow.data(), "abc");
}
