/*
 * Lets the player choose a gem from a strip and ask the server to compose it. The strip announces
 * the chosen stack's id as an event, and `initCompose()` draws the three input slots, the result
 * slot and the price from it. The answer to the request plays "compose"; `composeCallBack()` then
 * reveals the made gem and starts "addAttribute", and `addAttributeCallBack()` reads the strip
 * again. Strip and panel keep stack ids only and look the stacks up in the player's data whenever
 * they draw, so a stack that is gone has to be expected everywhere.
 */
#include "views/equipment/ComposeDiamondLayer.h"

#include <algorithm>

#include <fmt/format.h>

#include "data/model/Player.h"
#include "data/tables/Tables.h"
#include "engine/actions/Actions.h"
#include "engine/scene/Director.h"
#include "net/protocol/requests/Missions.h"
#include "services/animation/AnimationManager.h"
#include "services/audio/AudioManager.h"
#include "services/config/GameConfig.h"
#include "services/script/FormulaUtils.h"
#include "services/text/Catalogue.h"
#include "views/common/GuilderNode.h"
#include "views/common/RubyNode.h"
#include "views/components/MessageBoxLayer.h"
#include "views/components/SceneManager.h"
#include "views/components/ScreenRegistry.h"
#include "views/components/TouchPriority.h"
#include "views/equipment/WorkshopRules.h"
#include "views/equipment/Workshops.h"
#include "views/menu/MenuNode.h"

namespace {

using workshop::player;
using workshop::sound;

constexpr char kChosenEvent[] = "CLICK_COMPOSEDIAMOND_INIT";
constexpr char kListName[] = "TABLEVIEWEXT_COMPOSEDIAMOND_EVENT";
constexpr engine::Size kStripSize{300, 60};
constexpr engine::Size kCellSize{60, 60};
constexpr int kGemType = 80;
constexpr int kFrameTag = 100;
constexpr uint8_t kGreyed = 50;

// Null once the player no longer has the stack, which can happen to a remembered id after any
// compose.
const playerProp* stackOf(uint64_t playerPropId) {
    const auto& props = player().getPlayerPropMap();
    const auto found = props.find(playerPropId);
    return found == props.end() ? nullptr : &found->second;
}

/// Shows a prop's icon and name on a gem slot, its count hidden.
void showGem(RubyNode& slot, uint32_t propId) {
    slot.initData(propId, 0);
    // The picture comes back too: an empty slot before had it hidden.
    if (auto* picture = slot.getRubySprite()) picture->setVisible(true);
    if (auto* count = slot.getRubyNumLabelTTF()) count->setVisible(false);
    if (auto* name = slot.getRubyNameLabelTTF()) {
        name->setString(tables::BaseProp::sharedBaseProp().getBasePropById(propId).name);
        name->setVisible(true);
    }
}

}  // namespace

namespace workshop {

// Orders the strip as composable gems with at least three, composable ones with fewer, then those
// that compose into nothing; each group keeps the incoming order and empty stacks drop out.
// Composable A with 5, composable B with 2, C with 9 that doesn't compose and composable D with 3
// give A, D, B, C. The layer chooses index 0 on entry, so a gem that is ready comes up first if
// there is one.
std::vector<uint64_t> gemStrip(const std::vector<GemStack>& gems) {
    std::vector<uint64_t> plenty, few, dead;
    for (const GemStack& gem : gems) {
        if (gem.count == 0) continue;
        if (!gem.composes) {
            dead.push_back(gem.playerPropId);
        } else if (gem.count >= 3) {
            plenty.push_back(gem.playerPropId);
        } else {
            few.push_back(gem.playerPropId);
        }
    }
    plenty.insert(plenty.end(), few.begin(), few.end());
    plenty.insert(plenty.end(), dead.begin(), dead.end());
    return plenty;
}

}  // namespace workshop

// Null until `fillCell()` has put a gem into the cell.
RubyNode* ComposeDiamondTableViewCell::getRubyNode() const {
    return childByTag<RubyNode>(kGemTag);
}

engine::Ref<ComposeDiamondTableViewDelegate> ComposeDiamondTableViewDelegate::create() {
    auto list = engine::make<ComposeDiamondTableViewDelegate>();
    list->setContentSize(kStripSize);
    list->setPosition(10, engine::winSize().height - kStripSize.height);
    return list;
}

void ComposeDiamondTableViewDelegate::initTableViewData() {
    std::vector<workshop::GemStack> gems;
    auto& props = tables::BaseProp::sharedBaseProp();
    for (const auto& [id, stack] : player().getPlayerPropMap()) {
        const auto& row = props.getBasePropById(stack.propId);
        if (row.propTypeId != kGemType) continue;
        // `value14` is the id of the prop that composing yields, as `initCompose()` uses it; 0
        // means that the gem composes into nothing.
        gems.push_back({id, stack.propNum, row.value14 != 0});
    }
    mGems = workshop::gemStrip(gems);
}

// Call it after `initTableViewData()`: the callbacks read `mGems` whenever they run, but the page
// number is taken from it once, here.
void ComposeDiamondTableViewDelegate::initTableView() {
    mList = makeList(*this, {.count = [this] { return static_cast<int>(mGems.size()); },
                             .cellSize = kCellSize,
                             .fill = [this](engine::TableViewCell& cell, int row) { fillCell(cell, row); },
                             .tapped = [this](int row) { touchCell(row); },
                             .newCell = [] { return engine::make<ComposeDiamondTableViewCell>(); },
                             .across = true});
    // Named and counted as a paged list, though it neither snaps nor shows dots.
    mList->setTableViewName(kListName);
    mList->setPageNum(static_cast<uint16_t>(mGems.size()));
}

void ComposeDiamondTableViewDelegate::fillCell(engine::TableViewCell& cell, int row) {
    auto* own = dynamic_cast<ComposeDiamondTableViewCell*>(&cell);
    if (!own) return;
    RubyNode* gem = own->getRubyNode();
    // A cell that already has its gem node is only given new data, so reuse doesn't add a second
    // one.
    if (!gem) {
        engine::Ref<RubyNode> made = RubyNode::createSelf(nullptr, false);
        if (!made) return;
        made->setPosition(30, 30);
        cell.addChild(made, 2, ComposeDiamondTableViewCell::kGemTag);
        // The cell holds the node by now, so the plain pointer stays valid after `made` goes out
        // of scope.
        gem = made;
    }
    const playerProp* stack = row >= 0 && row < static_cast<int>(mGems.size()) ? stackOf(mGems[row]) : nullptr;
    if (!stack) return;
    gem->initData(stack->propId, stack->propNum);
    if (auto* name = gem->getRubyNameLabelTTF()) {
        name->setString(tables::BaseProp::sharedBaseProp().getBasePropById(stack->propId).name);
        name->setVisible(true);
    }
    gem->run("normal");
}

// Serves a tap on the strip and also the layer's own choice of the first gem on entry.
void ComposeDiamondTableViewDelegate::touchCell(int index) {
    if (index < 0 || index >= static_cast<int>(mGems.size())) return;
    sound();
    // Posted as `int64_t` because the layer's observer takes that type and casts it back to the
    // unsigned id.
    engine::post(kChosenEvent, static_cast<int64_t>(mGems[index]));
    engine::Node* container = mList ? mList->container() : nullptr;
    // One frame serves the whole strip. It lives in the list's container, so it moves along with
    // the gems, and it is made only when that container has none yet.
    if (container && !container->childByTag(kFrameTag)) {
        auto frame = engine::Sprite::create();
        frame->setScale(1.7);
        frame->runAction(AnimationManager::sharedAnimationManager().getAni("frameselected", true));
        container->addChild(frame, kFrameTag, kFrameTag);
    }
    // The middle of the touched cell: index 2 gives 2 * 60 + 30 = 150.
    if (engine::Node* frame = container ? container->childByTag(kFrameTag) : nullptr)
        frame->setPosition(index * kCellSize.width + 30, 30);
    mTouchedIndex = index;
}

engine::Ref<ComposeDiamondLayer> ComposeDiamondLayer::createSelf(engine::Node* parent, bool add) {
    return loadScreen<ComposeDiamondLayer>("ComposeDiamondLayer.ccbi", parent, add);
}

void ComposeDiamondLayer::parts(LayoutParts& parts) {
    parts.member("mPlayerSilver", mPlayerSilver);
    parts.member("mSilverNeed", mSilverNeed);
    parts.member("mBottomMenu", mBottomMenu);
    parts.handler("onComposeBtn", &ComposeDiamondLayer::onComposeBtn);
    parts.handler("onReturnMenu", &ComposeDiamondLayer::onReturnMenu);
    tabParts(parts);
    parts.handler("composeCallBack", &ComposeDiamondLayer::composeCallBack);
    parts.handler("addAttributeCallBack", &ComposeDiamondLayer::addAttributeCallBack);
    parts.timeline("compose");
    parts.timeline("addAttribute");
}

// The button has no name of its own in `parts()`: it is the first child of a menu that shares its
// tag with the node holding it. Callers have to test for null, as any step of that path may be
// missing.
engine::MenuItem* ComposeDiamondLayer::composeButton() const {
    engine::Node* holder = childByTag(kButtonTag);
    engine::Node* menu = holder ? holder->childByTag(kButtonTag) : nullptr;
    return menu && !menu->children().empty() ? dynamic_cast<engine::MenuItem*>(menu->children().front().get())
                                             : nullptr;
}

void ComposeDiamondLayer::onLayoutLoaded() {
    workshop::highlightTab(childByTag<engine::Menu>(kTabMenuTag), workshop::kComposeTab);
}

void ComposeDiamondLayer::onEnter() {
    // Observed before the first gem is touched further down, or that choice would go unheard.
    stage().observe(kChosenEvent, [this](int64_t id) { initCompose(static_cast<uint64_t>(id)); });
    stage().observe(&ComposeDiamondLayer::onBack261, this);
    stage().observe(&ComposeDiamondLayer::onBack264, this);
    // Stays off until a gem is chosen; `initCompose()` turns it on.
    if (engine::MenuItem* button = composeButton()) button->setEnabled(false);
    if (mPlayerSilver) mPlayerSilver->setString(std::to_string(player().getPlayerResource().silver));
    if (mSilverNeed) mSilverNeed->setString("0");
    for (int slot = 1; slot <= kResultSlot; ++slot)
        if (engine::Node* node = childByTag(slot)) node->setVisible(false);
    workshop::initBottomMenu(childByTag<engine::Menu>(kTabMenuTag), std::nullopt);
    // Each entry reads the gems again and chooses the first, as the list comes in anew.
    if (!mGemList) {
        mGemList = ComposeDiamondTableViewDelegate::create();
        addChild(mGemList, 0, kListTag);
    }
    refillGemList();
    // With no gems no event is posted, so `initCompose()` doesn't run: the slots stay hidden and
    // the button off.
    if (mGemList->gems().empty()) {
        for (int slot = 1; slot <= kResultSlot; ++slot)
            if (auto* gem = childByTag<RubyNode>(slot)) gem->run("none");
    } else {
        mGemList->touchCell(0);
    }
}

void ComposeDiamondLayer::onEnterFinished() {
    // The hint exists only while the scene carries a guide node; otherwise nothing is done.
    engine::Node* scene = engine::director().runningScene();
    auto* guide = scene ? scene->childByTag<GuilderNode>(GuilderNode::kSceneTag) : nullptr;
    if (TipsNode* tips = guide ? guide->getMTipsNode() : nullptr)
        if (engine::Label* label = tips->getGuilderLabelTTF()) label->setString(_("click_compose_btn"));
}

void ComposeDiamondLayer::refillGemList() {
    if (!mGemList) return;
    mGemList->initTableViewData();
    mGemList->initTableView();
}

// Draws the panel for one stack. It runs for a new choice and again with the same id after an
// answer, so it must undo what the last compose left: hidden slots, a disabled button and a price
// of 0.
void ComposeDiamondLayer::initCompose(uint64_t playerPropId) {
    for (int slot = 1; slot <= kResultSlot; ++slot)
        if (engine::Node* node = childByTag(slot)) node->setVisible(true);
    // On even for a gem that composes into nothing; `onComposeBtn()` answers that case with a
    // message.
    if (engine::MenuItem* button = composeButton()) button->setEnabled(mGemList && !mGemList->gems().empty());
    mChosen = playerPropId;
    const playerProp* stack = stackOf(playerPropId);
    // A stack that is gone counts as 0 gems of prop 0, which leaves all three input slots at
    // "none".
    const uint32_t count = stack ? stack->propNum : 0;
    const uint32_t propId = stack ? stack->propId : 0;
    const auto& row = tables::BaseProp::sharedBaseProp().getBasePropById(propId);
    if (mPlayerSilver) mPlayerSilver->setString(std::to_string(player().getPlayerResource().silver));
    if (mSilverNeed) mSilverNeed->setString(std::to_string(FormulaUtils::composeSilver(row.value18 + 1u)));
    for (uint32_t i = 1; i <= 3; ++i) {
        auto* slot = childByTag<RubyNode>(static_cast<int>(i));
        if (!slot) continue;
        slot->removeChildByTag(kSelectedTag);
        // Slot i is filled when the stack has at least i gems: a stack of 2 fills slots 1 and 2
        // and leaves the third at "none".
        if (count < i) {
            slot->run("none");
        } else {
            slot->run("normal");
            showGem(*slot, propId);
        }
    }
    if (auto* result = childByTag<RubyNode>(kResultSlot)) {
        result->removeChildByTag(kSelectedTag);
        if (row.value14 != 0) {
            // At once, so that the greying below stays.
            if (engine::TimelineManager* timelines = result->getAnimationManager()) {
                if (engine::Timeline* disable = timelines->find("disable")) disable->apply(0);
            }
            showGem(*result, static_cast<uint32_t>(row.value14));
            // The result is only a preview at opacity 50 until `composeCallBack()` brings it to
            // 255.
            if (auto* picture = result->getRubySprite()) picture->setOpacity(kGreyed);
        } else {
            result->run("none");
        }
    }
}

void ComposeDiamondLayer::onComposeBtn(engine::Node*) {
    sound();
    const playerProp* stack = stackOf(mChosen);
    const auto& row = tables::BaseProp::sharedBaseProp().getBasePropById(stack ? stack->propId : 0);
    if (row.value14 == 0) {
        if (engine::Node* scene = engine::director().runningScene())
            if (auto box = MessageBoxLayer::createSelf(kNoComposeTip)) scene->addChild(box);
        return;
    }
    // The number of gems isn't checked on this side; a refusal comes back through `onBack261()`
    // like a success.
    CCmd261 request;
    request.playerPropId = mChosen;
    sendRequest(request);
}

void ComposeDiamondLayer::onBack261(const SCmd261&) {
    // Off for as long as the made gem is shown, so the same choice can't be sent twice; the next
    // `initCompose()` turns it on again.
    if (engine::MenuItem* button = composeButton()) button->setEnabled(false);
    if (mPlayerSilver) mPlayerSilver->setString(std::to_string(player().getPlayerResource().silver));
    if (mSilverNeed) mSilverNeed->setString("0");
    // A refused compose shows no made gem: the strip and the panel are read again from the model.
    if (refusedSinceRequest()) {
        // The strip is read first, because `initCompose()` enables the button by whether the strip
        // has gems. It also puts back the price that was just set to 0.
        addAttributeCallBack(nullptr);
        initCompose(mChosen);
        return;
    }
    // The strip still shows the old counts during the animation; it is read again in
    // `addAttributeCallBack()`.
    run("compose");
    engine::Node* scene = engine::director().runningScene();
    auto* guide = scene ? scene->childByTag<GuilderNode>(GuilderNode::kSceneTag) : nullptr;
    if (TipsNode* tips = guide ? guide->getMTipsNode() : nullptr) {
        if (engine::Label* label = tips->getGuilderLabelTTF()) label->setString(_("return_main"));
        const Json::Value& rows = GameConfig::sharedGameConfig().getFuncGuilderRow();
        // Each level is tested before it is indexed, since a key lookup on a value that isn't an
        // object is an error in JsonCpp.
        const Json::Value tip = rows.isObject() && rows["84"].isObject() ? rows["84"]["2"] : Json::Value();
        if (tip.isObject()) {
            const auto size = engine::winSize();
            // The configured x and y are fractions of the window: an x of 0.5 on a 480-wide window
            // gives 240.
            tips->setPosition(tip["x"].asDouble() * size.width, tip["y"].asDouble() * size.height);
        }
    }
}

void ComposeDiamondLayer::composeCallBack(engine::Node*) {
    AudioManager::sharedAudioManager().strengthenEffect();
    for (int slot = 1; slot <= 3; ++slot)
        if (engine::Node* node = childByTag(slot)) node->setVisible(false);
    if (auto* result = childByTag<RubyNode>(kResultSlot)) {
        if (auto* picture = result->getRubySprite()) picture->setOpacity(255);
        result->run("normal");
    }
    run("addAttribute");
}

// Only the strip is renewed here; the panel goes on showing the made gem until the next choice.
void ComposeDiamondLayer::addAttributeCallBack(engine::Node*) {
    refillGemList();
}

void ComposeDiamondLayer::onBack264(const SCmd264&) {
    refillGemList();
    // The counts may have changed under the chosen gem, so the panel is drawn again for the same
    // id, even if its stack is gone.
    initCompose(mChosen);
}

void ComposeDiamondLayer::onReturnMenu(engine::Node*) {
    sound();
    screens().runScene(scene_id::kHome, true);
}
