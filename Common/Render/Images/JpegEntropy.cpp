#include "Common/Render/Images/JpegEntropy.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace
{
constexpr uint8_t MARKER_RESTART = 0xd0;
constexpr uint8_t MARKER_END = 0xd9;
constexpr uint8_t SYMBOL_END_OF_BLOCK = 0x00;
constexpr uint8_t SYMBOL_SIXTEEN_ZEROS = 0xf0;

/// Once the window is this far past the data it holds only ones, so it need go no further.
constexpr size_t MAX_OVERRUN = 16;
/// Room for that, the longest block, a restart marker and a refill.
constexpr size_t PADDING = MAX_OVERRUN + 64 * 4 + 32;

/// The place in a `CJpegBlock` of each coefficient of the zigzag, which walks the diagonals in turn up and down.
constexpr auto ZIGZAG = [] {
    std::array<uint8_t, 64> places{};
    size_t count = 0;
    for (int iDiagonal = 0; iDiagonal < 15; ++iDiagonal)
    {
        for (int i = std::max(0, iDiagonal - 7); i <= std::min(7, iDiagonal); ++i)
        {
            const int iRow = iDiagonal % 2 ? i : iDiagonal - i;
            places[count++] = static_cast<uint8_t>((iDiagonal - iRow) * 8 + iRow);
        }
    }
    return places;
}();
} // namespace

bool CHuffmanTable::Build(std::span<const uint8_t> counts, std::span<const uint8_t> symbols)
{
    Clear();
    auto symbol = symbols.begin();
    for (uint8_t length = 1; length <= MAX_LENGTH; ++length)
    {
        const uint32_t dwEntries = 1 << (MAX_LENGTH - length);
        for (uint32_t i = 0; i < counts[length - 1]; ++i, dwEnd += dwEntries)
        {
            if (dwEnd + dwEntries > longCodes.size())
                return false;
            const tagCODE code = {length, *symbol++};
            if (length <= SHORT_LENGTH)
                std::fill_n(&shortCodes[dwEnd >> (MAX_LENGTH - SHORT_LENGTH)], 1 << (SHORT_LENGTH - length), code);
            else
                std::fill_n(&longCodes[dwEnd], dwEntries, code);
        }
    }
    return true;
}

void CHuffmanTable::Clear()
{
    if (std::exchange(dwEnd, 0) != 0)
        shortCodes = {};
}

inline void CJpegScanReader::tagWINDOW::Refill()
{
    static_assert(std::endian::native == std::endian::little);
    uint64_t qwNext;
    std::memcpy(&qwNext, pNext, sizeof qwNext);
    // Only whole bytes are counted; the part of a byte below them comes again with the next refill.
    qwBits |= __builtin_bswap64(qwNext) >> dwCount;
    pNext += (63 - dwCount) / 8;
    dwCount |= 56;
}

inline void CJpegScanReader::tagWINDOW::Drop(uint32_t dwBits)
{
    qwBits <<= dwBits;
    dwCount -= dwBits;
}

inline int32_t CJpegScanReader::tagWINDOW::TakeValue(uint32_t dwCodeLength, uint32_t dwSize)
{
    const uint64_t qwValue = qwBits << dwCodeLength;
    Drop(dwCodeLength + dwSize);
    // A leading zero marks a negative value. Signs are as good as random, so a branch here would be dear.
    const auto iNegative = static_cast<int32_t>(static_cast<int64_t>(~qwValue) >> 63);
    return static_cast<int32_t>(qwValue >> 1 >> (63 - dwSize)) + (iNegative & (1 - (1 << dwSize)));
}

bool CJpegScanReader::Open(std::span<const uint8_t> data)
{
    bytes = CMemBlock::Alloc(data.size() + PADDING);
    if (!bytes)
        return false;
    uint8_t* pOut = bytes.Data();
    while (!data.empty())
    {
        const auto* pMarker = static_cast<const uint8_t*>(std::memchr(data.data(), 0xff, data.size()));
        const size_t plain = pMarker ? pMarker - data.data() : data.size();
        pOut = std::copy_n(data.data(), plain, pOut);
        if (!pMarker)
            break;
        const uint8_t marker = plain + 1 < data.size() ? pMarker[1] : 1;
        const bool bRestart = (marker & ~7) == MARKER_RESTART;
        if (!bRestart && marker != 0x00 && marker != 0xff)
        {
            bStrayMarker = marker != MARKER_END;
            break;
        }
        pOut = std::copy_n(pMarker, bRestart ? 2 : 1, pOut);
        data = data.subspan(plain + 2);
    }
    pEnd = pOut;
    std::fill_n(pOut, PADDING, 0xff);
    window = {.pNext = bytes.Data()};
    return true;
}

EJpegBlock CJpegScanReader::ReadBlock(tagJPEGCODING& coding, CJpegBlock& block)
{
    // A copy, which the compiler can keep in registers.
    tagWINDOW bits = window;
    const CHuffmanTable& table = *coding.pAC;
    const CJpegQuantizers& quantizers = *coding.pQuantizers;

    bits.Refill();
    const auto dc = coding.pDC->Find(bits.Peek16());
    if (dc.length == 0 || dc.symbol > 15)
        return EJpegBlock::Damaged;
    coding.dwPredictor += bits.TakeValue(dc.length, dc.symbol);
    block[0] = static_cast<int32_t>(coding.dwPredictor * quantizers[0]);

    size_t k = 0;
    while (k < 63)
    {
        bits.Refill();
        const auto ac = table.Find(bits.Peek16());
        const uint32_t dwSize = ac.symbol & 15;
        if (dwSize == 0 && ac.symbol != SYMBOL_SIXTEEN_ZEROS)
        {
            if (ac.length == 0 || ac.symbol != SYMBOL_END_OF_BLOCK)
                return EJpegBlock::Damaged;
            bits.Drop(ac.length);
            break;
        }
        k += (ac.symbol >> 4) + 1;
        if (k > 63)
            return EJpegBlock::Damaged;
        block[ZIGZAG[k]] = bits.TakeValue(ac.length, dwSize) * quantizers[k];
    }

    bits.pNext = std::min(bits.pNext, pEnd + MAX_OVERRUN);
    window = bits;
    return k == 0 ? EJpegBlock::Flat : EJpegBlock::Detailed;
}

bool CJpegScanReader::ReadRestart(uint32_t dwNumber)
{
    window.Drop(window.dwCount % 8);
    window.Refill();
    const uint32_t dwMarker = window.Peek16();
    window.Drop(16);
    return dwMarker == (0xff00 | MARKER_RESTART) + dwNumber;
}

bool CJpegScanReader::HitStrayMarker() const
{
    return bStrayMarker && (window.pNext - pEnd) * 8 > window.dwCount;
}
