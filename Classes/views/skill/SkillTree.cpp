/*
 * Draws the skill tree as one tall table cell and animates an upgrade on it. set() builds the
 * whole page from the player's skills. A tap on the next node goes to SkillLayer::upgrade(), and
 * the 132 reply makes the table delegate call playerAnimation(), which ends in change(), where the
 * page is patched in place instead of rebuilt. Nodes are found again by tag, so set() and change()
 * have to agree on the tags. The animation locks touches with a notification when it starts, and
 * change() posts the one that gives them back, so its paths all have to end there.
 */
#include "views/skill/SkillTree.h"

#include <string>

#include "data/model/Player.h"
#include "data/tables/CommonTables.h"
#include "data/tables/Tables.h"
#include "engine/actions/Actions.h"
#include "engine/base/Notifications.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/SpriteFrame.h"
#include "engine/scene/Director.h"
#include "services/animation/AnimationManager.h"
#include "services/audio/AudioManager.h"
#include "services/config/GameConfig.h"
#include "services/utils/BaseDataUtils.h"
#include "views/common/TouchSprite.h"
#include "views/skill/SkillLayer.h"
#include "views/skill/SkillRules.h"

namespace {

constexpr char kRingFrame[] = "icon/skill_icon.png";
constexpr char kClosedFrame[] = "tech/unopen/1.png";
constexpr char kYueliFrame[] = "icon/yuli_icon.png";
/// The sheet of the closed level's frame, which the skill scene's loading does not bring.
constexpr char kTechSheet[] = "ui_scene/tech.plist";
constexpr engine::Rect kTouchArea{{-30, -30}, {60, 60}};
constexpr float kSegmentRadius = 1;

const Json::Value& positions() {
    return GameConfig::sharedGameConfig().getSkillPositionRow();
}

/// Point `point` of row `row`, or nothing where the table is short.
std::optional<engine::Vec2> pointAt(size_t row, size_t point) {
    // The loops that build the nodes and the row tops take an empty result as the end of the row
    // or of the table.
    const Json::Value& rows = positions();
    if (!rows.isArray() || row >= rows.size() || !rows[static_cast<int>(row)].isArray()) return std::nullopt;
    const Json::Value& points = rows[static_cast<int>(row)];
    if (point >= points.size()) return std::nullopt;
    const Json::Value& at = points[static_cast<int>(point)];
    return engine::Vec2{at["x"].asFloat(), at["y"].asFloat()};
}

// The profession comes from the NPC record of the player's role. The map runs in ascending skill
// id, and set() counts its rows in that order, so the rows of the position table have to follow
// it.
const std::map<uint32_t, tables::baseSkill>& professionSkills() {
    const uint16_t npcId = Player::sharedPlayer()->getPlayerRole().npcId;
    const uint8_t profession = tables::BaseNpc::sharedBaseNpc().getBaseNpcById(npcId).professionId;
    return tables::BaseSkill::sharedBaseSkill().getSkillProfessionMapById(profession);
}

skill::Current currentSkill() {
    const Player& player = *Player::sharedPlayer();
    return skill::current(player.getPlayerSkillMap(), player.getSkillIdSelected());
}

size_t skillCount() {
    return Player::sharedPlayer()->getPlayerSkillMap().size();
}

// Climbs to the nearest SkillLayer above the node. The result is null while the node is not under
// one, so callers test it.
SkillLayer* skillLayerOf(const engine::Node& node) {
    for (engine::Node* up = node.parent(); up; up = up->parent())
        if (auto* layer = dynamic_cast<SkillLayer*>(up)) return layer;
    return nullptr;
}

}  // namespace

float skillPageHeight() {
    const auto first = pointAt(0, 0);
    // The first point of the first row lies 100 below the top of the page: a point at y 1400 makes
    // a page of 1500. Without a position table the height is 100.
    return (first ? first->y : 0) + 100;
}

// ---- the cell ----

engine::Ref<engine::DrawNode> SkillTableViewCell::segment(engine::Vec2 from, engine::Vec2 to, bool gold) const {
    auto line = engine::make<engine::DrawNode>();
    line->drawSegment(from, to, kSegmentRadius, gold ? kGold : kGrey);
    return line;
}

void SkillTableViewCell::blink(engine::Node& node) const {
    // A cycle lasts two seconds and may be stopped at any opacity, which is why change() sets the
    // icon back to 255.
    node.runAction(engine::forever(engine::sequence({engine::fadeTo(1, 0), engine::fadeTo(1, 255)})));
}

void SkillTableViewCell::play(engine::Node& node, const char* animation) const {
    node.runAction(AnimationManager::sharedAnimationManager().getAni(animation, true));
}

void SkillTableViewCell::set() {
    // Reused cells come through here as well, so the page they held has to go before the new one
    // is added.
    removeAllChildren();
    const float height = skillPageHeight();
    mBackground = engine::make<engine::Node>();
    mBackground->setAnchor({0, 1});
    mBackground->setContentSize({engine::winSize().width, height});
    mBackground->setPosition(0, height);
    addChild(mBackground);
    // The animations and the sheet are loaded ahead of the loop, because play() and kClosedFrame
    // draw on them there.
    AnimationManager::sharedAnimationManager().loadAnimations("tech");
    engine::spriteFrameCache().addSpriteFramesWithFile(kTechSheet);

    const Player& player = *Player::sharedPlayer();
    const skill::Current now = currentSkill();
    const uint32_t playerId = player.getPlayerRole().playerId;
    const auto& owned = player.getPlayerSkillMap();
    size_t row = 0;
    for (const auto& [id, base] : professionSkills()) {
        for (int level = 1; level <= base.value10; ++level) {
            const auto point = pointAt(row, static_cast<size_t>(level - 1));
            // A row ends at the shorter of value10 and its list of points; levels past the last
            // point get no node.
            if (!point) break;
            const int tag = skill::nodeTag(id, level);
            // Level 1 is the skill's icon, with its ring and its large panel on the same point. It
            // takes no look from nodeLook(): a blink alone marks it as next.
            if (level == 1) {
                auto ring = engine::Sprite::createWithSpriteFrameName(kRingFrame);
                if (ring) {
                    ring->setPosition(*point);
                    mBackground->addChild(ring);
                }
                auto icon = TouchSprite::create(BaseDataUtils::getSkillIconNameByNo(static_cast<uint16_t>(base.iconNo)),
                                                this, &SkillTableViewCell::onSkillBtn);
                icon->setEventRect(kTouchArea);
                icon->setPosition(*point);
                icon->setOpacity(255);
                mBackground->addChild(icon, 0, tag);
                auto panel = SkillPropertyNode::createSelf(nullptr, false);
                if (panel) {
                    panel->setPosition(*point);
                    mBackground->addChild(panel, 0, skill::panelTag(id));
                    const auto mine = owned.find(skill::composedId(id, playerId));
                    // The panel is given the next level to learn: a skill at level 2 passes 3, and
                    // one the player does not own passes 1.
                    panel->initData(SkillPropertyNode::kPanel, static_cast<uint16_t>(id),
                                    mine == owned.end() ? 1 : static_cast<uint8_t>(mine->second.skillLevel + 1));
                }
                // A current skill at level 0 still waits for its first level. The tip is created
                // hidden, so that change() can find it by its tag, move it to a later node and
                // show it.
                if (id == now.skillId && now.level == 0) {
                    if (!mBackground->childByTag(kTipTag))
                        if (auto tip = SkillPropertyNode::createSelf(nullptr, false)) {
                            tip->setPosition(*point);
                            mBackground->addChild(tip, 0, kTipTag);
                            tip->initData(SkillPropertyNode::kTipLeft, now.skillId, 1);
                            tip->setVisible(false);
                        }
                    blink(*icon);
                }
                continue;
            }
            auto node = TouchSprite::create();
            node->initWithSpriteFrameName(kClosedFrame);
            node->setTarget(this, &SkillTableViewCell::onSkillBtn);
            node->setEventRect(kTouchArea);
            node->setPosition(*point);
            mBackground->addChild(node, 0, tag);
            // Level 1 was handled above, so Next comes up here only with a current level of 1 or
            // more, and for one node at most.
            switch (skill::nodeLook(static_cast<uint16_t>(id), level, now)) {
                case skill::Look::Learned:
                    play(*node, "techactived");
                    break;
                case skill::Look::Next:
                    node->setScale(2);
                    play(*node, "techcurrent");
                    if (!mBackground->childByTag(kTipTag))
                        if (auto tip = SkillPropertyNode::createSelf(nullptr, false)) {
                            tip->setPosition(*point);
                            mBackground->addChild(tip, 0, kTipTag);
                            tip->initData(SkillPropertyNode::kTipLeft, now.skillId,
                                          static_cast<uint8_t>(now.level + 1));
                        }
                    break;
                case skill::Look::Closed:
                    break;
            }
        }
        ++row;
    }

    const Json::Value& rows = positions();
    const size_t skills = skillCount();
    for (size_t r = 0; rows.isArray() && r < rows.size(); ++r) {
        const size_t points = rows[static_cast<int>(r)].size();
        for (size_t j = 0; j < points; ++j) {
            const auto from = pointAt(r, j);
            // The last point of a row is joined to the first point of the following row. The last
            // row has none after it, so its final segment is skipped.
            const auto to = j + 1 < points ? pointAt(r, j + 1) : pointAt(r + 1, 0);
            if (!from || !to) continue;
            const bool gold = skill::segmentIsGold(static_cast<int>(r), static_cast<int>(j), skills, now.level);
            // Order -1 keeps the lines behind the nodes, and the tag lets change() swap a single
            // segment later.
            mBackground->addChild(segment(*from, *to, gold), -1,
                                  skill::segmentTag(static_cast<int>(r), static_cast<int>(j)));
        }
    }
}

void SkillTableViewCell::onSkillBtn(engine::Node* sender) {
    if (!sender) return;
    // Kept for after the reply, when playerAnimation() and change() use it to find the tapped node
    // again.
    mTagCurrent = sender->tag();
    const skill::Current now = currentSkill();
    // With skill 12 at level 2 only tag 1203 passes: 1203 / 100 is 12 and 1203 % 100 is 3. Other
    // taps end here.
    if (!skill::tapUpgrades(mTagCurrent, now)) return;
    AudioManager::sharedAudioManager().buttonEffect();
    if (SkillLayer* layer = skillLayerOf(*this)) layer->upgrade(now.playerSkillId);
}

// Gives the start of the flight in the page's coordinates: the world position of the yueli icon
// less the scroll offset. An icon at y 900 over a page scrolled to -300 gives 1200. This relies on
// the table standing at (0, 0), where initTableView() puts it, and on scrolling being vertical
// only. Without a layer, bar or icon the result is the origin.
engine::Vec2 SkillTableViewCell::transformPoint() const {
    SkillLayer* layer = skillLayerOf(*this);
    engine::Node* bar = layer ? layer->getLayer() : nullptr;
    engine::Node* icon = bar ? bar->childByTag(SkillLayer::kYueliIconTag) : nullptr;
    if (!icon) return {};
    const engine::Vec2 at = bar->convertToWorldSpace(icon->position());
    float offset = 0;
    for (engine::Node* up = parent(); up; up = up->parent())
        if (auto* table = dynamic_cast<engine::ScrollView*>(up)) {
            offset = table->contentOffset().y;
            break;
        }
    return {at.x, at.y - offset};
}

void SkillTableViewCell::playerAnimation() {
    // Posted before anything can return, so that it is always paired with the release that
    // change() posts.
    engine::post(kSkillTouchUnabled);
    const skill::Current now = currentSkill();
    const size_t skills = skillCount();
    const auto targets = skill::flyTargets(now, skills);
    engine::Node* target = targets && mBackground ? mBackground->childByTag(targets->node) : nullptr;
    engine::Node* tapped = mBackground ? mBackground->childByTag(mTagCurrent) : nullptr;
    if (!target || !tapped) {
        // Nothing to fly to: mark what the skills hold and give the touches back.
        change();
        return;
    }
    const engine::Vec2 from = transformPoint();
    const engine::Vec2 p = target->position();
    engine::Vec2 q;
    // A panel tag means that the upgrade opened a new skill, and the second flight ends 100 to the
    // right of the previous skill's panel. Otherwise it ends 100 to the right of the first point
    // of the current row. If either is missing, `p` stands in for it.
    if (targets->panel != 0) {
        engine::Node* panel = mBackground->childByTag(targets->panel);
        q = (panel ? panel->position() : p) + engine::Vec2{100, 0};
    } else {
        const auto first = pointAt(static_cast<size_t>(targets->row), 0);
        q = first ? engine::Vec2{first->x + 100, first->y} : p;
    }
    const engine::Vec2 controls[] = {{from.x, from.y - 100}, {from.x + 200, from.y}, {from.x + 100, from.y - 100}};
    for (int i = 0; i < 3; ++i) {
        auto coin = engine::Sprite::createWithSpriteFrameName(kYueliFrame);
        if (!coin) coin = engine::Sprite::create(kYueliFrame);
        if (!coin) continue;
        coin->setPosition(from);
        addChild(coin, 0, kFirstFlyTag + i);
        // Coin 0 bends through `p` itself, coins 1 and 2 through points 50 and 100 further up and
        // right, so the three paths fan out.
        const engine::Vec2 bend{p.x + 50.0f * i, p.y + 50.0f * i};
        // The coins start 0.25 seconds apart and land at 0.5, 0.75 and 1 second. The second delay
        // shrinks by the same 0.25 * i, so all three reappear together at 2 seconds and are gone
        // at 2.5. Changing one delay means changing the other.
        coin->runAction(
            engine::sequence({engine::delay(0.25f * i), engine::bezierTo(0.5f, {controls[i], controls[i], p}),
                              engine::hide(), engine::delay(1.5f - 0.25f * i), engine::show(),
                              engine::bezierTo(0.5f, {bend, bend, q}), engine::removeSelf()}));
    }
    // The callback runs a second later, so it holds the node weakly and tests it before use.
    engine::Weak<engine::Node> node(tapped);
    // The light plays at 1 second, as the last coin lands, and change() runs at 3 seconds, half a
    // second after the coins are gone. Keep these delays in step with the coins' sequence.
    tapped->runAction(engine::sequence({engine::delay(1), engine::call([this, node] {
                                            if (node) addSprite(node.get());
                                        }),
                                        engine::delay(2), engine::call([this] { change(); })}));
}

void SkillTableViewCell::addSprite(engine::Node* node) {
    AudioManager::sharedAudioManager().skillUp();
    auto light = engine::Sprite::create();
    light->setAnchor({0.5f, 0.5f});
    const engine::Size size = node->contentSize();
    light->setPosition(size.width / 2, size.height / 2);
    // At level 1 the tapped node is the icon, which is drawn at scale 1. Nodes of later levels
    // were already scaled to 2 while they were next, and the light inherits that as their child.
    if (currentSkill().level == 1) light->setScale(2);
    light->runAction(engine::sequence(
        {AnimationManager::sharedAnimationManager().getAni("techonclick1", false), engine::removeSelf()}));
    node->addChild(light, 0, 1);
}

void SkillTableViewCell::change() {
    // With no page to patch, the touches still have to be given back.
    if (!mBackground) {
        engine::post(kSkillTouchEnabled);
        return;
    }
    const skill::Current now = currentSkill();
    const size_t skills = skillCount();
    if (engine::Node* tapped = mBackground->childByTag(mTagCurrent)) {
        // Ends the blink or the looping "techcurrent" animation before the node takes its learned
        // look.
        tapped->stopAllActions();
        // A tag ending in 01 is a skill's icon, which only needs its opacity back. Other nodes
        // lose the double size of the next level and play the learned animation.
        if (mTagCurrent % 100 == 1) {
            tapped->setOpacity(255);
        } else {
            tapped->setScale(1);
            play(*tapped, "techactived");
        }
    }
    if (now.skillId != 0) {
        // Null once the current skill has no node for a further level.
        engine::Node* next = mBackground->childByTag(skill::nodeTag(now.skillId, now.level + 1));
        if (next && now.level >= 1) {
            next->stopAllActions();
            next->setScale(2);
            play(*next, "techcurrent");
        } else if (next) {
            // Level 0 means that a new skill has just opened, so its icon blinks as it does in
            // set().
            blink(*next);
        }
        // After the last level of the last skill there is no next node: the tip stays where it was, hidden.
        if (auto* tip = mBackground->childByTag<SkillPropertyNode>(kTipTag)) {
            if (next) {
                tip->setPosition(next->position());
                tip->initData(SkillPropertyNode::kTipLeft, now.skillId, static_cast<uint8_t>(now.level + 1));
            }
            // The tip shows only beside level nodes; at level 0 the next node is an icon and the
            // tip stays hidden.
            tip->setVisible(next && now.level >= 1);
        }
        auto* panel = mBackground->childByTag<SkillPropertyNode>(skill::panelTag(now.skillId));
        // When a new skill has opened, two panels change: the new one is about level 1, and the
        // previous one is given one more than its value10, the same level that set() passes for a
        // skill learned to the end.
        if (now.level == 0) {
            if (panel) panel->initData(SkillPropertyNode::kPanel, now.skillId, 1);
            if (now.previous)
                if (auto* before = mBackground->childByTag<SkillPropertyNode>(skill::panelTag(now.previous->skillId)))
                    before->initData(
                        SkillPropertyNode::kPanel, now.previous->skillId,
                        static_cast<uint8_t>(
                            tables::BaseSkill::sharedBaseSkill().getBaseSkillById(now.previous->skillId).value10 + 1));
        } else if (panel) {
            panel->initData(SkillPropertyNode::kPanel, now.skillId, static_cast<uint8_t>(now.level + 1));
        }
        // A segment's colour is fixed when it is drawn, so the grey one is removed and a gold one
        // added under the same tag and order. Nothing is drawn where set() left no segment.
        if (const auto done = skill::completedSegment(now, skills)) {
            engine::Node* from = mBackground->childByTag(done->from);
            engine::Node* to = mBackground->childByTag(done->to);
            if (from && to && mBackground->childByTag(done->tag)) {
                mBackground->removeChildByTag(done->tag);
                mBackground->addChild(segment(from->position(), to->position(), true), -1, done->tag);
            }
        }
    }
    // Posted last, so that touches return only when nodes, tip, panels and segment agree with the
    // player's skills.
    engine::post(kSkillTouchEnabled);
}

void SkillTableViewCell::remove(engine::Node* node) {
    if (node) node->removeFromParent(true);
}

// ---- the table ----

SkillTableViewDelegate::SkillTableViewDelegate() : mSkillId(Player::sharedPlayer()->getSkillIdSelected()) {}

engine::Ref<SkillTableViewDelegate> SkillTableViewDelegate::create() {
    auto layer = engine::make<SkillTableViewDelegate>();
    layer->initTableView();
    return layer;
}

engine::Size SkillTableViewDelegate::tableCellSizeForIndex(engine::TableView&, int) {
    return {engine::winSize().width, skillPageHeight()};
}

void SkillTableViewDelegate::initTableView() {
    // A repeated call replaces the table instead of stacking a second one on it.
    if (mTable) removeChild(mTable);
    const engine::Size window = engine::winSize();
    mTable = TableViewExt::create(this, window);
    mTable->setDirection(engine::ScrollView::Direction::Vertical);
    mTable->setPosition(0, 0);
    mTable->setTableDelegate(this);
    addChild(mTable);
    mTable->reloadData();
    mTable->setTableViewName(kSkillTableName);
    mTable->setPageNum(static_cast<uint16_t>(mPages.size()));
    mTable->setUnscheduleAllSelectorsFlag(false);
    std::vector<float> tops;
    // Collects the top of each row, 100 above its first point, up to the first row without one.
    // For row 0 this equals the page height.
    for (size_t row = 0;; ++row) {
        const auto first = pointAt(row, 0);
        if (!first) break;
        tops.push_back(first->y + 100);
    }
    mTable->setContentOffset({0, skill::initialOffsetY(tops, skillCount(), skillPageHeight(), window.height)});
}

engine::Ref<engine::TableViewCell> SkillTableViewDelegate::tableCellAtIndex(engine::TableView& table, int) {
    engine::Ref<engine::TableViewCell> cell = table.dequeueCell();
    // A dequeued cell is kept only if it is of this class. New or reused, set() then fills it from
    // the player's current skills.
    if (!dynamic_cast<SkillTableViewCell*>(cell.get())) cell = engine::make<SkillTableViewCell>();
    static_cast<SkillTableViewCell&>(*cell).set();
    return cell;
}

SkillTableViewCell* SkillTableViewDelegate::cell() const {
    // The table has a single page at index 0. The result is null before the table exists or when
    // it returns no such cell, and callers test for that.
    return mTable ? dynamic_cast<SkillTableViewCell*>(mTable->cellAtIndex(0)) : nullptr;
}

void SkillTableViewDelegate::onPageIndexChanged(int page) {
    // Pages count from 1 and mPages from 0, so page 1 posts the first entry. Numbers outside the
    // list are ignored.
    if (page >= 1 && page <= static_cast<int>(mPages.size()))
        engine::post(kClickSkillEvent, static_cast<int64_t>(mPages[static_cast<size_t>(page - 1)]));
}

void SkillTableViewDelegate::onEnter() {
    Staged<engine::Layer>::onEnter();
    // This is the name that initTableView() gave the table, so the two have to stay the same.
    stage().observe(kSkillTableName, [this](int page) { onPageIndexChanged(page); });
    // Announces the skill that was selected when this object was constructed, not one selected
    // since.
    engine::post(kClickSkillEvent, static_cast<int64_t>(mSkillId));
    stage().observe(&SkillTableViewDelegate::onBack132, this);
    stage().observe(playerevent::kNewSkillOpen, [] {});
}

void SkillTableViewDelegate::onBack132(const SCmd132&) {
    auto* layer = dynamic_cast<SkillLayer*>(parent());
    // After a refusal nothing was learned, so no animation starts. It has not locked the touches
    // yet either, so there is nothing to release.
    if (layer && layer->refusedSinceUpgrade()) return;
    if (SkillTableViewCell* page = cell()) {
        page->playerAnimation();
    } else {
        // The page is off the screen: nothing to animate, and nothing may stay locked.
        engine::post(kSkillTouchEnabled);
    }
}
