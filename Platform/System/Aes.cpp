#include "Platform/System/Aes.h"

#include "Platform/System/Handle.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>

#include <climits>

namespace
{
/// The library would otherwise clean itself up at exit, and if it was first used after the program's own at-exit
/// shutdown was registered, before that shutdown, whose save then finds it gone. Taken at load, before any use.
[[maybe_unused]] const int iLibraryReady = OPENSSL_init_crypto(OPENSSL_INIT_NO_ATEXIT, nullptr);
} // namespace

bool AesCbc(const tagAESKEY& key, ECipherDirection direction, std::span<uint8_t> data)
{
    if (data.size() % AES_BLOCK_BYTES != 0 || data.size() > INT_MAX)
        return false;

    const CHandle<EVP_CIPHER_CTX, EVP_CIPHER_CTX_free> pCipher(EVP_CIPHER_CTX_new());
    const int iEncipher = direction == ECipherDirection::Encipher;
    int iWritten = 0;
    return pCipher &&
           EVP_CipherInit_ex(pCipher.get(), EVP_aes_128_cbc(), nullptr, key.key.data(), key.chain.data(), iEncipher) &&
           EVP_CIPHER_CTX_set_padding(pCipher.get(), 0) &&
           EVP_CipherUpdate(pCipher.get(), data.data(), &iWritten, data.data(), static_cast<int>(data.size()));
}
