#include "platform/PlatformIntergration.h"

#include <source_location>

#include <json/reader.h>

#include "engine/base/Log.h"
#include "engine/base/Shared.h"
#include "engine/network/Http.h"
#include "engine/settings/Settings.h"
#include "platform/CredentialStore.h"
#include "services/core/BuildSettings.h"

namespace {

constexpr int kNoState = 999;
constexpr std::string_view kLastServerId = "last_serverid";

struct PlatformHolder {
    engine::Ref<PlatformIntergration> platform = engine::adopt(__createPlatformIntergration());
};

void logParseFailure(std::source_location where = std::source_location::current()) {
    const std::string_view file = where.file_name();
    engine::logWarning("{}, {}, ParseJsonMessage fail", file.substr(file.find_last_of('/') + 1), where.line());
}

Json::Value parseJson(const std::string& body) {
    Json::Value root;
    std::string errors;
    const std::unique_ptr<Json::CharReader> reader(Json::CharReaderBuilder().newCharReader());
    try {
        if (reader->parse(body.data(), body.data() + body.size(), &root, &errors)) return root;
    } catch (const std::exception&) {
    }
    logParseFailure();
    return {};
}

std::string textMember(const Json::Value& root, const char* key) {
    const Json::Value& value = root.isObject() ? root[key] : Json::Value::nullSingleton();
    return value.isString() ? value.asString() : std::string();
}

int intMember(const Json::Value& root, const char* key, int fallback) {
    const Json::Value& value = root.isObject() ? root[key] : Json::Value::nullSingleton();
    return value.isInt() ? value.asInt() : fallback;
}

int64_t intEntry(const engine::Value::Dictionary& dictionary, std::string_view key) {
    const auto found = dictionary.find(key);
    return found == dictionary.end() ? 0 : found->second.asInt();
}

std::string passportPage(std::string_view query) {
    return buildSettings().passportUrl + "/index.php" + std::string(query);
}

}  // namespace

PlatformIntergration* PlatformIntergration::getInstance() {
    return engine::shared<PlatformHolder>().platform.get();
}

PlatformIntergration::PlatformIntergration() {
    mObservers.add(platform_notice::kFetchGameServerResult, this, &PlatformIntergration::onFetchedGameServerList);
    mObservers.add(platform_notice::kFetchGameServerFailed, this, &PlatformIntergration::onFetchGameServerListFailed);
    mObservers.add(platform_notice::kGameServerLoginResult, this, &PlatformIntergration::onGameServerLoginResult);
}

PlatformIntergration::~PlatformIntergration() {
    mTriedServerId = 0;
}

void PlatformIntergration::onFetchedGameServerList(const engine::Value::Dictionary* result) {
    if (!result) return;
    switch (intEntry(*result, "code")) {
        case 2: {
            const auto url = result->find("url");
            engine::post(platform_notice::kForceUpgradeNeeded, url == result->end() ? engine::Value() : url->second);
            break;
        }
        case 3:
            engine::post(platform_notice::kServerPreOpenAlert, *result);
            break;
        default:
            break;
    }
}

void PlatformIntergration::onGameServerLoginResult(const engine::Value::Dictionary* result) {
    if (!result) return;
    const int64_t code = intEntry(*result, "code");
    if (code == 1 || code == 2)
        onLoginedToServerSuccessed(intEntry(*result, "haverole") != 0, intEntry(*result, "firstlogin") != 0);
}

void PlatformIntergration::onLoginedToServerSuccessed(bool haveRole, bool) {
    if (mTriedServerId != 0) engine::settings().setInt(kLastServerId, mTriedServerId);
    mTriedServerId = 0;
    if (!haveRole) onNeedCreateCharacterForm();
}

void PlatformIntergration::onOAuthLogout() {
    engine::post(platform_notice::kSessionExpired);
}

void PlatformIntergration::onBuyPackageResult(bool succeeded) {
    engine::post(platform_notice::kBuyPackageResult, succeeded ? 1 : 0);
}

void PlatformIntergration::onCheckAppUpgradeResult(int result) {
    engine::post(platform_notice::kCheckUpgradeResult, result);
}

int PlatformIntergration::getPreviousLoginedServerId() {
    return engine::settings().getInt(kLastServerId, 0);
}

void PlatformIntergration::getLoginedPlayerCredential(std::string& id, std::string& user, std::string& password) {
    id = engine::settings().getString("oauth_loginid");
    user = engine::settings().getString("oauth_loginuser");
    password = credentialStore().get(credential::kLoginPassword);
}

void PlatformIntergration::versionCheck(std::string version) {
    if (version.empty()) version = passport::kPackageVersion;
    const std::string body = "&app_id=" + passport::encodeValue(buildSettings().appId) +
                             "&client_version=" + passport::encodeValue(version) +
                             "&package_version=" + std::string(passport::kPackageVersion);
    askPassport("?ctl=ApiApp&met=version", body, "version", &PlatformIntergration::onVersionCheckRequestCompleted);
}

void PlatformIntergration::onVersionCheckRequestCompleted(engine::HttpClient&, const engine::HttpResponse& response) {
    if (!response.succeeded()) return engine::post(platform_notice::kVersionCheckFailure);
    const Json::Value root = parseJson(response.body);
    const std::string current = textMember(root, "current_version");
    const std::string zip = textMember(root, "zip_url");
    const int state = intMember(root, "state", kNoState);
    if (current.empty() || zip.empty() || state == kNoState) {
        // The launcher keeps waiting; the reason is all that is left of this reply.
        engine::logWarning("version reply left unannounced: {}{}{}", current.empty() ? " no current_version" : "",
                           zip.empty() ? " no zip_url" : "", state == kNoState ? " no state" : "");
        return;
    }
    engine::post(platform_notice::kVersionCheckResult, engine::Value::Dictionary{{"current_version", current},
                                                                                 {"zip_url", zip},
                                                                                 {"state", std::to_string(state)},
                                                                                 {"passport", passportPage("")}});
}

void PlatformIntergration::requestServerList() {
    const BuildSettings& build = buildSettings();
    const std::string body =
        "&app_id=" + passport::encodeValue(build.appId) + "&app_key=" + passport::encodeValue(build.appKey) +
        "&company_id=" + std::to_string(mPlatformType) + "&package_version=" + std::string(passport::kPackageVersion);
    askPassport("?ctl=ApiApp&met=getAppServer", body, "serverList",
                &PlatformIntergration::onServerListRequestCompleted);
}

void PlatformIntergration::askPassport(std::string_view query, const std::string& body, const std::string& tag,
                                       void (PlatformIntergration::*completed)(engine::HttpClient&,
                                                                               const engine::HttpResponse&)) {
    engine::HttpClient& client = engine::http();
    client.post(
        passportPage(query), body, tag,
        [&client, self = engine::Ref<PlatformIntergration>(this), completed](const engine::HttpResponse& response) {
            if (!response.succeeded())
                engine::logInfo("passport {} failed: {} {}", response.tag, response.status, response.error);
            (self.get()->*completed)(client, response);
        });
}

void PlatformIntergration::onServerListRequestCompleted(engine::HttpClient&, const engine::HttpResponse& response) {
    if (response.succeeded()) engine::post(platform_notice::kFetchGameServerList, response.body);
}

void PlatformIntergration::gameExitPage() {
    engine::post(platform_notice::kGameExitMakeSure);
}

std::string passport::encodeValue(std::string_view value) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(value.size());
    for (const unsigned char c : value) {
        if ((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '.' || c == '-' ||
            c == '_') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}
