/*
 * Wraps libsodium for the server's secrets: random hexadecimal tokens with their SHA-256 hashes, a
 * constant-time comparison, password hashing and checking through crypto_pwhash_str, and random
 * codes drawn from kCodeAlphabet. InitSecrets must succeed before any of the others is called.
 */
#include "server/secrets.h"

#include <sodium.h>

#include <cstdint>

namespace vl::server {

namespace {

std::string RandomFrom(std::string_view alphabet, int n) {
  std::string out;
  for (int i = 0; i < n; ++i)
    out += alphabet[randombytes_uniform(static_cast<uint32_t>(alphabet.size()))];
  return out;
}

}  // namespace

bool InitSecrets() { return sodium_init() >= 0; }

std::string RandomSecret() {
  unsigned char bytes[32];
  randombytes_buf(bytes, sizeof bytes);
  // 64 hexadecimal digits plus the terminating NUL that sodium_bin2hex writes.
  char hex[2 * sizeof bytes + 1];
  sodium_bin2hex(hex, sizeof hex, bytes, sizeof bytes);
  return hex;
}

std::string HashSecret(std::string_view secret) {
  unsigned char digest[crypto_hash_sha256_BYTES];
  crypto_hash_sha256(digest, reinterpret_cast<const unsigned char*>(secret.data()), secret.size());
  char hex[2 * sizeof digest + 1];
  sodium_bin2hex(hex, sizeof hex, digest, sizeof digest);
  return hex;
}

bool SameSecret(std::string_view a, std::string_view b) {
  // Unequal lengths return false at once; only strings of equal length reach sodium_memcmp, whose
  // time does not depend on their contents.
  return a.size() == b.size() && sodium_memcmp(a.data(), b.data(), a.size()) == 0;
}

std::string HashPassword(std::string_view password) {
  char out[crypto_pwhash_STRBYTES];
  if (crypto_pwhash_str(out, password.data(), password.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                        crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
    return {};
  return out;
}

bool CheckPassword(std::string_view password, const std::string& hash) {
  return !hash.empty() &&
         crypto_pwhash_str_verify(hash.c_str(), password.data(), password.size()) == 0;
}

std::string NewPassword() { return RandomFrom(kCodeAlphabet, 16); }

std::string NewJoinCode() { return RandomFrom(kCodeAlphabet, 8); }

}  // namespace vl::server
