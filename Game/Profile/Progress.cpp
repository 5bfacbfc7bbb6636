#include "Game/Profile/Progress.h"

#include "Common/Core/Config/Manifest.h"
#include "Common/Core/Config/UserConfig.h"
#include "Common/Core/Environment/AppInfo.h"
#include "Common/Core/Environment/OSEnv.h"
#include "Common/Core/Files/Path.h"
#include "Common/Core/Log/Log.h"
#include "Common/Core/Services/Messages.h"
#include "Game/Level/LevelTable.h"
#include "Game/Screen/ViewCamera.h"
#include "Game/Setup/Audio.h"
#include "Game/Setup/Texts.h"

std::unique_ptr<CIniFile> pSaveIni;
CPath szSavePath;
CText<32> szFlurryId;

namespace
{
constexpr std::string_view KEY_SLOT = "OSEnv.dwSlot";
constexpr std::string_view KEY_LEVEL = "OSEnv.dwLvlNo";
constexpr std::string_view KEY_SCORE = "OSEnv.dwScore";
constexpr std::string_view KEY_HINTS = "OSEnv.dwHints";
constexpr std::string_view KEY_TYPE = "CLevel2D.dwType";
constexpr std::string_view KEY_TUTORIAL = "Tutorial";
constexpr std::string_view KEY_TUTORIAL_EXT = "TutorialExt";

/// Whether the player has been told in this run that the progress could not be saved.
bool bSaveFailureTold = false;

struct tagSETTING
{
    std::string_view key;
    float fDefault;
    float (*pfnGet)();
    void (*pfnSet)(float fValue);
};

constexpr tagSETTING aSettings[] = {
    {"SoundVolume", 1, GetSoundVolume, SetSoundVolume},
    {"MusicVolume", 1, GetMusicVolume, SetMusicVolume},
    {"cv.fScale", 1, [] { return cv.fScale; }, [](float fValue) { cv.fScale = fValue; }},
    {"cv.vCenter.x", 0.5f, [] { return cv.vCenter.x; }, [](float fValue) { cv.vCenter.x = fValue; }},
    {"cv.vCenter.y", 0.5f, [] { return cv.vCenter.y; }, [](float fValue) { cv.vCenter.y = fValue; }},
};

CText<32> NameKey(size_t slot)
{
    return CText<32>::Formatted("OSEnv.Slots[%zu].szName", slot);
}

uint32_t GetSlotValue(std::string_view key, uint32_t dwDefault = 0)
{
    return static_cast<uint32_t>(pSaveIni->GetInt(OSEnv.szSlot, key, static_cast<int32_t>(dwDefault)));
}

void SetSlotValue(std::string_view key, uint32_t dwValue)
{
    pSaveIni->SetInt(OSEnv.szSlot, key, static_cast<int32_t>(dwValue));
}

void SetActiveSlot(uint32_t dwSlot)
{
    OSEnv.dwSlot = dwSlot < PROFILE_SLOTS ? dwSlot : 0;
    OSEnv.szSlot.Format("%u", OSEnv.dwSlot);
}

/// Replaying an earlier level never takes back how far the player has come.
void StoreProgress(const tagPROGRESS& progress, uint32_t dwLevelType)
{
    if (progress.dwLvlNo >= OSEnv.dwLvlMax)
        SetSlotValue(KEY_LEVEL, progress.dwLvlNo);
    SetSlotValue(KEY_SCORE, progress.dwScore);
    SetSlotValue(KEY_HINTS, progress.dwHints);
    SetSlotValue(KEY_TYPE, dwLevelType);
}

/// The level that the player is at is one that they have reached.
void StoreProgress(uint32_t dwLevelType)
{
    OSEnv.dwLvlMax = std::max(OSEnv.dwLvlMax, OSEnv.dwLvlNo);
    StoreProgress(GetProgress(), dwLevelType);
}

void ClearProgress()
{
    OSEnv.dwLvlNo = OSEnv.dwLvlMax = OSEnv.dwScore = 0;
    OSEnv.dwHints = STARTING_HINTS;
    OSEnv.dwTutorial = OSEnv.dwTutorialExt = 0;
}

/// The text in memory stays as it is, so the next save writes all of it again. The player hears of the first failure
/// only; the log has every one.
void WriteSaveFile()
{
    if (pSaveIni->SaveEncrypted(szSavePath, szFlurryId))
        return;
    LogSaveFailure(szSavePath);
    if (!std::exchange(bSaveFailureTold, true))
        ShowNotice(Translate("Could NOT save your progress!"));
}

/// The next save would overwrite a file that is not a save of this game, or one that could not be read, so it goes
/// aside whole first. Where the system would not say which file was read, none is moved: it might be a save that
/// another copy of the game has written since.
void PutDamagedSaveAside(const std::optional<tagDISKFILEID>& fileId)
{
    if (const auto szAside = fileId ? PutDamagedFileAside(szSavePath, *fileId) : std::nullopt)
        Log(LOG_NORMAL, "Could NOT read %s, put it aside as %s", szSavePath.CStr(), szAside->CStr());
    else
        Log(LOG_NORMAL, "Could NOT read %s, nor put it aside!", szSavePath.CStr());
    ShowNotice(Translate("Could NOT read your progress!"));
}

bool TakeTutorial(uint32_t& dwMark, std::string_view key)
{
    if (dwMark == 0)
        dwMark = GetSlotValue(key);
    if (dwMark != 0)
        return false;
    dwMark = 1;
    SetSlotValue(key, dwMark);
    WriteSaveFile();
    return true;
}
} // namespace

void LoadProfiles()
{
    szSavePath = LocalFilePath(".sav");
    szFlurryId = GetMetaValue("FlurryId").value_or("");
    bSaveFailureTold = false;
    pSaveIni = std::make_unique<CIniFile>();
    if (pSaveIni->LoadEncrypted(szSavePath, szFlurryId) == EIniLoad::Damaged)
        PutDamagedSaveAside(pSaveIni->GetLoadedFileId());

    // A name is one line as it stands, so a '|' in it is the player's and no line break.
    for (size_t slot = 0; slot < PROFILE_SLOTS; ++slot)
        OSEnv.Slots[slot].szName = pSaveIni->GetValue(CONFIG_SECTION, NameKey(slot));
    SwitchProfile(
        static_cast<uint32_t>(pSaveIni->GetInt(CONFIG_SECTION, KEY_SLOT, static_cast<int32_t>(OSEnv.dwSlot))));
    if (auto& szName = OSEnv.Slots[OSEnv.dwSlot].szName; szName.Empty())
        szName = Translate("Player");
}

uint32_t LoadLevelType()
{
    return GetSlotValue(KEY_TYPE);
}

void LoadSettings()
{
    for (const tagSETTING& setting : aSettings)
        setting.pfnSet(pSaveIni->GetFloat(OSEnv.szSlot, setting.key, setting.fDefault));
}

void SwitchProfile(uint32_t dwSlot)
{
    SetActiveSlot(dwSlot);
    OSEnv.dwLvlNo = OSEnv.dwLvlMax = static_cast<uint32_t>(std::max(0, pSaveIni->GetInt(OSEnv.szSlot, KEY_LEVEL, 0)));
    ClampLevelNumber();
    OSEnv.dwScore = GetSlotValue(KEY_SCORE);
    OSEnv.dwHints = GetSlotValue(KEY_HINTS, STARTING_HINTS);
    // The marks are read when they are needed.
    OSEnv.dwTutorial = OSEnv.dwTutorialExt = 0;
}

void CreateProfile(uint32_t dwSlot, std::string_view name, uint32_t dwLevelType)
{
    SetActiveSlot(dwSlot);
    OSEnv.Slots[OSEnv.dwSlot].szName = name;
    ResetProgress(dwLevelType);
}

void DeleteProfile(uint32_t dwSlot)
{
    OSEnv.Slots[dwSlot].szName.Clear();
    if (dwSlot != OSEnv.dwSlot)
        return;
    for (uint32_t dwOther = 0; dwOther < PROFILE_SLOTS; ++dwOther)
    {
        if (!OSEnv.Slots[dwOther].szName.Empty())
            return SwitchProfile(dwOther);
    }
    // Should the program end before a new name is entered, slot 0 must not be saved with this player's progress.
    SetActiveSlot(0);
    ClearProgress();
}

void ResetProgress(uint32_t dwLevelType)
{
    ClearProgress();
    StoreProgress(dwLevelType);
    SetSlotValue(KEY_TUTORIAL, 0);
    SetSlotValue(KEY_TUTORIAL_EXT, 0);
    WriteSaveFile();
}

bool TakeFirstTutorial()
{
    return TakeTutorial(OSEnv.dwTutorial, KEY_TUTORIAL);
}

bool TakeMatch3Tutorial()
{
    return TakeTutorial(OSEnv.dwTutorialExt, KEY_TUTORIAL_EXT);
}

tagPROGRESS GetProgress()
{
    return {.dwLvlNo = OSEnv.dwLvlNo, .dwScore = OSEnv.dwScore, .dwHints = OSEnv.dwHints};
}

void SaveProgress(uint32_t dwLevelType)
{
    StoreProgress(dwLevelType);
    WriteSaveFile();
}

void SaveProgress(const tagPROGRESS& progress, uint32_t dwLevelType)
{
    StoreProgress(progress, dwLevelType);
    WriteSaveFile();
}

void SaveProfiles()
{
    pSaveIni->SetInt(CONFIG_SECTION, KEY_SLOT, static_cast<int32_t>(OSEnv.dwSlot));
    for (size_t slot = 0; slot < PROFILE_SLOTS; ++slot)
        pSaveIni->SetString(CONFIG_SECTION, NameKey(slot).View(), OSEnv.Slots[slot].szName.View());
    WriteSaveFile();
}

void SaveEverything(uint32_t dwLevelType)
{
    StoreProgress(dwLevelType);
    for (const tagSETTING& setting : aSettings)
        pSaveIni->SetFloat(OSEnv.szSlot, setting.key, setting.pfnGet());
    SaveProfiles();
}
