#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Notifications.h"
#include "engine/scene/Timers.h"
#include "services/text/Format.h"

namespace engine {
class Node;
}

struct SCmd1;
struct SCmd451;
struct SCmd600;
struct prizeInfo;

/// A message box that the game manager puts on the running scene. The box itself belongs to the UI framework, which
/// presents these through `GameManager::Hooks::showBox`.
struct BoxRequest {
    enum class Action { None, Relogin, ReturnToLogin, UseEnergyCard, GameExit };

    /// Filled from this static tip when non-zero, else shown as `type` (1 notice, 2 two buttons, 3 one button). A tip
    /// whose text was filled with values brings that text along.
    uint32_t tipId = 0;
    int type = 0;
    std::string text;
    bool hasCodeAndId = false;
    uint16_t code = 0;
    uint32_t id = 0;
    /// The z order on the running scene; none leaves the box's own.
    std::optional<int> zOrder;
    std::optional<int> tag;
    /// What the confirm button, or the only button of a one-button box, does.
    Action action = Action::None;

    bool operator==(const BoxRequest&) const = default;
};

/// What the server error rules need to know of the player and the running scene.
struct ServerErrorContext {
    std::function<bool(int functionId)> isFuncOpened;
    std::function<bool(uint32_t propId)> holdsProp;
    int runningSceneTag = -1;
};

/// The box that a server error (message 1) shows, or none. Code 20, a missing prop, has its own rules
/// (`GameManager::onServerError`), and this gives none.
std::optional<BoxRequest> serverErrorBox(int16_t code, const std::string& content, uint32_t id,
                                         const ServerErrorContext& context);

/// A prize in words, as the arena's prize box shows it: each resource that is not 0 in the order of its short name
/// ("amount" after its translated name, as "银两*500"), then each prop and each item by name with its count, joined by
/// the translated "comma".
struct PrizeWords {
    std::function<std::string(std::string_view key)> translate;
    std::function<std::string(uint16_t propId)> propName;
    std::function<std::string(uint16_t itemId)> itemName;
};
std::string prizeSummary(const prizeInfo& prize, const PrizeWords& words);

/// Whether a socket that has just connected must enter the town map for the player: the role is known (its id is not
/// 0) and no other player of the map is known yet. The whole id counts, not only its low bits.
bool shouldEnterTown(uint64_t playerId, bool onlinePlayersEmpty);

/// The application-wide controller: it drains the cross-thread queue every 1/60 s, loads what every screen shares,
/// registers the screens, starts the socket thread and answers the notifications that no single screen owns. Main
/// thread only.
class GameManager {
public:
    static constexpr float kDrainInterval = 1.0f / 60;
    static constexpr int kLoadingTag = 1000;
    static constexpr int kLoadingZ = 100000;
    static constexpr int kAlertZ = 1000000;
    static constexpr int kExitBoxTag = 747474;
    static constexpr int kLevelUpTag = 333222111;
    static constexpr int kLevelUpZ = 11111112;
    /// The level-up hand-shake's rest; "LEVEL_UP" with this value puts it back there.
    static constexpr int kLevelUpIdle = 99;

    /// Sound switches kept per name in the stored text "userConfig".
    struct SoundConfig {
        bool musicOn = true;
        bool effectOn = true;
        std::string name;
    };

    /// What the game manager needs of the layers that are wired at start-up.
    struct Hooks {
        std::function<void(const BoxRequest&)> showBox;
        /// Opens the screen class on the running scene at the z order and tag (none for either keeps its own).
        std::function<void(std::string_view className, std::optional<int> zOrder, std::optional<int> tag)> openLayer;
        /// The not-enough screen of a missing prop (server error 20) that has other ways to get it.
        std::function<void(const SCmd1&)> notEnough;
        /// Whether the not-enough screen serves the prop: the configuration relates it to other props.
        std::function<bool(uint32_t propId)> hasPropRelation;
        /// The name of a prop and whether the shop sells it.
        std::function<std::pair<std::string, bool>(uint32_t propId)> propRow;
        /// The prop panel, centred on the running scene, for the first stack the player holds of the prop.
        std::function<void(uint32_t propId)> showPropInfo;
        /// The fighting-power change effect.
        std::function<void()> runPowerChanged;
        /// The prize-collect effect on the running scene.
        std::function<void(const prizeInfo&)> runPrizeSprite;
        /// A static tip's text filled with values.
        std::function<std::string(uint32_t tipId, std::span<const FormatArg> values)> tipText;
        PrizeWords prizeWords;
        std::function<void()> platformLogin;
        std::function<void(const std::string& address)> openWebView;
        std::function<bool(int functionId)> isFuncOpened;
        std::function<bool(uint32_t propId)> holdsProp;
        std::function<uint64_t()> playerId;
        std::function<bool()> onlinePlayersEmpty;
        std::function<void()> clearOnlinePlayers;
        std::function<void()> resetPlayer;
        /// Registers every screen class with the layout reader; start-up gives the one list of features.
        std::function<void()> registerFeatures;
        /// Starts the socket thread; tests leave it empty.
        std::function<void()> startSocketThread;
    };

    static GameManager& sharedGameManager();
    void init();
    void shutDown();

    /// Set before the first `sharedGameManager`: `init` uses them.
    static void setHooks(Hooks hooks);
    const Hooks& hooks() const;

    /// Runs the first screen.
    void checkUserState();
    /// Ends the game.
    void exit();
    /// Closes the box whose button was pressed (every box when none is named), then ends the game.
    void gameExit(engine::Node* pressed = nullptr);

    int levelUpState() const { return mLevelUpState; }
    uint32_t playerArenaRank() const { return mPlayerArenaRank; }
    const std::map<std::string, SoundConfig>& soundConfigs() const { return mCfgs; }

    /// Each closes the box whose button was pressed, or every box when none is named.
    void relogin(engine::Node* pressed = nullptr);
    void returnToLogin(engine::Node* pressed = nullptr);
    void runBoxAction(BoxRequest::Action action, engine::Node* pressed = nullptr);

private:
    void resetProperty();
    void loadData();
    void readUserConfig();
    void subscribe();

    void addLoading(const int* zOrder);
    void removeLoading();
    void alertMessage(const std::string& text);
    void onServerError(const SCmd1& message);
    void onPropShortage(const SCmd1& message);
    void onPrize(const SCmd600& message);
    void onLevelUp(int value);
    /// The server has opened a function: its banner goes up on the running scene.
    void funcOpen(int function);
    void onExitMakeSure();
    void onRecharge();
    void onSocketConnected();

    engine::Timers mTimers;
    engine::Observers mObservers;
    std::map<std::string, SoundConfig> mCfgs;
    SoundConfig mCurCfgs;
    uint32_t mPlayerArenaRank = 0;
    int mLevelUpState = kLevelUpIdle;
};
