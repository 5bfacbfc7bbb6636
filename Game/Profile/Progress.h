/// The three player profiles and the enciphered save file that holds them: section [Config] with the names and the
/// active slot, and a section for each slot's progress and settings.
#pragma once

#include "Common/Core/Files/IniFile.h"

#include <memory>

constexpr uint32_t STARTING_HINTS = 5;

/// How far the active player has come, as the save keeps it.
struct tagPROGRESS
{
    uint32_t dwLvlNo = 0;
    uint32_t dwScore = 0;
    uint32_t dwHints = 0;
};

/// The save file's text. It is read once; every saver changes its own keys and writes all of it.
extern std::unique_ptr<CIniFile> pSaveIni;
extern CPath szSavePath;
/// The save file's password.
extern CText<32> szFlurryId;

/// Reads the save file, and from it the names and the active slot's progress. Whatever it lacks has its default.
void LoadProfiles();
/// The list type that the active slot played last.
uint32_t LoadLevelType();
/// The volumes and the view camera of the active slot.
void LoadSettings();

/// Makes a slot the active one and takes up its progress.
void SwitchProfile(uint32_t dwSlot);
/// Names a slot, makes it the active one and starts it at the beginning.
void CreateProfile(uint32_t dwSlot, std::string_view name, uint32_t dwLevelType);
/// Clears a slot's name. When it was the active one, the first that is still named takes over.
void DeleteProfile(uint32_t dwSlot);
/// Takes the active slot back to the beginning.
void ResetProgress(uint32_t dwLevelType);

/// Whether a tutorial is still to be shown to the active player; it then counts as shown.
bool TakeFirstTutorial();
bool TakeMatch3Tutorial();

/// The active player's figures as they stand.
tagPROGRESS GetProgress();
/// Level, score, hints and list type of the active slot.
void SaveProgress(uint32_t dwLevelType);
/// The same with figures that the player does not hold yet, or no longer: those of a level that has been won and
/// waits for its panel to count it, or that has been given up.
void SaveProgress(const tagPROGRESS& progress, uint32_t dwLevelType);
/// The names and which slot is active.
void SaveProfiles();
/// Both of these, and the settings.
void SaveEverything(uint32_t dwLevelType);
