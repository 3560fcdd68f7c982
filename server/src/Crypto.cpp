/*
 * Wraps libsodium for the server's secrets: random tokens and ids, join codes and password hashes.
 * Init() has to run before the rest. A token is handed out in clear and looked up by its
 * HashToken() value, while passwords go through the slow, salted Argon2id. Join codes are drawn
 * from one alphabet, and NormalizeJoinCode() brings typed input back to it.
 */
#include "Crypto.h"

#include <sodium.h>

#include <array>
#include <mutex>
#include <stdexcept>

namespace Orvana::Server::Crypto {

namespace {
// 32 symbols, without I, L, O and U.
constexpr std::string_view CROCKFORD = "0123456789ABCDEFGHJKMNPQRSTVWXYZ";
}

// If the initialisation throws, call_once stays open and the next call tries again.
void Init() {
    static std::once_flag once;
    std::call_once(once, [] {
        if (sodium_init() < 0) throw std::runtime_error("libsodium could not be initialised");
    });
}

std::string NewToken() {
    std::array<unsigned char, 32> raw{};
    randombytes_buf(raw.data(), raw.size());
    std::string out(sodium_base64_ENCODED_LEN(raw.size(), sodium_base64_VARIANT_URLSAFE_NO_PADDING), '\0');
    sodium_bin2base64(out.data(), out.size(), raw.data(), raw.size(),
                      sodium_base64_VARIANT_URLSAFE_NO_PADDING);
    // 32 bytes encode to 43 characters; the buffer's 44th is the terminating zero, cut off here.
    out.resize(out.find('\0'));
    sodium_memzero(raw.data(), raw.size());
    return out;
}

// No key and no salt, so equal tokens give equal hashes and can be found by them.
std::string HashToken(std::string_view token) {
    std::array<unsigned char, crypto_generichash_BYTES> digest{};
    crypto_generichash(digest.data(), digest.size(), reinterpret_cast<const unsigned char*>(token.data()),
                       token.size(), nullptr, 0);
    std::string hex(digest.size() * 2 + 1, '\0');
    sodium_bin2hex(hex.data(), hex.size(), digest.data(), digest.size());
    hex.pop_back();
    return hex;
}

std::string RandomHex(std::size_t digits) {
    static constexpr std::string_view HEX = "0123456789ABCDEF";
    // One call for all the bytes: each call of libsodium's generator is a system call.
    std::string raw((digits + 1) / 2, '\0');
    randombytes_buf(raw.data(), raw.size());
    std::string out;
    out.reserve(digits);
    for (std::size_t i = 0; i < digits; ++i) {
        const auto byte = static_cast<unsigned char>(raw[i / 2]);
        // High half first: 0xA7 gives "A7". With an odd count the last low half goes unused.
        out.push_back(HEX[i % 2 ? byte & 0x0F : byte >> 4]);
    }
    return out;
}

std::string NewJoinCode(std::size_t length) {
    std::string out;
    out.reserve(length);
    for (std::size_t i = 0; i < length; ++i)
        out.push_back(CROCKFORD[randombytes_uniform(static_cast<uint32_t>(CROCKFORD.size()))]);
    return out;
}

std::string NormalizeJoinCode(std::string_view typed) {
    std::string out;
    for (char c : typed) {
        if (c == ' ' || c == '-' || c == '\t') continue;
        // Upper case comes first so that the replacements below catch small letters too: "ok-1l"
        // becomes "0K11".
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        if (c == 'O') c = '0';
        if (c == 'I' || c == 'L') c = '1';
        // Anything outside the alphabet cannot be a stored code; keep it so the look-up fails
        // rather than matching a different group.
        out.push_back(c);
    }
    return out;
}

// Raises low settings to 19 MiB and 2 passes; higher ones pass unchanged.
PasswordCost ClampCost(std::size_t memoryBytes, unsigned passes) {
    const std::size_t floorMemory = 19u * 1024u * 1024u;
    return {memoryBytes < floorMemory ? floorMemory : memoryBytes, passes < 2 ? 2ull : passes};
}

std::string HashPassword(std::string_view password, PasswordCost cost) {
    std::array<char, crypto_pwhash_STRBYTES> out{};
    if (crypto_pwhash_str_alg(out.data(), password.data(), password.size(), cost.Passes, cost.MemoryBytes,
                              crypto_pwhash_ALG_ARGON2ID13) != 0)
        throw std::runtime_error("password hashing ran out of memory");
    return std::string(out.data());
}

// The encoded string carries its own salt and cost, so hashes made with other settings still
// verify.
bool VerifyPassword(std::string_view password, const std::string& encoded) {
    return crypto_pwhash_str_verify(encoded.c_str(), password.data(), password.size()) == 0;
}

bool ConstantTimeEquals(std::string_view a, std::string_view b) {
    // sodium_memcmp needs equal lengths; only the contents are compared in constant time.
    if (a.size() != b.size()) return false;
    return sodium_memcmp(a.data(), b.data(), a.size()) == 0;
}

} // namespace Orvana::Server::Crypto
