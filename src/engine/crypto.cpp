/*
 * Wraps OpenSSL for callers that keep binary data in strings. In and Out recast the characters to
 * unsigned bytes, and Length narrows a size for the calls that count in int. Both AES functions
 * share RunAes, told apart by one flag. Buffers are sized for the largest result first and then
 * cut to what was really written.
 */
#include "engine/crypto.h"

#include <algorithm>
#include <climits>
#include <memory>

#include <fmt/format.h>
#include <openssl/evp.h>
#include <openssl/sha.h>

namespace fk {
namespace {

const unsigned char* In(std::string_view bytes) { return reinterpret_cast<const unsigned char*>(bytes.data()); }
unsigned char* Out(std::string& bytes) { return reinterpret_cast<unsigned char*>(bytes.data()); }

// OpenSSL counts in int, and Base64 grows its input by a third.
int Length(std::string_view bytes) {
  if (bytes.size() > INT_MAX / 2) throw CryptoError("the data is too long");
  return static_cast<int>(bytes.size());
}

bool IsBase64Digit(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}

std::string RunAes(std::string_view key, std::string_view iv, std::string_view input, bool encrypt) {
  // Checked here because OpenSSL is given bare pointers and reads 32 and 16 bytes from them
  // whatever the strings hold.
  if (key.size() != kAes256KeySize || iv.size() != kAesBlockSize) {
    throw std::invalid_argument("AES-256 takes a key of 32 bytes and an IV of 16");
  }
  const std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> context(EVP_CIPHER_CTX_new(),
                                                                                EVP_CIPHER_CTX_free);
  if (!context || !EVP_CipherInit_ex(context.get(), EVP_aes_256_cbc(), nullptr, In(key), In(iv), encrypt)) {
    throw std::runtime_error("AES-256 is not available");
  }
  // Padding adds 1 to 16 bytes, so one spare block is enough: 20 bytes encrypt to 32, and so do
  // 16.
  std::string output(input.size() + kAesBlockSize, '\0');
  int body = 0;
  int tail = 0;
  // Update writes whole blocks; Final puts the last one behind them or, when decrypting, checks
  // and strips the padding.
  if (!EVP_CipherUpdate(context.get(), Out(output), &body, In(input), Length(input)) ||
      !EVP_CipherFinal_ex(context.get(), Out(output) + body, &tail)) {
    throw CryptoError("the ciphertext has a wrong length or wrong padding");
  }
  output.resize(body + tail);
  return output;
}

}  // namespace

std::string Base64Encode(std::string_view bytes) {
  // Four digits for each group of three bytes begun, and one place for the NUL that
  // EVP_EncodeBlock appends. Four bytes reserve 9 characters and keep 8.
  std::string text((bytes.size() + 2) / 3 * 4 + 1, '\0');
  text.resize(EVP_EncodeBlock(Out(text), In(bytes), Length(bytes)));
  return text;
}

std::string Base64Decode(std::string_view text) {
  const size_t padding = text.ends_with("==") ? 2 : text.ends_with('=') ? 1 : 0;
  const std::string_view digits = text.substr(0, text.size() - padding);
  // EVP_DecodeBlock would let blanks at either end pass, so the digits are checked first. In
  // "====" two signs count as padding and the other two fail here.
  if (text.size() % 4 != 0 || !std::ranges::all_of(digits, [](char c) { return IsBase64Digit(c); })) {
    throw CryptoError("the text is not Base64");
  }
  std::string bytes(text.size() / 4 * 3, '\0');
  EVP_DecodeBlock(Out(bytes), In(text), Length(text));
  // The decoder turns padding into zero bytes: "TQ==" gives three bytes, of which one is kept.
  bytes.resize(bytes.size() - padding);
  return bytes;
}

std::string HexEncode(std::string_view bytes) {
  // The bytes go in as unsigned char, which fmt prints as numbers: a line feed becomes "0a".
  return fmt::format("{:02x}", fmt::join(In(bytes), In(bytes) + bytes.size(), ""));
}

std::string Sha1(std::string_view bytes) {
  std::string digest(SHA_DIGEST_LENGTH, '\0');
  SHA1(In(bytes), bytes.size(), Out(digest));
  return digest;
}

std::string Pbkdf2HmacSha1(std::string_view password, std::string_view salt, int iterations, std::size_t length) {
  std::string derived(length, '\0');
  if (!PKCS5_PBKDF2_HMAC_SHA1(password.data(), Length(password), In(salt), Length(salt), iterations, Length(derived),
                              Out(derived))) {
    throw std::invalid_argument("PBKDF2 refused its parameters");
  }
  return derived;
}

std::string Aes256CbcEncrypt(std::string_view key, std::string_view iv, std::string_view plain) {
  return RunAes(key, iv, plain, true);
}

std::string Aes256CbcDecrypt(std::string_view key, std::string_view iv, std::string_view cipher) {
  return RunAes(key, iv, cipher, false);
}

}  // namespace fk
