// Secrets: random ids and tokens, their stored hashes, passwords and join codes.
#pragma once
#include <string>
#include <string_view>

namespace vl::server {

// Must succeed once before any other call; false when the crypto library cannot start.
bool InitSecrets();

// 256 random bits as 64 hexadecimal digits.
std::string RandomSecret();
// What the store keeps of a secret: its SHA-256 in hexadecimal.
std::string HashSecret(std::string_view secret);
// True when a and b are equal, in time that does not depend on where they differ.
bool SameSecret(std::string_view a, std::string_view b);

// An Argon2id hash of the password (crypto_pwhash_str's text); empty when out of memory.
std::string HashPassword(std::string_view password);
bool CheckPassword(std::string_view password, const std::string& hash);
// A password to hand out: 16 characters of the join-code alphabet.
std::string NewPassword();

// The alphabet of join codes: capitals and digits without the look-alikes 0/O and 1/I/L.
inline constexpr std::string_view kCodeAlphabet = "23456789ABCDEFGHJKMNPQRSTUVWXYZ";
// Eight random characters of kCodeAlphabet.
std::string NewJoinCode();

}  // namespace vl::server
