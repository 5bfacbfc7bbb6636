/// What the screens share, loaded as the tuning says. Whatever is missing is null.
#pragma once

#include "Common/Render/Text/Fonts.h"
#include "Common/Render/Textures/Texture.h"

struct tagFONTSPEC;

inline CFontHandle pFontMenu;
inline CFontHandle pFontHud; ///< The item list.
inline CFontHandle pFontScore;
inline CFontHandle pFontSplash;
inline CFontHandle pFontDialog;
inline CTextureHandle htexTakeParticle;

CFontHandle LoadFont(const tagFONTSPEC& spec);

/// These, the sounds, the item names and the style of the message box.
void LoadGameAssets();
void FreeGameAssets();
