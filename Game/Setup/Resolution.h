/// The screens are painted at several sizes, each in a folder of its own. The game draws at one of them and the engine
/// scales the result to the window.
#pragma once

#include "Common/Core/Strings/Text.h"
#include "Platform/System/Geometry.h"

struct tagRESOLUTION
{
    bool bEnabled = false; ///< The data has this folder.
    uint32_t dwWidth = 0;
    uint32_t dwHeight = 0;
    CText<8> szFolder;
};

extern std::array<tagRESOLUTION, 7> aResolutions;

/// The size and the folder of the chosen row. They stay for the run, since all that is loaded belongs to them.
extern uint32_t dwSceneWidth;
extern uint32_t dwSceneHeight;
extern CText<8> szResFolder;

/// The middle of the scene that even a 4:3 display shows.
extern RECT rcSafeFrame;

/// The 16:9 screen of the dialog main menus, as wide as the part of the scene that the window shows.
extern uint32_t dwMenuWidth;
extern uint32_t dwMenuHeight;

/// Chooses the enabled row whose height is nearest to the window's.
void ChooseScene(int32_t iWindowHeight);

/// Sets `dwDefWidth`, `dwDefHeight` and the menu's size: the scene, cropped or padded to the window's shape.
void FitSceneToWindow(int32_t iWidth, int32_t iHeight, float fAspect);
