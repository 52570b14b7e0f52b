#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "engine/settings/Settings.h"

/// The platform's protected store for secrets such as the platform session: a file of the writable folder that only
/// its owner may read or write, kept apart from the plain settings. Values are never logged. Usable from any thread.
class CredentialStore {
public:
    explicit CredentialStore(std::filesystem::path file);

    std::string get(std::string_view key) const;
    /// False when the file could not be written; the value is kept for this run all the same.
    bool set(std::string_view key, std::string_view value);
    bool remove(std::string_view key);

    const std::filesystem::path& file() const { return mValues.file(); }

private:
    engine::Settings mValues;
};

/// The game's credentials, "credentials.txt" in the writable folder; created on first use. A secret that an earlier
/// version kept among the plain settings moves in here on first use, under the same key.
CredentialStore& credentialStore();

/// Keys of the secrets in the store.
namespace credential {
inline constexpr std::string_view kPlatformSession = "platform_session";
inline constexpr std::string_view kLoginPassword = "oauth_loginpassword";
}  // namespace credential
