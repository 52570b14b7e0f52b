/*
 * Shows four VIP cards and, once one is chosen, a detail with that level's experience bar, gift
 * and privileges. chooseCard flies and flips the card, stores its level in mPos0Node's tag and has
 * initVipNode fill the detail, whose list fillData rebuilds. A touch that ends without a long drag
 * reaches flipBack, which reads the level from that tag and plays the way back. The animations run
 * on separate nodes and meet through matching delays, so their durations must be changed together.
 */
#include "views/vip/VipLayer.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "data/model/Player.h"
#include "data/tables/CommonTables.h"
#include "data/tables/Tables.h"
#include "engine/actions/Actions.h"
#include "engine/render/SpriteFrame.h"
#include "engine/scene/Director.h"
#include "services/audio/AudioManager.h"
#include "services/text/Catalogue.h"
#include "services/text/Format.h"
#include "views/common/Rewards.h"
#include "views/common/RubyNode.h"
#include "views/common/TableViewExt.h"
#include "views/common/TopDownTable.h"
#include "views/components/TouchPriority.h"
#include "views/recharge/RechargeLayer.h"

namespace {

constexpr char kSheet[] = "ui_scene/vip.plist";
constexpr float kPanelHeight = 480;  // the window height the panel is drawn for
constexpr char kFrame[] = "vip/frame.png";
constexpr char kBarFrame[] = "vip/jyt.png";
constexpr engine::Color kHeadingColour{255, 255, 0};
constexpr engine::Color kPrivilegeColour{223, 201, 179};
constexpr float kDragLimit = 30;

/// The drag over the VIP screen, which tells a tap on the detail from the end of a scroll of its list.
dv::TableViewTracker& vh() {
    // One tracker serves all VIP screens and outlives them, so onLayoutLoaded and onTouchEnded
    // both clear it.
    static dv::TableViewTracker tracker;
    return tracker;
}

void buttonSound() {
    AudioManager::sharedAudioManager().buttonEffect();
}

// Takes y as the frame's top edge. The frame comes from the loaded sheet or, failing that, from a
// file of the same name. The label is the frame's child, so half the frame's size centres it.
engine::Ref<engine::Label> heading(engine::Node& block, float y, const std::string& text) {
    auto frame = engine::Sprite::createWithSpriteFrameName(kFrame);
    if (!frame) frame = engine::Sprite::create(kFrame);
    frame->setAnchor({0, 1});
    frame->setPosition(10, y);
    block.addChild(frame);
    auto label = engine::Label::create(text, "Helvetica-Bold", 9);
    label->setColor(kHeadingColour);
    label->setAnchor({0.5f, 0.5f});
    const engine::Size size = frame->contentSize();
    label->setPosition(size.width / 2, size.height / 2);
    frame->addChild(label);
    return label;
}

}  // namespace

namespace vip {

float ratio(uint32_t exp, uint32_t need) {
    // A level that needs nothing counts as full, which also avoids dividing by zero. Otherwise 700
    // of 1000 gives 0.7, and 1500 of 1000 is capped at 1.
    if (need == 0) return 1;
    return std::min(1.0f, static_cast<float>(exp) / static_cast<float>(need));
}

// Places icons in columns 60 apart, starting at x = 40. With members "a" and "p", where "p" holds
// two known props, the letter stands at 40 and the props at 100 and 160. A prize that is no object
// gives an empty list.
std::vector<GiftIcon> giftLayout(const Json::Value& prize, float top, float iconHeight) {
    std::vector<GiftIcon> icons;
    if (!prize.isObject()) return icons;
    float y = top;
    int i = 0;
    const auto members = prize.getMemberNames();
    for (const std::string& key : members) {
        const Json::Value& value = prize[key];
        if (key == "p") {
            int k = 0;
            for (const std::string& prop : value.getMemberNames()) {
                const std::optional<uint32_t> propId = propIdOf(prop);
                // A name without an id takes no column, as k stays put.
                if (!propId) continue;
                // An amount is either a plain number or the first element of an array.
                const Json::Value& amount = value[prop].isArray() ? value[prop][0] : value[prop];
                icons.push_back({"", *propId, amount.asUInt(), 60.0f * static_cast<float>(i + k) + 40, y});
                ++k;
            }
            y -= 60;
            i += k;
        } else if (key != "i") {
            icons.push_back({key, 0, value.asUInt(), 60.0f * static_cast<float>(i) + 40, y});
            if (i + 1 == static_cast<int>(members.size())) y -= iconHeight;
        }
        ++i;
    }
    return icons;
}

}  // namespace vip

// ---- the list ----

void VipInfoTableViewDelegate::initTableView(engine::Size size) {
    // A second call replaces the table; without the removal the old one would stay beside it.
    if (mTable) removeChild(mTable);
    mTable = engine::make<engine::TableView>(size, this);
    addTopDownTable(*this, *mTable, this);
}

engine::Size VipInfoTableViewDelegate::tableCellSizeForIndex(engine::TableView&, int index) {
    if (index < 0 || index >= static_cast<int>(mNodes.size())) return {};
    return mNodes[static_cast<size_t>(index)]->contentSize();
}

engine::Ref<engine::TableViewCell> VipInfoTableViewDelegate::tableCellAtIndex(engine::TableView& table, int index) {
    engine::Ref<engine::TableViewCell> cell = table.dequeueCell();
    if (!cell) cell = VipInfoTableViewCell::create();
    cell->removeAllChildren();
    if (index < 0 || index >= static_cast<int>(mNodes.size())) return cell;
    engine::Node* node = mNodes[static_cast<size_t>(index)];
    // A node has one parent, and this block may still sit in a cell that scrolled away, so it is
    // taken out there first.
    if (node->parent()) node->removeFromParent(false);
    // Blocks are laid out downwards from 0 into negative y. Raising one by its height brings it
    // inside the cell: in a block 98 high, an icon at -38 comes to 60.
    node->setPosition(0, node->contentSize().height);
    cell->addChild(node);
    return cell;
}

void VipInfoTableViewDelegate::fillData(uint8_t level) {
    // Detaches the old blocks, which the cells would otherwise go on showing after mNodes is
    // cleared.
    for (const auto& node : mNodes)
        if (node->parent()) node->removeFromParent(true);
    mNodes.clear();
    const tables::baseVipLevel& row = tables::BaseVipLevel::sharedBaseVipLevel().getBaseVipLevelById(level);

    auto gift = engine::make<engine::Node>();
    heading(*gift, -10, formatText(_("vip_prize"), row.name));
    const float frameHeight = engine::Sprite::createWithSpriteFrameName(kFrame)
                                  ? engine::Sprite::createWithSpriteFrameName(kFrame)->contentSize().height
                                  : 60;
    // Icons start 8 below the heading: with a frame 20 high, y is -38. One row of icons then ends
    // at -98, making the block 98 high; without icons it is 38 high.
    float y = -10 - frameHeight - 8;
    const Json::Value& prize = tables::BaseReward::sharedBaseReward().getBaseRewardById(row.rewardId).prize;
    constexpr float kRubyHeight = 60;
    float lowest = y;
    for (const vip::GiftIcon& icon : vip::giftLayout(prize, y, kRubyHeight)) {
        auto ruby = RubyNode::createSelf(nullptr, false);
        if (!ruby) continue;
        // giftLayout leaves the letter empty for a prop, which goes by its id instead.
        if (icon.letter.empty()) {
            ruby->initData(icon.propId, icon.amount);
        } else {
            ruby->initData(icon.letter, icon.amount);
        }
        ruby->setAnchor({0, 1});
        ruby->setPosition(icon.x, icon.y);
        ruby->run("normal");
        gift->addChild(ruby);
        lowest = std::min(lowest, icon.y - kRubyHeight);
    }
    gift->setContentSize({270, -lowest});
    mNodes.push_back(gift);

    auto privileges = engine::make<engine::Node>();
    heading(*privileges, 0, formatText(_("vip_tequan"), row.name));
    // This heading starts at 0, not -10, so with a frame 20 high the lines begin at -25. Each then
    // moves y down by its own height plus 7.
    y = -frameHeight - 5;
    int n = 1;
    for (const tables::baseVipInfo& privilege : tables::BaseVipFun::sharedBaseVipFun().getBaseVipById(level)) {
        auto line = engine::Label::create(fmt::format("{}、{}", n++, privilege.info), "Helvetica", 10);
        line->setAnchor({0, 1});
        line->setPosition(50, y);
        line->setColor(kPrivilegeColour);
        privileges->addChild(line);
        y -= line->contentSize().height + 7;
    }
    privileges->setContentSize({270, -y});
    mNodes.push_back(privileges);
    // Comes last, since the table takes its sizes and cells from mNodes, which must be complete by
    // then.
    if (mTable) mTable->reloadData();
}

// ---- the screen ----

engine::Ref<VipLayer> VipLayer::createSelf(engine::Node* parent, bool add) {
    auto layer = loadScreen<VipLayer>("VipLayer.ccbi", parent, add);
    if (layer) layer->placeInWindow();
    return layer;
}

void VipLayer::placeInWindow() {
    const engine::Size window = engine::winSize();
    if (window.height >= kPanelHeight) {
        // A window 480 high gives 0, and one 960 high gives 480 * 480 / 960 = 240.
        setPosition(position().x, (window.height - kPanelHeight) * kPanelHeight / window.height);
        return;
    }
    // A window shorter than the panel would hide its foot, and the recharge button with it: the whole panel is shown,
    // made smaller, at the foot of the window and in the middle of its width.
    setScale(window.height / kPanelHeight);
    // Measured after scaling, because centring needs the reduced width.
    const engine::Rect box = worldBox();
    setPosition(position() + engine::Vec2{(window.width - box.size.width) / 2 - box.origin.x, -box.origin.y});
}

void VipLayer::parts(LayoutParts& parts) {
    parts.member("mVip1Button", mCards[0]);
    parts.member("mVip2Button", mCards[1]);
    parts.member("mVip3Button", mCards[2]);
    parts.member("mVip4Button", mCards[3]);
    parts.member("mPayButton", mPayButton);
    parts.member("mCloseButton", mCloseButton);
    parts.member("mVipCardsNode", mVipCardsNode);
    parts.member("mPosNode", mPosNode);
    // The spot a chosen card flies to is kept apart from the array, which therefore starts with
    // mPos1Node at index 0.
    parts.member("mPos0Node", mPos0Node);
    parts.member("mPos1Node", mPosNodes[0]);
    parts.member("mPos2Node", mPosNodes[1]);
    parts.member("mPos3Node", mPosNodes[2]);
    parts.member("mPos4Node", mPosNodes[3]);
    parts.member("mVipNode", mVipNode);
    parts.member("mVipRubySprite", mVipRubySprite);
    parts.member("mVipNameSprite", mVipNameSprite);
    parts.member("mVipNextLabelTTF", mVipNextLabelTTF);
    parts.member("mBarSprite", mBarSprite);
    parts.member("mBarMoveSprite", mBarMoveSprite);
    parts.member("mBarLabelTTF", mBarLabelTTF);
    parts.member("mRootNode", mRootNode);
    parts.handler("chooseCard", &VipLayer::chooseCard);
    parts.handler("chongzhi", &VipLayer::chongzhi);
    parts.handler("close", &VipLayer::close);
}

void VipLayer::onLayoutLoaded() {
    Screen<engine::Layer>::onLayoutLoaded();
    // The screen's frames are its own sheet, which no loading brings.
    engine::spriteFrameCache().addSpriteFramesWithFile(kSheet);
    mList = VipInfoTableViewDelegate::create();
    if (mRootNode) {
        mRootNode->addChild(mList, 0, kListTag);
        mList->initTableView(mRootNode->contentSize());
    }
    // Looks the frame up by name, so the sheet has to be loaded before this.
    auto frame = engine::Sprite::createWithSpriteFrameName(kBarFrame);
    mBar = engine::make<engine::ProgressTimer>(frame ? frame : engine::Sprite::create(kBarFrame));
    mBar->setType(engine::ProgressTimer::Type::Bar);
    // With the midpoint at the left and change along x alone, the bar grows from left to right at
    // full height.
    mBar->setMidpoint({0, 0});
    mBar->setBarChangeRate({1, 0});
    mBar->setAnchor({0, 0});
    mBar->setPercentage(0);
    if (mBarSprite) mBarSprite->addChild(mBar);
    vh() = {};
    mFlipper.owner = this;
}

void VipLayer::onEnter() {
    stage().touches(&mFlipper, kTouchPriority, true);
    std::vector<engine::TouchNode*> controls{mList ? mList->getTableView() : nullptr, mCloseButton.get(),
                                             mPayButton.get()};
    for (const auto& card : mCards) controls.push_back(card.get());
    for (engine::TouchNode* control : controls) holdPriority(stage(), control, kTouchPriority, kLeftPriority);
    // The list lets its taps through to the screen, for which a tap on the detail turns it back; a scroll takes its
    // touch over.
    if (mList && mList->getTableView()) mList->getTableView()->setSwallowsTouches(false);
}

bool VipLayer::showsDetail() const {
    return mVipNode && mVipNode->isVisible();
}

void VipLayer::initVipNode(uint8_t level) {
    if (mVipRubySprite) mVipRubySprite->initWithSpriteFrameName(fmt::format("vip/ruby{}.png", level));
    if (mVipNameSprite) mVipNameSprite->initWithSpriteFrameName(fmt::format("vip/vip{}.png", level));
    // A negative need becomes 0 before the cast, which would otherwise turn it into a huge
    // unsigned number.
    const auto need = static_cast<uint32_t>(
        std::max(0, tables::BaseVipLevel::sharedBaseVipLevel().getBaseVipLevelById(level).needVipExp));
    const uint32_t exp = Player::sharedPlayer()->getPlayerResource().vipExp;
    // The subtraction is reached just while exp is below need, so it can't wrap: 700 of 1000
    // leaves 300.
    if (mVipNextLabelTTF)
        mVipNextLabelTTF->setString(exp < need ? formatText(_("payLevelUpVipInfo"), need - exp)
                                               : std::string(_("vipLevelFixed")));
    const float share = vip::ratio(exp, need);
    if (mBarLabelTTF) {
        mBarLabelTTF->setString(formatText(_("expProgress"), exp, need));
        mBarLabelTTF->setZOrder(10);
    }
    if (mBar) {
        // An action left from an earlier choice could still write its own percentage. The new one
        // starts and ends at the same value, so the bar jumps there without a sweep.
        mBar->stopAllActions();
        mBar->runAction(engine::progressFromTo(0.5f, share * 100, share * 100));
    }
    // The marker keeps its height and follows the bar's end: a share of 0.7 on a parent 200 wide
    // puts it at 140.
    if (mBarMoveSprite && mBarMoveSprite->parent())
        mBarMoveSprite->setPosition(share * mBarMoveSprite->parent()->contentSize().width,
                                    mBarMoveSprite->position().y);
    if (mList) mList->fillData(level);
}

void VipLayer::chooseCard(engine::Node* sender) {
    if (!sender || !mPos0Node || !mPosNode) return;
    buttonSound();
    // The tag is the level, shared by the card, its resting node under mPosNode and the VIP table
    // row.
    const int level = sender->tag();
    engine::Node* rest = mPosNode->childByTag(level);
    sender->setZOrder(10);
    const engine::Size to = mPos0Node->contentSize();
    // The scale is the target size over this one; a zero side keeps scale 1 instead of dividing by
    // it.
    const engine::Size from = rest ? rest->contentSize() : sender->contentSize();
    sender->runAction(
        engine::sequence({engine::parallel({engine::moveTo(0.5f, mPos0Node->position()),
                                            engine::scaleTo(0.5f, from.width > 0 ? to.width / from.width : 1,
                                                            from.height > 0 ? to.height / from.height : 1)}),
                          engine::cardFlip(0.5f, 0, 90)}));
    // Remembers the chosen level for flipBack, which takes the offset off again.
    mPos0Node->setTag(level + kChosenOffset);
    engine::Weak<engine::Node> cards(mVipCardsNode.get());
    engine::Weak<engine::Node> detail(mVipNode.get());
    // The one second matches the card's half second of flight plus its half second of flip, so the
    // cards vanish as that flip ends and the detail then opens. The weak pointers let the delayed
    // call pass over a node that has gone.
    runAction(engine::sequence({engine::delay(1), engine::call([cards, detail] {
                                    if (cards) cards->setVisible(false);
                                    if (detail) {
                                        detail->setVisible(true);
                                        detail->runAction(engine::cardFlip(0.3f, 270, 90));
                                    }
                                })}));
    // Fills the detail at once, a second before it is made visible.
    initVipNode(static_cast<uint8_t>(level));
}

// Distance counts from the first move, not from the touch-down. The longest one is kept, so a
// scroll of 40 that returns to its start still counts as a drag.
void VipLayer::Flipper::onTouchMoved(const engine::Touch& touch) {
    dv::TableViewTracker& tracker = vh();
    if (!tracker.tracking) {
        tracker.tracking = true;
        tracker.start = touch.location;
    }
    tracker.current = touch.location;
    const float dx = tracker.current.x - tracker.start.x;
    const float dy = tracker.current.y - tracker.start.y;
    tracker.longest = std::max(tracker.longest, std::sqrt(dx * dx + dy * dy));
}

void VipLayer::Flipper::onTouchEnded(const engine::Touch& touch) {
    dv::TableViewTracker& tracker = vh();
    // A drag of 30 or more was a scroll. A shorter one, or a touch without any move, is a tap.
    // Both ways out clear the tracker for the next touch.
    if (tracker.tracking && tracker.longest >= kDragLimit) {
        tracker = {};
        return;
    }
    tracker = {};
    if (owner) owner->flipBack(touch.location);
}

void VipLayer::flipBack(engine::Vec2 point) {
    // Only the detail turns back: before a card is chosen there is nothing to turn.
    if (!showsDetail() || !mVipNode->worldBox().contains(point)) return;
    const int level = mPos0Node ? mPos0Node->tag() - kChosenOffset : 0;
    // Reverses chooseCard: the detail folds for 0.2 seconds, then the cards reappear and the
    // chosen one unfolds, flies to its resting place and returns to scale 1.
    mVipNode->runAction(engine::sequence({engine::cardFlip(0.2f, 0, -90), engine::hide()}));
    engine::Weak<engine::Node> cards(mVipCardsNode.get());
    runAction(engine::sequence({engine::delay(0.2f), engine::call([cards] {
                                    if (cards) cards->setVisible(true);
                                })}));
    engine::Node* card = mVipCardsNode ? mVipCardsNode->childByTag(level) : nullptr;
    engine::Node* rest = mPosNode ? mPosNode->childByTag(level) : nullptr;
    if (!card) return;
    // Ends what is left of the choosing animation, which would otherwise work on the same position
    // and scale.
    card->stopAllActions();
    card->runAction(
        engine::sequence({engine::delay(0.2f), engine::show(), engine::cardFlip(0.2f, 90, -90),
                          engine::parallel({engine::moveTo(0.2f, rest ? rest->position() : card->position()),
                                            engine::scaleTo(0.2f, 1)})}));
}

void VipLayer::chongzhi(engine::Node*) {
    buttonSound();
    // Holds the layer until the method ends, as leaving its parent may drop the last other
    // reference.
    engine::Ref<VipLayer> self(this);
    // Opened before the removal, while parent() still gives the node that the recharge screen goes
    // on.
    RechargeLayer::open(parent(), RechargeLayer::kTag);
    removeFromParent(true);
}

void VipLayer::close(engine::Node*) {
    buttonSound();
    // Stays the last step, since the layer may be gone after it.
    removeFromParent(true);
}
