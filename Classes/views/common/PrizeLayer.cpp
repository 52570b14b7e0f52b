/*
 * Shows rewards and progress on the running scene: prize icons, floating lines, and panels for
 * changes of power, skill and rank. The functions gather their rows first and size the background
 * from them. Power and skill panels go through one helper and share a tag, so a new one replaces
 * whichever is up. The prize icons and the rank panel sit in a layer that registers for touches on
 * entering. Without a running scene nothing is shown.
 */
#include "views/common/PrizeLayer.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <climits>
#include <memory>

#include <fmt/format.h>
#include <fmt/printf.h>
#include <json/json.h>

#include "data/model/Player.h"
#include "data/tables/JsonNumber.h"
#include "data/tables/Tables.h"
#include "engine/actions/Actions.h"
#include "engine/actions/Easing.h"
#include "engine/controls/Menu.h"
#include "engine/nodes/Label.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "services/animation/AnimationManager.h"
#include "services/audio/AudioManager.h"
#include "services/script/FormulaUtils.h"
#include "services/text/Catalogue.h"
#include "services/utils/BaseDataUtils.h"
#include "views/common/PropNode.h"

namespace dv {
namespace {

constexpr char kPanelPicture[] = "bg9/bg_get.png";
constexpr char kArrowPicture[] = "icon/next.png";
/// The member of a buff's effect that holds its percentage bonuses.
constexpr char kPercentBonuses[] = "2";
const engine::Color kGreen{0, 255, 0, 255};
const engine::Color kOrange{255, 127, 0, 255};
const engine::Color kMagenta{255, 0, 255, 255};
/// The names under the icons, light on the lacquer of the reward panel.
const engine::Color kNameOnLacquer{255, 246, 220, 255};

engine::Ref<engine::Scale9Sprite> panel(engine::Size size) {
    engine::Ref<engine::Scale9Sprite> background = engine::make<engine::Scale9Sprite>();
    background->setSpriteFrame(engine::MenuItemImage::spriteFor(kPanelPicture)->spriteFrame());
    background->setInsets({1, 1, 1, 1});
    background->setContentSize(size);
    return background;
}

engine::Ref<engine::Label> text(std::string_view content, float size, engine::Vec2 anchor, engine::Vec2 at,
                                std::string_view font = "") {
    auto label = engine::Label::create(content, font, size);
    label->setAnchor(anchor);
    label->setPosition(at);
    return label;
}

// Takes fractions of the window, from its lower left corner: (0.5, 2/3) in a window of 320 by 480
// is (160, 320).
engine::Vec2 windowPoint(double x, double y) {
    const auto size = engine::winSize();
    return {size.width * x, size.height * y};
}

/// The attributes of the power panel, in the order it shows them.
std::array<std::pair<const char*, uint32_t>, 10> attributesOf(const playerAddition& a) {
    // The power panel compares two of these arrays index by index, so the order must not depend on
    // the values. The names are also the keys looked up in the text catalogue.
    return {{{"hp", a.hp},
             {"attack", a.attack},
             {"defence", a.defence},
             {"speed", a.speed},
             {"crit", a.crit},
             {"uncrit", a.uncrit},
             {"hit", a.hit},
             {"unhit", a.unhit},
             {"block", a.block},
             {"unblock", a.unblock}}};
}

/// One row of the power panel: name, old value, arrow, new value. Going down, the old value shows orange and the new
/// green, and the arrow points down.
void addChangeRow(engine::Node& panel, std::string_view name, int64_t before, int64_t now, float y, float size,
                  float cx) {
    // An equal value counts as going up. That can happen in the power row, when attributes change
    // but their total effect on the power does not.
    const bool down = now < before;
    auto arrow = engine::MenuItemImage::spriteFor(kArrowPicture);
    arrow->setPosition(cx + 10, y);
    arrow->setScale(0.7);
    arrow->setFlippedY(down);
    panel.addChild(arrow);
    auto old = text(fmt::format("{}", before), size, {1, 0.5}, {cx - 10, y});
    old->setColor(down ? kOrange : kGreen);
    panel.addChild(old);
    auto fresh = text(fmt::format("{}", now), size, {0, 0.5}, {cx + 30, y});
    fresh->setColor(down ? kGreen : kOrange);
    panel.addChild(fresh);
    // The name must stay the last child added, because the power panel colours the row's name
    // through the last entry of the node's children.
    panel.addChild(text(name, size, {1, 0.5}, {cx - 60, y}));
}

/// Puts a panel that replaces any earlier one of its kind on the running scene.
void showChangePanel(engine::Ref<engine::Node> node, float y, float stay) {
    engine::Scene* scene = engine::director().runningScene();
    if (!scene) return;
    // The search is by tag alone, so a skill panel also takes the place of a power panel, and the
    // other way round. Removing the old one with cleanup ends its pending actions too.
    if (engine::Node* earlier = scene->childByTag(kChangePanelTag)) earlier->removeFromParent(true);
    node->setTag(kChangePanelTag);
    scene->addChild(node, kChangePanelZOrder);
    // The glide is level only when the caller has placed the node at the same y that it passes
    // here. Both callers start at x 60, so the panel moves to 160, waits, moves on to 320 and
    // removes itself.
    node->runAction(engine::sequence({
        engine::eased(engine::moveTo(0.2f, {160, y}), engine::easing::backIn),
        engine::delay(stay),
        engine::eased(engine::moveTo(0.1f, {320, y}), engine::easing::backOut),
        engine::removeSelf(),
    }));
}

}  // namespace

PrizeLayer::PrizeLayer() : Staged<engine::LayerColor>(engine::Color{0, 0, 0, kOpacity}, engine::winSize()) {}

void PrizeLayer::onEnter() {
    Staged::onEnter();
    stage().touches(this, kTouchPriority, true);
}

// The result keeps the order of the table and leaves out zero amounts: 5 gold and 20 exp give "g"
// with 5, then "e" with 20. An empty result means that the prize holds no resources.
std::vector<PrizeResource> resourcesOf(const resourceInfo& r) {
    const PrizeResource all[] = {{"g", r.gold},       {"m", r.silver},       {"e", r.exp},     {"j", r.energy},
                                 {"y", r.yueli},      {"s", r.prestige},     {"ve", r.vipExp}, {"am", r.allianceMoney},
                                 {"star", r.mapStar}, {"cm", r.countryMoney}};
    std::vector<PrizeResource> shown;
    for (const auto& resource : all) {
        if (resource.amount != 0) shown.push_back(resource);
    }
    return shown;
}

// Icons are made for the resources first and then for the props, and laid out in one row. The
// panel is sized around that row, so the row has to be complete before the background is made.
void runPrizeSprite(const prizeInfo& prize) {
    engine::Scene* scene = engine::director().runningScene();
    if (!scene) return;
    std::vector<engine::Ref<PropNode>> icons;
    for (const auto& resource : resourcesOf(prize.resourceInfo)) {
        auto icon = PropNode::createSelf(nullptr, false);
        if (!icon) continue;
        icon->initData(resource.key, resource.amount);
        // The catalogue name is written after the icon has taken its data, so that this text is
        // the one that stays.
        if (auto* name = icon->getRubyNameLabelTTF()) name->setString(_(resource.key));
        icons.push_back(icon);
    }
    for (const auto& prop : prize.propInfoRow) {
        auto icon = PropNode::createSelf(nullptr, false);
        if (!icon) continue;
        icon->initData(prop.propId, prop.propNum);
        icons.push_back(icon);
    }
    // An empty prize puts up no layer, and the code below may rely on a last icon for the height
    // of the row.
    if (icons.empty()) return;
    for (const auto& icon : icons) {
        if (auto* name = icon->getRubyNameLabelTTF()) name->setColor(kNameOnLacquer);
    }

    auto holder = engine::make<engine::Node>();
    holder->setPosition(windowPoint(0.5, 2.0 / 3));
    auto items = engine::make<engine::Node>();
    float width = 0;
    for (size_t i = 0; i < icons.size(); ++i) {
        const auto size = icons[i]->contentSize();
        icons[i]->setAnchor({0.5, 0.5});
        // Icons 50 wide stand with their centres at 30, 90 and 150 in a row of 180, which leaves 5
        // points at each end. Each place is worked out from the icon's own width, so the gaps are
        // even only for icons of equal width.
        icons[i]->setPosition(5 + size.width / 2 + i * (size.width + 10), size.height / 2);
        items->addChild(icons[i], 0, static_cast<int>(i + 1));
        width += size.width + 10;
    }
    items->setContentSize({width, icons.back()->contentSize().height});
    items->setAnchor({0.5, 0.5});

    auto background = panel({items->contentSize().width + 80, items->contentSize().height + 50});
    background->setAnchor({0.5, 0.5});
    auto title = engine::MenuItemImage::spriteFor("icon/words_get.png");
    title->setAnchor({0.5, 1});
    title->setPosition(background->contentSize().width / 2, background->contentSize().height);
    background->addChild(title);

    // The panel starts 50 points to the right and the icons 50 to the left, and both reach the
    // middle in a tenth of a second. The panel is added first, so that the icons are drawn over
    // it.
    background->setPosition(50, 0);
    items->setPosition(-50, 0);
    holder->addChild(background);
    holder->addChild(items);
    background->runAction(engine::moveTo(0.1f, {0, 0}));
    items->runAction(engine::moveTo(0.1f, {0, 0}));
    // Two seconds and half a second more for each icon: three icons stay 3.5 seconds. The slide in
    // is part of that time.
    const float stay = icons.size() * 0.5f + 2.0f;
    holder->runAction(engine::sequence({engine::delay(stay), engine::moveBy(0.1f, {100, 0})}));

    auto layer = PrizeLayer::create();
    layer->setPosition(0, 0);
    layer->addChild(holder, kPrizeZOrder);
    scene->addChild(layer, kPrizeZOrder, kPrizeTag);
    // The extra 0.1 is the length of the holder's slide out, so the layer goes, taking its hold on
    // touches with it, just when that slide ends.
    layer->runAction(engine::sequence({engine::delay(stay + 0.1f), engine::removeSelf()}));
    AudioManager::sharedAudioManager().pickUpSilverEffect();
}

// Lists the prize as lines of text that start one after another, without a layer, so nothing here
// registers for touches.
void runPrizeSprite1(const prizeInfo& prize) {
    engine::Scene* scene = engine::director().runningScene();
    if (!scene) return;
    const auto& r = prize.resourceInfo;
    // The floating texts name the resources by their own letters.
    const PrizeResource resources[] = {{"g", r.gold},   {"m", r.silver},        {"e", r.exp},
                                       {"j", r.energy}, {"y", r.yueli},         {"s", r.prestige},
                                       {"v", r.vipExp}, {"b", r.allianceMoney}, {"x", r.mapStar}};
    std::vector<std::string> lines;
    for (const auto& resource : resources) {
        // The arguments are matched by position, so a translation of this text has to take the
        // name as a string first and the amount as a number after it.
        if (resource.amount != 0) lines.push_back(fmt::sprintf(_("get%s%d!"), _(resource.key), resource.amount));
    }
    for (const auto& prop : prize.propInfoRow) {
        const auto& row = tables::BaseProp::sharedBaseProp().getBasePropById(prop.propId);
        lines.push_back(fmt::sprintf(_("get %s * %d!"), row.name, prop.propNum));
    }
    // Besides leaving out an empty holder, this keeps the unsigned size minus one below from
    // wrapping round.
    if (lines.empty()) return;
    auto holder = engine::make<engine::Node>();
    holder->setPosition(windowPoint(0.5, 2.0 / 3));
    scene->addChild(holder, kPrizeZOrder);
    const float h = engine::winSize().height;
    constexpr float kPop = 0.9f;
    constexpr float kGap = 0.3f;
    for (size_t i = 0; i < lines.size(); ++i) {
        auto label = engine::Label::create(lines[i], "", 25);
        label->setColor(kGreen);
        // Hidden at first, since the lines share one starting place and would otherwise lie on top
        // of each other while they wait their turn.
        label->setVisible(false);
        holder->addChild(label);
        const engine::Vec2 at = label->position();
        label->runAction(engine::sequence(
            {engine::delay(i * kGap),
             AnimationManager::createPopSequence(at + engine::Vec2{0, h / 7}, at + engine::Vec2{0, 2 * h / 7}, kPop)}));
    }
    // As with the buff text, the holder leaves with its last line.
    holder->runAction(
        engine::sequence({engine::delay((lines.size() - 1) * kGap + kPop * 1.5f + 0.5f), engine::removeSelf()}));
}

// Builds the panel from the bottom up, with y as the height reached so far. With one changed
// attribute its row stands at 35, the power row at 63 and the icon at 88, and the panel is 105
// high.
void runPowerChanged(const playerAddition& now, const playerAddition& before, int32_t newPower, int32_t oldPower) {
    constexpr float kWidth = 240;
    constexpr float cx = kWidth / 2;
    auto node = engine::make<engine::Node>();
    float y = 35;
    int changed = 0;
    const auto fresh = attributesOf(now);
    const auto old = attributesOf(before);
    for (size_t i = 0; i < fresh.size(); ++i) {
        if (fresh[i].second == old[i].second) continue;
        addChangeRow(*node, _(fresh[i].first), old[i].second, fresh[i].second, y, 10, cx);
        y += 23;
        ++changed;
    }
    // The attributes decide, not the power: when none differs, the new node is dropped and a panel
    // already on the scene stays.
    if (changed == 0) return;
    y += 5;
    addChangeRow(*node, _("power"), oldPower, newPower, y, 12, cx);
    // The power row's name is the one label that the row adds last.
    node->children().back()->setColor(kMagenta);
    y += 22;
    const bool down = newPower < oldPower;
    auto icon = engine::MenuItemImage::spriteFor(down ? "icon/powerdown.png" : "icon/powerup.png");
    icon->setPosition(cx, y + 3);
    node->addChild(icon);
    y += 20;

    auto background = panel({kWidth, y});
    background->setAnchor({0, 0});
    background->setPosition(0, 0);
    background->setColor(down ? engine::Color{127, 0, 0, 255} : engine::Color{0, 127, 0, 255});
    // The height is known only after the rows are placed, so the background comes last and needs
    // the order -1 to lie behind them.
    node->addChild(background, -1);
    node->setContentSize({kWidth, y});
    node->setAnchor({0.5, 1});
    node->setPosition(60, 220);
    // The more rows there are to read, the longer the panel stays: 3 seconds for one changed
    // attribute, 4.5 for four.
    showChangePanel(node, 220, changed * 0.5f + 2.5f);
}

// Compares the addition that the player object keeps as the old one with the present one, so it
// has to run after the new values are stored and before the old ones are overwritten.
void runPowerChanged() {
    const Player& player = *Player::sharedPlayer();
    const playerAddition& before = player.getOldPlayerAddition();
    // Speed is no part of the power.
    const auto oldPower = static_cast<int32_t>(FormulaUtils::getPower(before.hp, before.attack, before.defence,
                                                                      before.crit, before.uncrit, before.hit,
                                                                      before.unhit, before.block, before.unblock));
    runPowerChanged(player.getPlayerAddition(), before, static_cast<int32_t>(player.getPlayerPower()), oldPower);
}

// Turns the effect's JSON into one line of bonuses. Text that does not parse, a root that is no
// object and a missing group of percentages all give an empty string, which the caller takes as
// nothing to show.
std::string buffText(const std::string& effect) {
    Json::Value root;
    Json::CharReaderBuilder builder;
    std::string errors;
    const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    if (!reader->parse(effect.data(), effect.data() + effect.size(), &root, &errors) || !root.isObject()) return {};
    const Json::Value& bonuses = root[kPercentBonuses];
    if (!bonuses.isObject()) return {};
    std::string joined;
    for (const auto& key : bonuses.getMemberNames()) {
        // The text comes from the server: a bonus that is no number is left out, and none reads beyond an int.
        const Json::Value& fraction = bonuses[key];
        if (!fraction.isNumeric()) continue;
        const double hundredths = std::clamp(fraction.asDouble() * 100, double(INT_MIN), double(INT_MAX));
        // The cast drops the fraction: 0.125 becomes 12.5 and shows as 12%. The clamp has to come
        // first, because converting a double outside the range of int is undefined.
        const int percent = static_cast<int>(hundredths);
        // The percent sign arrives inside an argument, so the catalogue text takes two strings and
        // needs no escaped sign of its own.
        joined += fmt::sprintf(_("%s up %s ! "), _(key), fmt::format("{}%", percent));
    }
    return joined;
}

void runBufferSprite(const std::vector<playerBuff>& buffs) {
    engine::Scene* scene = engine::director().runningScene();
    // Only the first buff of the list is shown; the others are not looked at.
    if (!scene || buffs.empty()) return;
    const std::string content = buffText(buffs.front().buffEffect);
    if (content.empty()) return;
    auto holder = engine::make<engine::Node>();
    holder->setPosition(windowPoint(0.5, 2.0 / 3));
    scene->addChild(holder, kPrizeZOrder);
    auto label = engine::Label::create(content, "", 18);
    holder->addChild(label);
    const float h = engine::winSize().height;
    const engine::Vec2 at = label->position();
    constexpr float kPop = 1.0f;
    label->runAction(
        AnimationManager::createPopSequence(at + engine::Vec2{0, h / 7}, at + engine::Vec2{0, 2 * h / 7}, kPop));
    // The pop removes the label (in, half a second, out in half the time); the holder goes with it, so that no
    // empty holder stays on the scene.
    holder->runAction(engine::sequence({engine::delay(kPop * 1.5f + 0.5f), engine::removeSelf()}));
}

// Shows what a skill gives at its new level. A skill without usable effects still gets a panel,
// with its level and icon but no rows.
void runSkillUp(uint16_t skillId, uint8_t level) {
    if (level == 0) return;
    constexpr float kWidth = 240;
    constexpr float cx = kWidth / 2;
    const auto& skill = tables::BaseSkill::sharedBaseSkill().getBaseSkillById(skillId);
    struct Row {
        std::string name;
        int32_t value;
    };
    std::vector<Row> rows;
    if (skill.effects.isObject()) {
        for (const auto& key : skill.effects.getMemberNames()) {
            // The effects come from content: a key that is no effect number (or too large for one) is passed over.
            uint16_t effectId = 0;
            const auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), effectId);
            // The parser stops at the first character that is no digit and reports success, so
            // "12a" would pass as 12 without the check of the end. A key such as "70000" fails by
            // its error, being too large for 16 bits.
            if (error != std::errc{} || end != key.data() + key.size()) continue;
            const auto& effect = tables::BaseEffect::sharedBaseEffect().getBaseEffectById(effectId);
            const auto& attribute = tables::BaseAttribute::sharedBaseAttribute().getBaseAttributeByKey(effect.text6);
            const auto value = static_cast<uint32_t>(skill.effects[key]["value"].asDouble());
            rows.push_back({attribute.attributeName, FormulaUtils::skillEffectValue(value, level)});
        }
    }
    auto node = engine::make<engine::Node>();
    float y = 35;
    // Rows are stacked upwards, so walking backwards puts the first effect at the top. With two
    // effects the second stands at 35 and the first at 58.
    for (auto row = rows.rbegin(); row != rows.rend(); ++row) {
        node->addChild(text(fmt::format("{}{}", _("skill"), row->name), 12, {1, 0.5}, {cx - 10, y}, "Helvetica-Bold"));
        node->addChild(text(fmt::format("+ {}", row->value), 12, {0, 0.5}, {cx + 10, y}, "Helvetica-Bold"));
        y += 23;
    }
    y -= 5;
    auto levelText = text(fmt::format("Lv.{}", level), 10, {0.5, 0.5}, {cx, y}, "Helvetica-Bold");
    levelText->setColor(kOrange);
    node->addChild(levelText);
    auto icon = engine::Sprite::create(BaseDataUtils::getSkillIconNameByNo(static_cast<uint16_t>(skill.iconNo)));
    // Half the picture's height is added so that its lower edge clears the middle of the level
    // text by 5 points, whatever its size. After two rows and with a picture 40 high, the level
    // stands at 76 and the icon at 101.
    y += icon->contentSize().height / 2 + 5;
    icon->setPosition(cx, y);
    node->addChild(icon);
    y += 30;
    auto mark = engine::MenuItemImage::spriteFor("icon/skillup.png");
    mark->setPosition(cx, y + 3);
    node->addChild(mark);
    y += 20;

    auto background = panel({kWidth, y});
    background->setAnchor({0, 0});
    background->setPosition(0, 0);
    background->setColor(kGreen);
    node->addChild(background, -1);
    node->setContentSize({kWidth, y});
    node->setAnchor({0.5, 0.5});
    node->setPosition(60, 280);
    // The scene is first checked inside this call; without one the finished node is simply
    // released.
    showChangePanel(node, 280, 2.0f);
}

// Shows what a rank adds over the one numbered just below it, so the id must belong to a rank that
// has a predecessor in the table.
void runUpGuanZhiSprite(uint8_t honorId) {
    engine::Scene* scene = engine::director().runningScene();
    if (!scene) return;
    auto& honors = tables::BaseHonor::sharedBaseHonor();
    // Both rows are copied, so the second lookup cannot disturb what the first one returned.
    const tables::baseHonor fresh = honors.getBaseHonorById(honorId);
    const tables::baseHonor old = honors.getBaseHonorById(static_cast<uint8_t>(honorId - 1));
    // The first rank's addition is "[]": no object, so no members.
    auto salary = [](const tables::baseHonor& honor) { return tables::jsonWholeMember(honor.json5, "m"); };
    auto addition = [](const tables::baseHonor& honor, const char* key) {
        return tables::jsonWholeMember(tables::jsonMember(honor.json4, "1"), key);
    };
    // Each amount is the gain, not the total: hp going from 100 to 150 shows as "+ 50". The plus
    // sign is fixed text, so the rows expect the higher rank to give at least as much.
    const std::pair<const char*, int64_t> rows[] = {
        {"text/guanzhi/meirifenglu.png", salary(fresh) - salary(old)},
        {"text/guanzhi/fangyu.png", addition(fresh, "defence") - addition(old, "defence")},
        {"text/guanzhi/shengming.png", addition(fresh, "hp") - addition(old, "hp")},
        {"text/guanzhi/gongji.png", addition(fresh, "attack") - addition(old, "attack")},
    };
    // One step for each row above, read by the same index, so a new row needs a step too. From 40
    // the rows stand at 40, 65, 90 and 115, and the last step leaves the arrow at 145.
    constexpr float kSteps[] = {25, 25, 25, 30};

    auto node = engine::make<engine::Node>();
    engine::Vec2 s{160, 40};
    for (size_t i = 0; i < std::size(rows); ++i) {
        auto picture = engine::Sprite::create(rows[i].first);
        picture->setAnchor({1, 0.5});
        picture->setPosition(s + engine::Vec2{-5, 0});
        node->addChild(picture);
        auto amount = text(fmt::format("+ {}", rows[i].second), 12, {0, 0.5}, s + engine::Vec2{10, 0});
        amount->setColor(kGreen);
        node->addChild(amount);
        s.y += kSteps[i];
    }
    auto arrow = engine::MenuItemImage::spriteFor(kArrowPicture);
    arrow->setPosition(s);
    node->addChild(arrow);
    node->addChild(text(old.honorName, 14, {1, 0.5}, s + engine::Vec2{-20, 0}));
    auto promoted = text(fresh.honorName, 14, {0, 0.5}, s + engine::Vec2{20, 0});
    promoted->setColor(kGreen);
    node->addChild(promoted);
    s.y += 32.5f;
    auto title = engine::Sprite::create("text/guanzhi/jinshengchenggong.png");
    // The title starts 100 points left of its place and slides in. It rests at a height of 177.5,
    // and the panel ends 10 points above that, at 187.5.
    title->setPosition(s - engine::Vec2{100, 0});
    title->runAction(engine::moveBy(0.1f, {100, 0}));
    node->addChild(title);
    s.y += 10;

    auto background = panel({320, static_cast<float>(s.y)});
    background->setAnchor({0, 0});
    background->setPosition(0, 0);
    node->addChild(background, -1);
    node->setContentSize({320, static_cast<float>(s.y)});
    node->setAnchor({0.5, 0.5});
    node->setPosition(160, 240);

    auto layer = PrizeLayer::create();
    layer->setPosition(0, 0);
    scene->addChild(layer, kChangePanelZOrder);
    // This replaces the order given when the layer was added, so the rank panel ends up at the
    // same order as the prize layer.
    layer->setZOrder(kPrizeZOrder);
    layer->addChild(node);
    AudioManager::sharedAudioManager().guanzhiup();
}

// Reads the rank from the player's role, so the promotion must already be stored there; otherwise
// the panel would show the previous step.
void runUpGuanZhiSprite() {
    runUpGuanZhiSprite(Player::sharedPlayer()->getPlayerRole().honorId);
}

}  // namespace dv
