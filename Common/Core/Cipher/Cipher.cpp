/*
 * Turns a buffer into its enciphered or deciphered form under a password. Both directions share
 * one path, which works on a zeroed copy and leaves the caller's data untouched.
 */
#include "Common/Core/Cipher/Cipher.h"

#include "Common/Core/Cipher/MD5.h"
#include "Common/Core/Strings/Strings.h"
#include "Platform/System/Aes.h"

#include <algorithm>

namespace
{
CMemBlock RunCipher(std::span<const uint8_t> data, std::string_view password, ECipherDirection direction)
{
    // Rounds up to whole blocks of 16 bytes: 17 bytes take 32, while 16 stay 16 with no block
    // added.
    CMemBlock result = CMemBlock::AllocZeroed((data.size() + AES_BLOCK_BYTES - 1) / AES_BLOCK_BYTES * AES_BLOCK_BYTES);
    if (!result)
        return {};
    std::ranges::copy(data, result.Data());

    const auto key = CMD5(password).digest;
    const auto chain = CMD5(AsText(key)).digest;
    return AesCbc({key, chain}, direction, result.Bytes()) ? std::move(result) : CMemBlock();
}
} // namespace

CMemBlock EncryptBuffer(std::span<const uint8_t> data, std::string_view password)
{
    return RunCipher(data, password, ECipherDirection::Encipher);
}

CMemBlock DecryptBuffer(std::span<const uint8_t> data, std::string_view password)
{
    return RunCipher(data, password, ECipherDirection::Decipher);
}
