/*
 * Moves the tuning between its ini file and `Tuning` by way of one table, `KeysOf`, which pairs a
 * key with a pointer to its field. Reading and writing both visit that table, and the pointer's
 * type selects how the value is parsed or formatted, so the two sides must agree on the text of a
 * type. Loading sets `szTuningPath`, which saving then uses, and brings in the assets only after
 * the values they depend on. Freeing puts the defaults back.
 */
#include "Game/Setup/Tuning.h"

#include "Common/Core/Environment/AppInfo.h"
#include "Common/Core/Files/IniFile.h"
#include "Common/Core/Files/XFile.h"
#include "Common/Core/Log/Log.h"
#include "Common/Core/Strings/Scanner.h"
#include "Game/Setup/Assets.h"

#include <variant>

tagTUNING Tuning;
CPath szTuningPath;

namespace
{
using CZones = decltype(tagTUNING::dwZones);
using CValueText = CText<512>;

// A field of a new type needs an alternative here, a `ParseValue` that takes it and, unless it is
// a plain number, a `FormatValue`.
struct tagTUNINGKEY
{
    std::string_view name;
    std::variant<bool*, int32_t*, uint32_t*, float*, CZones*, tagVEC4*, CPath*, tagFONTSPEC*, tagTUNING::tagCOLOR*>
        field;
};

// The pointers lead into `t`, so the rows may be used only while it lives. A field without a row
// here is neither read nor written.
std::vector<tagTUNINGKEY> KeysOf(tagTUNING& t)
{
    return {
        {"bUseMask", &t.bUseMask},
        {"dwMaxBadClicks", &t.dwMaxBadClicks},
        {"dwMaxBadClickSeries", &t.dwMaxBadClickSeries},
        {"dwScorePerItem", &t.dwScorePerItem},
        {"dwScoreBadClick", &t.dwScoreBadClick},
        {"fTimeBadClick", &t.fTimeBadClick},
        {"dwComboHits", &t.dwComboHits},
        {"fComboSpeed", &t.fComboSpeed},
        {"dwBonusHits", &t.dwBonusHits},
        {"dwM3Freq", &t.dwM3Freq},
        {"dwZones", &t.dwZones},
        {"Hint.fMaxScale", &t.Hint.fMaxScale},
        {"Hint.fSpeed", &t.Hint.fSpeed},
        {"Hint.iMode", &t.Hint.iMode},
        {"Hint.c", &t.Hint.c},
        {"Take.fFactor", &t.Take.fFactor},
        {"Take.fMaxScale", &t.Take.fMaxScale},
        {"Take.fMinScale", &t.Take.fMinScale},
        {"Take.fSpeed", &t.Take.fSpeed},
        {"Take.fDuration", &t.Take.fDuration},
        {"Splash.v", &t.Splash.v},
        {"Splash.cGood", &t.Splash.cGood},
        {"Splash.cBad", &t.Splash.cBad},
        {"Time.Critical.fLimit", &t.Time.Critical.fLimit},
        {"Time.Critical.fSpeed", &t.Time.Critical.fSpeed},
        {"Time.Warning.fLimit", &t.Time.Warning.fLimit},
        {"Time.Warning.fSpeed", &t.Time.Warning.fSpeed},
        {"Time.fAlpha", &t.Time.fAlpha},
        {"Particles.vSpeed", &t.Particles.vSpeed},
        {"Particles.vGravity", &t.Particles.vGravity},
        {"Particles.vSpread", &t.Particles.vSpread},
        {"Particles.fSize", &t.Particles.fSize},
        {"Particles.fDecay", &t.Particles.fDecay},
        {"Particles.fDecayCurve", &t.Particles.fDecayCurve},
        {"Particles.fDecayBoost", &t.Particles.fDecayBoost},
        {"Particles.fPPF", &t.Particles.fPPF},
        {"Particles.fDensity", &t.Particles.fDensity},
        {"Particles.cBeg", &t.Particles.cBeg},
        {"Particles.cEnd", &t.Particles.cEnd},
        {"Particles.iMode", &t.Particles.iMode},
        {"Particles.szTexName", &t.Particles.szTexName},
        {"Fonts.Menu", &t.Fonts.Menu},
        {"Fonts.Hud", &t.Fonts.Hud},
        {"Fonts.Score", &t.Fonts.Score},
        {"Fonts.Splash", &t.Fonts.Splash},
        {"Fonts.Dialog", &t.Fonts.Dialog},
        {"Colors.Menu", &t.Colors.Menu},
        {"Colors.Hud", &t.Colors.Hud},
        {"Colors.Score", &t.Colors.Score},
        {"Colors.Splash", &t.Colors.Splash},
        {"Colors.Dialog", &t.Colors.Dialog},
    };
}

// For numbers and flags. The other types match this template just as well, but then the overload
// that is no template wins.
template <typename TNumber>
void ParseValue(std::string_view text, TNumber& value)
{
    CScanner(text).Read(value);
}

void ParseValue(std::string_view text, CZones& dwZones)
{
    CScanner(text).ReadList(dwZones[0], dwZones[1], dwZones[2], dwZones[3]);
}

void ParseValue(std::string_view text, tagVEC4& v)
{
    CScanner(text).ReadList(v.x, v.y, v.z, v.w);
}

void ParseValue(std::string_view text, CPath& szPath)
{
    szPath = text;
}

void ParseValue(std::string_view text, tagFONTSPEC& font)
{
    // The full form has five values. "0.05,2,0.5,Data/Res/Fnt/Hud" has its path where the flags
    // would be, so the first read fails and the text is read again without them.
    if (CScanner(text).ReadList(font.fSize, font.iOutline, font.fThickness, font.dwFlags, font.szPath))
        return;
    font.dwFlags = 0;
    CScanner(text).ReadList(font.fSize, font.iOutline, font.fThickness, font.szPath);
}

void ParseValue(std::string_view text, tagTUNING::tagCOLOR& color)
{
    tagVEC4 v = {1, 1, 1, 1};
    ParseValue(text, v);
    color.dwColor = PackColor(v);
}

CValueText FormatValue(const CZones& dwZones)
{
    return CValueText::Formatted("%u,%u,%u,%u", dwZones[0], dwZones[1], dwZones[2], dwZones[3]);
}

CValueText FormatValue(const tagVEC4& v)
{
    return CValueText::Formatted("%f,%f,%f,%f", v.x, v.y, v.z, v.w);
}

CValueText FormatValue(const CPath& szPath)
{
    return szPath;
}

CValueText FormatValue(const tagFONTSPEC& font)
{
    return CValueText::Formatted("%f,%d,%f,%u,%s", font.fSize, font.iOutline, font.fThickness, font.dwFlags,
                                 font.szPath.CStr());
}

/// Packing truncates, so the sixth decimal is rounded up: rounded down, a colour would lose a step with every run.
CValueText FormatValue(tagTUNING::tagCOLOR color)
{
    // Adding 254 before dividing by 255 rounds up: 128 gives 501961 millionths, and 0.501961 * 255
    // is 128.00006, which truncates to 128 again. The largest sum, 255000254, fits in 32 bits.
    const auto channel = [color](int iShift) {
        const uint32_t dwMillionths = ((color.dwColor >> iShift & 0xff) * 1'000'000 + 254) / 255;
        return static_cast<float>(dwMillionths) / 1e6f;
    };
    return FormatValue(tagVEC4{channel(0), channel(8), channel(16), channel(24)});
}

template <typename T>
void WriteValue(CIniFile& ini, std::string_view key, const T& value)
{
    // `bool` counts as integral, so flags are written as 0 or 1; `M3_NEVER` goes out as -1.
    if constexpr (std::is_integral_v<T>)
        ini.SetInt(TUNING_SECTION, key, static_cast<int32_t>(value));
    else if constexpr (std::is_floating_point_v<T>)
        ini.SetFloat(TUNING_SECTION, key, value);
    else
        ini.SetStringAtEnd(TUNING_SECTION, key, FormatValue(value).View());
}
} // namespace

tagTUNING ReadTuning(const CIniFile& ini)
{
    tagTUNING tuning;
    for (const tagTUNINGKEY& key : KeysOf(tuning))
    {
        // An absent or empty value leaves the default from `tagTUNING`.
        if (const std::string_view text = ini.GetValue(TUNING_SECTION, key.name); !text.empty())
            std::visit([text](auto* pField) { ParseValue(text, *pField); }, key.field);
    }
    // The level number is taken modulo this value, so 0 must not remain. Modulo `M3_NEVER` a level
    // number stays itself, which is not 0, and no interlude comes due.
    if (tuning.dwM3Freq == 0)
        tuning.dwM3Freq = M3_NEVER;
    return tuning;
}

// Takes a copy, because `KeysOf` wants an object that it may point into for writing.
void WriteTuning(tagTUNING tuning, CIniFile& ini)
{
    for (const tagTUNINGKEY& key : KeysOf(tuning))
        std::visit([&](const auto* pField) { WriteValue(ini, key.name, *pField); }, key.field);
}

void LoadGameTuning()
{
    szTuningPath.Format("Data/Res/Cfg/%s.cfg.txt", AppInfo.szCode.CStr());
    Tuning = ReadTuning(CIniFile(szTuningPath));
    LoadGameAssets();
}

void SaveGameTuning()
{
    // Opened just to learn where the file comes from: nothing is saved when it is missing or lies
    // inside an archive.
    CFileHandle file(pXFile->Open(szTuningPath, true));
    if (!file || file->pArchive)
        return;
    szTuningPath = file->szName;
    // The handle is let go before the same file is written.
    file.reset();

    CIniFile ini(szTuningPath);
    WriteTuning(Tuning, ini);
    if (!ini.SavePlain(szTuningPath))
        LogSaveFailure(szTuningPath);
}

void FreeGameTuning()
{
    FreeGameAssets();
    Tuning = {};
    szTuningPath.Clear();
}
