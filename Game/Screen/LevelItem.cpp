/*
 * Builds a screen's items from its Level.ini. The file is first parsed into entries without
 * images; LoadLevelItems then goes through them in file order, drops those that do not count,
 * loads the images, settles the plane and whether the item is scenery, and checks the rest when it
 * is a level. The order of the lines matters, because the first item kept becomes scenery and a
 * plane marker can carry over to the items after it.
 */
#include "Game/Screen/LevelItem.h"

#include "Common/Core/Files/IniFile.h"
#include "Common/Core/Files/Path.h"
#include "Common/Core/Log/Log.h"
#include "Common/Core/Strings/Scanner.h"
#include "Game/Screen/ItemNames.h"
#include "Game/Setup/Resolution.h"

namespace
{
constexpr std::string_view COUNT_KEY = "NumFiles";
/// Far beyond any screen, and small enough for sums of coordinates never to overflow.
constexpr int32_t MAX_COORDINATE = 1 << 20;
/// An item is hard to hit when it is less than this part of the screen both ways.
constexpr uint32_t SMALLEST_PART = 40;

/// A word in an item's name that puts it on another plane.
struct tagPLANEMARKER
{
    std::string_view word;
    tagITEMPLANE plane;
    bool bLasts; ///< The items after it lie on that plane too.
};

constexpr tagITEMPLANE SHADE = {.dwPlane = PLANE_TRANSLUCENT, .fOpacity = 0.55f};
constexpr tagPLANEMARKER aPlaneMarkers[] = {
    {"darken", SHADE, false},
    {"darker", SHADE, false},
    {"3plane", {.dwPlane = PLANE_PARALLAX, .fParallax = 0.75f, .fScale = 1 / 0.75f}, true},
    {"2plane", {}, true},
    {"1plane", {.dwPlane = PLANE_PARALLAX, .fParallax = 1.25f}, true},
};

tagLEVELITEM ParseItem(std::string_view line)
{
    tagLEVELITEM item;
    RECT& rc = item.rcItem;
    int32_t iUnused = 0;
    // The columns are read by position, so the four that are not used still have to be consumed to
    // reach the flags and the name.
    CScanner(line).ReadList(rc.left, rc.top, rc.right, rc.bottom, iUnused, iUnused, iUnused, iUnused, item.bFixed,
                            item.bChosen, item.bFound, item.szName);
    for (int32_t* pEdge : {&rc.left, &rc.top, &rc.right, &rc.bottom})
        *pEdge = std::clamp(*pEdge, -MAX_COORDINATE, MAX_COORDINATE);
    // The roles and plane markers are looked for in szText, so it must be made before
    // LoadLevelItems tests it.
    MakeItemDisplayName(item);
    return item;
}

void LoadShapeAndMask(tagITEMENTRY& entry)
{
    // An image path ending in "apple" leads to "apple_b" for the shape and "apple_a.jpg" for the
    // mask. Without a readable mask, pMask stays null.
    entry.item.htexShape = LoadTexture(JoinPath(entry.szImagePath, "_b"));
    auto pMask = std::make_unique<CImageBuffer>();
    if (pMask->LoadJpegGrey(JoinPath(entry.szImagePath, "_a.jpg")))
        entry.item.pMask = std::move(pMask);
}

void PutOnPlane(tagLEVELITEM& item, tagITEMPLANE& currentPlane)
{
    // The reference to the base makes the assignments below replace the four plane fields and
    // nothing else of the item.
    tagITEMPLANE& plane = item;
    plane = currentPlane;
    // The first match in the table's order wins. After "3plane" the following items stay on that
    // plane until another lasting marker comes, and "2plane" brings back the default one; "darken"
    // affects its own item alone.
    const auto* pMarker = std::ranges::find_if(aPlaneMarkers, [&](auto& marker) { return item.TextHas(marker.word); });
    if (pMarker != std::end(aPlaneMarkers))
    {
        plane = pMarker->plane;
        if (pMarker->bLasts)
            currentPlane = plane;
    }
    // This comes after the markers so that it overrides their plane. currentPlane is left alone,
    // so one missing image does not affect the items that follow.
    if (!item.bDummy && !item.htexImage)
        item.dwPlane = PLANE_NO_IMAGE;
    item.bFixed |= item.dwPlane != PLANE_OPAQUE;
}

void CheckFindable(tagITEMENTRY& entry)
{
    const RECT& rc = entry.item.rcItem;
    // The union equals the safe frame only when the item adds nothing to it, that is, when it lies
    // wholly inside.
    if (UnionRectInt(rc, rcSafeFrame) != rcSafeFrame)
    {
        entry.item.dwAlerts |= ALERT_OUTSIDE_FRAME;
        Log(LOG_NORMAL, "Warning: %s is not in the safe frame!", entry.szImagePath.CStr());
    }
    // The divisions are whole: a scene of 1024 by 768 gives 25 and 19, so 24 by 18 raises the
    // alert, but a long thin item of 200 by 5 does not.
    if (std::cmp_less(rc.Width(), dwSceneWidth / SMALLEST_PART) &&
        std::cmp_less(rc.Height(), dwSceneHeight / SMALLEST_PART))
    {
        entry.item.dwAlerts |= ALERT_TOO_SMALL;
        Log(LOG_NORMAL, "Warning: %s may be too small!", entry.szImagePath.CStr());
    }
}
} // namespace

tagLEVELFILE ReadLevelFile(std::string_view path)
{
    const CIniFile ini(path);
    tagLEVELFILE file;
    file.maxItems = static_cast<size_t>(std::max(0, ini.GetInt(LEVEL_SECTION, COUNT_KEY, 0)));

    CText<256> szKey;
    CText<256> szValue;
    for (size_t index = 0; ini.GetEntry(LEVEL_SECTION, index, szKey.Buffer(), szValue.Buffer()); ++index)
    {
        // The count stands in the same section as the items, so it must not be taken for one.
        if (!EqualsNoCase(szKey, COUNT_KEY))
            file.aEntries.push_back({ParseItem(szValue), JoinPath(FolderOf(path), szKey)});
    }
    return file;
}

bool LoadItemImage(tagITEMENTRY& entry)
{
    entry.item.htexImage = LoadTexture(entry.szImagePath);
    return entry.item.htexImage != nullptr;
}

CItems LoadLevelItems(std::string_view path, bool bLevel)
{
    tagLEVELFILE file = ReadLevelFile(path);
    CItems items;
    tagITEMPLANE currentPlane;
    for (tagITEMENTRY& entry : file.aEntries)
    {
        tagLEVELITEM& item = entry.item;
        // The limit is compared with the items kept, so "lighting" entries do not use it up.
        if (items.size() == file.maxItems || item.TextHas("lighting"))
            continue;
        item.bFixed |= items.empty() || item.TextHas("bkgd");
        item.bDummy = item.TextHas("dummy");
        if (!item.bDummy && LoadItemImage(entry))
            LoadShapeAndMask(entry);
        // Needs the image loaded already, and has to precede the check below, since it may turn
        // the item into scenery.
        PutOnPlane(item, currentPlane);
        if (bLevel && !item.bFixed)
            CheckFindable(entry);
        items.push_back(std::move(item));
    }
    return items;
}
