/*
 * Runs the three panels that close a fight: the win, the defeat and the block prize. Each fills
 * its layout's tagged children from the report the player holds, using the letter-to-amount map
 * and icon lookup defined here together with shownResources. FightPanel::leave takes a panel down
 * at most once and decides whether the follow-up runs before or after the removal. After a win,
 * goOn picks what comes next, which may be the prize panel, and that panel then makes the last
 * choice between home and the scene below.
 */
#include "views/fight/FightResult.h"

#include <utility>

#include "data/model/Player.h"
#include "data/tables/CommonTables.h"
#include "data/tables/Tables.h"
#include "engine/base/Notifications.h"
#include "engine/nodes/Label.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "services/audio/AudioManager.h"
#include "services/text/Format.h"
#include "services/utils/BaseDataUtils.h"
#include "views/common/GraySprite.h"
#include "views/components/SceneManager.h"
#include "views/components/ScreenRegistry.h"
#include "views/components/TouchPriority.h"
#include "views/fight/FightLayer.h"
#include "views/fight/FightPlan.h"
#include "views/fight/FighterBody.h"
#include "views/fight/JustFightTeamInfoLayer.h"

using engine::Ref;

namespace {

constexpr int kPanelPriority = -128;
constexpr int kPrizePriority = -192;
// Letters are offered slots in this order, so with three slots j or y appears on the win only when
// enough of the earlier amounts are zero. The letters are the keys of fight::amountsOf.
const std::vector<std::string> kWinOrder = {"e", "g", "m", "s", "j", "y"};
const std::vector<std::string> kPrizeOrder = {"g", "m", "e", "j", "y", "s"};
/// A resource slot's children: its icon and its amount.
constexpr int kIconTag = 1;
constexpr int kAmountTag = 2;
/// How many resource slots the win and the defeat have, from tag 1.
constexpr size_t kWinSlots = 3;
constexpr size_t kDefeatSlots = 2;
/// The defeat's roads to a stronger hero, each a menu item tagged with the scene it opens.
constexpr int kRoads[] = {scene_id::kStrengthen, scene_id::kEnchase, scene_id::kSkill};
/// The prize panel: the holder of stars 11 to 13, props 1 to 3 with their names at 1001 to 1003, and resource slots
/// 11 to 13.
constexpr int kStars = 100;
constexpr int kFirstStar = 11;
constexpr int kMaxStars = 3;
constexpr int kPropSlots = 3;
constexpr int kPropNameTag = 1000;
constexpr int kFirstResourceSlot = 11;
constexpr int kResourceSlots = 3;
/// The corner of the defeat that a tap leaves the fight from: the right 30% of the width, as high as 15% of it.
constexpr float kLeaveCornerLeft = 0.7f;
constexpr float kLeaveCornerTop = 0.15f;

Player& player() {
    return *Player::sharedPlayer();
}

// Looked up on each call, so a panel shows the report the player holds at the moment it fills.
const fightReportInfo& report() {
    return player().getFightReportInfo();
}

// A slot, icon or label that the layout lacks is skipped, so callers need not check for it.
void fillSlot(engine::Node* slot, const std::string& letter, int64_t amount) {
    if (!slot) return;
    if (auto* icon = slot->childByTag<engine::Sprite>(kIconTag)) fight::showPicture(*icon, fight::resultIcon(letter));
    if (auto* label = slot->childByTag<engine::Label>(kAmountTag))
        label->setString(formatText("%d", static_cast<int>(amount)));
}

/// The player's own resources of the report in slots 1 to `slots` of `panel`, zeros left out.
void showOwnResources(engine::Node& panel, size_t slots) {
    const prizeInfo* prize = fight::ownPrize(report(), player().getPlayerRole().playerId);
    // Without a prize entry for this player the slots keep what the layout put there.
    if (!prize) return;
    const auto shown = fight::shownResources(fight::amountsOf(prize->resourceInfo), kWinOrder, slots);
    // Slots are tagged from 1 and fill without gaps: no exp, 30 silver and 5 prestige put silver
    // in slot 1 and prestige in slot 2, and slot 3 is not touched.
    for (size_t i = 0; i < shown.size(); ++i)
        fillSlot(panel.childByTag(static_cast<int>(i) + 1), shown[i].first, shown[i].second);
}

void leaveFight() {
    engine::director().popScene();
    SceneManager::sharedSceneManager().setPushed(false);
}

void goHome() {
    // Home replaces the whole stack: nothing that led to the fight is left under it.
    SceneManager::sharedSceneManager().resetToScene(scene_id::kHome, true);
}

}  // namespace

namespace fight {

// The result points into `report` and holds only as long as that report does. The first entry with
// the id wins, and null means the player has none.
const prizeInfo* ownPrize(const fightReportInfo& report, uint32_t playerId) {
    for (const fightPrize& each : report.fightPrize) {
        if (each.playerId == playerId) return &each.prizeInfo;
    }
    return nullptr;
}

std::map<std::string, int64_t> amountsOf(const resourceInfo& r) {
    // shownResources skips a letter it finds no amount for, so a new resource needs its key here,
    // in the order lists above and in resultIcon.
    return {{"g", r.gold}, {"m", r.silver}, {"e", r.exp}, {"j", r.energy}, {"y", r.yueli}, {"s", r.prestige}};
}

const char* resultIcon(const std::string& letter) {
    if (letter == "e") return "icon/exp_icon.png";
    if (letter == "g") return "icon/money_icon.png";
    if (letter == "m") return "icon/silver_icon.png";
    if (letter == "s") return "icon/shengwang.png";
    if (letter == "j") return "icon/banggong.png";
    // This is the icon of "y", and any letter not named above gets it too.
    return "icon/yuli_icon.png";
}

}  // namespace fight

// FightPanel

void FightPanel::parts(LayoutParts& parts) {
    parts.member("mTitleSprite", mTitleSprite);
}

void FightPanel::leave(const std::function<void()>& then, bool thenFirst) {
    // The exchange sets the flag and returns its old value in one go, so a second tap, or a tap
    // after a button, does nothing.
    if (std::exchange(mLeft, true)) return;
    // Removal may drop the last other reference while the panel's own code is still running; this
    // one keeps it alive until leave returns.
    const Ref<FightPanel> self(this);
    // With thenFirst the follow-up still finds the panel in the scene; otherwise the panel is
    // already gone when it runs.
    if (thenFirst && then) then();
    removeFromParent();
    if (!thenFirst && then) then();
}

// FightSucceedLayer

Ref<FightSucceedLayer> FightSucceedLayer::createSelf(engine::Node* parent, bool add) {
    return loadScreen<FightSucceedLayer>("FightSucceedLayer.ccbi", parent, add, kZOrder);
}

void FightSucceedLayer::parts(LayoutParts& parts) {
    // The base binds the title all panels share, so an override that drops this call leaves
    // mTitleSprite unbound.
    FightPanel::parts(parts);
    parts.member("mCommitButton", mCommitButton);
    parts.member("mReplayButton", mReplayButton);
    parts.handler("replay", &FightSucceedLayer::replay);
    parts.handler("commit", &FightSucceedLayer::commit);
}

void FightSucceedLayer::fill() {
    showOwnResources(*this, kWinSlots);
}

void FightSucceedLayer::onEnter() {
    Screen::onEnter();
    stage().touches(this, kPanelPriority, true);
    // The buttons come before the panel that takes every touch around them.
    holdPriority(stage(), mCommitButton.get(), kButtonPriority);
    holdPriority(stage(), mReplayButton.get(), kButtonPriority);
    setZOrder(kZOrder);
    // The fight's half of the level-up hand-shake; the hand-shake then rests until the next level-up.
    engine::post(playerevent::kLevelUp, 1);
    engine::post(playerevent::kLevelUp, playerevent::kLevelUpIdle);
    AudioManager::sharedAudioManager().playEffect("music/effect/win.mp3");
}

void FightSucceedLayer::goOn() {
    engine::Node* scene = engine::director().runningScene();
    // The order of these tests is the rule: a story on the running scene comes before the prize,
    // and the prize before a waiting mission. Without a running scene only the last two branches
    // remain.
    if (scene && scene->childByTag(fight::kStoryTag)) {
        engine::post(fight::kEndFightEvent, 1);
    } else if (report().passBlockPrize.playerId != 0 && scene) {
        // A playerId of 0 means there is no block prize. Home or the scene below is not chosen
        // here in this case, because the prize panel chooses when it is tapped away.
        if (auto prize = FightResultLayer::createSelf(scene, true)) prize->setTag(fight::kResultTag);
    } else if (player().getMissionAutoShow()) {
        goHome();
    } else {
        leaveFight();
    }
}

void FightSucceedLayer::onTouchEnded(const engine::Touch&) {
    leave(goOn);
}

void FightSucceedLayer::commit(engine::Node*) {
    // Here goOn runs while the panel is still in the scene. It may pop that very scene, and the
    // reference held in leave keeps the panel valid meanwhile.
    leave(goOn, true);
}

void FightSucceedLayer::replay(engine::Node*) {
    // The playback hears which panel asked for the rounds again while that panel still stands.
    leave([this] { engine::post(fight::kStartRound, static_cast<engine::Node*>(this)); }, true);
}

// FightFailedLayer

Ref<FightFailedLayer> FightFailedLayer::createSelf(engine::Node* parent, bool add) {
    // Over the fight as the last one added, and under what its roads open over it (the assistant).
    return loadScreen<FightFailedLayer>("FightFailedLayer.ccbi", parent, add);
}

void FightFailedLayer::parts(LayoutParts& parts) {
    FightPanel::parts(parts);
    parts.member("mMenu", mMenu);
    parts.handler("select", &FightFailedLayer::select);
    parts.handler("tostrong", &FightFailedLayer::tostrong);
    parts.handler("replay", &FightFailedLayer::replay);
}

void FightFailedLayer::fill() {
    if (mMenu) {
        // One number serves four uses: the menu item's tag, the function asked about in
        // isFuncOpened, the row in the menu table and the scene that select opens.
        for (int id : kRoads) {
            auto* item = mMenu->childByTag<engine::MenuItemImage>(id);
            // Roads already open, and items the layout lacks, stay as they are.
            if (!item || player().isFuncOpened(static_cast<uint16_t>(id))) continue;
            const tables::baseMenu& row = tables::BaseMenu::sharedBaseMenu().getBaseMenuById(static_cast<uint32_t>(id));
            // A function without an icon of its own keeps its picture, greyed.
            if (row.icon.empty()) {
                if (auto* normal = dynamic_cast<engine::Sprite*>(item->normalImage())) normal->setGrey(true);
            } else {
                auto grey = GraySprite::create();
                fight::showPicture(*grey, row.icon);
                item->setNormalImage(grey);
                // The icon is smaller than the button was: its caption goes under it, where it does not cover it.
                for (const auto& child : item->children()) {
                    if (auto* caption = dynamic_cast<engine::Label*>(child.get())) {
                        // The anchor is the caption's top centre, so on an item 80 wide it sits at
                        // (40, -1), with its top edge just below the item.
                        caption->setAnchor({0.5, 1});
                        caption->setPosition(item->contentSize().width * 0.5, -1);
                    }
                }
            }
            // Applies to both kinds of grey picture, so a locked road cannot reach select.
            item->setEnabled(false);
        }
    }
    showOwnResources(*this, kDefeatSlots);
}

void FightFailedLayer::onEnter() {
    Screen::onEnter();
    stage().modal(kPanelPriority, {});
    stage().touches(this, kPanelPriority, true);
    holdPriority(stage(), mMenu.get(), kMenuPriority);
}

void FightFailedLayer::onEnterFinished() {
    Screen::onEnterFinished();
    AudioManager::sharedAudioManager().playEffect("music/effect/lost.mp3");
}

void FightFailedLayer::select(engine::Node* sender) {
    // Read before popScene, which can release the sender along with the fight's scene. Without a
    // sender the target is 0.
    const int target = sender ? sender->tag() : 0;
    engine::director().popScene();
    SceneManager::sharedSceneManager().runScene(target, true);
}

void FightFailedLayer::tostrong(engine::Node*) {
    // Does not go through leave: the defeat stays in place under the assistant and can still be
    // left or replayed afterwards.
    screens().open("assistant", {.parent = engine::director().runningScene()});
}

void FightFailedLayer::replay(engine::Node*) {
    // No panel travels with the event, unlike the replay of the win.
    leave([] { engine::post(fight::kStartRound); });
}

void FightFailedLayer::onTouchEnded(const engine::Touch& touch) {
    // The tap is brought into the panel's own space, so the corner follows the panel wherever it
    // is placed or scaled.
    const engine::Vec2 at = convertToNodeSpace(touch.location);
    const float width = contentSize().width;
    // Both limits are shares of the width: at 640 wide the tap must lie right of 448 and below 96.
    // Taps elsewhere leave the panel standing.
    if (at.x > kLeaveCornerLeft * width && at.y < kLeaveCornerTop * width) leave([] { engine::director().popScene(); });
}

// FightResultLayer

Ref<FightResultLayer> FightResultLayer::createSelf(engine::Node* parent, bool add) {
    return loadScreen<FightResultLayer>("FightResultLayer.ccbi", parent, add);
}

void FightResultLayer::parts(LayoutParts& parts) {
    FightPanel::parts(parts);
    parts.member("mYinLiangLabelTTF", mYinLiangLabelTTF);
    parts.member("mYueLiLabelTTF", mYueLiLabelTTF);
    parts.timeline("new");
}

void FightResultLayer::fill() {
    const fightReportInfo& fought = report();
    // This is the report's single block prize, not the player's entry in fightPrize that the win
    // and the defeat show.
    const prizeInfo& prize = fought.passBlockPrize.prizeInfo;
    if (engine::Node* stars = childByTag(kStars)) {
        for (int i = 0; i < kMaxStars; ++i) {
            // With two stars, tags 11 and 12 show and 13 is hidden.
            if (engine::Node* star = stars->childByTag(kFirstStar + i)) star->setVisible(i < fought.mapStar);
        }
    }
    // All the prop slots are emptied first, so a prize with fewer than three props leaves no
    // layout picture or name behind.
    for (int k = 1; k <= kPropSlots; ++k) {
        if (auto* slot = childByTag<engine::Sprite>(k)) slot->setSpriteFrame(nullptr);
        if (auto* label = childByTag<engine::Label>(k + kPropNameTag)) label->setString("");
    }
    // Props beyond the third are not shown.
    for (size_t i = 0; i < prize.propInfoRow.size() && i < kPropSlots; ++i) {
        const propInfo& prop = prize.propInfoRow[i];
        const tables::baseProp& row = tables::BaseProp::sharedBaseProp().getBasePropById(prop.propId);
        // The first prop has its picture at tag 1 and its name at 1001.
        const int k = static_cast<int>(i) + 1;
        if (auto* slot = childByTag<engine::Sprite>(k))
            slot->initWithFile(BaseDataUtils::getPropIconNameByNo(static_cast<uint16_t>(row.iconNo)));
        if (auto* label = childByTag<engine::Label>(k + kPropNameTag))
            label->setString(formatText("%s*%d", row.name, static_cast<int>(prop.propNum)));
    }
    for (int slot = 0; slot < kResourceSlots; ++slot) {
        // Scale 0 hides every resource slot, and the loop below brings back only those it fills:
        // with gold and prestige alone, slots 11 and 12 return and 13 stays hidden.
        if (engine::Node* node = childByTag(kFirstResourceSlot + slot)) node->setScale(0);
    }
    const auto shown = fight::shownResources(fight::amountsOf(prize.resourceInfo), kPrizeOrder, kResourceSlots);
    for (size_t i = 0; i < shown.size(); ++i) {
        engine::Node* slot = childByTag(kFirstResourceSlot + static_cast<int>(i));
        if (!slot) continue;
        slot->setScale(1);
        fillSlot(slot, shown[i].first, shown[i].second);
    }
}

void FightResultLayer::onEnter() {
    Screen::onEnter();
    stage().touches(this, kPrizePriority, true);
    setZOrder(kZOrder);
    AudioManager::sharedAudioManager().playEffect("music/effect/victory.mp3");
}

void FightResultLayer::onEnterFinished() {
    Screen::onEnterFinished();
    // The timeline must have been declared under the same name in parts.
    run("new");
}

void FightResultLayer::onTouchEnded(const engine::Touch&) {
    // Passing through leave makes a quick second tap harmless: it cannot pop another scene.
    leave([] {
        if (player().getMissionAutoShow()) {
            goHome();
        } else {
            leaveFight();
        }
    });
}
