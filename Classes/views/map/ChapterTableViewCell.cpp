/*
 * Fills a chapter page from the tables and the player's records, then turns taps on its section
 * buttons into fights or popups. initData clears what an earlier chapter left and hands the open
 * sections to showSection, which sets map id, stars and marker. A tap is first stored in Player as
 * the selected section and then posted as a message; the page owning the button answers it in
 * onEnterMapItem. Star visibility is shared state: showStars writes it, won reads it, and that
 * decides between a direct fight and a popup.
 */
#include "views/map/ChapterTableViewCell.h"

#include "data/model/Player.h"
#include "data/tables/CommonTables.h"
#include "data/tables/Tables.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "net/protocol/messages/Fight.h"
#include "net/protocol/messages/Items.h"
#include "services/audio/AudioManager.h"
#include "services/config/GameConfig.h"
#include "services/config/Layout.h"
#include "services/utils/BaseDataUtils.h"
#include "views/common/TableViewExt.h"
#include "views/components/ScreenRegistry.h"
#include "views/map/FightBatNormalLayer.h"
#include "views/map/MapFight.h"
#include "views/map/MapInfoLayer.h"
#include "views/map/MapRules.h"
#include "views/map/MapScene.h"

namespace {

constexpr char kCurrentSection[] = "当前任务关卡";
constexpr char kDropSection[] = "道具掉落地图";
constexpr char kRecommended[] = "推荐使用";

// Keeps the sprite's present picture when the texture cache returns nothing for the file.
void showPicture(engine::Sprite* sprite, const std::string& file) {
    if (!sprite) return;
    if (engine::Texture* texture = engine::textureCache().addImage(file)) sprite->setTexture(texture);
}

}  // namespace

namespace mapfight {

// Shared by the page and its popup, which each pass themselves as parent. The call names no
// section: on the tap path SectionNode::onMapEnter has already stored it in Player.
void startSection(engine::Node* parent) {
    screens().open("fight", {.id = 1101, .value = 3005, .kind = 1, .parent = parent});
}

// The step picks a row of the guide table under key "64". Without a guide on the running scene, or
// without its child 1, nothing moves, so callers need not check whether a guide is showing.
void moveGuide(int step) {
    engine::Node* scene = engine::director().runningScene();
    engine::Node* guide = scene ? scene->childByTag(ChapterTableViewDelegate::kGuideTag) : nullptr;
    engine::Node* bubble = guide ? guide->childByTag(1) : nullptr;
    if (!bubble) return;
    const Json::Value& row = GameConfig::sharedGameConfig().getFuncGuilderRow()["64"][std::to_string(step)];
    const engine::Size window = engine::winSize();
    // The row holds fractions of the window, not points: x 0.25 in a window 480 wide gives 120. A
    // missing coordinate counts as 0.5, the middle.
    bubble->setPosition(row.get("x", 0.5).asDouble() * window.width, row.get("y", 0.5).asDouble() * window.height);
    if (auto* tips = dynamic_cast<TipsNode*>(bubble)) {
        if (engine::Label* label = tips->getGuilderLabelTTF()) label->setString(row.get("content", "").asString());
    }
}

}  // namespace mapfight

// ---- the section button ----

engine::Ref<SectionNode> SectionNode::createSelf(engine::Node* parent, bool add) {
    return loadScreen<SectionNode>("SectionNode.ccbi", parent, add);
}

// The quoted names tie these members and the handler to the layout's own names, so a rename has to
// be made on both sides.
void SectionNode::parts(LayoutParts& parts) {
    parts.member("mMapEnterBtn", mMapEnterBtn);
    parts.member("mSectionNameLabelTTF", mSectionNameLabelTTF);
    parts.member("mMissionNameLabelTTF", mMissionNameLabelTTF);
    parts.member("mPropNode", mPropNode);
    parts.handler("onMapEnter", &SectionNode::onMapEnter);
}

// Nodes past the count are hidden as well as the others shown, so a refilled button drops its old
// stars. With 2, tags 21 and 22 show and 23 hides; with 0, won() turns false.
void SectionNode::showStars(int stars) {
    for (int star = 0; star < 3; ++star) {
        if (engine::Node* node = childByTag(kFirstStarTag + star)) node->setVisible(star < stars);
    }
}

// Reads the result back from the first star's visibility instead of a field of its own. Hiding
// that star for a visual reason would therefore also change what a tap does.
bool SectionNode::won() const {
    const engine::Node* first = childByTag(kFirstStarTag);
    return first && first->isVisible();
}

void SectionNode::onMapEnter(engine::Node*) {
    const float width = mMapEnterBtn ? mMapEnterBtn->contentSize().width : contentSize().width;
    if (!dv::isTapNotDrag(width)) return;
    Player& player = *Player::sharedPlayer();
    // Sections are compared by id, and the highest open one is still allowed: with 105 open, 105
    // passes and 106 is ignored.
    if (mMapId > player.getMapIdOpen()) return;
    // Has to come before the post, because the page looks up missions for the selected section
    // while handling the message.
    player.setSectionIdSelected(mMapId);
    AudioManager::sharedAudioManager().buttonEffect();
    engine::post(kEnterMapInfo, SectionTapped{engine::Weak<SectionNode>(this)});
}

// ---- the popup ----

engine::Ref<SectionItemNode> SectionItemNode::createSelf(engine::Node* parent, bool add) {
    return loadScreen<SectionItemNode>("SectionItemNode.ccbi", parent, add);
}

void SectionItemNode::parts(LayoutParts& parts) {
    parts.member("mMenu", mMenu);
    parts.handler("fight", &SectionItemNode::fight);
    parts.handler("detail", &SectionItemNode::detail);
    parts.handler("bat", &SectionItemNode::bat);
    parts.handler("remove", &SectionItemNode::remove);
    // onEnterMapItem runs both timelines by these names on the popup, so the strings must stay
    // equal there and here.
    parts.timeline("show");
    parts.timeline("hide");
}

void SectionItemNode::onLayoutLoaded() {
    if (!mMenu) return;
    for (int tag = 1; tag <= 3; ++tag) {
        if (engine::Node* item = mMenu->childByTag(tag)) fixContentScale(*item, 1.0f);
    }
}

void SectionItemNode::onEnter() {
    stage().observe(&SectionItemNode::onBack500, this);
}

engine::Node* SectionItemNode::sweepButton() const {
    return mMenu ? mMenu->childByTag(kSweepTag) : nullptr;
}

void SectionItemNode::fight(engine::Node*) {
    AudioManager::sharedAudioManager().buttonEffect();
    mapfight::startSection(this);
}

void SectionItemNode::detail(engine::Node*) {
    AudioManager::sharedAudioManager().buttonEffect();
    engine::Node* scene = engine::director().runningScene();
    if (!scene) return;
    if (auto panel = MapInfoLayer::createSelf(scene, true)) {
        engine::Node* sweep = sweepButton();
        // The info panel offers the sweep under two conditions: this popup is showing its sweep
        // button, and the player has the function open.
        panel->setShowBat(sweep && sweep->isVisible() && Player::sharedPlayer()->isFuncOpened(kSweepFunc));
    }
    engine::post(ChapterTableViewCell::kHideGuide);
}

void SectionItemNode::bat(engine::Node*) {
    AudioManager::sharedAudioManager().buttonEffect();
    // Step 3 belongs to opening the sweep dialog, which itself moves the guide on to 4 when
    // results arrive and to 5 when it closes to the home scene.
    mapfight::moveGuide(3);
    // The popup's fourth ancestor is the chapter table's layer: cell, container, table, layer.
    engine::Node* owner = this;
    // The walk ends early if a parent is missing, and then no dialog opens. Another layer of
    // nesting around the popup would need the count of 4 changed.
    for (int up = 0; up < 4 && owner; ++up) owner = owner->parent();
    if (owner) FightBatNormalLayer::createSelf(owner, true);
}

void SectionItemNode::remove(engine::Node*) {
    removeFromParent();
}

// Can turn the sweep button on while the popup is open, but does not turn it off: a report with 0
// stars leaves the state that onEnterMapItem gave it.
void SectionItemNode::onBack500(const SCmd500& report) {
    if (Player::sharedPlayer()->isFuncOpened(kSweepFunc) && report.mapStar != 0) {
        if (engine::Node* sweep = sweepButton()) sweep->setVisible(true);
    }
}

// ---- the page ----

engine::Ref<ChapterTableViewCell> ChapterTableViewCell::createSelf(engine::Node* owner, bool add) {
    return loadScreen<ChapterTableViewCell>("ChapterTableViewCell.ccbi", owner, add);
}

void ChapterTableViewCell::parts(LayoutParts& parts) {
    parts.member("mChapterBgSprite", mChapterBgSprite);
    parts.member("mChapterNameSprite", mChapterNameSprite);
    parts.member("mChapterNameLabelTTF", mChapterNameLabelTTF);
    parts.member("mChapterDescLabelTTF", mChapterDescLabelTTF);
    parts.member("mTipsNode", mTipsNode);
    parts.member("mChapterNameItem", mChapterNameItem);
    parts.handler("onChapter", &ChapterTableViewCell::onChapter);
}

void ChapterTableViewCell::onEnter() {
    stage().observe(&ChapterTableViewCell::onBack190, this);
    // The message is not addressed to one page, so onEnterMapItem has to sort out whose button it
    // was. It carries a weak reference, and a button that has gone arrives there as null.
    stage().observe(SectionNode::kEnterMapInfo, [this](const SectionTapped& tapped) { onEnterMapItem(tapped.button); });
    stage().observe(kHideGuide, [this] { hideGuilder(); });
    // Popups are added at order 0, so this keeps the marker drawn above them when both share a
    // parent.
    if (mTipsNode) mTipsNode->setZOrder(kTipsZ);
}

void ChapterTableViewCell::hideGuilder() {
    if (mTipsNode) mTipsNode->setVisible(false);
}

SectionNode* ChapterTableViewCell::section(int tag) const {
    return childByTag<SectionNode>(tag);
}

void ChapterTableViewCell::playMarker(const char* timeline) {
    if (mTipsNode) mTipsNode->run(timeline);
}

// Old state is cleared before the sections are filled, since showSection turns the marker on for a
// matching section and a later reset would hide it again.
void ChapterTableViewCell::initData(uint16_t chapterId, int) {
    mChapterId = chapterId;
    if (mChapterNameSprite) mChapterNameSprite->setVisible(false);
    auto& maps = tables::BaseMap::sharedBaseMap();
    const tables::baseMap& chapter = maps.getBaseMapById(chapterId);
    if (mChapterNameLabelTTF) mChapterNameLabelTTF->setString(chapter.mapName);
    if (mChapterDescLabelTTF) mChapterDescLabelTTF->setString(chapter.text6);
    if (mChapterNameItem) mChapterNameItem->setNormalSpriteFrame(fmt::format("ui_scene/zhangjie/{}.png", chapterId));
    if (mTipsNode) mTipsNode->setVisible(false);
    // Popups sit at tags 3001 to 3012. One left over from the previous chapter would be found by
    // the next tap on the same button, which would then hide it instead of opening a new one.
    for (int tag = kPopupTagBase + 1; tag <= kPopupTagBase + kSections; ++tag) removeChildByTag(tag);

    Player& player = *Player::sharedPlayer();
    const std::vector<uint16_t> open = maps.getSectionIdOpenRowByChapterId(chapterId, player.getMapIdOpen());
    for (int tag = 1; tag <= kSections; ++tag) {
        SectionNode* button = section(tag);
        if (!button) continue;
        // Tags count from 1 and the list from 0, so button 1 takes open[0]. With 5 open sections,
        // buttons 6 to 12 are hidden; with an empty list the buttons are left as they stand.
        if (tag > static_cast<int>(open.size())) {
            if (!open.empty()) button->setVisible(false);
            continue;
        }
        showSection(*button, open[static_cast<size_t>(tag - 1)]);
    }
    if (mTipsNode) {
        // Runs after the loop because showSection may have moved the marker. In a window 480 wide,
        // x 100 counts as left and plays "right", while x 240 does not, the comparison being
        // strict. This choice replaces the "left" timeline that showSection started.
        const bool left = mTipsNode->position().x < engine::winSize().width / 2;
        mTipsNode->setAnchor(left ? engine::Vec2(0.1, 0) : engine::Vec2(0.9, 0));
        playMarker(left ? "right" : "left");
    }
}

void ChapterTableViewCell::showSection(SectionNode& button, uint16_t sectionId) {
    Player& player = *Player::sharedPlayer();
    // The stored id is what onMapEnter later selects and what onBack190 matches against an
    // incoming record.
    button.setMapId(sectionId);
    button.setVisible(true);
    const tables::baseMap& row = tables::BaseMap::sharedBaseMap().getBaseMapById(sectionId);
    const auto& monsters = tables::BaseMapItem::sharedBaseMapItem().getBaseMapItemByMapId(sectionId);
    const tables::baseNpc* leader = nullptr;
    if (!monsters.empty()) {
        // The leader is the monster whose key equals the number of monsters: keys 1, 2, 3 give the
        // one at 3. If the keys have gaps, as with 1, 2, 5, there is no key 3 and the last entry,
        // at 5, is taken. With no monsters leader stays null.
        const auto last = monsters.find(static_cast<uint8_t>(monsters.size()));
        const uint16_t npcId = last != monsters.end() ? last->second : monsters.rbegin()->second;
        leader = &tables::BaseNpc::sharedBaseNpc().getBaseNpcById(npcId);
    }
    if (button.sectionName()) button.sectionName()->setString(row.mapName);
    if (button.missionName()) button.missionName()->setString(fmt::format("({})", row.text7));

    if (engine::Node* drops = button.propNode()) {
        // "p" is looked up only in an object, because indexing another kind of JSON value by name
        // is an error. A row without drops yields null here and hides the whole drop node.
        const Json::Value& props = row.json13.isObject() ? row.json13["p"] : Json::Value::nullSingleton();
        drops->setVisible(!props.isNull());
        // A slot shows only a drop of this section, never one left from the page's earlier chapter.
        for (int slot = 1; slot <= SectionNode::kDropSlots; ++slot) {
            if (engine::Node* node = drops->childByTag(slot)) node->setVisible(false);
        }
        if (engine::Node* first = drops->childByTag(1)) {
            for (const uint32_t propId : maprules::propIds(props)) {
                const tables::baseProp& prop = tables::BaseProp::sharedBaseProp().getBasePropById(propId);
                showPicture(first->childByTag<engine::Sprite>(1), BaseDataUtils::getPropIconNameByNo(prop.iconNo));
                first->setVisible(true);
            }
        }
    }

    engine::Node* head = button.childByTag(SectionNode::kHeadTag);
    auto* headBackground = button.childByTag<engine::Sprite>(SectionNode::kHeadBackgroundTag);
    const auto setFrames = [&button](bool shown) {
        for (int tag = SectionNode::kFirstFrameTag; tag <= SectionNode::kLastFrameTag; ++tag) {
            if (engine::Node* node = button.childByTag(tag)) node->setVisible(shown);
        }
    };
    const auto& opened = player.getPlayerMapMap();
    const auto record = opened.find(sectionId);
    // A section can be in the open list while the player has no record of it. It is then drawn
    // locked: no stars, head or frames, and a disabled button. The early return also keeps the
    // marker off it.
    if (record == opened.end()) {
        setFrames(false);
        button.showStars(0);
        if (head) head->setVisible(false);
        if (button.enterButton()) button.enterButton()->setEnabled(false);
        if (headBackground) headBackground->initWithSpriteFrameName("bg/head_d_bg.png");
        return;
    }
    if (head) head->setVisible(true);
    if (button.enterButton()) button.enterButton()->setEnabled(true);
    // onBack190 converts the record through the same function, so a filled button and an updated
    // one agree on the count.
    const int stars = maprules::shownStars(record->second.mapStar);
    button.showStars(stars);
    // The picture changes only if the head node is a sprite and the section has a leader; the cast
    // yields null for a plain node.
    if (auto* headSprite = dynamic_cast<engine::Sprite*>(head); headSprite && leader) {
        showPicture(headSprite, BaseDataUtils::getMapIconNameByNo(leader->figureNo));
    }
    // The marker goes to the section the selected mission points at, and its text depends on
    // whether the map was opened to look for a drop. That section shows its frames once it has a
    // star, whereas other recorded sections show them even at 0.
    if (sectionId == player.getMissionIdMapIdSelected() && mTipsNode) {
        mTipsNode->setVisible(true);
        mTipsNode->setPosition(button.position());
        playMarker("left");
        if (engine::Label* label = mTipsNode->getGuilderLabelTTF()) {
            label->setString(MapScene::GetByPlay ? kDropSection : kCurrentSection);
        }
        if (headBackground) headBackground->initWithSpriteFrameName("bg/head_s_bg.png");
        setFrames(stars != 0);
    } else {
        setFrames(true);
        if (headBackground) headBackground->initWithSpriteFrameName("bg/head_bg.png");
    }
}

void ChapterTableViewCell::onBack190(const SCmd190& message) {
    // A message with exactly one record is taken as an update of a single section; an empty one or
    // a longer list is ignored here.
    if (message.playerMapRow.size() != 1) return;
    const playerMap& record = message.playerMapRow.front();
    if (tables::BaseMap::sharedBaseMap().getBaseMapById(record.mapId).chapterId != mChapterId) return;
    for (int tag = 1; tag <= kSections; ++tag) {
        SectionNode* button = section(tag);
        // Besides the picture this changes won(), so after a first victory the next tap opens the
        // popup instead of starting the fight.
        if (button && button->getMapId() == record.mapId) button->showStars(maprules::shownStars(record.mapStar));
    }
}

void ChapterTableViewCell::onEnterMapItem(SectionNode* button) {
    // Pages other than the button's parent drop out here, as does a page whose tag differs from
    // its index in the list. Without the parent test several pages could answer one tap.
    if (!button || button->parent() != this || tag() != index()) return;
    if (!button->won()) {
        mapfight::startSection(this);
        return;
    }
    Player& player = *Player::sharedPlayer();
    // Asks about the selected section, which is this button's because onMapEnter stored it before
    // posting.
    const bool recommended =
        maprules::missionOnSection(player.getPlayerCurMissionDay(), player.getMissionAllianceId(),
                                   player.getPlayerMissionAllianceMap(), player.getSectionIdSelected())
            .has_value();
    const bool guided = player.getMissionIdMainSelected() == kGuidedMission;
    engine::Node* scene = engine::director().runningScene();
    engine::Node* guide = scene ? scene->childByTag(ChapterTableViewDelegate::kGuideTag) : nullptr;
    engine::Node* guideBubble = guide ? guide->childByTag(1) : nullptr;
    engine::Label* label = mTipsNode ? mTipsNode->getGuilderLabelTTF() : nullptr;

    // The popup's tag is derived from the button's, 7 giving 3007, so finding a child there means
    // this section's popup is already open and the tap is meant to close it.
    const int popupTag = kPopupTagBase + button->tag();
    if (auto* popup = childByTag<SectionItemNode>(popupTag)) {
        const engine::Vec2 at = popup->position();
        if (label) label->setString(kCurrentSection);
        if (mTipsNode) mTipsNode->setPosition(at);
        popup->run("hide");
        if (guideBubble) guideBubble->setPosition(button->position());
        if (!mTipsNode) return;
        // The guided mission takes precedence over a recommended one, and the two put the marker
        // on different sides. When neither applies, the marker keeps its visibility and stays at
        // the popup's position set above.
        if (guided) {
            mTipsNode->setVisible(true);
            mTipsNode->setPosition(at.x - 30, at.y - 30);
        } else if (recommended) {
            mTipsNode->setVisible(true);
            if (label) label->setString(kCurrentSection);
            mTipsNode->setPosition(at.x - 30, at.y + 30);
        }
        return;
    }
    // Closes popups of the other sections first, so that one is left open at a time. This happens
    // even if creating the new popup then fails.
    for (int tag = kPopupTagBase + 1; tag <= kPopupTagBase + kSections; ++tag) {
        if (auto* open = childByTag<SectionItemNode>(tag)) open->run("hide");
    }
    // Created without being added, so that its position and sweep button are set before it appears
    // and addChild can give it the tag a second tap looks for.
    auto popup = SectionItemNode::createSelf(this, false);
    if (!popup) return;
    const engine::Vec2 at = button->position();
    popup->setPosition(at);
    if (engine::Node* sweep = popup->sweepButton()) {
        sweep->setVisible(button->won() && player.isFuncOpened(SectionItemNode::kSweepFunc));
    }
    addChild(popup, 0, popupTag);
    popup->run("show");
    if (guideBubble) guideBubble->setPosition(at.x + 30, at.y - 30);
    if (!mTipsNode) return;
    // For a button at (200, 150) the guided marker lands at (230, 180) and the recommended one at
    // (230, 120). With neither, the marker is hidden.
    if (guided) {
        mTipsNode->setVisible(true);
        mTipsNode->setPosition(at.x + 30, at.y + 30);
    } else {
        mTipsNode->setVisible(recommended);
        if (recommended) {
            if (label) label->setString(kRecommended);
            mTipsNode->setPosition(at.x + 30, at.y - 30);
        }
    }
}

void ChapterTableViewCell::onChapter(engine::Node*) {
    screens().open("newMapOpen", {.id = mChapterId});
}
