/*
 * Makes the sound inputs that fuzzing starts from, one function for each format, each returning
 * whole files as bytes. The text and image seeds are composed in memory. Others go through the
 * engine's own writers, or a tool, to szPath and are read back with ReadBytes. Level, mesh tree
 * and sequence seeds also leave files on disk that the input refers to, so those must be there
 * when it is parsed.
 */
#include "Tests/Fuzz/Seeds.h"

#include "Common/Core/Files/MemWriter.h"
#include "Common/Core/Files/Path.h"
#include "Common/Core/Files/XFile.h"
#include "Common/Core/Strings/Strings.h"
#include "Common/Render/Device/GL.h"
#include "Common/Render/Text/GlyphFiles.h"
#include "Common/Render/Text/GlyphFont.h"
#include "Common/Scene/Mesh/BatchedModel.h"
#include "Common/Scene/Mesh/MSHModel.h"
#include "Common/Scene/Sequencer/SequenceTrack.h"
#include "Tests/Support/EngineTest.h"
#include "Tests/Support/ModelFiles.h"

namespace
{
// Takes the length from the view and not from a terminator, so a zero byte inside the text would
// be kept.
CBytes BytesOf(std::string_view text)
{
    return {text.begin(), text.end()};
}

// Puts an extra LIST chunk before the format, so that a reader has to skip a chunk to reach what
// it needs.
CBytes MakeWav(uint16_t wChannels, uint16_t wBits)
{
    constexpr uint32_t RATE = 22050;
    // Bytes in one sample of all channels: 2 channels of 16 bits give 4, and so 88200 bytes a
    // second at this rate.
    const auto wBlock = static_cast<uint16_t>(wChannels * wBits / 8);
    CMemWriter writer;
    // The 80 counts all that follows it: 4 for WAVE, 12 for LIST, 24 for the format and 40 for the
    // data. LIST claims 3 bytes but 4 are written, as RIFF pads odd chunks to an even length.
    writer.Text("RIFF", 4).U32(80).Text("WAVE", 4).Text("LIST", 4).U32(3).Zeros(4);
    writer.Text("fmt ", 4).U32(16).U16(1).U16(wChannels).U32(RATE).U32(RATE * wBlock).U16(wBlock).U16(wBits);
    return writer.Text("data", 4).U32(32).Zeros(32).bytes;
}

tagTESTMODEL StillModel()
{
    return {.nodes = {MakeBox({-1, -1, -1}, {1, 1, 1}), MakeSquare({0, 0, -2}, 1)}};
}

// Gathers blending, alpha test, water, a strip and locators with and without keyframes in one
// model. dwFrames has to agree with the two matrices in keys, and dwMaterial = 1 picks the second
// material, which has no name.
tagTESTMODEL MovingModel()
{
    const std::vector<tagMATRIX> keys = {mtxIdentity, MovedBy({1, 2, 3})};
    return {.dwFlags = MODELF_BLENDED | MODELF_SPECIAL,
            .dwFrames = 2,
            .materials = {{MATF_BLENDED, "White", 8}, {MATF_ALPHA_TEST | MATF_TWO_SIDED}},
            .nodes = {MakeSquare({}, 1, {.dwFlags = NODEF_ANIMATED | NODEF_LOOP | NODEF_SLERP, .keyframes = keys}),
                      MakeSquare({}, 2, {.dwFlags = NODEF_WATER, .dwMaterial = 1, .bStrip = true}),
                      {.name = "muzzle01", .dwFlags = M3SF_LOCATOR | NODEF_DUMMY, .keyframes = keys},
                      {.name = "palm01", .dwFlags = M3SF_LOCATOR}}};
}

// One bone over two frames: boneKeyframes holds bones times frames, so 2 matrices, while
// bindMatrices holds one for each bone. The index 0 in the node's bones refers to that single
// bone.
tagTESTMODEL SkinnedModel()
{
    return {.dwFlags = MODELF_Y_UP,
            .dwFrames = 2,
            .nodes = {MakeSquare({}, 1, {.dwFlags = M5SF_SKINNED, .bones = {0}})},
            .boneKeyframes = {mtxIdentity, MovedBy({0, 1, 0})},
            .bindMatrices = {mtxIdentity}};
}

void WriteCamera(CMemWriter& writer, float fDistance)
{
    // Each camera takes 128 bytes: 64 for these vectors, 12 for the three floats and 52 of zeros.
    writer.Vec4({0, 1, -fDistance, 1}).Vec4({0, 0, 0, 1}).Vec4({0, 1, 0, 0}).Vec4({0, 0, 1, 0});
    writer.F32(1).F32(100).F32(1).Zeros(52);
}

void WritePose(CMemWriter& writer, float x, uint32_t dwFlags)
{
    writer.Vec4({x, 0, 0, 1}).Vec4({0, x, 0, 1}).F32(1).Vec3({1, 1, 1}).F32(x).U32(dwFlags);
}

/// Three keys, a second apart.
void WriteActorTrack(CMemWriter& writer, std::string_view path, uint32_t dwFlags)
{
    // The track has a pose of its own before its keys. The 3 is the number of keys, so it must
    // change with the list of times below.
    WritePose(writer.U32(SEQTRACK_ACTOR).U32(3).Text(path, MAX_PATH), 0, dwFlags);
    // The time serves as the position too, so the actor moves one unit a second.
    for (const float t : {0.0f, 1.0f, 2.0f})
        WritePose(writer.F32(t), t, dwFlags);
}
} // namespace

CBytes ReadBytes(const char* szPath)
{
    return BytesOf(ReadTestFile(szPath));
}

std::vector<CBytes> PlainSeeds(const char* szPath)
{
    return {ReadBytes(szPath)};
}

// Every item line uses the key "a" and differs only in its name, so one small picture, written
// beside the level first, does for all of them.
std::vector<CBytes> LevelSeeds(const char* szPath)
{
    WriteSolidPng(JoinPath(FolderOf(szPath), "a.png").View(), COLOR_WHITE);
    std::string text = "[Level]\nNumFiles=20\n";
    for (const char* szName : {"bkgd", "3plane", "2plane", "01_obj_key", "darken", "dummy", "1plane", "items", "icon",
                               "text", "time0", "time90", "points", "hint0"})
        text += std::string("a=10,20,300,90,0,0,0,0,0,0,0,") + szName + '\n';
    return {ReadBytes(szPath), BytesOf(text)};
}

std::vector<CBytes> IniSeeds(const char* /*szPath*/)
{
    // Has a key that begins with a digit, a list with a bar, a blank line, an exponent and a line
    // without an equals sign.
    return {BytesOf("[A]\nKey=12\n7_Name=one|two\nTable=abcd\nTable2=ef\n\n[B]\nKey=-1.5e3\nNo value\n"),
            BytesOf("\xef\xbb\xbf[a]\r\nkey=L\xc3\xb6sung\r\n")};
}

std::vector<CBytes> DialogSeeds(const char* szPath)
{
    return {ReadBytes(szPath), BytesOf("[Canvas]\nCanvas=1024 768\n[Dialog]\n"
                                       "Bkgd=1 1000300 0 0 1024 768 0.1 0.1 1 PLAY Table\n"
                                       "Check=2 300 10 10 0 0 0 0 1 Resume Button Button Button\n"
                                       "Radio=3 0 10 60 100 30 0 0 1 - Button Table\n"
                                       "Progress=4 0 10 110 0 0 0 0 0.5 - Button Table\n")};
}

std::vector<CBytes> ManifestSeeds(const char* /*szPath*/)
{
    // The raw string keeps its line breaks, and the XML declaration has to be the very first thing
    // in it.
    return {BytesOf(R"(<?xml version="1.0"?><manifest><application><activity>
<meta-data android:name="AppId" android:value="QXR QOVA help@example.com Plain &amp; Shapes"/>
<meta-data android:name="Languages" android:value="EN windows-1252, DE utf-8"/>
<meta-data android:name="Features" android:value="80000000"/>
</activity></application></manifest>)")};
}

std::vector<CBytes> ZipSeeds(const char* szPath)
{
    // Six bytes gain nothing from deflate, so zip stores them, while 200 equal letters shrink.
    // That gives an entry of each method.
    WriteTestFile(SEED_ZIP_ENTRIES[0], "stored");
    WriteTestFile(SEED_ZIP_ENTRIES[1], std::string(200, 'x'));
    // The fixed time and -X, which leaves out extra file attributes, keep the archive the same
    // from run to run.
    RunTool(std::string("touch -t 200001010000 Zipped/* && zip -qX ") + szPath + " Zipped/* && rm -r Zipped");
    return {ReadBytes(szPath)};
}

std::vector<CBytes> WavSeeds(const char* /*szPath*/)
{
    return {MakeWav(1, 8), MakeWav(2, 16)};
}

std::vector<CBytes> JpegSeeds(const char* /*szPath*/)
{
    // The third has units of 16 by 16 pixels, so 35 by 19 needs 3 by 2 of them, with a restart
    // after every second one. In the last, units are 32 wide, so column 33 needs another.
    return {EncodeJpeg(MakeWaves(9, 7, 1), {.bOptimize = true}), EncodeJpeg(MakeWaves(8, 8, 3)),
            EncodeJpeg(MakeWaves(35, 19, 3), {.iLumaX = 2, .iLumaY = 2, .restartInterval = 2, .bOptimize = true}),
            EncodeJpeg(MakeWaves(33, 9, 3), {.iLumaX = 4, .bOptimize = true})};
}

std::vector<CBytes> PngSeeds(const char* /*szPath*/)
{
    // One to four channels, then interlacing, then a palette of two colours whose pixels all have
    // index 1, the last valid one.
    return {EncodePng(MakeWaves(5, 3, 1)), EncodePng(MakeWaves(3, 3, 2)), EncodePng(MakeWaves(4, 4, 3)),
            EncodePng(MakeWaves(9, 9, 4), {.bInterlaced = true}),
            EncodePng(MakeSolid(4, 2, {1}), {.palette = {0, 0, 0, 9, 9, 9}})};
}

std::vector<CBytes> DdsSeeds(const char* /*szPath*/)
{
    // The data fits the header exactly. DXT1 takes 8 bytes a block, so 8 by 4 with 4 levels is 16
    // + 8 + 8 + 8 = 40; six DXT5 faces of one block are 96.
    return {MakeDds({8, 4, 4}, {"DXT1"}, CBytes(40, 0x5a)), MakeDds({4, 4, 1, 6}, {"DXT5"}, CBytes(96, 0xc3)),
            MakeDds({5, 3}, {"DXT3"}, CBytes(32, 7)), MakeDds({3, 3}, {"", 0x40, 24, 0xff0000}, CBytes(27, 1)),
            MakeDds({2, 2, 2}, {"", 0x41, 32, 0xff0000}, CBytes(20, 2))};
}

std::vector<CBytes> KtxSeeds(const char* /*szPath*/)
{
    return {MakeKtx({8, 4, 2}, GL_ATC_RGBA_INTERPOLATED_ALPHA_AMD, {CBytes(32, 1), CBytes(16, 2)}),
            MakeKtx({4, 4, 1, 6}, GL_ETC1_RGB8_OES, std::vector(6, CBytes(8, 3)))};
}

std::vector<CBytes> PvrSeeds(const char* /*szPath*/)
{
    // The first level, 16 by 8 at 4 bits, takes 64 of the 128 bytes. The other 64 are for two
    // smaller levels, whose pixels alone would need only 20.
    return {MakePvr({16, 8, 3}, 0x8019, 4, CBytes(128), 12, 2), MakePvr({8, 4}, 0x0c, 2, CBytes(32)),
            MakePvr({2, 2, 2}, 0x12, 32, CBytes(20)), MakePvr({3, 1, 1, 6}, 0x1013, 16, CBytes(36))};
}

std::vector<CBytes> GlyphSeeds(const char* szPath)
{
    // The font is made on the atlas and declared after it, so it is destroyed first.
    const CGlyphAtlasHandle pAtlas = CreateGlyphAtlas(32, 16, 1);
    const CGlyphFontHandle pFont = CreateGlyphFont(*pAtlas, SEED_FONT, 6, OUTLINE_NONE, 0);
    SetTextKerning(true);
    // A and V are a pair that fonts commonly kern, which gives the cache a chance to hold kerning
    // too.
    LoadGlyphs(*pFont, u"AV");

    tagXF* pFile = pXFile->Create(szPath, 1);
    WriteGlyphCache(*pFont->pGlyphs, pFile);
    WriteGlyphAtlas(*pAtlas, pFile);
    // Has to come before ReadBytes, which opens the same path again.
    pXFile->Close(pFile);
    return {ReadBytes(szPath)};
}

std::vector<CBytes> MeshSeeds(const char* szPath)
{
    return {MakeModelFile(szPath, StillModel()), MakeModelFile(szPath, MovingModel()),
            MakeModelFile(szPath, SkinnedModel())};
}

std::vector<CBytes> TreeCacheSeeds(const char* szPath)
{
    const CPath szModel = JoinPath(WithoutExtension(szPath), ".msh");
    WriteModelFile(szModel.View(), StillModel());
    // Made only for what its construction leaves on disk: the tree file at szPath, which is read
    // back next.
    const CActor actor(szModel);
    return {ReadBytes(szPath)};
}

std::vector<CBytes> SequenceSeeds(const char* /*szPath*/)
{
    WriteModelFile("Cast.m3s", MovingModel());
    WriteTestFile("Cast.wav", MakeWav(1, 16));

    CMemWriter writer;
    // The 4 counts the tracks, this camera and three actors, and the 2 at the end counts the
    // camera's keys. The first WriteCamera belongs to the track, and those in the loop to its
    // keys, at distances 5 and 7.
    WriteCamera(writer.U32(0).U32(4).F32(2).F32(0.1f).U32(SEQTRACK_CAMERA).U32(2), 5);
    for (const float t : {0.0f, 2.0f})
        WriteCamera(writer.F32(t), 5 + t);
    WriteActorTrack(writer, "Cast.m3s", ACTF_FACE_CAMERA);
    WriteActorTrack(writer, "Cast.wav", ACTF_SOUND);
    // Nothing is written for "Mark", since this actor has no mesh to load.
    WriteActorTrack(writer, "Mark", ACTF_NO_MESH);
    return {writer.bytes};
}
