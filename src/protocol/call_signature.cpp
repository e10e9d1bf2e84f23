#include "protocol/call_signature.h"

#include <array>

#include <fmt/format.h>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>

namespace fk::protocol {
namespace {

std::string Hmac(std::string_view secret, std::string_view text) {
  std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
  unsigned int size = 0;
  HMAC(EVP_sha256(), secret.data(), static_cast<int>(secret.size()),
       reinterpret_cast<const unsigned char*>(text.data()), text.size(), digest.data(), &size);
  std::string hex;
  hex.reserve(2 * size);
  for (unsigned int i = 0; i < size; ++i) fmt::format_to(std::back_inserter(hex), "{:02x}", digest[i]);
  return hex;
}

}  // namespace

std::string SignCall(std::string_view secret, const CallToSign& call) {
  return Hmac(secret, fmt::format("{}\n{}\n{}\n{}\n{}", call.method, call.path, call.requestId, call.time, call.body));
}

std::string SignAnswer(std::string_view secret, int status, std::string_view callSignature, std::string_view body) {
  return Hmac(secret, fmt::format("answer\n{}\n{}\n{}", status, callSignature, body));
}

bool SameSignature(std::string_view a, std::string_view b) {
  return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

}  // namespace fk::protocol
