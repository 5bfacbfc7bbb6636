/*
 * Reads the credits and their look from files, then scrolls the lines up through a band where they
 * fade in and out. `LoadConfig` comes before `LoadLines`, which measures the text with the font
 * and scale set there, and `Start` needs the measured width and the band. From then on `Advance`
 * moves `fY`, the top of the first line, and `Render` places the other lines below it.
 */
#include "Game/Story/Credits.h"

#include "Common/Core/Clock/Clock.h"
#include "Common/Core/Environment/OSEnv.h"
#include "Common/Core/Files/IniFile.h"
#include "Common/Core/Files/XFile.h"
#include "Common/Core/Maths/Curves.h"
#include "Common/Core/Strings/Strings.h"
#include "Game/Screen/Lettering.h"
#include "Game/Screen/Painting.h"
#include "Game/Setup/Assets.h"
#include "Game/Setup/Resolution.h"
#include "Game/Setup/Title.h"

std::unique_ptr<CCredits> pCredits;

namespace
{
constexpr std::string_view CREDITS_SECTION = "Credits";
constexpr std::string_view BYTE_ORDER_MARK = "\xef\xbb\xbf";

// An empty language gives the name of the common file, "Credits.txt".
CMemBlock ReadCreditsFile(const char* szLanguage)
{
    return pXFile->ReadAll(CPath::Formatted("Data/Res/Cfg/Credits%s.txt", szLanguage));
}
} // namespace

CCredits::CCredits() : fScale(GetTitle().fCreditsScale) {}

void CCredits::LoadConfig()
{
    pFont = pFontMenu.get();
    const CIniFile ini("Data/Res/Cfg/Credits.cfg.txt");
    // Each present value is passed as the default, so a key that is missing leaves it alone.
    fScale = ini.GetFloat(CREDITS_SECTION, "fScale", fScale);
    fShift = ini.GetFloat(CREDITS_SECTION, "fShift", fShift);
    // From a part of the height to pixels: 0.7 of a scene 480 high puts the middle at 336, and a
    // range of 0.225 reaches 108 to either side.
    fCenter = ini.GetFloat(CREDITS_SECTION, "fCenter", fCenter) * static_cast<float>(dwSceneHeight);
    fRange = ini.GetFloat(CREDITS_SECTION, "fRange", fRange) * static_cast<float>(dwSceneHeight);
    fCurve = ini.GetFloat(CREDITS_SECTION, "fCurve", fCurve);
}

// Adds to the lines already there but measures from zero, so `Reset` has to come before a second
// load.
bool CCredits::LoadLines()
{
    CMemBlock file = ReadCreditsFile(OSEnv.szLang.CStr());
    if (!file)
        file = ReadCreditsFile("");
    std::string_view text = AsText(file.Bytes());
    if (text.starts_with(BYTE_ORDER_MARK))
        text.remove_prefix(BYTE_ORDER_MARK.size());

    const CFontScope font(pFont, fScale);
    fWidth = fHeight = 0;
    while (!text.empty())
    {
        // Takes a line with its break, or the rest when there is none: "ab\ncd" gives "ab\n", then
        // "cd". At least one character goes each time, so the loop ends.
        const std::string_view line = text.substr(0, std::min(text.find('\n'), text.size() - 1) + 1);
        AddLine(TrimLineEnd(line));
        text.remove_prefix(line.size());
    }
    return llLines.nCount > 0;
}

void CCredits::Reset()
{
    llLines.RemoveAll();
    pFont = nullptr;
    bVisible = false;
    dwVisibleLines = 0;
}

void CCredits::Start()
{
    // A shift of 0 centres the block: with a screen of 800 and a width of 300, `fX` is 250. At
    // -0.5 it is 0, at 0.5 it is 500.
    fX = (GetScreenSize().x - fWidth) * (fShift + 0.5f);
    fY = GetScreenSize().y;
    // Climbs from the bottom of the screen to the first height with any strength, so no time
    // passes with nothing to see. The test for 0 ends the search if no height has any.
    while (fY > 0 && StrengthAt(fY) <= 0)
        --fY;
    --fY;
    fStartTime = GetTimeSeconds();
}

void CCredits::Advance()
{
    if (bVisible)
        fY -= OSEnv.fFI;
}

void CCredits::Render(uint32_t dwColor)
{
    if (!bVisible)
        return;
    const CFontScope font(pFont, fScale);
    const CScopedValue smooth(bTextPixelSnap, false);
    dwVisibleLines = 0;
    float fLineY = fY;
    for (const auto& line : llLines)
    {
        if (const uint32_t dwFaded = Faded(dwColor, StrengthAt(fLineY)); AlphaOf(dwFaded) != 0)
        {
            PrintText(fX, fLineY, dwFaded, line.value);
            ++dwVisibleLines;
        }
        // Lines too faint to draw still take up their space.
        fLineY += fLineStep;
    }
}

/// The line break gives an empty line its height.
void CCredits::AddLine(std::string_view line)
{
    auto pLine = std::make_unique<_CLLE<std::string>>();
    pLine->value = std::string(line) + '\n';
    const tagTEXTSIZE size = MeasureText(pLine->value);
    fWidth = std::max(fWidth, size.fWidth);
    fHeight += size.fHeight;
    // The last line's height serves as the step for all, which relies on the lines having one font
    // and one height.
    fLineStep = size.fHeight;
    llLines.AddTail(std::move(pLine));
}

float CCredits::StrengthAt(float fLineY) const
{
    // The curve makes the edges short: at 16, a falloff of 0.03125 gives half strength and 0.0625
    // already gives full.
    return std::clamp(SmoothFalloff(fLineY, fCenter, fRange) * fCurve, 0.0f, 1.0f);
}
