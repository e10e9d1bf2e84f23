// The cipher of the local save: AES-256-CBC, with key and IV derived from the password and a salt cut from it. The IV
// is fixed and nothing is authenticated, so it only keeps the save from being read or edited casually. All of this is
// the save format, and cannot change.
#pragma once

#include <string>
#include <string_view>

namespace fk::EncryptionPlugin {

// Using the cipher before this throws std::logic_error.
void Init(std::string_view password);

// The encrypted form is Base64. Decrypt throws CryptoError for a text that is not one.
std::string Encrypt(std::string_view inStr);
std::string Decrypt(std::string_view inStr);

}  // namespace fk::EncryptionPlugin
