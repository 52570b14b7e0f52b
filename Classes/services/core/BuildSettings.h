#pragma once

#include <string>

/// The settings of the build: every address and key that the client needs and that differs between the stand-in
/// server on this machine and a real deployment. This is the one place they are kept. The defaults point at the
/// stand-in server on loopback or are placeholders; each can be replaced at start by the environment variable named
/// beside it, and tests may change the returned object before the first use of what reads it.
struct BuildSettings {
    /// Scheme and host of the passport service (version check, server list). YAV_PASSPORT_URL
    std::string passportUrl = "http://127.0.0.1:7100";
    /// The application's id and key that the passport requests carry. YAV_APP_ID, YAV_APP_KEY
    std::string appId = "101";
    std::string appKey = "000000000000000000000000000000000000";
    /// The game server used until one is picked from the server list. YAV_GAME_HOST, YAV_GAME_PORT, YAV_GAME_WEB_URL
    std::string gameHost = "127.0.0.1";
    unsigned gamePort = 9999;
    std::string gameWebUrl = "http://127.0.0.1:7101/";
    /// The platform's login host and the update downloader's host. YAV_LOGIN_HOST, YAV_UPGRADE_HOST
    std::string loginHost = "127.0.0.1";
    std::string upgradeHost = "http://127.0.0.1:7100/";
    /// The feedback page opened from the settings screen. YAV_FEEDBACK_URL
    std::string feedbackUrl = "http://127.0.0.1:7100/feedback";
    /// Keys of the social share kit, per platform. YAV_SHARE_APP_KEY, YAV_QQ_APP_ID, YAV_QQ_APP_KEY,
    /// YAV_WEIBO_APP_KEY, YAV_WEIBO_APP_SECRET (Sina), YAV_TENCENT_WEIBO_APP_KEY, YAV_TENCENT_WEIBO_APP_SECRET,
    /// YAV_WECHAT_APP_ID
    std::string shareAppKey = "placeholder";
    std::string qqAppId = "placeholder";
    std::string qqAppKey = "placeholder";
    std::string weiboAppKey = "placeholder";
    std::string weiboAppSecret = "placeholder";
    std::string tencentWeiboAppKey = "placeholder";
    std::string tencentWeiboAppSecret = "placeholder";
    std::string wechatAppId = "placeholder";
    /// The application's id and key with the other platform's social and payment plug-ins. YAV_ND91_APP_ID,
    /// YAV_ND91_APP_KEY
    std::string nd91AppId = "placeholder";
    std::string nd91AppKey = "placeholder";
    /// The key of the static-data database. YAV_DATABASE_KEY
    std::string databaseKey = "9586";

    /// Fills the fields from the environment variables that are set.
    void readEnvironment();
};

/// The process's settings, read once from the defaults and the environment.
BuildSettings& buildSettings();
