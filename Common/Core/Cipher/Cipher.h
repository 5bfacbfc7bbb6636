/// The save file's cipher: AES-128 in CBC mode over the data, filled up with zeros to whole blocks. The key is the MD5
/// digest of the password, and the initialisation vector that of the key. There is no header and no checksum.
#pragma once

#include "Common/Core/Memory/Memory.h"
#include "Platform/System/Aes.h"

#include <string_view>

/// Enciphered data is a whole number of these.
constexpr size_t CIPHER_BLOCK_BYTES = AES_BLOCK_BYTES;

/// Both give no block on failure. Deciphered data keeps the zeros at its end.
CMemBlock EncryptBuffer(std::span<const uint8_t> data, std::string_view password);
CMemBlock DecryptBuffer(std::span<const uint8_t> data, std::string_view password);
