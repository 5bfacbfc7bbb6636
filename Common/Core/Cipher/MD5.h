/// The MD5 digest of RFC 1321.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

class CMD5
{
public:
    static constexpr size_t BLOCK_BYTES = 64;

    CMD5() { Init(); }
    /// The finished digest of a text.
    explicit CMD5(std::string_view text);

    void Init();
    void Update(std::span<const uint8_t> data);
    /// A second call changes nothing.
    void Final();

    /// Between words and their little-endian bytes.
    static void Encode(std::span<uint8_t> bytes, std::span<const uint32_t> words);
    static void Decode(std::span<uint32_t> words, std::span<const uint8_t> bytes);

    std::array<uint8_t, 16> digest{}; ///< Valid after `Final`.

private:
    void Transform(std::span<const uint8_t, BLOCK_BYTES> block);

    bool bFinal = false;
    std::array<uint8_t, BLOCK_BYTES> buffer{};
    uint64_t count = 0; ///< Of input bits.
    std::array<uint32_t, 4> state{};
};
