/// AES-128 in CBC mode, without padding.
#pragma once

#include <array>
#include <cstdint>
#include <span>

constexpr size_t AES_BLOCK_BYTES = 16;

struct tagAESKEY
{
    std::array<uint8_t, AES_BLOCK_BYTES> key;
    std::array<uint8_t, AES_BLOCK_BYTES> chain; ///< The initialisation vector.
};

enum class ECipherDirection
{
    Encipher,
    Decipher
};

/// Works in place on a whole number of blocks.
bool AesCbc(const tagAESKEY& key, ECipherDirection direction, std::span<uint8_t> data);
