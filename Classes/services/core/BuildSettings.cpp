#include "services/core/BuildSettings.h"

#include <cstdlib>

#include "engine/base/Shared.h"

namespace {

void take(const char* variable, std::string& into) {
    if (const char* value = std::getenv(variable)) into = value;
}

/// Created on first use and read from the environment once.
struct SettingsHolder {
    BuildSettings settings;
    SettingsHolder() { settings.readEnvironment(); }
};

}  // namespace

void BuildSettings::readEnvironment() {
    take("YAV_PASSPORT_URL", passportUrl);
    take("YAV_APP_ID", appId);
    take("YAV_APP_KEY", appKey);
    take("YAV_GAME_HOST", gameHost);
    if (const char* port = std::getenv("YAV_GAME_PORT"))
        gamePort = static_cast<unsigned>(std::strtoul(port, nullptr, 10));
    take("YAV_GAME_WEB_URL", gameWebUrl);
    take("YAV_LOGIN_HOST", loginHost);
    take("YAV_UPGRADE_HOST", upgradeHost);
    take("YAV_FEEDBACK_URL", feedbackUrl);
    take("YAV_SHARE_APP_KEY", shareAppKey);
    take("YAV_QQ_APP_ID", qqAppId);
    take("YAV_QQ_APP_KEY", qqAppKey);
    take("YAV_WEIBO_APP_KEY", weiboAppKey);
    take("YAV_WEIBO_APP_SECRET", weiboAppSecret);
    take("YAV_TENCENT_WEIBO_APP_KEY", tencentWeiboAppKey);
    take("YAV_TENCENT_WEIBO_APP_SECRET", tencentWeiboAppSecret);
    take("YAV_WECHAT_APP_ID", wechatAppId);
    take("YAV_ND91_APP_ID", nd91AppId);
    take("YAV_ND91_APP_KEY", nd91AppKey);
    take("YAV_DATABASE_KEY", databaseKey);
}

BuildSettings& buildSettings() {
    return engine::shared<SettingsHolder>().settings;
}
