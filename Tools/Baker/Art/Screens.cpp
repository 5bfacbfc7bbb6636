/*
 * Bakes drawings layer by layer, either into a screen's folders at every resolution or into single
 * textures at canvas size. BakeScreen opens the folders, lets AddBoard or AddItems fill them, and
 * finishes each one last, since that writes its Level.ini. Both fillers get a layer's box from
 * AddLayerImage, which adds the image on the way, and derive item rectangles or board settings
 * from it.
 */
#include "Tools/Baker/Art/Screens.h"

#include "Tools/Baker/Art/ImageFiles.h"
#include "Tools/Baker/Art/ScreenFolder.h"

#include <algorithm>
#include <sstream>

namespace Baker
{
namespace
{

using Folders = std::vector<CScreenFolder>;

/// Adds a layer's image to every folder and returns its box. A dummy has a box and no image.
std::optional<RECT> AddLayerImage(const CDrawing& drawing, const tagLAYER& layer, Folders& folders)
{
    if (layer.role.find("dummy") != std::string::npos)
    {
        if (!layer.box)
            drawing.Error(layer, "a dummy needs a data-box");
        // Without a box the result is empty, on which AddItems skips the layer and AddBoard gives
        // up its settings.
        return layer.box;
    }
    const std::optional<tagCUTOUT> cutout = drawing.Cut(layer);
    if (!cutout)
        return std::nullopt;
    for (CScreenFolder& folder : folders)
        folder.AddImage(layer.id, *cutout);
    return cutout->box;
}

void AddItems(const CDrawing& drawing, Folders& folders)
{
    for (const tagLAYER& layer : drawing.Layers())
    {
        if (layer.role.empty() || layer.role.find(' ') != std::string::npos)
        {
            drawing.Error(layer, "needs a data-role of one word");
        }
        else if (const std::optional<RECT> box = AddLayerImage(drawing, layer, folders))
        {
            for (CScreenFolder& folder : folders)
                folder.AddItem(layer.id, layer.role, *box, true);
        }
    }
}

/// The boxes of the layers that a match-3 board is laid out by, and the names of its blocks.
struct tagBOARDLAYOUT
{
    RECT board;
    RECT cell;
    RECT skip;
    std::string blocks;
};

void AddBoardSettings(const tagBOARDLAYOUT& layout, CScreenFolder& folder)
{
    const RECT origin = folder.Place(layout.board);
    // Only the cell's size matters here, so it is placed at the origin. Placed where it is drawn,
    // its rounded edges could change the size: at 1136 pixels across, 0 to 100 is 59 wide, but 4
    // to 104 becomes 2 to 62, which is 60.
    const RECT cell = folder.Place({0, 0, layout.cell.Width(), layout.cell.Height()});
    std::ostringstream board;
    // Columns and rows are counted in canvas units, so that every resolution gets the same
    // numbers. The division drops a remainder: a board 950 wide with cells of 100 has 9 columns.
    board << layout.board.Width() / layout.cell.Width() << ',' << layout.board.Height() / layout.cell.Height() << ','
          << origin.left << ',' << origin.top << ',' << cell.Width() << ',' << cell.Height();

    const RECT button = folder.Place(layout.skip);
    std::ostringstream skip;
    skip << button.left << ',' << button.top << ',' << button.Width() << ',' << button.Height() << ",Skip";

    folder.AddSetting("Blks", layout.blocks);
    folder.AddSetting("Board", board.str());
    folder.AddSetting("Skip", skip.str());
    folder.AddSetting("Scale", "1"); // The board is drawn at the size at which it is to be seen.
}

void AddBoard(const CDrawing& drawing, Folders& folders)
{
    tagBOARDLAYOUT layout;
    std::map<std::string, RECT*> wanted = {{"Board", &layout.board}, {"Cell", &layout.cell}, {"Skip_0", &layout.skip}};
    for (const tagLAYER& layer : drawing.Layers())
    {
        const std::optional<RECT> box = AddLayerImage(drawing, layer, folders);
        if (!box)
            return;
        if (layer.role == "block")
            layout.blocks += (layout.blocks.empty() ? "" : ",") + layer.id;
        // A found entry leaves the map, so the first layer with an id sets its box, and whatever
        // remains after the loop is missing from the drawing.
        if (const auto found = wanted.extract(layer.id))
            *found.mapped() = *box;
    }
    if (!wanted.empty())
    {
        drawing.Error({wanted.begin()->first, "", std::nullopt}, "the board needs this layer");
        return;
    }
    for (CScreenFolder& folder : folders)
        AddBoardSettings(layout, folder);
}

} // namespace

void BakeScreen(CBakery& bakery, const Path& file)
{
    const CDrawing drawing(bakery, file);
    // Drops up to two extensions, so "M3.screen.svg" gives "M3".
    const std::string screen = file.stem().stem();
    Folders folders = CScreenFolder::ForAllResolutions(bakery, screen);
    if (screen == "M3")
        AddBoard(drawing, folders);
    else
        AddItems(drawing, folders);
    for (CScreenFolder& folder : folders)
        folder.Finish();
}

void BakeSheet(CBakery& bakery, const Path& file)
{
    // At this resolution a pixel is a canvas unit, so a cut-out's box serves as the rectangle
    // without Place. A box 200 wide gives 200 texels, or 400 at a detail of 2.
    constexpr tagRESOLUTION AS_DRAWN = {CANVAS.right, CANVAS.bottom, ""};
    const CDrawing drawing(bakery, file);
    for (const tagLAYER& layer : drawing.Layers())
    {
        if (layer.role.empty())
            drawing.Error(layer, "needs the texture's name as its data-role");
        else if (const std::optional<tagCUTOUT> cutout = drawing.Cut(layer))
            AddTexture(bakery, layer.role, PixelsUnder(*cutout, cutout->box, AS_DRAWN));
    }
}

} // namespace Baker
