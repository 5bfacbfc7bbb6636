/*
 * Checks the INI reader and writer from parsing and editing to enciphered saves, and the MD5
 * digest beside them. Most tests parse a short text into the shared ini object, act on it, and
 * compare either single values through Get or the whole written file through Saved. The cipher and
 * digest tests use command line tools as an independent reference, so an error made alike in both
 * directions still shows. Loading tests clear ini first, because they also check that a rejected
 * file leaves it empty.
 */
#include "Common/Core/Files/IniFile.h"
#include "Common/Core/Cipher/Cipher.h"
#include "Common/Core/Cipher/MD5.h"
#include "Common/Core/Environment/OSEnv.h"
#include "Common/Core/Strings/Strings.h"
#include "Tests/Support/SandboxTest.h"

namespace
{
class CIniFileTest : public CCoreTest
{
protected:
    std::string Saved() const
    {
        EXPECT_TRUE(ini.SavePlain("saved.ini"));
        return ReadTestFile("saved.ini");
    }

    // The buffer holds 7 characters and a terminator, so longer values come back cut: 0123456789
    // gives 0123456.
    std::string Get(std::string_view section, std::string_view key, std::string_view fallback = "none") const
    {
        CText<8> szValue;
        ini.GetString(section, key, fallback, szValue.Buffer());
        return szValue.CStr();
    }

    CIniFile ini;
};

std::string Hex(std::span<const uint8_t> bytes)
{
    std::string hex;
    // Three characters hold two digits and the terminator.
    for (const uint8_t value : bytes)
        hex += CText<3>::Formatted("%02x", value).View();
    return hex;
}
} // namespace

TEST_F(CIniFileTest, ReadsTheDialect)
{
    // Names match in any case, and the first of two equal keys wins, so Key is 5 and not 6 or 8.
    // Blanks around '=' belong to the key and the value. A '|' in a stored value is read as a line
    // feed, while a fallback is returned as given. The header without its bracket opens no
    // section, yet the line after it is not found in S either.
    ini.Parse("\xEF\xBB\xBFstray=1\r\n[S]\r\n\r\n\r\nKey=5\nkey=6\nSpaced = 7\ntext=a|b=c\nlong=0123456789\n"
              "12_Name=x\n[broken\nlost=1\n[S2]\nf=0.25\n[s]\nKey=8");
    EXPECT_TRUE(ini.bUtf8);
    EXPECT_EQ(ini.GetInt("s", "KEY", -1), 5);
    EXPECT_EQ(ini.GetInt("S", "text", -1), -1);
    EXPECT_EQ(Get("S", "text"), "a\nb=c");
    EXPECT_EQ(Get("S", "long"), "0123456");
    EXPECT_EQ(Get("S", "Spaced "), " 7");
    for (const char* szKey : {"Ke", "Spaced", "Name", "lost", "stray", "f"})
        EXPECT_EQ(Get("S", szKey, "x|y"), "x|y") << szKey;
    EXPECT_NE(ini.FindKeyNoPrefix("S", "name"), nullptr);
    EXPECT_EQ(ini.GetFloat("S2", "f", 0), 0.25f);
    EXPECT_FALSE(ini.HasSection("broken"));
}

TEST_F(CIniFileTest, ASectionThatStandsTwiceIsFoundAtItsFirstCopy)
{
    ini.Parse("[A]\nx=1\n[B]\ny=2\n[a]\nx=2\n[C]\nz=3");
    // Looking up another section first, even the second copy by its own spelling, must not change
    // which copy the next read finds.
    for (const char* szReadBefore : {"A", "B", "C", "a"})
    {
        EXPECT_TRUE(ini.HasSection(szReadBefore));
        EXPECT_EQ(ini.GetInt("A", "x", 0), 1) << szReadBefore;
    }
    ini.RemoveSection("A");
    EXPECT_EQ(ini.GetInt("A", "x", 0), 2);
}

TEST_F(CIniFileTest, OnlyHeadersBecomeSections)
{
    ini.Parse("[S]\nk=1");
    // Key and value join into a line that looks like a header, [k=v], but it has to stay an entry.
    ini.SetString("S", "[k", "v]");
    ini.SetStringAtEnd("S", "[e", "v]");
    EXPECT_FALSE(ini.HasSection("k=v"));
    EXPECT_FALSE(ini.HasSection("e=v"));
}

TEST_F(CIniFileTest, WalksASectionsEntries)
{
    ini.Parse("[S]\na=1\nbare\nc=x|y\n[T]\nd=4");
    CText<8> szKey;
    CText<8> szValue;
    std::string seen;
    const auto note = [&](std::string_view key, std::string_view value) { seen.append(key).append(value); };
    // The bare line counts towards the 3 but is not passed to the callback. GetEntry does deliver
    // it, with an empty value.
    EXPECT_EQ(ini.ForEachEntry("S", szKey.Buffer(), szValue.Buffer(), note), 3u);
    EXPECT_EQ(seen, "a1cx\ny");

    EXPECT_TRUE(ini.GetEntry("S", 1, szKey.Buffer(), szValue.Buffer(), "none"));
    EXPECT_EQ(std::pair(szKey.View(), szValue.View()), std::pair(std::string_view("bare"), std::string_view()));
    EXPECT_FALSE(ini.GetEntry("S", 3, szKey.Buffer(), szValue.Buffer(), "none"));
    EXPECT_EQ(szValue.View(), "none");
}

TEST_F(CIniFileTest, EditsLandWhereStoredFilesExpectThem)
{
    ini.Parse("[A]\nold=1\ngone=2\n[Removed]\nx=1\n[B]\ny=2");
    // A new key goes directly below its header, so k2, set later, stands above k1. An existing key
    // keeps its place but takes the new spelling. A missing value deletes the key, and a missing
    // key deletes the section.
    ini.SetInt("A", "k1", -1);
    ini.SetFloat("A", "k2", 0.5f);
    ini.SetString("a", "OLD", "3");
    ini.SetString("A", "gone", std::nullopt);
    ini.SetString("Missing", "gone", std::nullopt);
    ini.SetString("Removed", std::nullopt, "");
    // The line goes to the end of the file, not of section A, so tail ends up under [B]. A section
    // that does not exist yet is added there first.
    ini.SetStringAtEnd("A", "tail", "4");
    ini.SetStringAtEnd("C", "z", "5");
    EXPECT_EQ(Saved(), "[A]\nk2=0.500000\nk1=-1\nOLD=3\n\n[B]\ny=2\ntail=4\n\n[C]\nz=5\n");

    EXPECT_FALSE(ini.SavePlain("no/such/folder.ini"));
    EXPECT_FALSE(ini.SaveEncrypted("no/such/folder.ini", "key"));
    EXPECT_FALSE(CIniFile("missing.ini").SavePlain("saved.ini"));
}

TEST_F(CIniFileTest, NoKeyOrValueAddsLinesOrControlBytesAndNoLineOutgrowsTheLimit)
{
    // A line break, CR LF or LF alone, is stored as one '|'. Reading turns it back into a line
    // feed, so storing the value again changes nothing.
    ini.SetString("0", "name", "a\r\n[1]\n");
    ini.SetString("0", "name", Get("0", "name"));
    // A zero would end the line before its '='.
    ini.SetString("0", std::string_view("\x01k\0", 3), "\t\x1b\x7F");
    EXPECT_EQ(Saved(), "[0]\n?k?=\t??\nname=a|[1]|\n");

    // The new lines follow the two already in section 0, so the long one has index 2. Its 5005
    // characters are cut to 4094, and the rest is dropped instead of becoming a line of its own.
    ini.Parse("long=" + std::string(5000, 'x') + "\nnext=1");
    EXPECT_EQ(ini.GetSectionLine("0", 2)->size(), 4094u);
    EXPECT_EQ(Get("0", "next"), "1");
}

TEST_F(CIniFileTest, TablesMapCharacters)
{
    // Tables are read as pairs: ab, ac, bz, with the odd '?' ignored. The first pair for a
    // character wins and each is mapped once, so a becomes b and does not go on to z.
    ini.Parse("[S]\nTable=abacbz?\nTable2=xy\nk=abc?");
    EXPECT_EQ(ini.LoadTable("S"), 3u);
    EXPECT_EQ(ini.LoadTable2("S"), 1u);
    CText<8> szText;
    ini.GetStringMapped("S", "k", "", szText.Buffer());
    EXPECT_EQ(szText.View(), "bzc?");

    szText = "xy";
    ini.ApplyTable2(szText.Chars());
    EXPECT_EQ(szText.View(), "yy");
    // Undoing maps every y back to x, including the one that was y from the start, so the original
    // text is not restored.
    ini.UnapplyTable2(szText.Chars());
    EXPECT_EQ(szText.View(), "xx");
}

TEST_F(CIniFileTest, EncipheredFilesAgreeWithOpenssl)
{
    // The key is the MD5 of the pass text and the IV the MD5 of that raw digest. The echo command
    // adds a line feed, hence the one at the end of the text passed to SaveEncrypted.
    const std::string cipher = "openssl enc -aes-128-cbc -nopad -K $(echo secret | md5sum | cut -c-32)"
                               " -iv $(echo secret | openssl md5 -binary | md5sum | cut -c-32)";
    ini.Parse("[0]\nScore=1234567");
    ASSERT_TRUE(ini.SaveEncrypted("ours.sav", "secret\n"));
    // The text has 18 bytes, so 14 zeros fill it up to two blocks of 16.
    EXPECT_EQ(RunTool(cipher + " -d -in ours.sav"), "[0]\nScore=1234567\n" + std::string(14, '\0'));

    // Exactly 16 bytes, as openssl refuses a partial block under -nopad.
    WriteTestFile("theirs.txt", "[1]\nScore=76543\n");
    RunTool(cipher + " -in theirs.txt -out theirs.sav");
    ini.Clear();
    EXPECT_EQ(ini.LoadEncrypted("theirs.sav", "wrong"), EIniLoad::Damaged);
    EXPECT_TRUE(ini.IsEmpty());
    EXPECT_EQ(ini.LoadEncrypted("theirs.sav", "secret\n"), EIniLoad::Loaded);
    EXPECT_EQ(Get("1", "Score"), "76543");
    EXPECT_EQ(ini.LoadEncrypted("missing.sav", "secret\n"), EIniLoad::Missing);

    // The standard fill of whole blocks is not the zeros of a save.
    ini.Clear();
    RunTool(std::string(cipher).replace(cipher.find(" -nopad"), 7, "") + " -in theirs.txt -out padded.sav");
    EXPECT_EQ(ini.LoadEncrypted("padded.sav", "secret\n"), EIniLoad::Damaged);
    EXPECT_TRUE(ini.IsEmpty());

    ini.Parse("[0]\nScore=1");

    OSEnv.dwDIPSW = DIPSW_PLAIN_FILES;
    ini.SaveEncrypted("ours.sav", "secret\n");
    EXPECT_THAT(ReadTestFile("ours.sav"), testing::StartsWith("[0]\n"));
}

TEST_F(CIniFileTest, OnlyASaveThatReadsWholeIsTaken)
{
    ini.Parse("[Config]\nOSEnv.dwSlot=1\n[1]\nOSEnv.dwScore=1234567\n");
    ASSERT_TRUE(ini.SaveEncrypted("whole.sav", "secret"));
    const std::string whole = ReadTestFile("whole.sav");
    // 51 bytes of text, counting the blank line written between sections, and 13 zeros of fill.
    ASSERT_EQ(whole.size(), 64u);
    const auto changed = [&](size_t at) {
        return std::string(whole).replace(at, 1, 1, static_cast<char>(whole[at] ^ 4));
    };
    std::string noise;
    // A fixed seed gives the same bytes in each run. The middle bits are taken because the low
    // bits of such a generator repeat quickly.
    for (uint32_t dwSeed = 1; noise.size() < whole.size(); dwSeed = dwSeed * 1103515245 + 12345)
        noise += static_cast<char>(dwSeed >> 16);
    // Text that reads whole, with a block of zeros more than the saver fills with.
    const std::string plain(AsText(DecryptBuffer(AsBytes(whole), "secret").Bytes()));
    // The fill grows from 13 to 29 zeros, more than the 15 that completing a block can need.
    const std::string overfilled(AsText(EncryptBuffer(AsBytes(plain + std::string(16, '\0')), "secret").Bytes()));

    // The cut at 48 leaves whole blocks whose last line ends at OSEnv.dwScore=12345, a believable
    // but wrong score, given away by its missing line end. Plain files may lack that line end, and
    // may hold tabs, CR LF and bytes above 127. The explicit length of 9 keeps the zero byte in
    // its case.
    const std::tuple<const char*, std::string, uint32_t, EIniLoad> cases[] = {
        {"whole", whole, 0, EIniLoad::Loaded},
        {"empty", "", 0, EIniLoad::Missing},
        {"cut inside a block", whole.substr(0, 60), 0, EIniLoad::Damaged},
        {"cut after a block", whole.substr(0, 48), 0, EIniLoad::Damaged},
        {"a byte changed in the first block", changed(3), 0, EIniLoad::Damaged},
        {"a byte changed in the last block", changed(50), 0, EIniLoad::Damaged},
        {"noise", noise, 0, EIniLoad::Damaged},
        {"a block of fill too many", overfilled, 0, EIniLoad::Damaged},
        {"plain", "\xEF\xBB\xBF[0]\r\nName=\xC3\x84nne\tB\r\n\r\n[x=1]\nlast=2", DIPSW_PLAIN_FILES, EIniLoad::Loaded},
        {"plain with a control byte", "[0]\nName=\x1b\n", DIPSW_PLAIN_FILES, EIniLoad::Damaged},
        {"plain with a zero byte", std::string("[0]\nk=1\n\0", 9), DIPSW_PLAIN_FILES, EIniLoad::Damaged},
        {"plain with a line of neither kind", "[0]\nk=1\nstray\n", DIPSW_PLAIN_FILES, EIniLoad::Damaged},
        {"plain with a broken header", "[0\nk=1\n", DIPSW_PLAIN_FILES, EIniLoad::Damaged},
        {"enciphered, read as plain", whole, DIPSW_PLAIN_FILES, EIniLoad::Damaged},
    };
    for (const auto& [szCase, content, dwDIPSW, expected] : cases)
    {
        OSEnv.dwDIPSW = dwDIPSW;
        WriteTestFile("test.sav", content);
        ini.Clear();
        EXPECT_EQ(ini.LoadEncrypted("test.sav", "secret"), expected) << szCase;
        EXPECT_EQ(ini.IsEmpty(), expected != EIniLoad::Loaded) << szCase;
    }
    ini.Clear();
    OSEnv.dwDIPSW = 0;
    ini.LoadEncrypted("whole.sav", "secret");
    EXPECT_EQ(ini.GetInt("1", "OSEnv.dwScore", 0), 1234567);
}

TEST_F(CIniFileTest, DigestsAgreeWithMd5sumAroundTheBlockSize)
{
    // MD5 appends one marker byte and an 8 byte length: 55 bytes still fit into one block of 64,
    // while 56 need a second.
    for (const size_t length : {0, 3, 55, 56, 64, 65, 200})
    {
        std::string text;
        while (text.size() < length)
            text += static_cast<char>(text.size() * 37);
        WriteTestFile("input", text);

        CMD5 md5;
        // Splitting the input checks that a partly filled block carries over between calls; 200
        // bytes arrive as 66 and 134.
        md5.Update(AsBytes(text).first(length / 3));
        md5.Update(AsBytes(text).subspan(length / 3));
        md5.Final();
        // A repeated Final must leave the digest as it was.
        md5.Final();
        EXPECT_EQ(Hex(md5.digest), RunTool("md5sum input").substr(0, 32)) << length;
    }
}
