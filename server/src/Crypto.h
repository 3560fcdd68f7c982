#pragma once
// Randomness, token hashing, password hashing and the join-code alphabet, all on libsodium.

#include <cstddef>
#include <string>
#include <string_view>

namespace Orvana::Server::Crypto {

// Must run once before any other function here; safe to call again.
void Init();

// A 256-bit random token, base64url without padding (43 characters).
std::string NewToken();
// What the database keeps of a token: BLAKE2b-256 of it, lower-case hex.
std::string HashToken(std::string_view token);

// `digits` random upper-case hex digits.
std::string RandomHex(std::size_t digits);
// A join code: `length` characters of Crockford base32 (0-9, A-Z without I, L, O, U).
std::string NewJoinCode(std::size_t length = 10);
// What a student typed, as the stored code: upper-case, spaces and dashes dropped, and the
// look-alikes Crockford defines (O to 0, I and L to 1) folded. Empty when nothing usable is left.
std::string NormalizeJoinCode(std::string_view typed);

struct PasswordCost {
    std::size_t MemoryBytes;
    unsigned long long Passes;
};
// The floor that no setting can go below: 19 MiB, 2 passes.
PasswordCost ClampCost(std::size_t memoryBytes, unsigned passes);
// argon2id in libsodium's encoded form (algorithm, cost and salt travel with the hash).
// Throws std::runtime_error when the machine lacks the memory.
std::string HashPassword(std::string_view password, PasswordCost cost);
bool VerifyPassword(std::string_view password, const std::string& encoded);

// Compares without an early exit, so timing says nothing about where two secrets differ.
bool ConstantTimeEquals(std::string_view a, std::string_view b);

} // namespace Orvana::Server::Crypto
