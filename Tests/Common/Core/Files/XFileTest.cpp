/*
 * Runs the file layer against real files, folders, symbolic links and zip archives that each test
 * builds in its working folder, mostly through the shared pXFile. Content goes in through the test
 * helpers or the command line zip and comes back through the lookup, the stream calls or the disk
 * itself. The tests pin the order in which sources are searched, how names match, what counts as
 * unreadable, and when written data reaches the disk. The last two tests cover timestamp names and
 * the in-memory reader and writer.
 */
#include "Common/Core/Files/XFile.h"
#include "Common/Core/Environment/AppInfo.h"
#include "Common/Core/Files/MemReader.h"
#include "Common/Core/Files/MemWriter.h"
#include "Common/Core/Files/Path.h"
#include "Tests/Support/SandboxTest.h"

#include <csignal>
#include <sys/resource.h>

namespace fs = std::filesystem;

namespace
{
class CXFileTest : public CCoreTest
{
protected:
    // A failed read comes back as an empty string, so tests that must tell a failure from empty
    // content call ReadAll directly.
    static std::string Read(std::string_view path) { return std::string(AsText(pXFile->ReadAll(path).Bytes())); }

    // Works inside staging so that the archive records the entry path without that folder.
    // Repeated calls with one archive name add to the same zip. Level 0 stores the bytes as they
    // are, level 9 deflates them.
    static void AddToZip(const std::string& archive, const std::string& entry, std::string_view content, int iLevel)
    {
        WriteTestFile("staging/" + entry, content);
        RunTool("cd staging && zip -q -" + std::to_string(iLevel) + " ../" + archive + ' ' + entry);
    }
};
} // namespace

TEST_F(CXFileTest, SearchesItsSourcesInOrderWhateverTheCase)
{
    const std::string deflated(5000, 'z');
    AddToZip("Data.zip", "Data/Res/File.TXT", deflated, 9);
    AddToZip("package.zip", "assets/DATA/res/file.txt", "package", 0);
    WriteTestFile(fs::path(szLocalDir.View()) / "data/RES/File.txt", "local");
    WriteTestFile("Base/Data/Res/FILE.txt", "base");
    WriteTestFile("DATA/Res/file.txt", "path");
    pXFile = std::make_unique<CXFile>("package.zip", "data.ZIP");
    pXFile->SetBaseDir("base/");

    for (const std::string& expected : {std::string("path"), {"base"}, {"local"}, {"package"}, deflated, {""}})
    {
        EXPECT_EQ(Read("data\\res/file.txt"), expected);
        // Clears the lowest set bit, which switches off the source that has just answered, so the
        // next turn must be served by the one after it. When no bit is left the read finds
        // nothing, hence the final empty string.
        pXFile->dwSources &= pXFile->dwSources - 1;
    }
}

TEST_F(CXFileTest, AnExactNameWinsAndNewFilesAreSeenAtOnce)
{
    // Asked before the file exists, so that a remembered miss would make the next read fail.
    EXPECT_FALSE(FileExists("lamp"));
    WriteTestFile("LAMP", "upper");
    EXPECT_EQ(Read("lamp"), "upper");
    WriteTestFile("lamp", "lower");
    EXPECT_EQ(Read("lamp"), "lower");

    AddToZip("Data.zip", "KEY", "upper", 0);
    AddToZip("Data.zip", "key", "lower", 0);
    ASSERT_TRUE(pXFile->OpenDataZip("Data.zip"));
    EXPECT_EQ(Read("key"), "lower");
    // "Key" matches neither entry exactly, so the search without regard to case settles on KEY,
    // which was added first. With true as second argument such a near match is refused.
    EXPECT_EQ(pXFile->Stat("Key")->szName.View(), "KEY");
    EXPECT_EQ(pXFile->Stat("key", true)->dwCrc, 0xe9a7b23u);
    EXPECT_FALSE(pXFile->Stat("Key", true));
    // The file lamp does exist on disk, but Stat answers from the archive alone.
    EXPECT_FALSE(pXFile->Stat("lamp"));
}

TEST_F(CXFileTest, RefusesWhatIsMissingEmptyDamagedOrTooLong)
{
    WriteTestFile("empty", "");
    // With "folder/" in front this path has 7 + 252 = 259 characters, the longest accepted; one
    // more makes 260 and is refused.
    WriteTestFile("folder/" + std::string(252, 'n'), "longest");
    WriteTestFile("folder/" + std::string(253, 'n'), "too long");
    EXPECT_EQ(Read("folder/" + std::string(252, 'n')), "longest");
    for (const std::string& path :
         {std::string("missing"), {"empty"}, {"folder"}, {""}, "folder/" + std::string(253, 'n')})
        EXPECT_FALSE(pXFile->ReadAll(path)) << path;

    AddToZip("Data.zip", "entry", "the entry's content", 0);
    std::string archive = ReadTestFile("Data.zip");
    // A zip keeps its directory at the end, so the first half alone cannot be opened.
    WriteTestFile("cut.zip", archive.substr(0, archive.size() / 2));
    // The entry is stored uncompressed, so its text can be found in the archive. Changing one
    // letter leaves the structure whole but no longer fits the stored checksum: the archive opens
    // and only reading the entry fails.
    WriteTestFile("damaged.zip", archive.replace(archive.find("content"), 1, "C"));
    EXPECT_FALSE(pXFile->OpenDataZip("cut.zip"));
    EXPECT_THAT(ReadLog(), testing::HasSubstr("Could NOT open cut.zip!"));

    ASSERT_TRUE(pXFile->OpenDataZip("damaged.zip"));
    std::array<uint8_t, 64> buffer;
    EXPECT_FALSE(pXFile->ReadAll("entry"));
    EXPECT_FALSE(pXFile->ReadInto("entry", buffer));
    EXPECT_EQ(pXFile->Read(*CFileHandle(pXFile->Open("entry", true)), buffer), 0u);

    WriteTestFile("five", "12345");
    // Five bytes do not fit in four: the read is refused, not cut short.
    EXPECT_FALSE(pXFile->ReadInto("five", std::span(buffer).first(4)));
    EXPECT_EQ(pXFile->ReadInto("five", buffer), 5u);
}

TEST_F(CXFileTest, AFileThatIsThereButCannotBeReadIsToldFromAMissingOne)
{
    WriteTestFile("empty", "");
    fs::create_directory("folder");
    fs::create_symlink("nowhere", "dangling");
    fs::create_symlink("loop", "loop");
    AddToZip("Data.zip", "entry", "the entry's content", 0);
    std::string archive = ReadTestFile("Data.zip");
    WriteTestFile("damaged.zip", archive.replace(archive.find("content"), 1, "C"));
    ASSERT_TRUE(pXFile->OpenDataZip("damaged.zip"));

    for (const char* szPath : {"missing", "empty", "folder", "dangling"})
        EXPECT_FALSE(pXFile->ReadWholeFile(szPath).bUnreadable) << szPath;
    // A link to itself cannot be resolved, and the entry fails its checksum. Both names exist,
    // which is what sets them apart from the four above.
    for (const char* szPath : {"loop", "entry"})
    {
        const tagFILEREAD read = pXFile->ReadWholeFile(szPath);
        EXPECT_TRUE(read.bUnreadable) << szPath;
        EXPECT_FALSE(read.pData) << szPath;
    }

    // A later source that has the file still serves it.
    fs::create_symlink("refused", "refused");
    AddToZip("Data.zip", "refused", "from the archive", 0);
    ASSERT_TRUE(pXFile->OpenDataZip("Data.zip"));
    const tagFILEREAD read = pXFile->ReadWholeFile("refused");
    EXPECT_FALSE(read.bUnreadable);
    EXPECT_EQ(AsText(read.pData.Bytes()), "from the archive");
}

TEST_F(CXFileTest, OnlyTheFileThatWasReadIsPutAside)
{
    WriteTestFile("save", "damaged");
    const tagFILEREAD damaged = pXFile->ReadWholeFile("save");
    ASSERT_TRUE(damaged.diskId);
    // Another copy of the program saves in the meantime.
    ASSERT_TRUE(CXFile::WriteBuffer("save", AsBytes("newer")));
    // WriteBuffer has put another file under the name, so the identity taken at the first read no
    // longer fits and the newer save must stay where it is.
    EXPECT_FALSE(PutDamagedFileAside("save", *damaged.diskId));
    EXPECT_EQ(RunTool("ls save*"), "save\n");

    const auto szAside = PutDamagedFileAside("save", *pXFile->ReadWholeFile("save").diskId);
    ASSERT_TRUE(szAside);
    EXPECT_EQ(ReadTestFile(szAside->CStr()), "newer");
    EXPECT_FALSE(fs::exists("save"));
}

TEST_F(CXFileTest, ReadsPiecewiseAndSharesOneBufferByName)
{
    WriteTestFile("disk", "0123456789");
    AddToZip("Data.zip", "packed", "0123456789", 9);
    pXFile->OpenDataZip("Data.zip");

    for (const char* szName : {"disk", "packed"})
    {
        const CFileHandle pPlain(pXFile->Open(szName));
        CFileHandle pFirst(OpenStreamFile(szName, "rb"));
        const CFileHandle pSecond(OpenStreamFile(szName, "rb"));
        // Both handles point at one buffer, so closing the first must leave it alive for the
        // second, which is read below.
        EXPECT_EQ(pFirst->pData, pSecond->pData);
        pFirst.reset();

        for (tagXF* pFile : {pPlain.get(), pSecond.get()})
        {
            std::array<char, 8> text{};
            EXPECT_EQ(SeekStreamFile(pFile, -5, XF_SEEK_START), 0u);
            // Seeks are held within the file: 5 before the start gives 0, and 3 before the end of
            // 10 bytes gives 7.
            EXPECT_EQ(SeekStreamFile(pFile, -3, XF_SEEK_END), 7u);
            // Asks for 2 x 3 = 6 bytes where 3 remain. The result counts bytes; fread would report
            // one whole item.
            EXPECT_EQ(ReadStreamFile(text.data(), 2, 3, pFile), 3u);
            EXPECT_STREQ(text.data(), "789");
            EXPECT_EQ(SeekStreamFile(pFile, 10, XF_SEEK_CURRENT), 10u);
            EXPECT_EQ(ReadStreamFile(text.data(), 1, 1, pFile), 0u);
        }
    }
}

TEST_F(CXFileTest, AMemoryFileGrowsWithZerosAndReachesTheDiskOnClosing)
{
    // The 4 is no limit. Three bytes, a gap of seven up to position 10 and two more make a file of
    // 12.
    tagXF* pFile = pXFile->Create("new/file", 4);
    pXFile->Write(*pFile, AsBytes("abc"));
    pXFile->Seek(*pFile, 10, XF_SEEK_START);
    pXFile->Write(*pFile, AsBytes("de"));
    EXPECT_FALSE(fs::exists("new"));
    EXPECT_TRUE(pXFile->Close(pFile));
    EXPECT_EQ(ReadTestFile("new/file"), "abc" + std::string(7, '\0') + "de");

    EXPECT_TRUE(pXFile->Close(pXFile->Create("skipped"), true));
    EXPECT_FALSE(fs::exists("skipped"));
    // Closing made the one missing folder "new" above, but a path that lacks two levels fails.
    EXPECT_FALSE(pXFile->Close(pXFile->Create("two/missing/folders")));
}

TEST_F(CXFileTest, AFullDiskLeavesTheOldFileWhole)
{
    WriteTestFile("saves/Progress", "old");
    // By default this signal ends the process when a write passes the size limit; ignored, the
    // write merely fails.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit;
    getrlimit(RLIMIT_FSIZE, &limit);
    // Only the soft limit drops to 8 bytes. Keeping the hard limit lets the test raise it again,
    // which it does before any check can write output of its own.
    const rlimit full = {8, limit.rlim_max};

    setrlimit(RLIMIT_FSIZE, &full);
    const bool bWritten = CXFile::WriteBuffer("saves/progress", AsBytes("more than there is room for"));
    setrlimit(RLIMIT_FSIZE, &limit);
    EXPECT_FALSE(bWritten);
    EXPECT_EQ(ReadTestFile("saves/Progress"), "old");

    EXPECT_TRUE(CXFile::WriteBuffer("saves/progress", AsBytes("new")));
    EXPECT_EQ(ReadTestFile("saves/Progress"), "new");
    // One entry means that no temporary file stayed behind and that "progress" replaced "Progress"
    // instead of landing beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator("saves"), {}), 1);
}

TEST_F(CXFileTest, TheMirrorStaysInsideItsFolder)
{
    WriteTestFile("outside.DDS", "one");
    WriteTestFile("outside.pvr", "twin");
    // Both kinds of slash separate folders, and the last part is taken for a file name, so only
    // work and deep are made.
    CreateDirectoryChain("work\\deep/file");
    EXPECT_FALSE(fs::exists("work/deep/file"));
    fs::current_path("work/deep");

    pXFile->bMirror = true;
    EXPECT_EQ(Read("../../outside.DDS"), "one");
    // Each ".." became "__", which keeps the copies below Mirror. Reading the DDS file also
    // brought along the pvr file of the same name.
    EXPECT_EQ(RunTool("find .. -type f | sort"),
              "../deep/Mirror/__/__/outside.DDS\n../deep/Mirror/__/__/outside.pvr\n");
}

TEST_F(CXFileTest, TimestampNamesBeginWithTheLocalTime)
{
    // The date tool supplies the expected digits, so the test holds in whatever time zone it runs.
    EXPECT_THAT(MakeTimestampName().CStr(),
                testing::MatchesRegex(RunTool("printf %s $(date -d @1000000000 +%Y%m%d%H%M%S)") + "__[0-9a-f]{16}"));
}

TEST(MemReader, ReadsLittleEndianAndItsFailureSticks)
{
    CMemWriter writer;
    writer.U32(0x04030201).F32(1.5f).Text("full", 4).I16(-2);
    EXPECT_EQ(writer.bytes[0], 1);

    CMemReader reader(writer.bytes);
    EXPECT_EQ(reader.U32(), 0x04030201u);
    EXPECT_EQ(reader.F32(), 1.5f);
    EXPECT_EQ(reader.Text<4>().View(), "ful");
    // Twelve of the 14 bytes are used, so one item of two bytes still fits. The U32 after it does
    // not: it yields 0 and leaves the position alone, and the I16 can still be read while Failed
    // stays true.
    EXPECT_TRUE(reader.Require(1, 2));
    EXPECT_EQ(reader.U32(), 0u);
    EXPECT_EQ(reader.I16(), -2);
    EXPECT_TRUE(reader.Failed());
    // 2^62 x 4 wraps to 0 in 64 bits; a plain product would make this request look empty and let
    // it pass.
    EXPECT_FALSE(CMemReader(writer.bytes).Require(uint64_t{1} << 62, 4));
}
