/*
 * Reads an SVG drawing twice: pugixml lists and checks its top-level elements as layers, and
 * librsvg renders them one at a time by id. Any error while loading is reported to the bakery and
 * leaves the drawing without layers, so there is nothing to cut. `Cut` renders a layer on the full
 * canvas, so it keeps its place, and adds the box that it takes up in canvas units.
 */
#include "Tools/Baker/Art/Drawing.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <sstream>

#include <pugixml.hpp>

namespace Baker
{
namespace
{

constexpr double LEAST_DETAIL = 0.25;
constexpr double MOST_DETAIL = 2;

constexpr std::array<std::string_view, 6> UNDRAWN_ELEMENTS = {"defs", "style",    "title",
                                                              "desc", "metadata", "sodipodi:namedview"};

std::string TakeMessage(GError* pError)
{
    std::string message = pError ? pError->message : "cannot be rendered";
    g_clear_error(&pError);
    return message;
}

std::optional<RECT> ParseBox(const char* szBox)
{
    std::istringstream numbers(szBox);
    int x = 0;
    int y = 0;
    int iWidth = 0;
    int iHeight = 0;
    // A missing attribute arrives as an empty string and gives no box, and so does "0,0,9,9",
    // since commas are not read.
    if (!(numbers >> x >> y >> iWidth >> iHeight) || iWidth <= 0 || iHeight <= 0)
        return std::nullopt;
    return RECT{x, y, x + iWidth, y + iHeight};
}

/// Cairo keeps a pixel as one word, alpha in the highest byte and blue in the lowest.
Pixel FromCairo(const Pixel& stored)
{
    // Read as a word, so the byte order of the machine does not matter: opaque red is 0xffff0000
    // and gives 255, 0, 0, 255.
    const auto dwWord = std::bit_cast<uint32_t>(stored);
    return {static_cast<uint8_t>(dwWord >> 16), static_cast<uint8_t>(dwWord >> 8), static_cast<uint8_t>(dwWord),
            static_cast<uint8_t>(dwWord >> 24)};
}

} // namespace

CDrawing::CDrawing(CBakery& owner, Path source, std::string_view styleSheet) : bakery(owner), file(std::move(source))
{
    if (!ReadLayers() || !Open(styleSheet))
        layers.clear();
}

bool CDrawing::ReadLayers()
{
    const auto fail = [this](const std::string& element, std::string_view what) {
        bakery.Error(file, element, what);
        return false;
    };

    const std::string text = bakery.Read(file).value_or("");
    const auto lineAt = [&text](ptrdiff_t iOffset) {
        const auto end = text.begin() + std::clamp<ptrdiff_t>(iOffset, 0, std::ssize(text));
        return "line " + std::to_string(1 + std::count(text.begin(), end, '\n'));
    };

    pugi::xml_document document;
    if (const pugi::xml_parse_result parsed = document.load_string(text.c_str()); !parsed)
        return fail(lineAt(parsed.offset), parsed.description());
    const pugi::xml_node root = document.child("svg");
    // A root that is not svg ends here as well, as a null node has no view box.
    if (ParseBox(root.attribute("viewBox").value()) != CANVAS)
        return fail("svg", "the view box must be 0 0 1920 1080");

    for (const pugi::xml_node& node : root.children())
    {
        if (node.type() != pugi::node_element || std::ranges::count(UNDRAWN_ELEMENTS, node.name()) > 0)
            continue;
        const tagLAYER layer = {node.attribute("id").value(), node.attribute("data-role").value(),
                                ParseBox(node.attribute("data-box").value()),
                                node.attribute("data-detail").as_double(1)};
        if (layer.id.empty())
            return fail(lineAt(node.offset_debug()), "a top-level element needs an id");
        if (std::ranges::count(layers, layer.id, &tagLAYER::id) > 0)
            return fail(layer.id, "this id is used twice");
        // `ParseBox` gives none for a missing box and for a bad one; only the second is an error.
        if (node.attribute("data-box") && !layer.box)
            return fail(layer.id, "data-box must be x, y, width and height");
        // Put as a negation so that NaN fails too.
        if (!(layer.fDetail >= LEAST_DETAIL && layer.fDetail <= MOST_DETAIL))
            return fail(layer.id, "data-detail must lie between 0.25 and 2");
        layers.push_back(layer);
    }
    return true;
}

bool CDrawing::Open(std::string_view styleSheet)
{
    GError* pError = nullptr;
    pHandle.reset(rsvg_handle_new_from_file(file.c_str(), &pError));
    if (pHandle && rsvg_handle_set_stylesheet(pHandle.get(), reinterpret_cast<const guint8*>(styleSheet.data()),
                                              styleSheet.size(), &pError))
        return true;
    bakery.Error(file, "", TakeMessage(pError));
    return false;
}

std::optional<tagBITMAP> CDrawing::Render(const tagLAYER& layer) const
{
    // Less detail than 1 is still drawn at full size; 2 gives 3840 x 2160.
    const double fScale = std::max(1.0, layer.fDetail);
    const RsvgRectangle viewport = {0, 0, std::round(CANVAS.right * fScale), std::round(CANVAS.bottom * fScale)};
    tagBITMAP bitmap(static_cast<int>(viewport.width), static_cast<int>(viewport.height));

    // Cairo draws straight into the bitmap's own memory, which starts out clear and has to outlive
    // the surface.
    const CHandle<cairo_surface_t, cairo_surface_destroy> surface(cairo_image_surface_create_for_data(
        reinterpret_cast<unsigned char*>(bitmap.pixels.data()), CAIRO_FORMAT_ARGB32, bitmap.iWidth, bitmap.iHeight,
        bitmap.iWidth * static_cast<int>(sizeof(Pixel))));
    const CHandle<cairo_t, cairo_destroy> context(cairo_create(surface.get()));

    GError* pError = nullptr;
    if (!rsvg_handle_render_layer(pHandle.get(), context.get(), ("#" + layer.id).c_str(), &viewport, &pError))
    {
        Error(layer, TakeMessage(pError));
        return std::nullopt;
    }
    // Finishing writes out pending drawing, so it comes before the pixels are read.
    cairo_surface_finish(surface.get());
    std::ranges::transform(bitmap.pixels, bitmap.pixels.begin(), FromCairo);
    return bitmap;
}

std::optional<tagCUTOUT> CDrawing::Cut(const tagLAYER& layer) const
{
    std::optional<tagBITMAP> canvas = Render(layer);
    if (!canvas)
        return std::nullopt;
    // A box given in the drawing is taken as it is, without margin or search for ink.
    if (layer.box)
        return tagCUTOUT{std::move(*canvas), *layer.box, layer.fDetail};

    const std::optional<RECT> ink = InkBox(*canvas, canvas->Box());
    if (!ink)
    {
        Error(layer, "draws nothing on the canvas");
        return std::nullopt;
    }
    // From rendered pixels back to canvas units: at detail 2, 1121 * 1920 / 3840 gives 560.
    // Rounding down can take a little off the right and bottom, which the margin makes up for.
    const auto toCanvas = [iWidth = canvas->iWidth](int iPixel) { return iPixel * CANVAS.right / iWidth; };
    const RECT box = {toCanvas(ink->left), toCanvas(ink->top), toCanvas(ink->right), toCanvas(ink->bottom)};
    return tagCUTOUT{std::move(*canvas), GrownWithin(box, CLEAR_MARGIN, CANVAS), layer.fDetail};
}

} // namespace Baker
