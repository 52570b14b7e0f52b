/*
 * Turns notifications from the server, the socket and the screens into what the player sees:
 * boxes, layers, scene changes and follow-up requests. Starting up subscribes the handlers,
 * registers the features and starts the socket thread, while a timer keeps passing queued
 * notifications on to the observers. Decisions are kept apart from drawing: a handler fills a
 * BoxRequest, the showBox hook builds it, and a pressed button comes back through runBoxAction.
 * The screens and tables above this layer are reached through one stored set of hooks, which has
 * to be set before init runs, because loadData skips a hook that is empty.
 */
#include "app/GameManager.h"

#include <json/reader.h>
#include <json/value.h>

#include "data/model/Player.h"
#include "engine/audio/Audio.h"
#include "engine/base/Log.h"
#include "engine/base/Shared.h"
#include "engine/files/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/settings/Settings.h"
#include "engine/timeline/Timeline.h"
#include "net/ClientSocket.h"
#include "net/protocol/Registry.h"
#include "net/protocol/messages/Prize.h"
#include "net/protocol/messages/Reward.h"
#include "net/protocol/messages/System.h"
#include "net/protocol/requests/Account.h"
#include "net/protocol/requests/War.h"
#include "services/animation/AnimationManager.h"
#include "services/audio/AudioManager.h"
#include "services/config/GameConfig.h"
#include "services/queue/MTNotificationQueue.h"
#include "views/components/LoadingLayer.h"
#include "views/components/MessageBoxLayer.h"
#include "views/components/SceneManager.h"
#include "views/components/ScreenRegistry.h"

using Action = BoxRequest::Action;

namespace {

// The idle value also arrives as the argument of the level-up notification, so both constants must
// be the same number for onLevelUp to recognise it.
static_assert(GameManager::kLevelUpIdle == playerevent::kLevelUpIdle);

namespace note {
// Posters and observers meet by these texts, so a change on one side alone silently cuts the link.
// kRecheckVersion and kCircleMenuInit are posted here and not observed here.
constexpr char kPowerChanged[] = "POWER_CHANGED";
constexpr char kAlert[] = "alert_msg";
constexpr char kNetworkError[] = "network_error";
constexpr char kLevelUp[] = "LEVEL_UP";
constexpr char kNewFuncOpen[] = "new_func_open";
constexpr char kMissionFuncId[] = "mission_func_id";
constexpr char kPropBuy[] = "PropBuyEvent";
constexpr char kResourceBuy[] = "ResourceBuyEvent";
constexpr char kReloadData[] = "reload_data";
constexpr char kRecheckVersion[] = "recheckVersionRequest";
constexpr char kRobMaterial[] = "ROBMATERIAL";
constexpr char kMissionDay[] = "MENU_ID_MISSION_DAY";
constexpr char kRecharge[] = "RECHARGE";
constexpr char kRelogin[] = "RELOGIN";
constexpr char kGetShareContent[] = "GETSHARECONTENT";
constexpr char kShareByChannel[] = "SHOWSHAREBYCHANNEL";
constexpr char kShareById[] = "SHOWSHAREBYID";
constexpr char kOpenUrl[] = "OPENURLBYWEBVIEW";
constexpr char kExitMakeSure[] = "GAME_EXIT_MAKESURE";
constexpr char kCircleMenuInit[] = "CircleMenuNode::initAllNode";
}  // namespace note

constexpr char kFileLookup[] = "fileLookup.plist";
/// The effects that fights and maps play most, loaded before the first of them.
constexpr const char* kSharedEffects[] = {"music/effect/pickup.wav", "music/effect/hit.wav", "music/effect/move.wav"};
constexpr int kHomeSceneId = 10;
constexpr int kStrengthenTag = 81;
constexpr int kLauncherTag = -2;
constexpr int kDailyMissionZ = 1000;
constexpr int kTipsZ = 1000;
// Used both as the recharge layer's tag, by which onRecharge finds an open one, and as its
// z-order.
constexpr int kRechargeTag = 123;
constexpr int kServerErrorZ = 65400;
constexpr int kMessageBoxZ = 1000;
constexpr uint16_t kTownMap = 1;
constexpr uint32_t kEnergyCard = 9008;
constexpr int kTipsFunctionMask = 0xffff;
/// Opens the gold-buy dialog on the running scene, centred, with what the player is short of.
constexpr char kGoldBuyOpener[] = "goldBuy";

// Half of the engine's logical window size: for a window of 320 by 480 it gives (160, 240).
engine::Vec2 windowCentre() {
    return {engine::winSize().width * 0.5f, engine::winSize().height * 0.5f};
}
constexpr int kPrizeBoxZ = 10000;
constexpr int16_t kPropShortage = 20;
// One above kServerErrorZ, so that a shortage box lies over an ordinary server-error box on the
// same scene.
constexpr int kPropShortageZ = 65401;
constexpr uint32_t kSilverCard = 4018;
constexpr uint32_t kGoldCard = 4019;
// A tip's id, unrelated to kPropShortage, which is a server code that happens to have the same
// number.
constexpr uint32_t kBuyPropTip = 20;
constexpr uint8_t kPrizeSilent = 1;
constexpr uint8_t kPrizeArena = 9;
constexpr uint8_t kPrizeEnergy = 10;
constexpr uint32_t kArenaPrizeTip = 43;
constexpr uint32_t kEnergyPrizeTip = 49;

// The hooks live outside the GameManager object, so the static setHooks can fill them before the
// manager exists. Handlers read them when they run, so a later setHooks takes effect for them too.
GameManager::Hooks& storedHooks() {
    static GameManager::Hooks hooks;
    return hooks;
}

/// Closes the box whose button was pressed; with none named, every box on the stage closes.
void removeMessageBox(engine::Node* pressed) {
    if (pressed) return engine::post(kRemoveMessageBox, MessageBoxItem{pressed});
    engine::post(kRemoveMessageBox);
}

// The top of the scene stack, or null while there is none, which callers must check. The pointer
// is borrowed from the stack and should be fetched again after a scene change.
engine::Node* runningScene() {
    const auto& stack = engine::director().sceneStack();
    return stack.empty() ? nullptr : stack.back().get();
}

// Code and id are taken over only with `codeAndId`; otherwise the arguments are dropped. No
// z-order is set, so showBox uses the box's own.
BoxRequest tipBox(uint32_t tip, bool codeAndId, uint16_t code, uint32_t id) {
    BoxRequest box;
    box.tipId = tip;
    box.hasCodeAndId = codeAndId;
    if (codeAndId) {
        box.code = code;
        box.id = id;
    }
    return box;
}

}  // namespace

// Only decides which box answers a server code and shows nothing itself; an empty result means
// that no box is due. Tip boxes take their wording from the tip table, the others carry the
// server's text.
std::optional<BoxRequest> serverErrorBox(int16_t code, const std::string& content, uint32_t id,
                                         const ServerErrorContext& context) {
    // A context without the function counts every feature as closed.
    const auto opened = [&](int function) { return context.isFuncOpened && context.isFuncOpened(function); };
    // The box holds the code unsigned, so a negative one wraps around: -30 becomes 65506.
    const auto code16 = static_cast<uint16_t>(code);
    BoxRequest box;
    switch (code) {
        // onServerError hands code 20 to onPropShortage before it gets here; code 201 opens no
        // box.
        case 20:
        case 201:
            return std::nullopt;
        case 200:
        // Code 200 shows tip 28 and code 99 tip 27; the button of either one starts a full
        // relogin.
        case 99:
            box = tipBox(code == 200 ? 28 : 27, false, 0, 0);
            box.action = Action::Relogin;
            return box;
        case 100:
            box.type = 3;
            box.text = content;
            box.zOrder = kMessageBoxZ;
            // Goes back to the login scene without clearing the account, unlike the Relogin action
            // above.
            box.action = Action::ReturnToLogin;
            return box;
        case 1:
            return tipBox(opened(151) ? 34 : 33, true, code16, id);
        case 2:
            return tipBox(36, true, code16, id);
        case 3:
            // A held energy card is offered first. Without one, function 232 decides: opened gives
            // tip 38 with code and id, closed gives tip 37 without them.
            if (context.holdsProp && context.holdsProp(kEnergyCard)) {
                box = tipBox(52, false, 0, 0);
                box.action = Action::UseEnergyCard;
                return box;
            }
            return opened(232) ? tipBox(38, true, code16, id) : tipBox(37, false, 0, 0);
        case 4:
            return tipBox(32, true, code16, id);
        case 6:
            return tipBox(35, true, code16, id);
        case 7:
            return tipBox(39, true, code16, id);
        case 8:
            return tipBox(40, true, code16, id);
        case 9:
            return tipBox(41, true, code16, id);
        default:
            // Codes without a case of their own show the server's text as it came. No tip id is
            // set, which makes showBox use the type and text.
            box.type = 1;
            box.text = content;
            box.zOrder = kServerErrorZ;
            box.hasCodeAndId = true;
            box.code = code16;
            box.id = id;
            return box;
    }
}

// Lists resources, then props, then items, each as name*count. A prop "A" twice and an item "B"
// once give "A*2", the translated comma and "B*1". An empty prize gives an empty text.
std::string prizeSummary(const prizeInfo& prize, const PrizeWords& words) {
    const auto translate = [&](std::string_view key) {
        // Without a translator the key itself is shown.
        return words.translate ? words.translate(key) : std::string(key);
    };
    std::vector<std::string> parts;
    // The map sorts by key, so resources are listed in the order of their keys.
    std::map<std::string, uint32_t> amounts;
    Player::proUsefulResourceInfo(prize.resourceInfo, amounts);
    for (const auto& [key, amount] : amounts) parts.push_back(translate(key) + fmt::format("*{}", amount));
    for (const propInfo& prop : prize.propInfoRow) {
        parts.push_back((words.propName ? words.propName(prop.propId) : "") + fmt::format("*{}", prop.propNum));
    }
    for (const itemInfo& item : prize.itemInfoRow) {
        parts.push_back((words.itemName ? words.itemName(item.itemId) : "") + fmt::format("*{}", item.itemNum));
    }
    std::string text;
    // The separator is looked up only when there are two parts or more. It goes before each part
    // but the first, so three parts get two.
    const std::string comma = parts.size() > 1 ? translate("comma") : "";
    for (size_t i = 0; i < parts.size(); ++i) text += (i ? comma : "") + parts[i];
    return text;
}

// An id of 0 means that no player is known yet. Players already in the online list mean that there
// is nothing to enter again.
bool shouldEnterTown(uint64_t playerId, bool onlinePlayersEmpty) {
    return onlinePlayersEmpty && playerId != 0;
}

GameManager& GameManager::sharedGameManager() {
    return engine::shared<GameManager>();
}

// Replaces the whole set: a hook left empty in the new one is gone, even if it was set before.
void GameManager::setHooks(Hooks hooks) {
    storedHooks() = std::move(hooks);
}

const GameManager::Hooks& GameManager::hooks() const {
    return storedHooks();
}

void GameManager::init() {
    // Queued notifications reach their observers only when this timer drains the queue, so up to
    // kDrainInterval after they were queued.
    mTimers.every("drain", kDrainInterval, [] { MTNotificationQueue::sharedNotificationQueue().postNotifications(); });
    mLevelUpState = kLevelUpIdle;
    // Subscribes the observers as its last step, so they are in place before loadData starts the
    // socket thread.
    resetProperty();
    loadData();
    // Marks the start of this run's scene stack; nothing writes it later.
    engine::settings().setString("SCENE_STACK", "[begin]\n");
}

// Stops the timer and the observers first, so no handler runs during the rest. The animations are
// unloaded only if their manager exists, as asking for the shared one would create it just for
// this.
void GameManager::shutDown() {
    mTimers.clear();
    mObservers.clear();
    if (auto* animations = engine::sharedIfCreated<AnimationManager>()) animations->unloadAnimations("light");
}

void GameManager::resetProperty() {
    mLevelUpState = kLevelUpIdle;
    // Paired with the unload in shutDown.
    AnimationManager::sharedAnimationManager().loadAnimations("light");
    // A pack that renames no file has no lookup.
    if (engine::fileUtils().isFileExist(kFileLookup)) engine::fileUtils().loadFilenameLookup(kFileLookup);
    for (const char* effect : kSharedEffects) engine::audio().preloadEffect(effect);
    AudioManager::sharedAudioManager().runBgMusic();
    readUserConfig();
    subscribe();
}

// Fills mCfgs from a JSON list in the settings. The text [{"name": "a", "musicOn": false}] gives
// one entry "a" with music off and effects left on.
void GameManager::readUserConfig() {
    const std::string text = engine::settings().getString("userConfig", "");
    // Cleared before anything can fail, so empty or unreadable text leaves no entries, not the old
    // ones.
    mCfgs.clear();
    if (text.empty()) return;
    Json::Value root;
    Json::CharReaderBuilder builder;
    builder["allowComments"] = true;
    std::string errors;
    const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    // Text that parses but is not a list is refused here too; the logged errors may then be empty.
    if (!reader->parse(text.data(), text.data() + text.size(), &root, &errors) || !root.isArray()) {
        engine::logWarning("userConfig is not a list of sound settings: {}", errors);
        return;
    }
    // A member of a type that can't be read as asked for keeps its default: the text is the device's, not ours.
    const auto member = [](const Json::Value& entry, const char* key, const Json::Value& fallback) {
        const Json::Value& value = entry.get(key, fallback);
        // Convertible is wider than equal: a number is accepted for a switch, so a musicOn of 0
        // reads as off, while a list or an object there falls back to on.
        return value.isConvertibleTo(fallback.type()) ? value : fallback;
    };
    for (const Json::Value& entry : root) {
        // Members can be asked only of an object, so other elements are skipped and the rest of
        // the list is still read.
        if (!entry.isObject()) continue;
        SoundConfig config{member(entry, "musicOn", true).asBool(), member(entry, "effectOn", true).asBool(),
                           member(entry, "name", "").asString()};
        // Keyed by name: of two entries with the same name the later one wins, and entries without
        // a name share the empty key.
        mCfgs[config.name] = config;
    }
}

void GameManager::subscribe() {
    // Copied into the handlers that use it, since they outlive this call. It holds no hook itself
    // but looks one up at each use.
    const auto open = [](std::string_view name, std::optional<int> z = {}, std::optional<int> tag = {}) {
        if (storedHooks().openLayer) storedHooks().openLayer(name, z, tag);
    };
    mObservers.add(note::kPowerChanged, [] {
        // The home scene shows the power itself.
        if (SceneManager::sharedSceneManager().topScene() != kHomeSceneId && storedHooks().runPowerChanged) {
            storedHooks().runPowerChanged();
        }
    });
    mObservers.add(net::kAddLoading, [this](const int* zOrder) { addLoading(zOrder); });
    mObservers.add(net::kRemoveLoading, [this] { removeLoading(); });
    mObservers.add(note::kAlert, [this](const std::string& text) { alertMessage(text); });
    mObservers.add(this, &GameManager::onServerError);
    // Names that the game manager hears and leaves to the screens.
    const auto ignore = [this](const char* name) { mObservers.add(name, [] {}); };
    ignore("-30");
    mObservers.add(note::kLevelUp, [this](int value) { onLevelUp(value); });
    mObservers.add(note::kNewFuncOpen, [this](int function) { funcOpen(function); });
    mObservers.add(note::kMissionFuncId, [open](int menuId) {
        SceneManager::sharedSceneManager().runMenu(menuId);
        // Fetched after runMenu, so that a scene which the menu has just switched to is the one
        // compared.
        engine::Node* scene = runningScene();
        // Only the low 16 bits are compared: a menu id of 0x1000A matches a scene tagged 10.
        if (scene && (scene->tag() & kTipsFunctionMask) == (menuId & kTipsFunctionMask)) open("TipsNode", kTipsZ);
    });
    mObservers.add(this, &GameManager::onPrize);
    // The gold-buy dialog needs what to buy: a prop's id (16 bits) or a resource's name.
    // Both open the dialog on the running scene, zooming from the middle of the window.
    mObservers.add(note::kPropBuy, [](int propId) {
        screens().open(kGoldBuyOpener, {.id = propId & 0xffff, .point = windowCentre()});
    });
    mObservers.add(note::kResourceBuy, [](const std::string& resource) {
        screens().open(kGoldBuyOpener, {.text = resource, .point = windowCentre()});
    });
    mObservers.add(note::kReloadData, [] {
        engine::Node* scene = runningScene();
        // On the launcher a reload means checking the version again, and the request below is not
        // sent.
        if (scene && scene->tag() == kLauncherTag) return engine::post(note::kRecheckVersion);
        CCmd101().execute();
    });
    mObservers.add(note::kNetworkError, [this](const std::string& text) { alertMessage(text); });
    for (const char* name : {"BUY_FAILED", "BUY_SUCCESSED", "-630"}) ignore(name);
    // Kept because the arena prize arrives in another message without the rank; onPrize puts the
    // latest one into its text.
    mObservers.add(SCmd451::kNotification, [this](const SCmd451& message) { mPlayerArenaRank = message.arenaRankId; });
    mObservers.add(note::kRobMaterial, [open] { open("RobMaterialListLayer"); });
    mObservers.add(note::kMissionDay, [open] { open("MissionDayLayer", kDailyMissionZ); });
    mObservers.add(note::kRecharge, [this] { onRecharge(); });
    ignore("shareSocialContents_EVENT");
    mObservers.add(net::kSocketConnected, [this] { onSocketConnected(); });
    // Emptying the list here is what lets onSocketConnected enter the town again after a
    // reconnect.
    mObservers.add(net::kSocketClosed, [] {
        if (storedHooks().clearOnlinePlayers) storedHooks().clearOnlinePlayers();
    });
    mObservers.add(note::kRelogin, [this] { relogin(); });
    mObservers.add(note::kGetShareContent, [](int shareId) {
        CCmd31 request;
        request.shareId = static_cast<uint16_t>(shareId);
        request.execute();
    });
    mObservers.add(note::kShareByChannel, [](int shareType) {
        CCmd30 request;
        request.shareType = static_cast<uint16_t>(shareType);
        request.execute();
    });
    // The same request as by channel, but with the share id filled in and the type left at its
    // default.
    mObservers.add(note::kShareById, [](int shareId) {
        CCmd30 request;
        request.shareId = static_cast<uint16_t>(shareId);
        request.execute();
    });
    mObservers.add(note::kOpenUrl, [](const std::string& address) {
        if (storedHooks().openWebView) storedHooks().openWebView(address);
    });
    mObservers.add(note::kExitMakeSure, [this] { onExitMakeSure(); });
}

// Features come before the socket thread, so the screens that a server message may open are
// already registered.
void GameManager::loadData() {
    if (storedHooks().registerFeatures) storedHooks().registerFeatures();
    // Written on the first run only; later runs find it true and leave the settings alone.
    if (!engine::settings().getBool("is_first", false)) engine::settings().setBool("is_first", true);
    if (storedHooks().startSocketThread) storedHooks().startSocketThread();
}

void GameManager::checkUserState() {
    SceneManager::sharedSceneManager().runScene(scene_id::kLauncher, false);
}

void GameManager::exit() {
    engine::director().end();
}

void GameManager::gameExit(engine::Node* pressed) {
    removeMessageBox(pressed);
    exit();
}

// At most one overlay per scene: while one is up, another request changes nothing, not even its
// z-order. Requests are not counted, so a single removeLoading takes the overlay away however many
// asked for it.
void GameManager::addLoading(const int* zOrder) {
    engine::Node* scene = runningScene();
    if (!scene || scene->childByTag(kLoadingTag)) return;
    if (engine::Ref<LoadingLayer> overlay = LoadingLayer::create(scene, false)) {
        // A null pointer asks for the usual height. The tag is how the check above and
        // removeLoading find the overlay.
        scene->addChild(overlay, zOrder ? *zOrder : kLoadingZ, kLoadingTag);
    }
}

// Looks at the running scene alone; an overlay on a scene further down the stack stays there.
void GameManager::removeLoading() {
    engine::Node* scene = runningScene();
    if (scene && scene->childByTag(kLoadingTag)) scene->removeChildByTag(kLoadingTag, true);
}

void GameManager::alertMessage(const std::string& text) {
    engine::logInfo("{}", text);
    BoxRequest box;
    box.type = 1;
    box.text = text;
    box.zOrder = kAlertZ;
    if (storedHooks().showBox) storedHooks().showBox(box);
}

void GameManager::onServerError(const SCmd1& message) {
    // Posted in addition to the box: code 202 has no case in serverErrorBox, so the server's text
    // is shown as well.
    if (message.code == 202) engine::post(note::kCircleMenuInit);
    if (message.code == kPropShortage) return onPropShortage(message);
    engine::Node* scene = runningScene();
    // Without a running scene the context carries the tag -1.
    const ServerErrorContext context{storedHooks().isFuncOpened, storedHooks().holdsProp, scene ? scene->tag() : -1};
    const auto box = serverErrorBox(message.code, message.content, message.id, context);
    if (box && storedHooks().showBox) storedHooks().showBox(*box);
}

// Answers a missing prop in one of four ways: the not-enough dialog, a fixed tip for the two
// cards, an offer to buy, or a plain message. The first that fits wins.
void GameManager::onPropShortage(const SCmd1& message) {
    const Hooks& hook = storedHooks();
    engine::Node* scene = runningScene();
    // Either condition is enough. The return follows even without a notEnough hook, so no second
    // box appears for the same shortage.
    if ((hook.hasPropRelation && hook.hasPropRelation(message.id)) || (scene && scene->tag() == kStrengthenTag)) {
        if (hook.notEnough) hook.notEnough(message);
        return;
    }
    BoxRequest box;
    if (message.id == kSilverCard || message.id == kGoldCard) {
        // These two keep the z-order of the box itself; kPropShortageZ is set only for the others.
        box.tipId = message.id == kSilverCard ? 90 : 94;
    } else {
        // Without the hook the name is empty and the prop counts as not for sale, which leads to
        // the plain message.
        const auto [name, canBuy] = hook.propRow ? hook.propRow(message.id) : std::pair<std::string, bool>{};
        const FormatArg values[] = {name};
        if (canBuy) {
            box.type = 2;
            box.text = hook.tipText ? hook.tipText(kBuyPropTip, values) : std::string();
            // The offer carries the code and the prop's id, so the box knows what it is about; the
            // plain message below has neither.
            box.hasCodeAndId = true;
            box.code = static_cast<uint16_t>(message.code);
            box.id = message.id;
        } else {
            box.type = 1;
            // The key contains the %s itself, so it still works as a pattern when there is no
            // translator. It is a lookup key and must stay spelt this way.
            const std::string pattern =
                hook.prizeWords.translate ? hook.prizeWords.translate("%snotEnought") : "%snotEnought";
            box.text = formatTextArgs(pattern, values);
        }
        box.zOrder = kPropShortageZ;
    }
    if (hook.showBox) hook.showBox(box);
}

void GameManager::onPrize(const SCmd600& message) {
    const Hooks& hook = storedHooks();
    // showBox loads the tip's row by its id and puts this text in place of the row's own. An empty
    // text leaves the row's wording, with its placeholders unfilled.
    const auto tipBoxWith = [&](uint32_t tip, std::initializer_list<FormatArg> values) {
        BoxRequest box;
        box.tipId = tip;
        // The span points into the caller's braced list, which lives only until this call returns,
        // so tipText must use the values at once.
        box.text = hook.tipText ? hook.tipText(tip, std::span(values.begin(), values.size())) : std::string();
        box.zOrder = kPrizeBoxZ;
        if (hook.showBox) hook.showBox(box);
    };
    switch (message.type) {
        case kPrizeEnergy:
            return tipBoxWith(kEnergyPrizeTip, {message.prizeRow.resourceInfo.energy});
        case kPrizeArena: {
            const std::string summary = prizeSummary(message.prizeRow, hook.prizeWords);
            return tipBoxWith(kArenaPrizeTip, {mPlayerArenaRank, summary});
        }
        // The prize is taken without any sign on the screen.
        case kPrizeSilent:
            return;
        default:
            // The travel board shows its own prizes.
            if (SceneManager::sharedSceneManager().topScene() != scene_id::kYouLi && hook.runPrizeSprite) {
                hook.runPrizeSprite(message.prizeRow);
            }
            return;
    }
}

void GameManager::funcOpen(int function) {
    screens().open("NewFunctionNode", {.id = function});
}

// Waits for two halves, 1 and -1, which may come in either order, and plays the effect when both
// are there. From idle, 1 sets the state to 1 and a following -1 makes it 0, which plays. The same
// half twice changes nothing, and a 0 plays at once.
void GameManager::onLevelUp(int value) {
    switch (value) {
        case -1:
            mLevelUpState = mLevelUpState == 1 ? 0 : -1;
            break;
        case 1:
            mLevelUpState = mLevelUpState == -1 ? 0 : 1;
            break;
        case 0:
            mLevelUpState = 0;
            break;
        case kLevelUpIdle:
            // A won fight that brought no level-up yet: a later one waits for the next win.
            mLevelUpState = kLevelUpIdle;
            return;
        default:
            break;
    }
    // Only a completed pair passes. An unknown value leaves the state as it was, so it plays
    // nothing.
    if (mLevelUpState != 0) return;
    AudioManager::sharedAudioManager().levelUpEffect();
    if (storedHooks().openLayer) storedHooks().openLayer("LevelUpEffectLayer", kLevelUpZ, kLevelUpTag);
    // Back to idle, so that the next level-up needs both halves again and a stray value can't
    // replay this one.
    mLevelUpState = kLevelUpIdle;
}

// Works as a toggle: asked again while the box is open, it closes it. The tag given to the box is
// what the second request finds.
void GameManager::onExitMakeSure() {
    engine::Node* scene = runningScene();
    if (scene && scene->childByTag(kExitBoxTag)) return scene->removeChildByTag(kExitBoxTag, true);
    BoxRequest box = tipBox(74, false, 0, 0);
    box.tag = kExitBoxTag;
    box.action = Action::GameExit;
    if (storedHooks().showBox) storedHooks().showBox(box);
}

// Keeps to one recharge layer per scene: an open one is brought forward, not stacked a second
// time.
void GameManager::onRecharge() {
    engine::Node* scene = runningScene();
    if (engine::Node* open = scene ? scene->childByTag(kRechargeTag) : nullptr) {
        // "in" is the timeline that brings an open screen to the front again.
        if (engine::TimelineManager* timelines = engine::timelinesOf(open)) timelines->play("in");
        return;
    }
    if (storedHooks().openLayer) storedHooks().openLayer("RechargeLayer", kRechargeTag, kRechargeTag);
}

void GameManager::onSocketConnected() {
    const uint64_t id = storedHooks().playerId ? storedHooks().playerId() : 0;
    // A missing hook counts as an empty list, while a missing player id counts as 0, which stops
    // the request below.
    const bool empty = !storedHooks().onlinePlayersEmpty || storedHooks().onlinePlayersEmpty();
    if (!shouldEnterTown(id, empty)) return;
    CCmd992 request;
    request.mapId = kTownMap;
    request.execute();
}

// Ends the session completely: scenes, login flag, cookie key, player data and connection. Called
// from the notification there is no pressed button, and the last step then closes every box.
void GameManager::relogin(engine::Node* pressed) {
    // The old account's scenes must not stay below the login scene.
    SceneManager::sharedSceneManager().resetToScene(scene_id::kLogin, true);
    engine::logInfo("GameManager  relogin............");
    GameConfig::sharedGameConfig().setLogined(false);
    GameConfig::sharedGameConfig().setCookieKey("");
    if (storedHooks().resetPlayer) storedHooks().resetPlayer();
    // Closes a socket only if one was made; asking for the shared one directly would create it.
    if (engine::sharedIfCreated<net::ClientSocket>()) net::ClientSocket::sharedClientSocket().closeAndClean();
    if (storedHooks().platformLogin) storedHooks().platformLogin();
    removeMessageBox(pressed);
}

// Changes only the scene and the box. The player's data, the cookie key and the connection stay as
// they are, which is the difference from relogin.
void GameManager::returnToLogin(engine::Node* pressed) {
    SceneManager::sharedSceneManager().runScene(scene_id::kLogin, true);
    removeMessageBox(pressed);
}

// Where a box's button ends up: the request names its action as a value, and showBox wires that
// value to both the confirm and the single cancel button.
void GameManager::runBoxAction(Action action, engine::Node* pressed) {
    switch (action) {
        case Action::None:
            return;
        case Action::Relogin:
            return relogin(pressed);
        case Action::ReturnToLogin:
            return returnToLogin(pressed);
        case Action::UseEnergyCard:
            // The box goes first, so the card's panel does not open beneath it. The hook shows
            // nothing if the card has been used up meanwhile.
            removeMessageBox(pressed);
            if (storedHooks().showPropInfo) storedHooks().showPropInfo(kEnergyCard);
            return;
        case Action::GameExit:
            return gameExit(pressed);
    }
}
