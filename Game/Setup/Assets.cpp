/*
 * Loads and frees what the whole game shares: the particle texture, fonts, sounds, item names and
 * the look of message boxes. Fonts are sized by the scene's height, so the resolution has to be
 * set before they are loaded. The message box style borrows the dialogue font, which fixes its
 * place in both loading and freeing.
 */
#include "Game/Setup/Assets.h"

#include "Common/Core/Strings/Scanner.h"
#include "Common/Interface/Alerts/MessageBox.h"
#include "Game/Screen/ItemNames.h"
#include "Game/Setup/Audio.h"
#include "Game/Setup/Resolution.h"
#include "Game/Setup/Tuning.h"

namespace
{
// Loading and freeing both walk this table, so a font added here is covered by both.
constexpr std::pair<CFontHandle*, const tagFONTSPEC*> aFonts[] = {
    {&pFontMenu, &Tuning.Fonts.Menu},     {&pFontHud, &Tuning.Fonts.Hud},       {&pFontScore, &Tuning.Fonts.Score},
    {&pFontSplash, &Tuning.Fonts.Splash}, {&pFontDialog, &Tuning.Fonts.Dialog},
};

void LoadMessageBoxStyle()
{
    const CIniFile ini("Data/Res/Cfg/Alerts.cfg.txt");
    const auto value = [&ini](std::string_view key) { return CScanner(ini.GetValue("Alerts", key)); };
    tagMSGBOXSTYLE style = {.pFont = pFontDialog.get(), .dwPanelColor = 0xc0ffffff};
    value("dwBkgd").ReadHex(style.dwPanelColor);
    value("dwText").ReadHex(style.dwTextColor);
    value("dwFlags").Read(style.dwFontFlags);
    value("fWidth").Read(style.fTextWidth);
    SetMessageBoxStyle(style);
}
} // namespace

CFontHandle LoadFont(const tagFONTSPEC& spec)
{
    // The size is a part of the scene's height: 0.05 of 768 makes 38.4.
    return AcquireFont(spec.szPath, {.fSize = spec.fSize * static_cast<float>(dwSceneHeight),
                                     .iOutlineType = spec.iOutline,
                                     .fOutlineThickness = spec.fThickness,
                                     .dwFlags = spec.dwFlags});
}

void LoadGameAssets()
{
    htexTakeParticle = LoadTexture(Tuning.Particles.szTexName);
    for (const auto& [pHandle, pSpec] : aFonts)
        *pHandle = LoadFont(*pSpec);
    LoadSounds();
    LoadItemNames();
    // Must follow the fonts, because the style takes the raw pointer of pFontDialog.
    LoadMessageBoxStyle();
}

void FreeGameAssets()
{
    // Clears the style before the fonts go, so that it does not keep a pointer to a released one.
    SetMessageBoxStyle({});
    htexTakeParticle.reset();
    for (const auto& font : aFonts)
        font.first->reset();
    FreeSounds();
    pNamesIni.reset();
}
