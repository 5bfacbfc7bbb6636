/*
 * Ties a parser's name to the path of its input, the seeds to start from and a function that loads
 * the input through the game's own code and then uses the result, since bad data may only matter
 * in use. The runners work on the globals of one running game, so several of them release, restore
 * or hide what they changed before the next input comes. Some ignore the path they are given,
 * because the code they call opens that file by itself.
 */
#include "Tests/Fuzz/Parsers.h"

#include "Common/Core/Environment/AppInfo.h"
#include "Common/Core/Files/IniFile.h"
#include "Common/Core/Files/Path.h"
#include "Common/Core/Files/XFile.h"
#include "Common/Core/Hooks.h"
#include "Common/Core/Maths/Random.h"
#include "Common/Interface/Dialogs/ImageDialog.h"
#include "Common/Interface/Widgets/ImageTable.h"
#include "Common/Render/Device/GL.h"
#include "Common/Render/Images/TextureFiles.h"
#include "Common/Render/Text/GlyphFiles.h"
#include "Common/Render/Text/GlyphFont.h"
#include "Common/Render/Textures/TextureLoaders.h"
#include "Common/Scene/Collision/CollisionWorld.h"
#include "Common/Scene/SceneSettings.h"
#include "Common/Scene/Sequencer/Sequencer.h"
#include "Game/Map/Map2D.h"
#include "Game/Match3/Match3.h"
#include "Game/Menu/HowTo.h"
#include "Game/Setup/Product.h"
#include "Game/States/GameState.h"
#include "Game/Story/Dialog.h"
#include "Tests/Fuzz/Seeds.h"
#include "Tests/Support/SandboxTest.h"

#include <zlib.h>

namespace
{
void RunIni(const char* szPath)
{
    CIniFile ini(szPath);
    // Room for very little text, so that even ordinary keys and values reach the limit.
    CText<8> szKey;
    CText<8> szValue;
    ini.LoadTable("A");
    ini.LoadTable2("A");
    ini.SetFloat("B", "New", ini.GetFloat("B", "Key", 0));
    ini.SetInt("C", "New", ini.GetInt("A", "Key", 0));
    ini.GetStringMapped("A", "Key", "", szValue.Buffer());
    ini.GetStringNoPrefix("A", "Name", "", szValue.Buffer());
    ini.UnapplyTable2(szValue.Buffer());
    ini.ForEachEntry("A", szKey.Buffer(), szValue.Buffer(), [](auto, auto) {});
    // The removals follow the reads, which would otherwise find neither key nor section.
    ini.RemoveKey("B", "Key");
    ini.RemoveSection("A");
    ini.SetStringAtEnd("A", "Key", "value");
    ini.LoadEncrypted(szPath, "secret");
}

void Play(CLevel2D& screen)
{
    // The same seed each time, so that an input takes the same course whenever it is run.
    SeedRand(1);
    screen.Start();
    screen.fAlpha = 1;
    screen.Update();
    screen.Render();
}

// The screen is a reference to the global pointer, which is therefore read when the parser runs
// and not when the table is built.
template <auto& pScreen, uint32_t dwKind>
void RunScreen(const char* szPath)
{
    if (pScreen->Load(dwKind, szPath))
        Play(*pScreen);
    // Also after a failed load, so that a half-read screen does not carry over to the next input.
    pScreen->Release();
}

/// For a level's own file and for that of the HUD.
void RunLevel(const char* /*szPath*/)
{
    for (const uint32_t dwKind : {SCREEN_WORDS, SCREEN_PICTURES})
    {
        // Either the level or the HUD is the input, lying at the path where the game looks for it.
        // The other one is the game's own.
        if (!pLevel2D->Load(dwKind, aLevelInfo[0].szPath))
            return;
        LoadHud(*pLevel2D, 0);
        Play(*pLevel2D);
        pLevel2D->UseHint();
        pLevel2D->Render();
        // Declares the level won without playing it, so that the ending is drawn and reported too.
        pLevel2D->Finish(GAME_STATE_LEVEL_WON);
        pLevel2D->Render();
        pLevel2D->Report();
        ReleaseHud(*pLevel2D);
    }
}

/// For the conversations and for the screen that shows them.
void RunConversation(const char* /*szPath*/)
{
    if (pDialog->Load(SCREEN_SCENES, "Data/Scenes/0480/Level.ini") && pDialog->StartIntro())
    {
        pDialog->Update();
        pDialog->Render();
    }
    // Outside the condition, so that the dialogue is hidden whichever step failed.
    pDialog->bShown = false;
}

void RunDialog(const char* szPath)
{
    CImageDialog dialog(szPath, {});
    dialog.Push();
    for (CImage* pWidget = dialog.GetFirstWidget(); pWidget; pWidget = pWidget->pNext)
        if (const auto* pTable = dynamic_cast<CImageTable*>(pWidget))
            pTable->pListView->AddItem({.caption = "Row"});
    // The numbers are fixed but the widgets come from the input, so they may name a widget of
    // another kind or none.
    dialog.SetWidgetToggle(3, true);
    dialog.SetProgress(4, 1, 3);
    dialog.Update();
    dialog.Render(COLOR_WHITE);
}

void RunManifest(const char* /*szPath*/)
{
    const CScopedValue tag(OSEnv.szTag, {});
    // Given its own value, AppInfo is unchanged for now, but what the readers write into it is
    // undone on return.
    const CScopedValue info(AppInfo, AppInfo);
    ReadLanguageList();
    ReadFeatures();
    ReadAppId();
}

void RunZip(const char* szPath)
{
    CXFile files("", szPath);
    // These are the names in the seeds, so an entry is found as long as the input has kept its
    // name.
    for (const char* szEntry : SEED_ZIP_ENTRIES)
    {
        files.Stat(szEntry, true);
        files.ReadAll(szEntry);
    }
}

void RunWav(const char* szPath)
{
    const CSoundHandle pInfo = pSound->LoadSound(szPath);
    pSound->Play(pInfo);
    pSound->StopAll();
}

void RunJpeg(const char* szPath)
{
    CImageBuffer().LoadJpegGrey(szPath);
    LoadTexture(szPath);
}

/// Hardly any changed file would get past the chunks' checksums.
CBytes WithSoundChecksums(CBytes png)
{
    constexpr size_t SIGNATURE_SIZE = 8;
    // The length, the type and the checksum, of four bytes each.
    constexpr size_t FRAMING_SIZE = 12;
    for (size_t at = SIGNATURE_SIZE; at + FRAMING_SIZE <= png.size();)
    {
        const size_t length = png[at + 2] << 8 | png[at + 3];
        const size_t next = at + FRAMING_SIZE + length;
        // A chunk that claims more than there is ends the walk, and the rest stays as it was.
        if (next > png.size())
            break;
        // The checksum covers the type and the data but not the length. For a first chunk of 13
        // bytes, at is 8 and next is 33: bytes 12 to 28 are summed, and the sum goes into 29 to
        // 32.
        const uLong crc = crc32_z(0, &png[at + 4], length + 4);
        // Backwards from the end, lowest byte first, which leaves the highest byte in front as PNG
        // wants it.
        for (size_t i = 0; i < 4; ++i)
            png[next - 1 - i] = static_cast<uint8_t>(crc >> 8 * i);
        at = next;
    }
    return png;
}

void RunPng(const char* szPath)
{
    WriteTestFile(szPath, WithSoundChecksums(ReadBytes(szPath)));
    CImageBuffer().LoadPngValues(szPath);
    LoadTexture(szPath);
}

/// Calls the loader itself, since `LoadTexture` passes over the formats that this device cannot sample. The GL texture
/// that it makes is the caller's to delete.
template <typename TFile, auto Load>
void RunTextureFile(const char* szPath)
{
    // The last face and level put the header's counts to the test against the data. Load has to
    // leave at least one of each, as the indices are the counts less one.
    if (TFile file; file.Load(szPath))
        file.DecodeToRgba(file.dwFaces - 1, file.dwLevels - 1);
    // The temporary texture lives until the end of the statement, and so for the whole of the
    // load.
    const GLuint dwGLName = Load(szPath, CreateTexture(GL_RGBA, 1, 1, 0, "Fuzzed").get());
    glDeleteTextures(1, &dwGLName);
}

void RunGlyphs(const char* szPath)
{
    const CGlyphAtlasHandle pAtlas = CreateGlyphAtlas(32, 16, 1);
    const CGlyphFontHandle pFont = CreateGlyphFont(*pAtlas, SEED_FONT, 6, OUTLINE_NONE, 0);
    const CFileHandle pFile(pXFile->Open(szPath));
    // Both readers share one open file, and the atlas is read from where the glyphs stopped, so
    // the order matters.
    ReadGlyphCache(*pFont->pGlyphs, pFile.get());
    ReadGlyphAtlas(*pAtlas, pFile.get());
    LoadGlyphs(*pFont, u"To");
    GetGlyphKerning(GetGlyph(*pFont, u'V'), u'A');
}

void Draw(CActor& actor)
{
    for (const uint32_t dwPass : {ACTOR_PASS_MAIN, ACTOR_PASS_BLENDED, ACTOR_PASS_SPECIAL})
    {
        const CScopedValue pass(dwActorPass, dwPass);
        // Set by hand, so that a model is drawn wherever the input places it.
        actor.nVisible = VISIBILITY_PARTIAL;
        actor.RenderPass();
    }
    actor.Render();
}

void Collide(CActor& actor)
{
    pCDWorld->Add(*actor.pModel, actor.dwMeshKind);
    // A copy half a unit to the side, so that the two are likely to overlap. It needs its own
    // Update after the move, before they are collided.
    CActor other(actor);
    other.vPos.x += 0.5f;
    other.Update();
    CCDWorld::CollideActors(other, actor);

    auto* pModel = actor.GetModel<tagMSHMODEL>();
    // Without a model of this type the span is empty and the loop does nothing.
    for (tagMSHNODE& node : pModel ? std::span(pModel->aNodes) : std::span<tagMSHNODE>())
    {
        float fNearest = 0;
        float fFarthest = 0;
        CCDWorld::RayCast({0.1f, 0.2f, -9}, {0, 0, 1}, node, fNearest);
        CCDWorld::SphereCastBoth({}, 3, node, fNearest, fFarthest);
    }
}

void UseModel(std::string_view path)
{
    CActor actor(path);
    if (!actor.pModel)
        return;
    for (const float fTime : {0.0f, 1.5f})
    {
        actor.fTime = fTime;
        actor.Update();
        Draw(actor);
        actor.GetMuzzle(0);
        actor.GetPalm(0);
    }
    // Needs the model, which the return above ensures, and takes the actor in its pose at 1.5.
    Collide(actor);
}

/// Without a cache, which would be that of the input before.
void RunMesh(const char* szPath)
{
    const CScopedValue noCache(bUseCCD, false);
    UseModel(szPath);
}

void RunTreeCache(const char* szPath)
{
    // The input is loaded by way of the model beside it: Input.ccd leads to Input.msh. bUseCCD
    // stays as it is, unlike in RunMesh.
    UseModel(JoinPath(WithoutExtension(szPath), ".msh"));
}

void RunSequence(const char* szPath)
{
    CSequencer sequencer;
    if (!sequencer.Load(szPath))
        return;
    for (const float fStart : {0.0f, 0.5f, 1.95f})
    {
        sequencer.Play(fStart);
        sequencer.Update();
        sequencer.UpdateActors(0);
        sequencer.RenderActors(COLOR_WHITE);
        // Stopped each time, so that the next start is a fresh one.
        sequencer.Stop();
    }
}

// Names must differ, since FindParser takes the first match. The four mesh rows share seeds and
// runner, so only the extension in the path tells them apart.
constexpr tagPARSER aParsers[] = {
    {"ini", "Input.ini", IniSeeds, RunIni},
    {"level", "Data/H01/0480/Level.ini", LevelSeeds, RunLevel},
    {"hud", "Data/HUD/0480/Level.ini", LevelSeeds, RunLevel},
    {"menu", "Data/MenuMain/0480/Level.ini", PlainSeeds, RunScreen<pMenu2D, SCREEN_MENU>},
    {"howto", "Data/HowTo/0480/Level.ini", PlainSeeds, RunScreen<pHowTo, SCREEN_MENU>},
    {"map", "Data/Map/0480/Level.ini", PlainSeeds, RunScreen<pMap2D, SCREEN_MAP>},
    {"board", "Data/M3/0480/Level.ini", PlainSeeds, RunScreen<pMatch3, SCREEN_MATCH3>},
    {"speakers", "Data/Scenes/0480/Level.ini", PlainSeeds, RunConversation},
    {"speeches", "Data/Res/Cfg/ScenesEN.ini", PlainSeeds, RunConversation},
    {"dialog", "Data/GUI/DlgMainMenu.ini", DialogSeeds, RunDialog},
    {"manifest", "QOVA/Droid/AndroidManifest.xml", ManifestSeeds, RunManifest},
    {"meta", "KETL.mta.txt", PlainSeeds, RunManifest},
    {"zip", "Input.zip", ZipSeeds, RunZip},
    {"wav", "Input.wav", WavSeeds, RunWav},
    {"jpeg", "Input.jpg", JpegSeeds, RunJpeg},
    {"png", "Input.png", PngSeeds, RunPng},
    {"dds", "Input.dds", DdsSeeds, RunTextureFile<CDdsFile, LoadDdsTexture>},
    {"ktx", "Input.ktx", KtxSeeds, RunTextureFile<CKtxFile, LoadKtxTexture>},
    {"pvr", "Input.pvr", PvrSeeds, RunTextureFile<CPvrFile, LoadPvrTexture>},
    {"glyphs", "Input.bin", GlyphSeeds, RunGlyphs},
    {"msh", "Input.msh", MeshSeeds, RunMesh},
    {"m2s", "Input.m2s", MeshSeeds, RunMesh},
    {"m3s", "Input.m3s", MeshSeeds, RunMesh},
    {"m5s", "Input.m5s", MeshSeeds, RunMesh},
    {"ccd", "Input.ccd", TreeCacheSeeds, RunTreeCache},
    {"sequence", "Input.seq", SequenceSeeds, RunSequence},
};
} // namespace

std::span<const tagPARSER> GetParsers()
{
    // The table is static, so the reference to an entry that the fuzzed game keeps stays valid.
    return aParsers;
}
