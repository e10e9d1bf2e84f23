/*
 * Encrypts and decrypts the save's text with one cipher for the whole process. Init derives the
 * key and the IV and puts them into a singleton, which Encrypt and Decrypt read on each call.
 */
#include "state/encryption_plugin.h"

#include <stdexcept>

#include "engine/crypto.h"
#include "engine/singleton.h"

namespace fk::EncryptionPlugin {
namespace {

constexpr size_t kSaltSize = 8;
constexpr int kIterations = 1000;

struct Cipher {
  std::string key;
  std::string iv;
};

const Cipher& InitialisedCipher() {
  const Cipher* cipher = SingletonIfAny<Cipher>();
  if (!cipher) throw std::logic_error("the save's cipher was used before EncryptionPlugin::Init");
  return *cipher;
}

}  // namespace

void Init(std::string_view password) {
  // A password shorter than eight bytes gives a shorter piece, which is filled up with zero bytes.
  std::string salt(password.substr(0, kSaltSize));
  salt.resize(kSaltSize, '\0');
  // One derivation yields 48 bytes: the first 32 are the key, the other 16 the IV.
  const std::string derived = Pbkdf2HmacSha1(password, salt, kIterations, kAes256KeySize + kAesBlockSize);
  Singleton<Cipher>() = {derived.substr(0, kAes256KeySize), derived.substr(kAes256KeySize)};
}

std::string Encrypt(std::string_view inStr) {
  const Cipher& cipher = InitialisedCipher();
  return Base64Encode(Aes256CbcEncrypt(cipher.key, cipher.iv, inStr));
}

std::string Decrypt(std::string_view inStr) {
  const Cipher& cipher = InitialisedCipher();
  return Aes256CbcDecrypt(cipher.key, cipher.iv, Base64Decode(inStr));
}

}  // namespace fk::EncryptionPlugin
