/// An SVG source, whose top-level elements are rendered one at a time.
#pragma once

#include "Platform/System/Handle.h"
#include "Tools/Baker/Art/Bitmap.h"
#include "Tools/Baker/Bakery.h"

#include <librsvg/rsvg.h>

namespace Baker
{

/// Every drawing has this view box.
constexpr RECT CANVAS = {0, 0, 1920, 1080};

/// Clear pixels kept around a cut-out, so that its edge is filtered against them and not against the texture's border.
constexpr int CLEAR_MARGIN = 2;

/// A top-level element of a drawing.
struct tagLAYER
{
    std::string id;
    std::string role;        ///< data-role: what the game is to make of it
    std::optional<RECT> box; ///< data-box, "x y width height": its rectangle, where that is not just its ink
    double fDetail = 1;      ///< data-detail: texels for each pixel of the screen
};

/// A layer alone on the clear canvas, and its rectangle in canvas units. The bitmap is larger than the canvas when
/// the layer asks for more detail.
struct tagCUTOUT
{
    tagBITMAP canvas;
    RECT box;
    double fDetail = 1;
};

/// One thread uses a drawing at a time.
class CDrawing
{
public:
    /// A file that is not sound gives errors and a drawing without layers. The style sheet is laid over its own.
    CDrawing(CBakery& owner, Path source, std::string_view styleSheet = "");

    /// In paint order.
    const std::vector<tagLAYER>& Layers() const { return layers; }

    /// A layer that draws nothing and has no box of its own is an error.
    std::optional<tagCUTOUT> Cut(const tagLAYER& layer) const;

    void Error(const tagLAYER& layer, std::string_view what) const { bakery.Error(file, layer.id, what); }

private:
    bool ReadLayers();
    bool Open(std::string_view styleSheet);
    std::optional<tagBITMAP> Render(const tagLAYER& layer) const;

    CBakery& bakery;
    Path file;
    std::vector<tagLAYER> layers;
    CHandle<RsvgHandle, g_object_unref> pHandle;
};

} // namespace Baker
