/*
 * Decodes a baseline JPEG file into grey or RGB bytes held in one shared Image, where they stay
 * until taken or released. Decode reads segments up to the scan header: the frame sizes the
 * planes, and the tables are stored where the components point to them. ReadScan then fills the
 * planes block by block, and PackGrey or ConvertColor turns them into rows without gaps. As Image
 * and HuffmanTables are shared, only one file can be decoded at a time.
 */
#include "Common/Render/Images/JpegDecoder.h"

#include "Common/Core/Files/MemReader.h"
#include "Common/Core/Maths/Integer.h"
#include "Common/Render/Images/JpegSamples.h"

#include <algorithm>
#include <bit>
#include <numeric>

namespace
{
constexpr uint32_t START_OF_IMAGE = 0xffd8;
constexpr uint8_t MARKER_BASELINE_FRAME = 0xc0;
constexpr uint8_t MARKER_HUFFMAN_TABLES = 0xc4;
constexpr uint8_t MARKER_SCAN = 0xda;
constexpr uint8_t MARKER_QUANTIZERS = 0xdb;
constexpr uint8_t MARKER_RESTART_INTERVAL = 0xdd;
constexpr uint8_t MARKER_APPLICATION = 0xe0; ///< And the fifteen after it.
constexpr uint8_t MARKER_COMMENT = 0xfe;
constexpr uint8_t MARKER_TEMPORARY = 0x01;
constexpr uint8_t MARKER_FIRST_RESTART = 0xd0;
constexpr uint8_t MARKER_END_OF_IMAGE = 0xd9;

/// These stand alone, without a length and a segment: the restarts, the start and end of the image.
bool IsStandaloneMarker(uint8_t marker)
{
    return marker == MARKER_TEMPORARY || (marker >= MARKER_FIRST_RESTART && marker <= MARKER_END_OF_IMAGE);
}

struct tagCOMPONENT
{
    uint8_t id = 0;
    uint32_t dwBlocksX = 0; ///< The sampling factors: this component's blocks in one MCU.
    uint32_t dwBlocksY = 0;
    tagJPEGCODING coding;
    tagJPEGPLANE plane;
};

uint32_t ReadBigEndian16(CMemReader& reader)
{
    // The high byte needs a statement of its own, because C++ does not fix which operand of | is
    // evaluated first.
    const uint32_t dwHigh = reader.U8();
    return dwHigh << 8 | reader.U8();
}

/// DC 0, DC 1, AC 0 and AC 1. They are too large to be made for each image.
std::array<CHuffmanTable, 4> HuffmanTables;

/// The decoding of one file. The steps return a `JPEG_*` code.
class CJpegImage
{
public:
    int32_t Decode(std::span<const uint8_t> file);

    uint32_t dwWidth = 0;
    uint32_t dwHeight = 0;
    uint32_t dwComponents = 0;
    CMemBlock pixels;

private:
    int32_t ReadSegment(uint8_t marker, CMemReader& file);
    int32_t ReadFrame(CMemReader& segment);
    int32_t AllocatePlanes();
    static int32_t ReadHuffmanTables(CMemReader& segment);
    int32_t ReadQuantizers(CMemReader& segment);
    int32_t ReadScanHeader(CMemReader& segment);
    int32_t ReadScan(std::span<const uint8_t> data);
    bool ReadMcu(CJpegScanReader& reader, size_t column, size_t row);
    int32_t PackGrey();
    int32_t ConvertColor();

    std::span<tagCOMPONENT> Components() { return std::span(components).first(dwComponents); }

    std::array<tagCOMPONENT, 3> components;
    std::array<CJpegQuantizers, 4> quantizers{};
    uint32_t dwMcuColumns = 0;
    uint32_t dwMcuRows = 0;
    uint32_t dwRestartInterval = 0;
    CJpegBlock block{};
};

CJpegImage Image;

int32_t CJpegImage::Decode(std::span<const uint8_t> file)
{
    CMemReader reader(file);
    if (ReadBigEndian16(reader) != START_OF_IMAGE)
        return JPEG_NOT_JPEG;

    // The loop ends once the scan's header has been read. What remains of the file is coded data
    // and no longer a chain of segments, so it goes to ReadScan whole.
    for (uint8_t marker = 0; marker != MARKER_SCAN;)
    {
        const bool bMarker = reader.U8() == 0xff;
        marker = reader.U8();
        if (!bMarker || reader.Failed())
            return JPEG_SYNTAX_ERROR;
        if (const int32_t iResult = ReadSegment(marker, reader); iResult != JPEG_OK)
            return iResult;
    }
    if (const int32_t iResult = ReadScan(reader.Bytes(reader.Remaining())); iResult != JPEG_OK)
        return iResult;
    return dwComponents == 1 ? PackGrey() : ConvertColor();
}

int32_t CJpegImage::ReadSegment(uint8_t marker, CMemReader& file)
{
    // None of them has a place before the scan.
    if (IsStandaloneMarker(marker))
        return JPEG_UNSUPPORTED;
    // The length counts its own two bytes; a smaller one wraps around to more than any file has.
    CMemReader segment(file.Bytes(size_t{ReadBigEndian16(file)} - 2));
    // Running out of data outranks the step's own result, since that may rest on values that were
    // not in the file. The step has run by the time this looks at the readers, because its result
    // is the argument.
    const auto checked = [&](int32_t iResult) {
        return file.Failed() || segment.Failed() ? JPEG_SYNTAX_ERROR : iResult;
    };
    switch (marker)
    {
    case MARKER_BASELINE_FRAME:
        return checked(ReadFrame(segment));
    case MARKER_HUFFMAN_TABLES:
        return checked(ReadHuffmanTables(segment));
    case MARKER_QUANTIZERS:
        return checked(ReadQuantizers(segment));
    case MARKER_SCAN:
        return checked(ReadScanHeader(segment));
    case MARKER_RESTART_INTERVAL:
        dwRestartInterval = ReadBigEndian16(segment);
        return checked(JPEG_OK);
    default:
        // Comments and application segments are skipped, as their bytes have already been taken
        // from the file. Other markers, such as 0xc2 for a progressive frame, change how the image
        // is coded and end the decoding.
        return checked(marker == MARKER_COMMENT || (marker & 0xf0) == MARKER_APPLICATION ? JPEG_OK : JPEG_UNSUPPORTED);
    }
}

int32_t CJpegImage::ReadFrame(CMemReader& segment)
{
    // Six bytes are fixed, and at least one component must follow them.
    if (segment.Remaining() <= 6)
        return JPEG_SYNTAX_ERROR;
    const uint8_t precision = segment.U8();
    dwHeight = ReadBigEndian16(segment);
    dwWidth = ReadBigEndian16(segment);
    const uint8_t count = segment.U8();
    if (precision != 8 || (count != 1 && count != 3))
        return JPEG_UNSUPPORTED;
    if (dwWidth == 0 || dwHeight == 0 || !segment.Require(count, 3))
        return JPEG_SYNTAX_ERROR;

    // Set only after the count is known to be 1 or 3, because Components takes that many from an
    // array of three.
    dwComponents = count;
    for (tagCOMPONENT& component : Components())
    {
        component.id = segment.U8();
        const uint8_t factors = segment.U8();
        const uint8_t table = segment.U8();
        // A byte of 0x21 means two blocks across and one down.
        component.dwBlocksX = factors >> 4;
        component.dwBlocksY = factors & 15;
        for (const uint32_t dwFactor : {component.dwBlocksX, component.dwBlocksY})
        {
            // Powers of two pass. A factor of 3 is valid in the format but not supported here,
            // while 0 is an error.
            if (!std::has_single_bit(dwFactor))
                return dwFactor == 0 ? JPEG_SYNTAX_ERROR : JPEG_UNSUPPORTED;
        }
        if (table >= quantizers.size())
            return JPEG_SYNTAX_ERROR;
        // Only the address is kept, so a table that arrives after the frame but before the scan
        // still counts. It points into this object, so the image must stay in place while it is
        // decoded.
        component.coding.pQuantizers = &quantizers[table];
    }
    // A lone component is stored block after block, whatever its factors say. With 2 by 2 kept,
    // ReadMcu would take four blocks for each MCU and put them in the wrong places.
    if (dwComponents == 1)
        components[0].dwBlocksX = components[0].dwBlocksY = 1;
    return AllocatePlanes();
}

int32_t CJpegImage::AllocatePlanes()
{
    // Two 16-bit sides and three components can exceed 32 bits, hence the wider product. The later
    // sizes in bytes rely on this limit.
    if (uint64_t{dwWidth} * dwHeight * dwComponents > INT32_MAX)
        return JPEG_OUT_OF_MEMORY;
    const uint32_t dwMaxX = std::ranges::max_element(Components(), {}, &tagCOMPONENT::dwBlocksX)->dwBlocksX;
    const uint32_t dwMaxY = std::ranges::max_element(Components(), {}, &tagCOMPONENT::dwBlocksY)->dwBlocksY;
    // An MCU spans 8 pixels for each block of the largest factor. With a factor of 2, a width of
    // 100 needs 100 / 16 rounded up, 7 columns.
    dwMcuColumns = DivideUp(dwWidth, dwMaxX * 8);
    dwMcuRows = DivideUp(dwHeight, dwMaxY * 8);

    for (tagCOMPONENT& component : Components())
    {
        tagJPEGPLANE& plane = component.plane;
        // The plane's share of the picture, rounded up: at half resolution a width of 101 gives 51
        // samples.
        plane.dwWidth = DivideUp(dwWidth * component.dwBlocksX, dwMaxX);
        plane.dwHeight = DivideUp(dwHeight * component.dwBlocksY, dwMaxY);
        const bool bSubsampled = component.dwBlocksX < dwMaxX || component.dwBlocksY < dwMaxY;
        // A reduced plane needs three samples each way. At half resolution a picture 4 wide has 2
        // and is refused, while one 5 wide has 3 and passes.
        if (bSubsampled && std::min(plane.dwWidth, plane.dwHeight) < 3)
            return JPEG_UNSUPPORTED;
        // The room is for whole MCUs, because ReadMcu also writes the blocks that reach over the
        // picture's edge. The 7 columns for a width of 100 take 112 samples at factor 2 and 56 at
        // factor 1.
        if (!plane.Allocate(dwMcuColumns * component.dwBlocksX * 8, dwMcuRows * component.dwBlocksY * 8))
            return JPEG_OUT_OF_MEMORY;
    }
    return JPEG_OK;
}

int32_t CJpegImage::ReadHuffmanTables(CMemReader& segment)
{
    // One segment may hold several tables. Each needs a selector and MAX_LENGTH counts, so exactly
    // MAX_LENGTH bytes are too few; what is left after the loop is an error.
    while (segment.Remaining() > CHuffmanTable::MAX_LENGTH)
    {
        const uint8_t selector = segment.U8();
        if (selector & ~0x13)
            return JPEG_SYNTAX_ERROR;
        // The format allows tables 2 and 3, but a baseline image uses only 0 and 1, and there is
        // no room for more.
        if (selector & 0x02)
            return JPEG_UNSUPPORTED;
        const auto counts = segment.Bytes(CHuffmanTable::MAX_LENGTH);
        // The counts say how many codes each length has, so their sum is the number of symbols
        // that follow.
        const auto symbols = segment.Bytes(std::accumulate(counts.begin(), counts.end(), size_t{0}));
        // The high nibble chooses DC or AC and the lowest bit the table: 0x11 gives 1 * 2 + 1 = 3,
        // which is AC 1.
        if (segment.Failed() || !HuffmanTables[(selector >> 4) * 2 + (selector & 1)].Build(counts, symbols))
            return JPEG_SYNTAX_ERROR;
    }
    return segment.Remaining() == 0 ? JPEG_OK : JPEG_SYNTAX_ERROR;
}

int32_t CJpegImage::ReadQuantizers(CMemReader& segment)
{
    while (segment.Remaining() != 0)
    {
        const uint8_t table = segment.U8();
        // The high nibble would announce 16-bit entries. That makes the byte at least 16, so the
        // range test refuses it too.
        if (table >= quantizers.size() || !segment.Read(quantizers[table]))
            return JPEG_SYNTAX_ERROR;
    }
    return JPEG_OK;
}

int32_t CJpegImage::ReadScanHeader(CMemReader& segment)
{
    // All components must come in this one scan; a file that spreads them over several is refused.
    if (segment.U8() != dwComponents)
        return JPEG_UNSUPPORTED;
    // The count is still 0 when no frame came before the scan. Without this test, a scan that
    // names no components would get through.
    if (dwComponents == 0)
        return JPEG_SYNTAX_ERROR;
    for (tagCOMPONENT& component : Components())
    {
        const uint8_t id = segment.U8();
        const uint8_t tables = segment.U8();
        // The components must come in the frame's order, and each nibble may choose only table 0
        // or 1.
        if (id != component.id || (tables & ~0x11))
            return JPEG_SYNTAX_ERROR;
        component.coding.pDC = &HuffmanTables[tables >> 4];
        component.coding.pAC = &HuffmanTables[2 + (tables & 1)];
    }
    constexpr std::array<uint8_t, 3> WHOLE_SPECTRUM_AT_ONCE = {0, 63, 0};
    return std::ranges::equal(segment.Bytes(3), WHOLE_SPECTRUM_AT_ONCE) ? JPEG_OK : JPEG_UNSUPPORTED;
}

int32_t CJpegImage::ReadScan(std::span<const uint8_t> data)
{
    CJpegScanReader reader;
    if (!reader.Open(data))
        return JPEG_OUT_OF_MEMORY;
    for (uint32_t dwMcu = 0; dwMcu < dwMcuColumns * dwMcuRows; ++dwMcu)
    {
        // With an interval of 4, restart 0 is due before MCU 4 and restart 1 before MCU 8. The
        // numbers go up to 7 and begin again at 0; none precedes the first MCU.
        if (dwRestartInterval != 0 && dwMcu != 0 && dwMcu % dwRestartInterval == 0)
        {
            if (!reader.ReadRestart((dwMcu / dwRestartInterval - 1) % 8))
                return JPEG_SYNTAX_ERROR;
            // DC values are stored as differences from the block before, and a restart begins that
            // chain again at zero.
            for (tagCOMPONENT& component : Components())
                component.coding.dwPredictor = 0;
        }
        if (!ReadMcu(reader, dwMcu % dwMcuColumns, dwMcu / dwMcuColumns))
            return JPEG_SYNTAX_ERROR;
    }
    return reader.HitStrayMarker() ? JPEG_SYNTAX_ERROR : JPEG_OK;
}

bool CJpegImage::ReadMcu(CJpegScanReader& reader, size_t column, size_t row)
{
    for (tagCOMPONENT& component : Components())
    {
        for (size_t y = 0; y < component.dwBlocksY; ++y)
        {
            uint8_t* pOut = component.plane.Row((row * component.dwBlocksY + y) * 8) + column * component.dwBlocksX * 8;
            for (size_t x = 0; x < component.dwBlocksX; ++x, pOut += 8)
            {
                const EJpegBlock kind = reader.ReadBlock(component.coding, block);
                if (kind == EJpegBlock::Damaged)
                    return false;
                (kind == EJpegBlock::Flat ? InverseDctFlat : InverseDct)(block, pOut, component.plane.stride);
            }
        }
    }
    return true;
}

// Closes the gaps that whole blocks leave at the row ends. With a width of 100 and a stride of
// 104, row 1 moves from byte 104 to 100. Going from the top, a row lands at or before its old
// place, so no unread row is overwritten. The block keeps its size and may be longer than the
// picture.
int32_t CJpegImage::PackGrey()
{
    tagJPEGPLANE& plane = components[0].plane;
    for (size_t y = 1; y < dwHeight && plane.stride != dwWidth; ++y)
        std::copy(plane.Row(y), plane.Row(y) + dwWidth, plane.Row(0) + y * dwWidth);
    pixels = std::move(plane.samples);
    return JPEG_OK;
}

int32_t CJpegImage::ConvertColor()
{
    std::array<CJpegEnlarger, 3> planes;
    for (size_t i = 0; i < planes.size(); ++i)
    {
        // The planes are moved out of the components, so this can run only once for each decoded
        // file.
        if (!planes[i].Open(std::move(components[i].plane), dwWidth, dwHeight))
            return JPEG_OUT_OF_MEMORY;
    }
    const size_t rowSize = size_t{dwWidth} * 3;
    pixels = CMemBlock::Alloc(rowSize * dwHeight);
    if (!pixels)
        return JPEG_OUT_OF_MEMORY;
    for (uint32_t y = 0; y < dwHeight; ++y)
        ConvertToRgb(planes[0].Row(y), planes[1].Row(y), planes[2].Row(y), dwWidth, pixels.Data() + y * rowSize);
    return JPEG_OK;
}
} // namespace

int32_t DecodeJpeg(std::span<const uint8_t> file)
{
    // Decode relies on fresh fields: a restart interval or predictor left from the file before
    // would spoil this one.
    ReleaseJpeg();
    return Image.Decode(file.first(file.size() & INT32_MAX));
}

void ReleaseJpeg()
{
    // The assignment frees the pixels and sets the sizes to zero. The Huffman tables lie outside
    // the image and need their own clearing, or a file that lacks one could use its predecessor's.
    Image = {};
    for (CHuffmanTable& table : HuffmanTables)
        table.Clear();
}

uint32_t GetJpegWidth()
{
    return Image.dwWidth;
}

uint32_t GetJpegHeight()
{
    return Image.dwHeight;
}

bool IsJpegColor()
{
    // Ask this only after a successful decode, since an empty image has 0 components and counts as
    // colour.
    return Image.dwComponents != 1;
}

std::span<const uint8_t> GetJpegImage()
{
    // The block can be longer than the picture, as PackGrey does not shrink it.
    return Image.pixels.Bytes().first(Image.pixels ? GetJpegImageSize() : 0);
}

size_t GetJpegImageSize()
{
    return size_t{Image.dwComponents} * Image.dwWidth * Image.dwHeight;
}

CMemBlock TakeJpegImage()
{
    // The release runs after the return value has been built, so the pixels are already out when
    // the image is reset. The size is lost with it.
    const CScopeExit release(ReleaseJpeg);
    return std::move(Image.pixels);
}
