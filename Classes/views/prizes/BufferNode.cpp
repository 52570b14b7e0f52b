/*
 * Keeps the home screen's buff panel in step with the player model. Entering the stage starts a
 * per-frame timer whose refresh works out the seconds left for each buff type and writes the
 * matching label and state nodes. The toggle plays "show" or "hide", and the button's picture
 * changes when that timeline ends. A press on a buff's button places the prop chooser, and folding
 * the panel puts it away again.
 */
#include "views/prizes/BufferNode.h"

#include "data/model/Player.h"
#include "services/audio/AudioManager.h"
#include "services/text/Catalogue.h"
#include "services/utils/Countdown.h"
#include "views/components/ScreenRegistry.h"
#include "views/prizes/PrizeRules.h"

namespace {
constexpr char kUpdateTimer[] = "buffs";
}

engine::Ref<BufferNode> BufferNode::createSelf(engine::Node* parent, bool add) {
    return loadScreen<BufferNode>("BufferNode.ccbi", parent, add);
}

void BufferNode::parts(LayoutParts& parts) {
    parts.member("mTimeLabelTTF1", mTimeLabelTTF1);
    parts.member("mTimeLabelTTF2", mTimeLabelTTF2);
    parts.member("mTimeLabelTTF3", mTimeLabelTTF3);
    parts.member("mMenuImageItem", mMenuImageItem);
    parts.member("mMenuImage", mMenuImage);
    parts.member("mNoBuffNode", mNoBuffNode);
    parts.member("mSprite1", mSprite1);
    parts.member("mSprite2", mSprite2);
    parts.member("mSprite3", mSprite3);
    parts.member("mSelectPropNode", mSelectPropNode);
    parts.handler("onShowBufferDetail", &BufferNode::onShowBufferDetail);
    parts.handler("use", &BufferNode::use);
    parts.timeline("normal");
    parts.timeline("show");
    parts.timeline("hide");
}

void BufferNode::onLayoutLoaded() {
    if (mSelectPropNode) mSelectPropNode->setVisible(false);
}

void BufferNode::onEnter() {
    timers().everyFrame(kUpdateTimer, [this](float) { refresh(); });
    // The timer's callback holds `this`, so it has to stop when the panel leaves the stage.
    stage().onLeave([this] { timers().stop(kUpdateTimer); });
    refresh();
}

void BufferNode::onEnterFinished() {
    run("normal");
}

void BufferNode::refresh() {
    engine::Node* times = childByTag(kTimesTag);
    if (!times) return;
    Player& player = *Player::sharedPlayer();
    const auto& buffs = player.getPlayerBuffMap();
    const auto& arrivals = player.getPlayerBuffTimeMap();
    const uint32_t now = model::nowSeconds();
    for (int type = 1; type <= kBuffTypes; ++type) {
        auto* label = times->childByTag<engine::Label>(type);
        const auto buff = buffs.find(type);
        if (buff == buffs.end()) {
            if (label) label->setString(_("nobuff~"));
            continue;
        }
        // A buff that came without its arrival time counts as having just arrived.
        const auto arrived = arrivals.find(static_cast<uint16_t>(type));
        // Without an arrival time the elapsed part is now - now = 0, which leaves the full
        // timeRest. A buff of 60 seconds that arrived 120 seconds ago gives -60.
        const Countdown remaining(
            prizes::buffRemaining(buff->second.timeRest, arrived == arrivals.end() ? now : arrived->second, now));
        const bool running = !remaining.ready();
        for (int part = 1; part <= 3; ++part) {
            // Part 3 shows while the buff runs, parts 1 and 2 once it has run out; for type 2
            // these are the tags 23, 21 and 22.
            const bool shownWhileRunning = part == 3;
            if (engine::Node* node = times->childByTag(10 * type + part))
                node->setVisible(shownWhileRunning == running);
        }
        if (!label) continue;
        label->setVisible(running);
        if (running) label->setString(prizes::buffTimeText(remaining.seconds(), _("day")));
    }
}

void BufferNode::onShowBufferDetail(engine::Node*) {
    AudioManager::sharedAudioManager().buttonEffect();
    // No flag records whether the panel is open: the visibility of mNoBuffNode stands for it.
    // Without that node a press plays "show".
    run(mNoBuffNode && mNoBuffNode->isVisible() ? "hide" : "show");
}

void BufferNode::use(engine::Node* sender) {
    AudioManager::sharedAudioManager().buttonEffect();
    if (!sender || !mSelectPropNode) return;
    const int type = sender->tag();
    // Type 2 looks for the child tagged 12. If there is none, the chooser stays where it was last
    // put.
    if (engine::Node* place = childByTag(kChooserPlaceTag + type)) mSelectPropNode->setPosition(place->position());
    mSelectPropNode->setVisible(true);
    // Stored before the opener runs, so whatever it starts can already read the type through
    // chosenBuffType().
    mBuffType = type;
    screens().open("propSelect", {.id = type, .parent = mSelectPropNode});
}

void BufferNode::run(std::string_view name) {
    if (name == "hide" && mSelectPropNode) mSelectPropNode->setVisible(false);
    Screen::run(name);
}

// The icon changes at the end of the movement, not at the press; "normal" leaves it alone.
void BufferNode::onTimelineFinished(const std::string& name) {
    if (!mMenuImageItem) return;
    if (name == "hide") mMenuImageItem->setNormalSpriteFrame(kMenuIcon);
    if (name == "show") mMenuImageItem->setNormalSpriteFrame(kCloseIcon);
}
