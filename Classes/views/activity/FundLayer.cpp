/*
 * Runs the fund panel: a wheel that is spun for word props, an exchange panel and a notice panel.
 * A spin goes from the button through CCmd419 to onBack419, which turns the pointer, and ends in
 * refresh, which updates the counts and names the prize kept in mWonProp. Exchanges go out as
 * CCmd420 and the notices are asked for with CCmd433, whose reply opens their panel. Both panels
 * share one touch blocker, tracked by mSwallowing, so opening and closing must go through swallow.
 */
#include "views/activity/FundLayer.h"

#include "data/model/Player.h"
#include "data/tables/CommonTables.h"
#include "data/tables/Tables.h"
#include "engine/actions/Actions.h"
#include "engine/controls/Menu.h"
#include "engine/lists/ScrollView.h"
#include "engine/scene/Director.h"
#include "net/protocol/requests/Activities.h"
#include "services/audio/AudioManager.h"
#include "services/script/FormulaUtils.h"
#include "services/text/Catalogue.h"
#include "views/activity/ActivityRules.h"
#include "views/common/RichLabel.h"
#include "views/components/HelpLayer.h"
#include "views/components/MessageBoxLayer.h"

namespace {

constexpr char kHelp[] =
    "1. 每人每天可转动大盘8次；\n\n2. 转动后背景高亮的文字即被收集；\n\n3. 可在兑换处查看可兑换的奖励。 ";
// Spins 1 to 4 of the eight cost silver, 5 to 8 gold.
constexpr int kSilverSpins = 4;
constexpr int kSpins = 8;
// Half of a 45-degree sector, so the pointer starts in the middle of the first one.
constexpr float kPointerStart = 22.5f;
constexpr engine::Size kNoticeView{260, 170};
constexpr float kNoticeWidth = 250;
constexpr float kNoticeFont = 10;
constexpr float kNoticeLine = 14;

// No counter record means that no spin was made yet.
uint32_t spinsUsed() {
    const auto& counters = Player::sharedPlayer()->getPlayerCdNumMap();
    const auto found = counters.find(FundLayer::kSpinCounter);
    return found == counters.end() ? 0 : found->second.usedNum;
}

void showNode(engine::Node* node, bool visible) {
    if (node) node->setVisible(visible);
}

}  // namespace

engine::Ref<FundLayer> FundLayer::createSelf(engine::Node* parent, bool add) {
    return loadScreen<FundLayer>("FundLayer.ccbi", parent, add);
}

void FundLayer::parts(LayoutParts& parts) {
    parts.member("mRotateBtn", mRotateBtn);
    parts.member("mMoney", mMoney);
    parts.member("mSilverOrGold", mSilverOrGold);
    parts.member("mNeed", mNeed);
    parts.member("mOver", mOver);
    parts.member("mExchangeLayer", mExchangeLayer);
    parts.member("mMessageLayer", mMessageLayer);
    parts.member("mHelpLayer", mHelpLayer);
    parts.handler("onConfirmMenu", &FundLayer::onConfirmMenu);
    parts.handler("onECloseMenu", &FundLayer::onECloseMenu);
    parts.handler("onExchangeBtn", &FundLayer::onExchangeBtn);
    parts.handler("onMCloseMenu", &FundLayer::onMCloseMenu);
    parts.handler("onMessageMenu", &FundLayer::onMessageMenu);
    parts.handler("onRotateBtn", &FundLayer::onRotateBtn);
}

void FundLayer::onTimelines(engine::TimelineManager& timelines) {
    Screen::onTimelines(timelines);
    if (mHelpLayer) mHelpLayer->setText(_(kHelp));
}

// Prepares the panels' menus, listens for the three replies and fills the wheel. What it changes
// outside the layer's own state is undone through onLeave.
void FundLayer::onEnter() {
    for (engine::Layer* panel : {mExchangeLayer.get(), mMessageLayer.get()}) {
        auto* menu = panel ? panel->childByTag<engine::Menu>(kMenuTag) : nullptr;
        if (!menu) continue;
        const int before = menu->touchPriority();
        menu->setTouchPriority(kMenuPriority);
        // Holds the menu weakly, since it may be gone by the time the layer leaves; otherwise its
        // earlier priority comes back.
        stage().onLeave([menu = engine::Weak<engine::Menu>(menu), before] {
            if (menu) menu->setTouchPriority(before);
        });
    }
    stage().observe(&FundLayer::onBack419, this);
    stage().observe(&FundLayer::onBack420, this);
    stage().observe(&FundLayer::onBack433, this);
    stage().onLeave([this] {
        stopAllActions();
        // The dispatcher holds the address of mBlocker, a member of this layer, so it must be
        // removed before the layer can go away.
        swallow(false);
    });
    refreshWords();
    refreshSilver();
    if (engine::Node* wheel = childByTag(kWheelTag)) {
        // Node 100 goes one level below the pool label and nodes 200 and 300.
        for (const auto& [tag, z] : {std::pair{100, 1}, {kPoolTag, 2}, {200, 2}, {300, 2}})
            if (engine::Node* child = wheel->childByTag(tag)) child->setZOrder(z);
    }
}

void FundLayer::setPool(uint32_t pool) {
    engine::Node* wheel = childByTag(kWheelTag);
    if (auto* label = wheel ? wheel->childByTag<engine::Label>(kPoolTag) : nullptr)
        label->setString(formatText("%d", pool));
}

// Shows the price of the next spin, or the used-up state once eight are made. It also sets the
// rotate button, so code that enables the button must do so before calling this.
void FundLayer::refreshSilver() {
    const uint32_t used = spinsUsed();
    const bool over = used >= kSpins;
    if (mRotateBtn) mRotateBtn->setEnabled(!over);
    showNode(mOver.get(), over);
    for (engine::Node* node : {static_cast<engine::Node*>(mNeed), static_cast<engine::Node*>(mMoney),
                               static_cast<engine::Node*>(mSilverOrGold)})
        showNode(node, !over);
    if (over) return;
    const bool silver = used < kSilverSpins;
    if (mSilverOrGold) mSilverOrGold->setString(_(silver ? "m" : "g"));
    if (mMoney)
        mMoney->setString(
            formatText("%d", silver ? FormulaUtils::turnSilver(used + 1) : FormulaUtils::turnGold(used + 1)));
}

// The keys of prop_rate name the props, and wheelPosition maps each to its label: 4013 is at
// position 2, so its count goes to tag kFirstCountTag + 2.
void FundLayer::refreshWords() {
    engine::Node* wheel = childByTag(kWheelTag);
    if (!wheel) return;
    const Json::Value& content = tables::BaseActivity::sharedBaseActivity().getBaseActivityById(kActivityId).params;
    const Json::Value& rates = content.isObject() ? content["prop_rate"] : Json::Value::nullSingleton();
    if (!rates.isObject()) return;
    Player& player = *Player::sharedPlayer();
    for (const std::string& key : rates.getMemberNames()) {
        const auto propId = static_cast<uint32_t>(std::atol(key.c_str()));
        // A prop that is not on the wheel has no label.
        const int position = activity::wheelPosition(propId);
        if (position == 0) continue;
        auto* label = wheel->childByTag<engine::Label>(kFirstCountTag + position);
        if (!label) continue;
        label->setString(formatText("%d", 0));
        label->setString(formatText("%d", player.getPlayerPropNum(static_cast<uint16_t>(propId))));
    }
}

// The prop map may hold several records of one prop, so heldProps adds them up before the options
// are tested. The menu items' tags 1 to 3 are the option numbers.
void FundLayer::refreshExchange() {
    auto* menu = mExchangeLayer ? mExchangeLayer->childByTag<engine::Menu>(kMenuTag) : nullptr;
    if (!menu) return;
    std::vector<std::pair<uint32_t, uint32_t>> records;
    for (const auto& [key, prop] : Player::sharedPlayer()->getPlayerPropMap())
        records.emplace_back(prop.propId, prop.propNum);
    const auto held = activity::heldProps(records);
    for (int option = 1; option <= 3; ++option)
        if (auto* item = menu->childByTag<engine::MenuItem>(option))
            item->setEnabled(activity::fundOptionOpen(option, held));
}

void FundLayer::onRotateBtn(engine::Node*) {
    AudioManager::sharedAudioManager().buttonEffect();
    CCmd419{}.execute();
}

// Starts the pointer's turn; the new counts and the prize box wait for its end, so the result
// isn't given away early. The button stays disabled until refresh.
void FundLayer::onBack419(const SCmd419& message) {
    if (mRotateBtn) mRotateBtn->setEnabled(false);
    // Kept in a member because refresh runs later, when the message is gone.
    mWonProp = message.propId;
    engine::Node* wheel = childByTag(kWheelTag);
    if (!wheel) return;
    for (int mark = 1; mark <= kSpins; ++mark) showNode(wheel->childByTag(mark), mark == kPointerTag);
    stopAllActions();
    engine::Node* pointer = wheel->childByTag(kPointerTag);
    // Without a pointer there is nothing to animate, so the result is shown at once.
    if (!pointer) return refresh();
    // Ends a turn still under way, whose closing call would otherwise run refresh as well, and
    // returns to the fixed start that the angle below counts from.
    pointer->stopAllActions();
    pointer->setRotation(kPointerStart);
    // Two full turns plus 45 degrees per position after the first. Prop 4014 is at position 3, so
    // 90 + 720 = 810; from 22.5 the pointer stops at 832.5, which is 112.5, the middle of the
    // third sector.
    const float turn = 45.0f * float(activity::wheelPosition(message.propId) - 1) + 720.0f;
    pointer->runAction(engine::sequence({engine::rotateBy(kSpinSeconds, turn), engine::call([this] { refresh(); })}));
}

void FundLayer::refresh() {
    refreshWords();
    // Must precede refreshSilver, which disables the button again when the eighth spin is used;
    // the other order would leave it enabled.
    if (mRotateBtn) mRotateBtn->setEnabled(true);
    refreshSilver();
    // The box hangs on the running scene, not on this layer. Without a scene the box is left out,
    // but the counts are already up to date.
    engine::Scene* scene = engine::director().runningScene();
    if (!scene) return;
    const tables::baseProp& prop = tables::BaseProp::sharedBaseProp().getBasePropById(mWonProp);
    if (auto box = MessageBoxLayer::createSelf(scene, true))
        box->initWithBaseTip(tables::BaseTip::sharedBaseTip().buildBaseTipById(kPrizeTip, prop.name));
}

void FundLayer::swallow(bool on) {
    // Makes repeated calls harmless and keeps add and remove paired, for instance when leaving
    // with no panel open.
    if (on == mSwallowing) return;
    mSwallowing = on;
    if (on) {
        engine::touchDispatcher().add(&mBlocker, kPanelPriority, true);
    } else {
        engine::touchDispatcher().remove(&mBlocker);
    }
}

void FundLayer::onExchangeBtn(engine::Node*) {
    AudioManager::sharedAudioManager().buttonEffect();
    // Done before showing, so the options appear with their current state.
    refreshExchange();
    showNode(mExchangeLayer, true);
    swallow(true);
}

void FundLayer::onConfirmMenu(engine::Node* sender) {
    AudioManager::sharedAudioManager().buttonEffect();
    CCmd420 request;
    request.activityId = kActivityId;
    // The tag of the tapped item is the option number, the same 1 to 3 that refreshExchange
    // enables.
    request.id = static_cast<uint16_t>(sender ? sender->tag() : 0);
    request.execute();
}

// Tests the options again, because an exchange may have used up words that another option needs.
void FundLayer::onBack420(const SCmd420&) {
    refreshExchange();
}

void FundLayer::onECloseMenu(engine::Node*) {
    AudioManager::sharedAudioManager().buttonEffect();
    swallow(false);
    showNode(mExchangeLayer, false);
}

// Only asks for the notices; the panel becomes visible in onBack433, once there is something to
// fill it with.
void FundLayer::onMessageMenu(engine::Node*) {
    CCmd433{}.execute();
}

void FundLayer::onBack433(const SCmd433& message) {
    swallow(true);
    engine::Node* holder = mMessageLayer ? mMessageLayer->childByTag(kNoticeHolderTag) : nullptr;
    if (!holder) return;
    // Drops the list of an earlier reply, so opening the panel again doesn't stack lists.
    holder->removeChildByTag(kNoticeListTag);
    auto container = engine::make<engine::Layer>();
    float y = 0;
    // From the last to the first, upwards: the first stands at the top.
    for (auto notice = message.noticeTplRow.rbegin(); notice != message.noticeTplRow.rend(); ++notice) {
        std::vector<std::string> params;
        // Escaped so that markup characters inside a parameter show as text instead of being read
        // by RichLabel.
        for (const std::string& param : notice->noticeParamRow) params.push_back(escapeMarkup(param));
        auto label = RichLabel::createWithSize(kNoticeWidth, kNoticeFont, engine::kWhite, kNoticeLine);
        label->appendChild(notice->prefixText + Player::getNoticeMsg(notice->noticeTplId, params));
        const float height = label->getRealHeight();
        // The position marks the label's top edge. With a first notice 28 high and a last one 14
        // high, the last is put at 14, the first at 42, and the container becomes 42 high.
        label->setPosition(5, y + height);
        container->addChild(label);
        y += height;
    }
    container->setContentSize({kNoticeView.width, y});
    auto view = engine::ScrollView::create(kNoticeView, container);
    view->setDirection(engine::ScrollView::Direction::Vertical);
    view->setTouchPriority(kNoticePriority);
    // Scrolls to the top: content 300 high in the 170 view gets offset -130. Shorter content, say
    // 100, gets +70 and so also starts at the top edge.
    view->setContentOffset({0, -(y - kNoticeView.height)}, true);
    view->setPosition(0, 4);
    holder->addChild(view, 0, kNoticeListTag);
    showNode(mMessageLayer, true);
}

// Hides the panel but keeps its list, which the next reply replaces.
void FundLayer::onMCloseMenu(engine::Node*) {
    swallow(false);
    showNode(mMessageLayer, false);
}
