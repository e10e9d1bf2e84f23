/*
 * Builds the texts that requests and answers hash, and the hash itself. Client and backend must
 * pass the same fields in the same order, or the hashes of an intact message differ.
 */
#include "protocol/envelope.h"

#include <array>

#include <openssl/evp.h>
#include <openssl/sha.h>

#include "protocol/hash_text.h"

namespace fk::protocol {

std::string Hash(std::string_view text) {
  std::array<unsigned char, SHA_DIGEST_LENGTH> digest{};
  SHA1(reinterpret_cast<const unsigned char*>(text.data()), text.size(), digest.data());
  std::array<unsigned char, 2 * SHA_DIGEST_LENGTH> encoded{};
  // Base64 turns the 20 bytes into 28 characters, and EVP_EncodeBlock adds a terminating zero that
  // its result does not count, so the buffer of 40 has room and the zero stays out of the text.
  const int length = EVP_EncodeBlock(encoded.data(), digest.data(), digest.size());
  return {encoded.begin(), encoded.begin() + length};
}

std::string RequestText(const std::optional<std::string>& deviceId, int clientVersion, std::string_view clientPlatform,
                        Ticks timestamp, std::string_view payloadText, const std::optional<std::string>& sandbox) {
  constexpr std::string_view kReserved;
  return HashText(deviceId, clientVersion, clientPlatform, timestamp, payloadText, kReserved, sandbox);
}

std::string ResponseText(Ticks prevUpdateTimestamp, Ticks timestamp, std::string_view payloadText) {
  return HashText(prevUpdateTimestamp, timestamp, payloadText);
}

}  // namespace fk::protocol
