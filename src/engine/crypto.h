// Hashes, ciphers and Base64. Binary data is held in strings, one byte to a character.
#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

namespace fk {

// Input that cannot be decoded or decrypted. A key or IV of the wrong size is the caller's mistake instead, and throws
// std::invalid_argument.
class CryptoError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The standard alphabet, padded. Decoding accepts nothing else, not even blanks.
std::string Base64Encode(std::string_view bytes);
std::string Base64Decode(std::string_view text);

// Lower-case hexadecimal digits.
std::string HexEncode(std::string_view bytes);

// The 20 bytes of the digest.
std::string Sha1(std::string_view bytes);
std::string Pbkdf2HmacSha1(std::string_view password, std::string_view salt, int iterations, std::size_t length);

constexpr std::size_t kAes256KeySize = 32;
constexpr std::size_t kAesBlockSize = 16;

// With PKCS7 padding. The IV is one block long.
std::string Aes256CbcEncrypt(std::string_view key, std::string_view iv, std::string_view plain);
std::string Aes256CbcDecrypt(std::string_view key, std::string_view iv, std::string_view cipher);

}  // namespace fk
