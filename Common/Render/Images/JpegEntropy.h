/// The JPEG decoder's first stage: from the bits of a scan to blocks of coefficients.
#pragma once

#include "Common/Core/Memory/Memory.h"

#include <array>

/// Coefficients column by column, which is how the first pass of the inverse transform wants them.
using CJpegBlock = std::array<int32_t, 64>;
/// In zigzag order.
using CJpegQuantizers = std::array<uint8_t, 64>;

/// Finds a code from the next 16 bits. The short codes, which are nearly all, have a table of their own: it stays in
/// the processor's first cache, and spares a tiny image the filling of 65536 entries.
class CHuffmanTable
{
public:
    static constexpr uint32_t MAX_LENGTH = 16;

    struct tagCODE
    {
        uint8_t length; ///< 0 where there is no code.
        uint8_t symbol;
    };

    /// From the number of codes of each length, and the symbols of them all. False when they are too many to exist.
    bool Build(std::span<const uint8_t> counts, std::span<const uint8_t> symbols);
    void Clear();

    tagCODE Find(uint32_t dwNextBits) const
    {
        const tagCODE code = shortCodes[dwNextBits >> (MAX_LENGTH - SHORT_LENGTH)];
        if (code.length != 0) [[likely]]
            return code;
        return dwNextBits < dwEnd ? longCodes[dwNextBits] : tagCODE{};
    }

private:
    static constexpr uint32_t SHORT_LENGTH = 10;

    uint32_t dwEnd = 0; ///< No code begins with these bits or higher ones.
    std::array<tagCODE, 1 << SHORT_LENGTH> shortCodes{};
    std::array<tagCODE, 1 << MAX_LENGTH> longCodes{};
};

/// How one component's blocks are coded.
struct tagJPEGCODING
{
    const CHuffmanTable* pDC = nullptr;
    const CHuffmanTable* pAC = nullptr;
    const CJpegQuantizers* pQuantizers = nullptr;
    uint32_t dwPredictor = 0;
};

enum class EJpegBlock
{
    Damaged,
    Flat, ///< Only the first coefficient is set.
    Detailed
};

class CJpegScanReader
{
public:
    /// Takes everything that follows the scan's header. False when there is no memory.
    bool Open(std::span<const uint8_t> data);

    /// Writes the coefficients that are coded into a block of zeros.
    EJpegBlock ReadBlock(tagJPEGCODING& coding, CJpegBlock& block);
    /// Whether the restart marker of this number, 0 to 7, is at the next byte.
    bool ReadRestart(uint32_t dwNumber);
    /// Whether the bits read so far run into a marker that has no place in a scan.
    bool HitStrayMarker() const;

private:
    /// The next bits, from the top bit down.
    struct tagWINDOW
    {
        /// Afterwards there are at least 56.
        void Refill();
        uint32_t Peek16() const { return static_cast<uint32_t>(qwBits >> 48); }
        void Drop(uint32_t dwBits);
        /// Drops a code and takes the signed value of `dwSize` bits after it.
        int32_t TakeValue(uint32_t dwCodeLength, uint32_t dwSize);

        uint64_t qwBits = 0;
        uint32_t dwCount = 0;
        const uint8_t* pNext = nullptr;
    };

    CMemBlock bytes; ///< The scan without its stuffing, then one bits, so that reading needs no checks.
    const uint8_t* pEnd = nullptr;
    bool bStrayMarker = false; ///< It is what ends the data.
    tagWINDOW window;
};
