/// The manifest values that belong to the game. `ReadLanguageList`, which the engine calls, is defined here.
#pragma once

/// Takes `AppInfo` and the product tag from "AppId", the first time, and the platform word from "Platform".
void ReadAppId();

/// Adds the DIP switches of "Features".
void ReadFeatures();
