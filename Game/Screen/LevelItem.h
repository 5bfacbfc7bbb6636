/// Every screen is described by a Level.ini: a list of items, each an image with a rectangle and a name. The names
/// give the items their roles.
#pragma once

#include "Common/Core/Maths/Rect.h"
#include "Common/Core/Strings/Strings.h"
#include "Common/Render/Images/ImageBuffer.h"
#include "Common/Render/Textures/Texture.h"

#include <vector>

class CSingleEmitter;

/// Values of `tagITEMPLANE::dwPlane`.
constexpr uint32_t PLANE_OPAQUE = 0; ///< The one that is played on.
constexpr uint32_t PLANE_TRANSLUCENT = 1;
constexpr uint32_t PLANE_PARALLAX = 16;
constexpr uint32_t PLANE_NO_IMAGE = 0x80000000;

/// Bits of `tagLEVELITEM::dwAlerts` in a level.
constexpr uint32_t ALERT_TOO_SMALL = 0x10000;
constexpr uint32_t ALERT_OUTSIDE_FRAME = 0x20000;

/// The plane that an item is painted on.
struct tagITEMPLANE
{
    uint32_t dwPlane = PLANE_OPAQUE;
    float fParallax = 1; ///< How much of the camera's zoom it takes.
    float fScale = 1;    ///< About the item's centre.
    float fOpacity = 1;  ///< Of a translucent layer.
};

struct tagLEVELITEM : tagITEMPLANE
{
    /// Whether it is on the list of this try, found or not.
    bool IsListed() const { return bChosen && !bFixed; }
    bool IsSought() const { return IsListed() && !bFound; }
    /// Whether it has been found and is still on its way out of the scene.
    bool IsBeingTaken() const { return bFound && fListScale != 0; }
    bool NameHas(std::string_view part) const { return Contains(szName, part); }
    bool TextHas(std::string_view part) const { return Contains(szText, part); }

    RECT rcItem; ///< In pixels of the scene.
    CTextureHandle htexImage;
    CTextureHandle htexShape; ///< Its silhouette or highlighted form.
    bool bFixed = false;      ///< Scenery, never to be found.
    bool bIcon = false;
    bool bText = false;
    bool bDummy = false; ///< It has no image to be drawn.
    bool bChosen = false;
    bool bFound = false; ///< In menus and on the map: hidden.
    float fTakeTime = 0;
    tagVEC4 vTake = {0, 0, 0, 1}; ///< Where on the screen it was found.
    bool bHinted = false;
    float fHintTime = 0;
    float fListScale = 0; ///< Of its entry in the HUD's list, which shrinks to 0 as it is taken.
    uint32_t dwItemState = 0;
    uint32_t dwAlerts = 0;
    std::unique_ptr<CImageBuffer> pMask;    ///< Grey; a tap hits where it is not black.
    CSingleEmitter* pTakeEmitter = nullptr; ///< The emitter manager owns it.
    CText<16> szAction;
    CPath szName; ///< As in the file.
    CPath szText; ///< What the player reads.
};

using CItems = std::vector<tagLEVELITEM>;

/// One line of a Level.ini, with nothing loaded yet.
struct tagITEMENTRY
{
    tagLEVELITEM item;
    CPath szImagePath;
};

/// All the lines of a Level.ini, and how many of them count.
struct tagLEVELFILE
{
    size_t maxItems = 0;
    std::vector<tagITEMENTRY> aEntries;
};

constexpr std::string_view LEVEL_SECTION = "Level";

tagLEVELFILE ReadLevelFile(std::string_view path);

/// Loads the entry's own image, without its shape and its mask.
bool LoadItemImage(tagITEMENTRY& entry);

/// The items of a screen with all their images, and on their planes. The items of a level are checked for being fair.
CItems LoadLevelItems(std::string_view path, bool bLevel);
