#include "Tools/Baker/Art/Scenes.h"

#include "Common/Core/Maths/Rect.h"
#include "Tools/Baker/Art/ImageFiles.h"
#include "Tools/Baker/Texts/Languages.h"

#include <algorithm>
#include <charconv>

namespace Baker
{
namespace
{

constexpr std::string_view ITEM_PREFIX = "item-";
constexpr std::string_view HIDE_SHADOWS = ".shadow { display: none !important; }";

/// What a 4:3 display shows below the HUD.
constexpr RECT PLAYFIELD = {240, 160, 1680, 1080};

/// The game warns of an item that is less than a fortieth of the screen both ways.
constexpr int SMALLEST_SHARE = 40;

/// A tap this near to an item, in canvas units, still finds it.
constexpr int TAP_REACH = 12;

/// The game draws the far plane this much larger than its rectangle, to have some in hand when the view pans.
constexpr double FAR_MAGNIFICATION = 4.0 / 3.0;

/// Words by which the game would take an item for a plane, or drop it.
constexpr std::array<std::string_view, 5> RESERVED_WORDS = {"bkgd", "darken", "darker", "dummy", "lighting"};

class CSceneCutter
{
public:
    CSceneCutter(CBakery& owner, const Path& file, int iScene)
        : bakery(owner), drawing(owner, file), shadowless(owner, file, HIDE_SHADOWS),
          folders(CScreenFolder::ForAllResolutions(owner, SceneScreenName(iScene)))
    {
    }

    /// Returns the English names of the findable items.
    std::vector<std::string> CutAll();

    void CutFar(const tagLAYER& layer, tagCUTOUT& cutout);
    void CutBackground(const tagLAYER& layer, tagCUTOUT& cutout);
    void CutItem(const tagLAYER& layer, tagCUTOUT& cutout);
    void CutDecor(const tagLAYER& layer, tagCUTOUT& cutout);
    void CutNear(const tagLAYER& layer, tagCUTOUT& cutout);
    void CutShade(const tagLAYER& layer, tagCUTOUT& cutout);

private:
    bool CheckItem(const tagLAYER& layer, std::string_view name, const RECT& box) const;
    void AddFixed(const std::string& key, const std::string& name, const tagCUTOUT& cutout);
    void AddIslands(const std::string& key, const std::string& name, tagCUTOUT& cutout);

    CBakery& bakery;
    CDrawing drawing;
    CDrawing shadowless;
    std::vector<CScreenFolder> folders;
    std::vector<std::string> itemNames;
    bool bHasFar = false;
    bool bHasBackground = false;
};

struct tagLAYERKIND
{
    std::string_view id; ///< A whole id, or the start of one when it ends in '-'.
    int iDepth;          ///< No layer may follow one of a greater depth.
    void (CSceneCutter::*pfnCut)(const tagLAYER&, tagCUTOUT&);

    bool Matches(std::string_view other) const { return id.ends_with('-') ? other.starts_with(id) : other == id; }
};

constexpr std::array LAYER_KINDS = {
    tagLAYERKIND{"far", 0, &CSceneCutter::CutFar},        tagLAYERKIND{"bkgd", 1, &CSceneCutter::CutBackground},
    tagLAYERKIND{ITEM_PREFIX, 2, &CSceneCutter::CutItem}, tagLAYERKIND{"decor-", 2, &CSceneCutter::CutDecor},
    tagLAYERKIND{"near", 3, &CSceneCutter::CutNear},      tagLAYERKIND{"shade", 4, &CSceneCutter::CutShade},
};

std::vector<std::string> CSceneCutter::CutAll()
{
    int iDepth = 0;
    for (const tagLAYER& layer : drawing.Layers())
    {
        const auto* kind = std::ranges::find_if(LAYER_KINDS, [&](const auto& each) { return each.Matches(layer.id); });
        if (kind == LAYER_KINDS.end() || kind->iDepth < iDepth)
        {
            drawing.Error(layer, "the layers of a scene are far, bkgd, item-* and decor-*, near, shade, in this order");
            continue;
        }
        iDepth = kind->iDepth;
        if (std::optional<tagCUTOUT> cutout = drawing.Cut(layer))
            (this->*kind->pfnCut)(layer, *cutout);
    }
    if (!drawing.Layers().empty() && !bHasBackground)
        drawing.Error(drawing.Layers().front(), "the scene has no bkgd");

    for (CScreenFolder& folder : folders)
        folder.Finish();
    return itemNames;
}

void CSceneCutter::CutFar(const tagLAYER& layer, tagCUTOUT& cutout)
{
    // Shrunk into the middle of its rectangle, the painting is drawn at the size at which it was painted.
    const double fWidth = cutout.canvas.iWidth * FAR_MAGNIFICATION;
    const double fHeight = cutout.canvas.iHeight * FAR_MAGNIFICATION;
    const tagAREA area = {(cutout.canvas.iWidth - fWidth) / 2, (cutout.canvas.iHeight - fHeight) / 2, fWidth, fHeight};
    for (CScreenFolder& folder : folders)
    {
        const RECT rect = folder.Place(CANVAS);
        AddTexture(bakery, folder.PathOf(layer.id), Resample(cutout.canvas, area, rect.Width(), rect.Height()));
        folder.AddItem(layer.id, "bkgd3plane", CANVAS, true);
    }
    bHasFar = true;
}

void CSceneCutter::CutBackground(const tagLAYER& layer, tagCUTOUT& cutout)
{
    if (!bHasFar && !IsOpaque(cutout.canvas))
        drawing.Error(layer, "must cover the whole canvas, since there is no far layer behind it");
    cutout.box = CANVAS;
    AddFixed(layer.id, "bkgd2plane", cutout);
    bHasBackground = true;
}

bool CSceneCutter::CheckItem(const tagLAYER& layer, std::string_view name, const RECT& box) const
{
    const auto holds = [name](std::string_view word) { return name.find(word) != std::string_view::npos; };
    if (name.empty() || name.find_first_not_of("abcdefghijklmnopqrstuvwxyz_-") != std::string_view::npos ||
        std::ranges::any_of(RESERVED_WORDS, holds))
        drawing.Error(layer, "an item's name is in lower case with '_' for spaces, without digits or reserved words");
    else if (UnionRectInt(box, PLAYFIELD) != PLAYFIELD)
        drawing.Error(layer, "reaches under the HUD or beyond what a 4:3 display shows");
    else if (box.Width() < CANVAS.right / SMALLEST_SHARE && box.Height() < CANVAS.bottom / SMALLEST_SHARE)
        drawing.Error(layer, "is too small to be found");
    else
        return true;
    return false;
}

void CSceneCutter::CutItem(const tagLAYER& layer, tagCUTOUT& cutout)
{
    std::string name = layer.id.substr(ITEM_PREFIX.size());
    if (!CheckItem(layer, name, cutout.box))
        return;
    const std::optional<tagCUTOUT> solid = shadowless.Cut(layer);
    if (!solid)
        return;

    for (CScreenFolder& folder : folders)
    {
        const tagRESOLUTION& resolution = folder.Resolution();
        const RECT rect = folder.Place(cutout.box);
        const tagBITMAP shape = PixelsUnder(*solid, rect, resolution);
        const tagBITMAP mask = Surroundings(shape, TAP_REACH * resolution.iHeight / CANVAS.bottom);
        bakery.Add(folder.PathOf(layer.id + ".png"), EncodePng(PixelsUnder(cutout, rect, resolution)));
        bakery.Add(folder.PathOf(layer.id + "_b.png"), EncodeAlphaPng(shape));
        bakery.Add(folder.PathOf(layer.id + "_a.jpg"), EncodeAlphaJpeg(mask));
        // The list shows what follows the second '_'.
        folder.AddItem(layer.id, "hidden_item_" + name, cutout.box, false);
    }
    std::ranges::replace(name, '_', ' ');
    itemNames.push_back(name);
}

void CSceneCutter::CutDecor(const tagLAYER& layer, tagCUTOUT& cutout)
{
    AddIslands(layer.id, "decor", cutout);
}

void CSceneCutter::CutNear(const tagLAYER& layer, tagCUTOUT& cutout)
{
    AddIslands(layer.id, "near1plane", cutout);
}

void CSceneCutter::CutShade(const tagLAYER& layer, tagCUTOUT& cutout)
{
    // Light and shade are soft, so a quarter of the texels will do.
    cutout.box = CANVAS;
    cutout.fDetail = 0.5;
    AddFixed(layer.id, "darken", cutout);
}

void CSceneCutter::AddFixed(const std::string& key, const std::string& name, const tagCUTOUT& cutout)
{
    for (CScreenFolder& folder : folders)
    {
        folder.AddImage(key, cutout);
        folder.AddItem(key, name, cutout.box, true);
    }
}

/// A layer that is mostly empty costs less to load and to draw as several small images.
void CSceneCutter::AddIslands(const std::string& key, const std::string& name, tagCUTOUT& cutout)
{
    int iIsland = 0;
    for (const RECT& island : InkIslands(cutout.canvas))
    {
        cutout.box = GrownWithin(island, CLEAR_MARGIN, CANVAS);
        AddFixed(key + "-" + std::to_string(++iIsland), name, cutout);
    }
}

} // namespace

std::string SceneScreenName(int iScene)
{
    return (iScene < 10 ? "H0" : "H") + std::to_string(iScene);
}

void BakeScene(CBakery& bakery, const Path& file)
{
    const std::string name = file.filename();
    int iScene = 0;
    std::from_chars(name.data(), name.data() + name.size(), iScene);
    if (iScene <= 0)
    {
        bakery.Error(file, "", "a scene's file name begins with its number");
        return;
    }
    CheckItemNames(bakery, file, CSceneCutter(bakery, file, iScene).CutAll());
}

} // namespace Baker
