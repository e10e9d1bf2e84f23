/*
 * Signs calls and answers with HMAC-SHA-256 under the shared secret. SignCall and SignAnswer each
 * build a short head of lines and leave the body separate, and Hmac feeds both into one digest.
 * Both sides must build the head byte for byte alike, or no signature matches.
 */
#include "protocol/call_signature.h"

#include <array>

#include <fmt/format.h>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>

namespace fk::protocol {
namespace {

// Of the parts one after another, so that a large body is not copied to be joined to them.
std::string Hmac(std::string_view secret, std::string_view head, std::string_view body) {
  std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
  unsigned int size = 0;
  HMAC_CTX* context = HMAC_CTX_new();
  HMAC_Init_ex(context, secret.data(), static_cast<int>(secret.size()), EVP_sha256(), nullptr);
  HMAC_Update(context, reinterpret_cast<const unsigned char*>(head.data()), head.size());
  HMAC_Update(context, reinterpret_cast<const unsigned char*>(body.data()), body.size());
  HMAC_Final(context, digest.data(), &size);
  HMAC_CTX_free(context);
  std::string hex;
  hex.reserve(2 * size);
  // Two digits a byte, with a leading zero, so the 32 bytes always give 64 characters.
  for (unsigned int i = 0; i < size; ++i) fmt::format_to(std::back_inserter(hex), "{:02x}", digest[i]);
  return hex;
}

}  // namespace

std::string SignCall(std::string_view secret, const CallToSign& call) {
  // An empty request id still leaves its own empty line, so the later fields keep their places.
  return Hmac(secret, fmt::format("{}\n{}\n{}\n{}\n", call.method, call.path, call.requestId, call.time), call.body);
}

std::string SignAnswer(std::string_view secret, int status, std::string_view callSignature, std::string_view body) {
  // Including the call's signature ties the answer to that call: the same status and body sent for
  // another call sign differently.
  return Hmac(secret, fmt::format("answer\n{}\n{}\n", status, callSignature), body);
}

bool SameSignature(std::string_view a, std::string_view b) {
  return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

}  // namespace fk::protocol
