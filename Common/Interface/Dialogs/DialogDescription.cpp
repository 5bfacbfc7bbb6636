/// Reads a dialog's description, an ini file such as
///
///     [Canvas]
///     Canvas=1024 768
///     [Dialog]
///     Button=9 1000300 400 600 0 0 0 0 1 IDS_OK Ok OkDown OkOff
///
/// A widget's line holds its id, its flags in hexadecimal, its position and extent on the canvas, the origin and scale
/// of its text, a key of the text table, and a picture for each state, named from the description's folder. The line
/// may end anywhere after the numbers.
#include "Common/Core/Config/Language.h"
#include "Common/Core/Environment/OSEnv.h"
#include "Common/Core/Files/Path.h"
#include "Common/Core/Log/Log.h"
#include "Common/Core/Maths/Scalar.h"
#include "Common/Core/Strings/Scanner.h"
#include "Common/Core/Strings/Strings.h"
#include "Common/Interface/Dialogs/ImageDialog.h"
#include "Common/Interface/Widgets/ImageButton.h"
#include "Common/Interface/Widgets/ImageProgress.h"
#include "Common/Interface/Widgets/ImageTable.h"
#include "Common/Render/Device/Viewport.h"

namespace
{
/// Holds any value whole, so that neither a name nor a character is cut.
using CIniLine = CText<4096>;

constexpr size_t MAX_IMAGE_NAME = 63;
constexpr float LABEL_TEXT_X = 1.15f;
constexpr tagVEC2 TABLE_INSET = {0.05f, 0.1f};
constexpr int32_t TABLE_ROWS = 4;
constexpr float TABLE_TEXT_SCALE = 0.75f;
constexpr float TABLE_CAPTION_SCALE = 1.25f;

struct tagWIDGETLINE
{
    tagIMAGEDESC desc;
    tagFBOX canvasBox; ///< The position and the extent, in canvas pixels.

    float AspectFactor() const
    {
        return (desc.dwFlags & (IMGF_NO_ASPECT | IMGF_ASPECT)) == IMGF_NO_ASPECT ? 1 : fDialogAspect;
    }
};

template <typename TWidget>
std::unique_ptr<TWidget> MakePlaced(const tagWIDGETLINE& line)
{
    auto pWidget = std::make_unique<TWidget>();
    pWidget->Create(line.desc);
    const tagVEC2 vCorner = CanvasToScreen({line.canvasBox.fX, line.canvasBox.fY});
    pWidget->Place(vCorner.x, vCorner.y, line.AspectFactor());
    return pWidget;
}

std::unique_ptr<CImage> MakeButton(const tagWIDGETLINE& line)
{
    std::unique_ptr<CImage> pButton = MakePlaced<CImageButton>(line);
    tagFRECT& rcBox = pButton->rcBox;
    if (pButton->HasFlag(IMGF_ASPECT_POS))
    {
        pButton->ApplyAspectToImages(line.AspectFactor());
        ApplyAspectToPoint(rcBox.left, rcBox.top, line.AspectFactor());
    }
    if (pButton->HasFlag(IMGF_ANCHOR_END))
    {
        const tagFBOX& box = line.canvasBox;
        const tagVEC2 vEnd = CanvasToScreen({box.fX + box.fW, box.fY + box.fH});
        pButton->Move(vEnd.x - rcBox.right, vEnd.y - rcBox.bottom);
    }
    return pButton;
}

/// The text stands to the right of the picture, and the box reaches over it.
template <typename TWidget>
std::unique_ptr<CImage> MakeLabelled(const tagWIDGETLINE& line)
{
    std::unique_ptr<CImage> pWidget = MakePlaced<TWidget>(line);
    pWidget->rcBox.right *= 2;
    pWidget->fTextX = LABEL_TEXT_X;
    return pWidget;
}

/// Limited to far beyond any screen, so that the list view's sums cannot overflow.
int32_t ToListPixels(float fPixels)
{
    constexpr int32_t LIMIT = 1 << 20;
    return std::clamp(TruncToInt(fPixels), -LIMIT, LIMIT);
}

std::unique_ptr<CImage> MakeTable(const tagWIDGETLINE& line)
{
    std::unique_ptr<CImageTable> pTable = MakePlaced<CImageTable>(line);
    tagFRECT rc = Stretched(pTable->GetRect(), GetScreenSize());
    InflateRectF(rc, -rc.Width() * TABLE_INSET.x, -rc.Height() * TABLE_INSET.y);
    const POINT size = {ToListPixels(rc.Width()), ToListPixels(rc.Height())};

    CListView& list = *pTable->pListView;
    list.SetViewRect(ToListPixels(rc.left), ToListPixels(rc.top), size.x, size.y);
    list.SetRowRect(0, 0, size.x, size.y / TABLE_ROWS);
    list.SetTextScale(TABLE_TEXT_SCALE);
    list.SetCaptionScale(TABLE_CAPTION_SCALE);
    return pTable;
}

struct tagWIDGETKEY
{
    std::string_view key;
    uint32_t dwKind;
    std::unique_ptr<CImage> (*pfnMake)(const tagWIDGETLINE& line);
};

constexpr tagWIDGETKEY WIDGET_KEYS[] = {
    {"Bkgd", IMG_KIND_BKGD, MakePlaced<CImage>},
    {"Button", IMG_KIND_BUTTON, MakeButton},
    {"Check", IMG_KIND_CHECK, MakeLabelled<CImageButton>},
    {"Radio", IMG_KIND_RADIO, MakeLabelled<CImageButton>},
    {"Progress", IMG_KIND_PROGRESS, MakeLabelled<CImageProgress>},
    {"Table", IMG_KIND_BKGD, MakeTable},
};

std::optional<tagWIDGETLINE> ParseLine(std::string_view value, std::string_view folder)
{
    tagWIDGETLINE line;
    tagIMAGEDESC& desc = line.desc;
    tagFBOX& box = line.canvasBox;
    CScanner scanner(value);
    scanner.Read(desc.dwId).ReadHex(desc.dwFlags).Read(box.fX).Read(box.fY).Read(box.fW).Read(box.fH);
    if (!scanner.Read(desc.fTextX).Read(desc.fTextY).Read(desc.fTextScale))
        return std::nullopt;

    if (std::string_view textKey; scanner.Read(textKey) && pTexts)
    {
        CIniLine szText;
        pTexts->GetString(OSEnv.szLang, textKey, {}, szText.Buffer());
        desc.szText = szText.View();
    }

    for (CPath& szImage : desc.szImages)
    {
        std::string_view name;
        if (!scanner.Read(name))
            break;
        szImage = JoinPath(folder, name);
        if (name.size() > MAX_IMAGE_NAME || szImage.Empty())
            return std::nullopt;
    }
    return line;
}
} // namespace

bool CImageDialog::Load(std::string_view path)
{
    const CPath szPath = path;
    const CIniFile ini(path);
    POINT canvas;
    CScanner(ini.GetValue("Canvas", "Canvas")).Read(canvas.x).Read(canvas.y);
    if (canvas.x <= 0 || canvas.y <= 0)
    {
        Log(LOG_NORMAL, "Dialog %s: no usable canvas", szPath.CStr());
        return false;
    }
    SetDialogCanvas(static_cast<uint32_t>(canvas.x), static_cast<uint32_t>(canvas.y));

    CText<32> szKey;
    CIniLine szValue;
    for (size_t i = 0; ini.GetEntry("Dialog", i, szKey.Buffer(), szValue.Buffer()); ++i)
    {
        const auto pKey =
            std::ranges::find_if(WIDGET_KEYS, [&](const tagWIDGETKEY& row) { return EqualsNoCase(row.key, szKey); });
        if (pKey == std::end(WIDGET_KEYS))
            continue;
        std::optional<tagWIDGETLINE> line = ParseLine(szValue, FolderOf(path));
        if (!line)
        {
            Log(LOG_NORMAL, "Dialog %s: skipping %s=%s", szPath.CStr(), szKey.CStr(), szValue.CStr());
            continue;
        }
        line->desc.dwKind = pKey->dwKind;
        llWidgets.AddTail(pKey->pfnMake(*line));
    }
    return true;
}
