#include "app/GameApplication.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "app/DesignResolution.h"
#include "app/Features.h"
#include "app/GameManager.h"
#include "data/model/AllianceWarData.h"
#include "data/model/Player.h"
#include "data/tables/Database.h"
#include "data/tables/Tables.h"
#include "engine/base/Log.h"
#include "engine/base/Shared.h"
#include "engine/files/FileUtils.h"
#include "engine/layout/Layout.h"
#include "engine/nodes/Label.h"
#include "engine/render/Texture.h"
#include "engine/scene/Director.h"
#include "engine/script/LuaHost.h"
#include "engine/view/App.h"
#include "engine/view/View.h"
#include "net/ClientSocket.h"
#include "net/ThreadManager.h"
#include "platform/Device.h"
#include "platform/PlatformIntergration.h"
#include "services/animation/AnimationManager.h"
#include "services/audio/AudioManager.h"
#include "services/config/GameConfig.h"
#include "services/core/BuildSettings.h"
#include "services/text/Catalogue.h"
#include "services/utils/YavFileUtils.h"
#include "views/chat/ChatMessageBuffer.h"
#include "views/common/PrizeLayer.h"
#include "views/common/PropItemInfoNode.h"
#include "views/components/MessageBoxLayer.h"
#include "views/components/SceneManager.h"
#include "views/components/ScreenRegistry.h"
#include "views/entry/LoginScene.h"
#include "views/store/NotEnoughMessageBoxLayer.h"

namespace {

/// Puts the screen class `className` on the running scene, built from its layout. A class that no feature has
/// registered yet belongs to a later part of the game: it is logged, and nothing opens.
void openLayer(std::string_view className, std::optional<int> zOrder, std::optional<int> tag) {
    const auto& stack = engine::director().sceneStack();
    if (stack.empty()) return;
    const LayoutClass* registered = screens().findLayout(className);
    if (!registered) {
        engine::logInfo("{} is not in this build", className);
        return;
    }
    engine::Ref<engine::Node> layer = engine::layouts().build(registered->file);
    if (!layer) return;
    if (tag) layer->setTag(*tag);
    stack.back()->addChild(layer, zOrder.value_or(layer->zOrder()));
}

/// Puts the game manager's box on the running scene, with its button wired to the box's action.
void showBox(const BoxRequest& request) {
    const auto& stack = engine::director().sceneStack();
    if (stack.empty()) return;
    engine::Node* scene = stack.back();
    const engine::Ref<MessageBoxLayer> box = MessageBoxLayer::createSelf(scene, false);
    if (!box) return;
    if (request.tipId) {
        tables::baseTip tip = tables::BaseTip::sharedBaseTip().getBaseTipById(request.tipId);
        if (!request.text.empty()) tip.tipText = request.text;
        box->initWithBaseTip(tip);
        if (tip.tipType != 0) box->run("out");
    } else {
        box->setTypeAndString(request.type, request.text);
    }
    if (request.hasCodeAndId) box->setCodeAndId(request.code, request.id);
    if (request.tag) box->setTag(*request.tag);
    if (request.action != BoxRequest::Action::None) {
        for (engine::MenuItem* item : {box->getConfirmMenuItem(), box->getOnlyOneCancelMenuItem()}) {
            if (!item) continue;
            item->setHandler([action = request.action](engine::Node* pressed) {
                AudioManager::sharedAudioManager().buttonEffect();
                GameManager::sharedGameManager().runBoxAction(action, pressed);
            });
        }
    }
    scene->addChild(box, request.zOrder.value_or(box->zOrder()));
}

/// The static data that the services below the tables read: the database's place and key, and the animation rows.
void wireTables(const std::string& writablePath, const std::string& dbName) {
    tables::SDb::configure(writablePath + dbName, buildSettings().databaseKey);
    AnimationManager::sharedAnimationManager().setRowSource(&GameApplication::animationRows);
}

}  // namespace

void GameApplication::wireStaticRows() {
    GameConfig::sharedGameConfig().setStaticRows({
        .configRow =
            [](const std::string& key) {
                const auto& rows = tables::BaseConfig::sharedBaseConfig().getBaseConfig();
                const auto found = rows.find(key);
                return found == rows.end() ? Json::Value() : found->second.configValue;
            },
        .preloadRobProps = [] { tables::BasePropRob::sharedBasePropRob().getBasePropRob(); },
    });
}

namespace {

void wireHooks() {
    GameManager::Hooks hooks;
    hooks.registerFeatures = [] { registerFeatures(screens()); };
    hooks.startSocketThread = [] {
        // Requests reach the socket only once it has taken the protocol layer's send hook.
        net::ClientSocket& socket = net::ClientSocket::sharedClientSocket();
        socket.init();
        ThreadManager::sharedThreadManager().socketThreadStart();
    };
    hooks.openLayer = openLayer;
    hooks.showBox = showBox;
    hooks.tipText = [](uint32_t tip, std::span<const FormatArg> values) {
        return tables::BaseTip::sharedBaseTip().buildBaseTipWith(tip, values).tipText;
    };
    hooks.hasPropRelation = [](uint32_t prop) {
        return GameConfig::sharedGameConfig().getPropMapRelation().contains(std::to_string(prop));
    };
    hooks.propRow = [](uint32_t prop) {
        const auto& row = tables::BaseProp::sharedBaseProp().getBasePropById(prop);
        return std::pair<std::string, bool>{row.name, row.canBuy == 1};
    };
    // The not-enough box is filled from the server's message: the prop it names, the code and the text.
    hooks.notEnough = [](const SCmd1& message) {
        screens().open("notEnough", {.id = message.id,
                                     .value = message.code,
                                     .kind = NotEnoughMessageBoxLayer::kFromRefusal,
                                     .text = message.content,
                                     .zOrder = 65400});
    };
    hooks.prizeWords = {
        .translate = [](std::string_view key) { return _(key); },
        .propName = [](uint16_t prop) { return tables::BaseProp::sharedBaseProp().getBasePropById(prop).name; },
        .itemName = [](uint16_t item) { return tables::BaseItem::sharedBaseItem().getBaseItemById(item).itemName; },
    };
    const auto isFuncOpened = [](int function) {
        return Player::sharedPlayer()->isFuncOpened(static_cast<uint16_t>(function));
    };
    hooks.isFuncOpened = isFuncOpened;
    hooks.holdsProp = [](uint32_t prop) {
        return Player::sharedPlayer()->getPlayerPropNum(static_cast<uint16_t>(prop)) > 0;
    };
    hooks.playerId = [] { return uint64_t{Player::sharedPlayer()->getPlayerRole().playerId}; };
    hooks.onlinePlayersEmpty = [] { return Player::sharedPlayer()->getOnlinePlayerMap().empty(); };
    hooks.clearOnlinePlayers = [] { Player::sharedPlayer()->getOnlinePlayerMap().clear(); };
    hooks.resetPlayer = [] {
        Player::sharedPlayer()->resetPlayer();
        // The chat lines and counts are the previous account's too.
        if (auto* chat = engine::sharedIfCreated<ChatMessageBuffer>()) chat->reset();
    };
    hooks.showPropInfo = [](uint32_t propId) {
        const auto& stack = engine::director().sceneStack();
        if (stack.empty()) return;
        const auto& props = Player::sharedPlayer()->getPlayerPropMap();
        const auto held =
            std::ranges::find_if(props, [propId](const auto& entry) { return entry.second.propId == propId; });
        // Pressed after the last card was used elsewhere: there is nothing to show.
        if (held == props.end()) return;
        engine::Ref<PropItemInfoNode> panel = PropItemInfoNode::createSelf(stack.back(), true);
        if (!panel) return;
        panel->initData(held->second, 0);
        panel->setAnchor({0.5, 0.5});
        panel->setPosition(engine::winSize().width * 0.5f, engine::winSize().height * 0.5f);
    };
    hooks.runPowerChanged = [] { dv::runPowerChanged(); };
    hooks.runPrizeSprite = [](const prizeInfo& prize) { dv::runPrizeSprite(prize); };
    hooks.platformLogin = [] { PlatformIntergration::getInstance()->login(0); };
    hooks.openWebView = [](const std::string& address) {
        // One web view for the whole game, made when it is first asked for.
        static std::unique_ptr<VxWebView> webView;
        if (!webView) {
            webView = std::make_unique<VxWebView>();
            webView->init();
            webView->setPlatfromType(PlatformIntergration::getInstance()->getPlatformType());
        }
        const engine::Size frame = engine::currentView() ? engine::currentView()->frameSize() : engine::Size{};
        webView->showWebView(address, 0, 0, frame.width, frame.height);
    };
    GameManager::setHooks(std::move(hooks));

    SceneManager::sharedSceneManager().setHooks({
        .exitGame = [] { GameManager::sharedGameManager().exit(); },
        .isFuncOpened = isFuncOpened,
        .openLayer = [](std::string_view className, int zOrder) { openLayer(className, zOrder, std::nullopt); },
    });
    // Features switch scenes and run menus by the registry, which can't reach the scene manager itself.
    screens().setSceneRunner(
        [](int sceneId, bool transition) { SceneManager::sharedSceneManager().runScene(sceneId, transition); });
    screens().setMenuRunner([](int menuId) { SceneManager::sharedSceneManager().runMenu(menuId); });
}

}  // namespace

std::vector<AnimationRow> GameApplication::animationRows(const std::string& sprite) {
    std::vector<AnimationRow> rows;
    for (const auto& [name, row] :
         tables::BaseAnimationCfg::sharedBaseAnimationCfg().getBaseAnimationCfgBySpriteName(sprite)) {
        rows.push_back({row.spriteName, row.animationName, row.plistFile, row.frameName, row.frameCount, row.frameDelay,
                        row.beforeTime, row.afterTime, row.anchorX, row.anchorY});
    }
    return rows;
}

GameApplication& GameApplication::sharedApplication() {
    return engine::shared<GameApplication>();
}

GameApplication::GameApplication() {
    PlatformIntergration::getInstance();
}

void GameApplication::openTextFaces() {
    // The sizes of the layouts' labels, most used first.
    constexpr float kSizes[] = {12, 11, 10, 13, 14, 15, 9, 16, 18, 17};
    // Labels are laid out at their size in points and drawn at the scale of the window, in steps of a quarter.
    const engine::View* view = engine::currentView();
    const float scale = std::max(0.25f, std::ceil((view ? view->scale() : 1.f) / 0.25f) * 0.25f);
    std::vector<float> sizes(std::begin(kSizes), std::end(kSizes));
    if (scale != 1) {
        for (const float size : kSizes) sizes.push_back(size * scale);
    }
    engine::warmTextFaces({"Helvetica", "Helvetica-Bold"}, sizes);
}

bool GameApplication::applicationDidFinishLaunching() {
    if (mLaunched) return true;
    mLaunched = true;
    // The screens after the login find their faces made: they are made beside the game while the login shows. The
    // launcher and the login open the few they show themselves, so that the start pays for those alone.
    mObservers.add(kLoginSceneShown, [this] {
        if (!std::exchange(mFacesOpened, true)) openTextFaces();
    });
    mObservers.add(engine::kEnteredBackground, [this] { applicationDidEnterBackground(); });
    mObservers.add(engine::kEnteringForeground, [this] { applicationWillEnterForeground(); });
    PlatformIntergration::getInstance()->initIntergrationEnv();

    DesignResolution& design = DesignResolution::sharedDesignResolution();
    const std::string dir = design.getActualResource().directory();

    engine::FileUtils& files = engine::fileUtils();
    const std::string gameDirectory = files.writablePath() + dir + "/";
    YavFileUtils& yavFiles = YavFileUtils::sharedYavFileUtils();
    yavFiles.setWriteablePath(YavFileUtils::mkDir(gameDirectory) == -1 ? files.writablePath() : gameDirectory);
    // A resource update is unpacked into the writable directory at the places its files have in the package, and
    // its files are found before the package's own.
    const std::string updated = files.writablePath();
    files.setSearchPaths({updated + dir, updated + "ccbi", updated, dir, "ccbi"});

    GameConfig& config = GameConfig::sharedGameConfig();
    // An existing database is never overwritten: an update may have put a newer one there.
    if (!yavFiles.isExisted(config.getDbName())) {
        yavFiles.copyData(config.getDbName());
        if (!yavFiles.isExisted(config.getDbName()))
            engine::logWarning("the static-data database {} could not be copied", config.getDbName());
    }

    wireTables(files.writablePath(), config.getDbName());
    wireStaticRows();

    engine::director().setFrameInterval(kFrameInterval);
    engine::luaHost().runFile(kStartScript);

    wireHooks();
    GameManager& manager = GameManager::sharedGameManager();
    Player::sharedPlayer();
    // The platform decides whether activity 118 is offered: not on a platform of type 1 on an unmodified ios device.
    Player::setHidesActivity118([] {
        PlatformIntergration* platform = PlatformIntergration::getInstance();
        return platform && platform->getPlatformType() == 1 && platform->getMobileOSType() == "ios" &&
               !platform->isRoot();
    });
    AllianceWarData::getIntance();
    manager.checkUserState();

    const std::string notifications = files.fullPathForFilename(kLocalNotifications);
    LocalNotification::getInstance()->initData(
        std::make_shared<const engine::Value::Dictionary>(files.dictionaryFromFile(notifications)));
    return true;
}

void GameApplication::applicationDidEnterBackground() {
    engine::director().pause();
    AudioManager::sharedAudioManager().pauseBackgroundMusic();
}

void GameApplication::applicationWillEnterForeground() {
    engine::director().resume();
    AudioManager::sharedAudioManager().resumeBackgroundMusic();
    PlatformIntergration::getInstance()->gamePausePage();
}

void GameApplication::contextRecreated() {
    // The pictures uploaded to the lost context are gone with it: each is uploaded again when it is next drawn.
    engine::Texture::loseAll();
    engine::post(kComeToForeground);
}

void GameApplication::destroyAll() {
    engine::destroyShared();
}
