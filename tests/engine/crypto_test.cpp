/*
 * Checks the text encodings, digests and AES helpers against known values, and that malformed
 * input raises an error instead of giving partial output.
 */
#include "engine/crypto.h"

#include <gtest/gtest.h>

namespace fk {
namespace {

TEST(Crypto, Base64IsPaddedAndStrict) {
  const std::pair<std::string, const char*> cases[] = {
      {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {std::string("\xfb\xff\0\0", 4), "+/8AAA=="}};
  for (const auto& [bytes, text] : cases) {
    EXPECT_EQ(Base64Encode(bytes), text);
    EXPECT_EQ(Base64Decode(text), bytes);
  }
  for (const char* text : {"Zg", "Z===", "====", "Zg==Zg==", " Zm9v   ", "Zm9\n", "-_8A"}) {
    EXPECT_THROW(Base64Decode(text), CryptoError) << text;
  }
}

// The vectors of RFC 3174 and RFC 6070.
TEST(Crypto, DigestsMatchThePublishedVectors) {
  EXPECT_EQ(HexEncode(Sha1("abc")), "a9993e364706816aba3e25717850c26c9cd0d89d");
  EXPECT_EQ(HexEncode(Pbkdf2HmacSha1("password", "salt", 2, 20)), "ea600e44311f192490414fa62d3027f05da0c066");
}

TEST(Crypto, DecryptionTellsBadInputFromABadKeySize) {
  const std::string key(kAes256KeySize, 'k');
  const std::string iv(kAesBlockSize, 'i');
  const std::string cipher = Aes256CbcEncrypt(key, iv, "exactly 16 bytes");
  // The text fills one block exactly, so the padding adds a whole second one.
  ASSERT_EQ(cipher.size(), 2 * kAesBlockSize);
  EXPECT_EQ(Aes256CbcDecrypt(key, iv, cipher), "exactly 16 bytes");
  // Empty input, input that has lost its padding block and a broken block are all refused.
  for (const size_t length : {0, 16, 31}) {
    EXPECT_THROW(Aes256CbcDecrypt(key, iv, cipher.substr(0, length)), CryptoError) << length;
  }
  // A wrong key size is the caller's mistake and raises a different type from bad data.
  EXPECT_THROW(Aes256CbcDecrypt("short", iv, cipher), std::invalid_argument);
}

}  // namespace
}  // namespace fk
