/*
 * Digests input that may arrive in pieces: `Update` collects bytes into a block, `Transform` folds
 * each full block into `state`, and `Final` pads the rest and writes the state out. An object that
 * has been finished needs `Init` before it takes new input.
 */
#include "Common/Core/Cipher/MD5.h"

#include "Common/Core/Files/MemReader.h"
#include "Common/Core/Strings/Strings.h"

#include <bit>
#include <cmath>

namespace
{
constexpr size_t STEPS = 64;
constexpr size_t COUNT_BYTES = 8;

struct tagROUND
{
    uint32_t (*pfnMix)(uint32_t b, uint32_t c, uint32_t d);
    size_t firstWord;
    size_t wordStride;
    std::array<int, 4> rotations;
};

constexpr tagROUND ROUNDS[] = {
    {[](uint32_t b, uint32_t c, uint32_t d) { return (b & c) | (~b & d); }, 0, 1, {7, 12, 17, 22}},
    {[](uint32_t b, uint32_t c, uint32_t d) { return (b & d) | (c & ~d); }, 1, 5, {5, 9, 14, 20}},
    {[](uint32_t b, uint32_t c, uint32_t d) { return b ^ c ^ d; }, 5, 3, {4, 11, 16, 23}},
    {[](uint32_t b, uint32_t c, uint32_t d) { return c ^ (b | ~d); }, 0, 7, {6, 10, 15, 21}},
};

uint32_t StepConstant(size_t step)
{
    // The whole part of 2^32 times |sin(step + 1)|, in radians: step 0 gives 0xd76aa478.
    return static_cast<uint32_t>(std::ldexp(std::abs(std::sin(static_cast<double>(step + 1))), 32));
}
} // namespace

CMD5::CMD5(std::string_view text) : CMD5()
{
    Update(AsBytes(text));
    Final();
}

void CMD5::Init()
{
    bFinal = false;
    count = 0;
    state = {0x67452301, 0xefcdab89, 0x98badcfe, 0x10325476};
}

void CMD5::Update(std::span<const uint8_t> data)
{
    for (const uint8_t value : data)
    {
        buffer[count / 8 % BLOCK_BYTES] = value;
        count += 8;
        if (count / 8 % BLOCK_BYTES == 0)
            Transform(buffer);
    }
}

void CMD5::Final()
{
    if (bFinal)
        return;
    std::array<uint8_t, COUNT_BYTES> length;
    // Saved before the padding, because `Update` counts the padding bytes too.
    Encode(length, std::array{static_cast<uint32_t>(count), static_cast<uint32_t>(count >> 32)});

    Update(std::array<uint8_t, 1>{0x80});
    // Stops at byte 56, so that the length fills the block exactly. Three bytes of input get 0x80
    // and 52 zeros; 60 bytes run over into a second block.
    while (count / 8 % BLOCK_BYTES != BLOCK_BYTES - COUNT_BYTES)
        Update(std::array<uint8_t, 1>{0});
    Update(length);

    Encode(digest, state);
    buffer = {};
    count = 0;
    bFinal = true;
}

void CMD5::Encode(std::span<uint8_t> bytes, std::span<const uint32_t> words)
{
    // Byte 5, for example, is word 1 shifted right by 8.
    for (size_t i = 0; i < bytes.size() && i / 4 < words.size(); ++i)
        bytes[i] = static_cast<uint8_t>(words[i / 4] >> i % 4 * 8);
}

void CMD5::Decode(std::span<uint32_t> words, std::span<const uint8_t> bytes)
{
    CMemReader reader(bytes);
    for (uint32_t& dwWord : words)
        dwWord = reader.U32();
}

void CMD5::Transform(std::span<const uint8_t, BLOCK_BYTES> block)
{
    std::array<uint32_t, BLOCK_BYTES / 4> words;
    Decode(words, block);

    auto [a, b, c, d] = state;
    for (size_t step = 0; step < STEPS; ++step)
    {
        const tagROUND& round = ROUNDS[step / words.size()];
        // The step counts on through all the rounds, which does no harm as 16 strides vanish in
        // the remainder: step 17 takes word (1 + 17 * 5) % 16 = 6.
        const uint32_t dwWord = words[(round.firstWord + step * round.wordStride) % words.size()];
        const uint32_t dwSum = a + round.pfnMix(b, c, d) + dwWord + StepConstant(step);
        // Moves d to a, c to d and b to c. The sum has to be formed before this, and b keeps its
        // old value for the addition below.
        a = std::exchange(d, std::exchange(c, b));
        b += std::rotl(dwSum, round.rotations[step % round.rotations.size()]);
    }
    state = {state[0] + a, state[1] + b, state[2] + c, state[3] + d};
}
