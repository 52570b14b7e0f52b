#include "platform/CredentialStore.h"

#include <sys/stat.h>

#include "engine/base/Shared.h"
#include "engine/files/FileUtils.h"

namespace {

/// Takes the rights of others away from a file that an older copy or a hand-made one left open to them, before the
/// store reads it.
std::filesystem::path ownerOnly(std::filesystem::path file) {
    ::chmod(file.c_str(), S_IRUSR | S_IWUSR);
    return file;
}

struct StoreHolder {
    CredentialStore store{engine::fileUtils().writablePath() + "credentials.txt"};

    StoreHolder() {
        for (std::string_view key : {credential::kPlatformSession, credential::kLoginPassword}) {
            if (!engine::settings().has(key)) continue;
            if (store.set(key, engine::settings().getString(key))) engine::settings().remove(key);
        }
    }
};

}  // namespace

CredentialStore::CredentialStore(std::filesystem::path file) : mValues(ownerOnly(std::move(file))) {}

std::string CredentialStore::get(std::string_view key) const {
    return mValues.getString(key);
}

bool CredentialStore::set(std::string_view key, std::string_view value) {
    return mValues.setString(key, value);
}

bool CredentialStore::remove(std::string_view key) {
    return mValues.remove(key);
}

CredentialStore& credentialStore() {
    return engine::shared<StoreHolder>().store;
}
