/*
 * Runs a board game in which throws carry the hero from country to country. A throw sends request
 * 471; its reply spins the arrow, plans the hops and ends in check, which opens the event of the
 * hero's cell and moves the progress bar. A throw that crosses a border ends in checkBox instead,
 * then redraws the board for the new country and hops on to the same check. mYouliInfo is the
 * layer's copy of the model, mShownPosition the position last drawn, and mStopPosition where the
 * planned hops of a throw end.
 */
#include "views/youli/YouLiLayer.h"

#include <fmt/printf.h>

#include "data/model/Player.h"
#include "data/tables/CommonTables.h"
#include "data/tables/Tables.h"
#include "engine/actions/Actions.h"
#include "engine/base/Notifications.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "net/protocol/requests/Activities.h"
#include "services/audio/AudioManager.h"
#include "services/config/GameConfig.h"
#include "services/script/FormulaUtils.h"
#include "services/text/Catalogue.h"
#include "services/utils/BaseDataUtils.h"
#include "views/common/PrizeLayer.h"
#include "views/common/Rewards.h"
#include "views/components/MessageBoxLayer.h"
#include "views/components/Pictures.h"
#include "views/components/SceneManager.h"
#include "views/components/ScreenRegistry.h"
#include "views/youli/YouliMissionNode.h"

namespace {

constexpr uint32_t kTipCountryPassed = 15;
constexpr uint32_t kTipNoThrowsLeft = 24;
constexpr float kHopSeconds = 0.2f;
constexpr float kSlideSeconds = 0.5f;

void buttonSound() {
    AudioManager::sharedAudioManager().buttonEffect();
}

std::string eventPicture(int icon) {
    // The number is padded to three digits: icon 7 gives youli/007.png.
    return fmt::sprintf("youli/%03d.png", icon);
}

uint16_t roleLevel() {
    return Player::sharedPlayer()->getPlayerRole().roleLevel;
}

int propCount() {
    const std::string id = GameConfig::sharedGameConfig().constantForKey("YOULI_USED_PROP_ID");
    return static_cast<int>(Player::sharedPlayer()->getPlayerPropNum(static_cast<uint16_t>(std::atoi(id.c_str()))));
}

/// What a country's box holds, as its name and amount: the first member of the prize row.
struct BoxPrize {
    std::string name;
    int amount = 0;
};
// Gives nothing for a box without a row, an empty prize, a kind other than the three below, or a
// prop whose id can't be found. Callers then leave the prize text empty or unchanged.
std::optional<BoxPrize> boxPrizeOf(int box) {
    auto& prizes = tables::BaseYouliPrize::sharedBaseYouliPrize();
    if (!prizes.hasRow(static_cast<uint32_t>(box))) return std::nullopt;
    const Json::Value& prize = prizes.getBaseYouliPrizeById(static_cast<uint32_t>(box)).prize;
    if (!prize.isObject() || prize.empty()) return std::nullopt;
    // JsonCpp returns member names sorted, so the first is first by name, not by its place in the
    // table's text.
    const std::string kind = prize.getMemberNames().front();
    const Json::Value& value = prize[kind];
    if (kind == "m")
        return BoxPrize{_("m"), FormulaUtils::countryPrize(static_cast<uint32_t>(value.asInt()), roleLevel())};
    if (kind == "g") return BoxPrize{_("g"), value.asInt()};
    if (kind == "p" && value.isObject() && !value.empty()) {
        const std::string prop = value.getMemberNames().front();
        const std::optional<uint32_t> propId = propIdOf(prop);
        if (!propId) return std::nullopt;
        return BoxPrize{tables::BaseProp::sharedBaseProp().getBasePropById(*propId).name, value[prop].asInt()};
    }
    return std::nullopt;
}

}  // namespace

engine::Ref<YouLiLayer> YouLiLayer::createSelf(engine::Node* parent, bool add) {
    return loadScreen<YouLiLayer>("YouLiLayer.ccbi", parent, add);
}

void YouLiLayer::parts(LayoutParts& parts) {
    parts.member("mBackButtom", mBackButtom);
    parts.member("mHelpButtom", mHelpButtom);
    parts.member("mHelpBackButtom", mHelpBackButtom);
    parts.member("mControllerButtom", mControllerButtom);
    parts.member("mBoxPrizeDescLabelTTF", mBoxPrizeDescLabelTTF);
    parts.member("mBoxPrizeNameLabelTTF", mBoxPrizeNameLabelTTF);
    parts.member("mBoxPrizeValueLabelTTF", mBoxPrizeValueLabelTTF);
    parts.member("mPropCountLabelTTF", mPropCountLabelTTF);
    parts.member("mTimeLabelTTF", mTimeLabelTTF);
    parts.member("mBoxPrizeInfoNode", mBoxPrizeInfoNode);
    parts.member("mBuShuNode", mBuShuNode);
    parts.member("mHelpInfoNode", mHelpInfoNode);
    parts.member("mJinDuNode", mJinDuNode);
    parts.member("mTouziNode", mTouziNode);
    parts.member("mBox1Sprite", mBox1Sprite);
    parts.member("mBox2Sprite", mBox2Sprite);
    parts.member("mBox3Sprite", mBox3Sprite);
    parts.member("mBox4Sprite", mBox4Sprite);
    parts.member("mJianTouSprite", mJianTouSprite);
    parts.member("mJinDuIconSprite", mJinDuIconSprite);
    parts.member("mHeroSprite", mHeroSprite);
    parts.member("mJinDuSprite", mJinDuSprite);
    parts.member("mMissionNode", mMissionNode);
    for (int tag = 1; tag <= youli::kCells; ++tag) parts.child<engine::Sprite>("mBuShuNode", {tag});
    // Each country has two children on the bar: the box under its own number, which checkBox looks
    // up, and the border mark under 10 more, so 3 and 13 for country 3.
    for (int country = 1; country <= youli::kCountries; ++country) {
        parts.child("mJinDuNode", {country});
        parts.child("mJinDuNode", {10 + country});
    }
    parts.handler("back", &YouLiLayer::back);
    parts.handler("help", &YouLiLayer::help);
    parts.handler("helpback", &YouLiLayer::helpback);
    parts.handler("boxInfo", &YouLiLayer::boxInfo);
    parts.handler("rand", &YouLiLayer::randTo);
    parts.timeline("into");
}

void YouLiLayer::onLayoutLoaded() {
    mCellCount = youli::kCells;
    tables::BaseYouliEvent::sharedBaseYouliEvent().getBaseYouliEvent();
    tables::BaseYouliCountry::sharedBaseYouliCountry().getBaseYouliCountry();
    // boxInfo moves the bubble away from here, so its place is kept before anything can shift it.
    if (mBoxPrizeInfoNode) mBoxPrizeInfoHome = mBoxPrizeInfoNode->position();
    // These start hidden: check shows the progress bar and the mission popup, and boxInfo shows
    // the bubble.
    for (engine::Node* node : {static_cast<engine::Node*>(mJinDuSprite.get()),
                               static_cast<engine::Node*>(mMissionNode.get()), mBoxPrizeInfoNode.get()})
        if (node) node->setVisible(false);
}

void YouLiLayer::onTimelines(engine::TimelineManager& timelines) {
    Screen::onTimelines(timelines);
    // The border marks and the boxes stand where each country's stretch ends along the bar.
    const auto& index = tables::BaseYouliCountry::sharedBaseYouliCountry().getBaseYouliCountryMapMap();
    const auto positions = tables::BaseYouliCountry::sharedBaseYouliCountry().getBaseYouliCountryMap().size();
    // An empty table would make the division below 0 / 0, so the marks then stay where the layout
    // put them.
    if (mJinDuNode && positions > 0) {
        size_t sum = 0;
        for (int country = 1; country <= youli::kCountries; ++country) {
            const auto found = index.find(static_cast<uint16_t>(country));
            // The sum runs on over the countries: stretches of 10, 20 and 10 positions on a bar
            // 400 wide put the marks at 100, 300 and 400. A country missing from the index adds
            // nothing, and its marks fall on those of the country before.
            sum += found == index.end() ? 0 : found->second.size();
            const float x = static_cast<float>(sum) / static_cast<float>(positions) * mJinDuNode->contentSize().width;
            for (int tag : {10 + country, country})
                if (engine::Node* mark = mJinDuNode->childByTag(tag)) mark->setPositionX(x);
        }
    }
    const uint16_t npc = Player::sharedPlayer()->getPlayerRole().npcId;
    // A role whose npc has no row keeps the picture that the layout gave the hero.
    if (mHeroSprite && tables::BaseNpc::sharedBaseNpc().hasRow(npc)) {
        showPicture(*mHeroSprite,
                    BaseDataUtils::getNpcIconByGender(tables::BaseNpc::sharedBaseNpc().getBaseNpcById(npc).gender));
    }
    showPropCount();
}

void YouLiLayer::onEnter() {
    stage().observe(&YouLiLayer::onBack1, this);
    stage().observe(&YouLiLayer::onBack116, this);
    stage().observe(&YouLiLayer::onBack240, this);
    stage().observe(&YouLiLayer::onBack260, this);
    stage().observe(&YouLiLayer::onBack470, this);
    stage().observe(&YouLiLayer::onBack471, this);
    stage().observe(&YouLiLayer::onBack472, this);
    stage().observe(&YouLiLayer::onBack473, this);
    stage().observe(&YouLiLayer::onBack600, this);
}

void YouLiLayer::onEnterFinished() {
    // Must come before check, which works on the mYouliInfo and mShownPosition set here.
    initYouliInfo();
    check();
    run("into");
}

// Built anew from the table on each call, as a map from position id to country id; the size of the
// map is the number of positions.
youli::Track YouLiLayer::track() const {
    youli::Track track;
    for (const auto& [id, row] : tables::BaseYouliCountry::sharedBaseYouliCountry().getBaseYouliCountryMap())
        track[row.youliCountryId] = row.countryId;
    return track;
}

engine::Node* YouLiLayer::cell(int position) const {
    // Null when the board is missing or has no child with that tag, so callers test the result.
    return mBuShuNode ? mBuShuNode->childByTag(youli::cellOf(position)) : nullptr;
}

std::string YouLiLayer::countryName(int country) const {
    return tables::BaseCountry::sharedBaseCountry().getBaseCountryById(static_cast<uint32_t>(country)).countryName;
}

// Lays the board out for the country of the model's position. Cells are reused from one country to
// the next, so each picture, scale and opacity is set again rather than assumed.
void YouLiLayer::initYouliInfo() {
    mYouliInfo = Player::sharedPlayer()->getYouliInfo();
    const int pos = mYouliInfo.youliPositionId;
    // From here on the position counts as drawn, so a check that follows shows the bar in place
    // without sliding it.
    mShownPosition = static_cast<uint32_t>(pos);
    const youli::Track stops = track();
    const std::optional<youli::Stretch> stretch = youli::stretchOf(stops, pos);
    // A position in no stretch leaves the board, the hero and the count of throws as they were,
    // though the two fields above have already changed.
    if (!stretch) return;
    const int positions = static_cast<int>(stops.size());
    auto& events = tables::BaseYouliEvent::sharedBaseYouliEvent();
    auto& rows = tables::BaseYouliCountry::sharedBaseYouliCountry();
    auto showEvent = [&](int position, uint8_t opacity) {
        auto* sprite = dynamic_cast<engine::Sprite*>(cell(position));
        if (!sprite) return;
        const int row = youli::rowOf(position, positions);
        showPicture(*sprite,
                    eventPicture(events.getBaseYouliEventById(rows.getBaseYouliCountryById(row).value2).iconNo));
        // Starts at nothing because the loop at the end of this method grows the cells to full
        // size one after another.
        sprite->setScale(0);
        sprite->setOpacity(opacity);
    };
    // Starts one past the first cell, which gets the country's emblem. With a stretch from 11 to
    // an end of 21, events go on 12 to 20 here, and the fading loop starts at 21.
    for (int i = stretch->first + 1; i < stretch->end; ++i) showEvent(i, 255);
    // The next country's stretch fades out along the rest of the board.
    const int step = youli::fadeStep(*stretch);
    int alpha = 125;
    for (int i = stretch->end; i <= stretch->first + youli::kCells - 1; ++i) {
        // A step of 25 gives 125, 100, 75 and so on down to 0. The clamp matters past that point:
        // -25 cast to a byte would be 231, almost fully opaque.
        showEvent(i, static_cast<uint8_t>(std::clamp(alpha, 0, 255)));
        alpha -= step;
    }
    // The emblems take the place of the two borders' events. The next country's keeps the fade of the first cell
    // past the border; the country's own shows in full, as its stretch does.
    auto showEmblem = [&](int position, int country) -> engine::Sprite* {
        auto* sprite = dynamic_cast<engine::Sprite*>(cell(position));
        if (!sprite) return nullptr;
        showPicture(*sprite, eventPicture(youli::kEmblemBase + country));
        sprite->setScale(0);
        return sprite;
    };
    // Has to follow the loops above, because showEvent also draws the cell at the end of the
    // stretch and would replace the emblem.
    showEmblem(stretch->end, youli::nextCountry(stretch->country));
    // The opacity is set by hand since showEmblem leaves it alone, and this cell may still carry
    // the fade of an earlier layout.
    if (engine::Sprite* own = showEmblem(stretch->first, stretch->country)) own->setOpacity(255);
    float delay = 0.1f;
    for (int j = stretch->first; j <= stretch->first + youli::kCells - 1; ++j) {
        if (engine::Node* sprite = cell(j)) {
            // Ends the endless blinking of a cell that was the border in an earlier layout.
            sprite->stopAllActions();
            sprite->runAction(engine::sequence({engine::delay(delay), engine::scaleTo(0.1f, 1.0f)}));
            // The border cell blinks twice after each pause of 5 seconds; the closing show makes
            // sure that it isn't left hidden.
            if (j == stretch->end)
                sprite->runAction(
                    engine::forever(engine::sequence({engine::delay(5), engine::blink(1, 2), engine::show()})));
        }
        // The cells appear as a wave that speeds up past the border. For a stretch from 11 to 21,
        // cell 11 starts at 0.1 s, 12 at 0.16 s, 21 at 0.7 s, 22 at 0.76 s and 23 at 0.79 s.
        delay += j <= stretch->end ? 0.06f : 0.03f;
    }
    if (mHeroSprite) {
        // The hero is placed at once on the model's position; startCountry undoes this so that he
        // can hop there.
        if (engine::Node* at = cell(pos)) mHeroSprite->setPosition(at->position());
        mHeroSprite->setVisible(true);
    }
    showThrowsLeft();
}

// Every completed move ends here. It frees the throw button's guard, and states 1 and 3 open the
// mission popup with the spin button off, while 4 and 5 turn the button on; any other state leaves
// the button as it is.
void YouLiLayer::check() {
    mThrowing = false;
    if (mMissionNode) mMissionNode->checkEvent(mYouliInfo);
    const uint8_t state = mYouliInfo.youliState;
    const int pos = mYouliInfo.youliPositionId;
    if ((state == 1 || state == 3) && mMissionNode && mBuShuNode) {
        setSpinEnabled(false);
        engine::Node* from = cell(pos);
        engine::Node* popupParent = mMissionNode->parent();
        if (from && popupParent) {
            // The resting place is read from the node itself, so the popup has to be at rest when
            // check runs.
            const engine::Vec2 home = mMissionNode->position();
            // The popup and the flying picture have different parents, so each end of the flight
            // goes through world space into the space of the node that moves: the start for the
            // popup, the target for the picture.
            const engine::Vec2 start =
                popupParent->convertToNodeSpace(mBuShuNode->convertToWorldSpace(from->position()));
            const engine::Vec2 target = mBuShuNode->convertToNodeSpace(popupParent->convertToWorldSpace(home));
            auto& rows = tables::BaseYouliCountry::sharedBaseYouliCountry();
            const int row = youli::rowOf(pos, static_cast<int>(rows.getBaseYouliCountryMap().size()));
            auto flyer = pictureSprite(eventPicture(tables::BaseYouliEvent::sharedBaseYouliEvent()
                                                        .getBaseYouliEventById(rows.getBaseYouliCountryById(row).value2)
                                                        .iconNo));
            const engine::Size size = mMissionNode->contentSize();
            float scaleX = 1, scaleY = 1;
            // Without a picture of some size the scales stay 1, which avoids dividing by zero; the
            // popup then moves without growing.
            if (flyer && flyer->contentSize().width > 0 && flyer->contentSize().height > 0) {
                // With a popup of 300 by 200 and a picture of 60 by 50, the picture grows to 5 and
                // 4 times its size while the popup starts at 1/5 and 1/4. Both take half a second,
                // so they cover each other all the way and look like one thing opening.
                scaleX = size.width / flyer->contentSize().width;
                scaleY = size.height / flyer->contentSize().height;
                flyer->setPosition(from->position());
                mBuShuNode->addChild(flyer);
                flyer->runAction(
                    engine::sequence({engine::parallel({engine::moveTo(0.5f, target), engine::fadeTo(0.5f, 122),
                                                        engine::scaleTo(0.5f, scaleX, scaleY)}),
                                      engine::removeSelf()}));
            }
            mMissionNode->stopAllActions();
            mMissionNode->setPosition(start);
            mMissionNode->setScaleX(1 / scaleX);
            mMissionNode->setScaleY(1 / scaleY);
            mMissionNode->runAction(engine::parallel({engine::moveTo(0.5f, home), engine::scaleTo(0.5f, 1.0f)}));
        }
        mMissionNode->setVisible(true);
    } else if (state == 4 || state == 5) {
        setSpinEnabled(true);
    }
    const float now = youli::progressOf(pos);
    // Read before mShownPosition is updated at the end, so that the bar and its icon slide from
    // the old progress to the new.
    const float old = youli::progressOf(mShownPosition);
    if (mJinDuSprite) {
        mJinDuSprite->stopAllActions();
        mJinDuSprite->setScaleX(old);
        mJinDuSprite->setScaleY(1);
        mJinDuSprite->setVisible(true);
        mJinDuSprite->runAction(engine::scaleTo(0.3f, now, 1.0f));
    }
    if (mJinDuIconSprite && mJinDuNode) {
        const float width = mJinDuNode->contentSize().width;
        mJinDuIconSprite->stopAllActions();
        mJinDuIconSprite->setPosition({old * width, 0});
        mJinDuIconSprite->runAction(engine::moveTo(0.3f, {now * width, 0}));
    }
    // The next throw is planned from this position, so it has to match where the hero now stands.
    mShownPosition = static_cast<uint32_t>(pos);
}

void YouLiLayer::setSpinEnabled(bool enabled) {
    if (mControllerButtom) mControllerButtom->setEnabled(enabled);
}

// Builds one hop, bounce and move together, both lasting 0.2 seconds. The target is read now, not
// when the action runs. A missing cell makes him hop where he stands, so the rest of the sequence
// keeps its timing.
engine::Ref<engine::Action> YouLiLayer::hopTo(int cellTag, engine::Ref<engine::Action> after) {
    engine::Node* target = mBuShuNode ? mBuShuNode->childByTag(cellTag) : nullptr;
    const engine::Vec2 at = target ? target->position() : (mHeroSprite ? mHeroSprite->position() : engine::Vec2{});
    auto bounce = engine::sequence({engine::scaleTo(0.1f, 1.2f), engine::scaleTo(0.1f, 1.0f)});
    auto hop = engine::parallel({bounce, engine::moveTo(kHopSeconds, at)});
    return after ? engine::sequence({hop, after}) : hop;
}

void YouLiLayer::randTo(engine::Node*) {
    // Taps are ignored from the sending of a throw until check ends the move or an error message
    // comes.
    if (mThrowing) return;
    buttonSound();
    // Paid throws take the used count past the limit: none left is asked about as well as exactly none.
    if (youli::throwsLeft(Player::sharedPlayer()->getPlayerCdNumMap()).value_or(-1) != 0) return send471(nullptr);
    // The message box may outlive this layer, so its callback holds a weak reference and does
    // nothing once the layer is gone.
    const engine::Weak<YouLiLayer> self(this);
    confirm(kTipNoThrowsLeft, {}, [self] {
        if (self) self->send471(nullptr);
    });
}

void YouLiLayer::send471(engine::Node* sender) {
    CCmd471{}.execute();
    mThrowing = true;
    // A throw without a sender didn't come from a message box button, so there is no box to close.
    if (sender) engine::post(kRemoveMessageBox, MessageBoxItem{sender});
}

void YouLiLayer::onBack471(const SCmd471& message) {
    // The copy now holds the new position while mShownPosition still holds the drawn one.
    // planThrow works from that pair, so nothing may refresh mShownPosition before it.
    mYouliInfo = Player::sharedPlayer()->getYouliInfo();
    const int value = message.code;
    const youli::Spin spin = youli::spinOf(value);
    if (mJianTouSprite) {
        mJianTouSprite->stopAllActions();
        mJianTouSprite->setRotation(0);
        // The first two turns are whole ones, 1080 degrees in 2 seconds, so from rotation 0 the
        // arrow comes to rest at the angle of lastTurnDegrees alone.
        mJianTouSprite->runAction(engine::sequence({engine::rotateBy(1.5f, 720), engine::rotateBy(0.5f, 360),
                                                    engine::rotateBy(spin.lastTurnSeconds, spin.lastTurnDegrees)}));
    }
    // With no hero to move there are no hops to wait for, and the new state is applied at once.
    if (!mHeroSprite) return check();
    const youli::ThrowPlan plan =
        youli::planThrow(track(), static_cast<int>(mShownPosition), mYouliInfo.youliPositionId);
    // The hero waits for the arrow before his first hop.
    std::vector<engine::Ref<engine::Action>> steps{engine::delay(spin.waitSeconds)};
    for (const youli::Hop& hop : plan.hops) steps.push_back(hopTo(hop.cell, nullptr));
    mStopPosition = static_cast<uint32_t>(plan.stop);
    if (plan.border) {
        steps.push_back(engine::call([this] { checkBox(); }));
    } else {
        steps.push_back(engine::call([this] { check(); }));
    }
    // Drops an unfinished sequence together with its closing call, which would otherwise run check
    // or checkBox a second time.
    mHeroSprite->stopAllActions();
    mHeroSprite->runAction(engine::sequence(std::move(steps)));
}

// Runs when the hero stands at the border. mYouliInfo already holds the position beyond it, so the
// country looked up here is the one being entered.
void YouLiLayer::checkBox() {
    const int positions =
        static_cast<int>(tables::BaseYouliCountry::sharedBaseYouliCountry().getBaseYouliCountryMap().size());
    const int row = youli::rowOf(mYouliInfo.youliPositionId, positions);
    const int country = tables::BaseYouliCountry::sharedBaseYouliCountry().getBaseYouliCountryById(row).countryId;
    const std::optional<youli::Border> border = youli::borderInto(country, mYouliInfo.youliCircleId);
    // A border without a box (country 1 on another lap, a country past the last) goes on as one whose box is taken.
    if (!border) return onCountryStart(nullptr);
    // Comes before the test for a message, so a box that has nothing to say still bounces.
    if (engine::Node* box = mJinDuNode ? mJinDuNode->childByTag(border->box) : nullptr)
        box->runAction(engine::sequence({engine::scaleTo(0.2f, 1.1f), engine::scaleTo(0.1f, 1.0f)}));
    if (!border->message) return onCountryStart(nullptr);
    const std::optional<BoxPrize> prize = boxPrizeOf(border->box);
    // A prize named Silver with an amount of 500 reads Silver*500; without a prize the text is
    // empty and the box still opens.
    const std::string text = prize ? fmt::sprintf("%s*%d", prize->name, prize->amount) : std::string();
    const engine::Weak<YouLiLayer> self(this);
    // The box stands on the board; its own button closes it, and the move then goes on into the new country.
    confirmIn(*this, *this, kTipCountryPassed, {countryName(border->box), countryName(country), text}, [self] {
        if (self) self->startCountry();
    });
    // Shows what the last message 600 left in mPrizeInfo, not the prize read from the table above.
    dv::runPrizeSprite(mPrizeInfo);
}

void YouLiLayer::onCountryStart(engine::Node* sender) {
    startCountry();
    // Without a box of its own to close, a border closes whatever message box is left open.
    if (sender) {
        engine::post(kRemoveMessageBox, MessageBoxItem{sender});
    } else {
        engine::post(kRemoveMessageBox);
    }
}

void YouLiLayer::startCountry() {
    // initYouliInfo puts the hero straight onto his final cell. His place is kept and restored so
    // that onContinueMove can hop him there from where he stopped.
    const engine::Vec2 at = mHeroSprite ? mHeroSprite->position() : engine::Vec2{};
    initYouliInfo();
    if (mHeroSprite) mHeroSprite->setPosition(at);
    if (engine::Scene* scene = engine::director().runningScene()) {
        const auto positions =
            static_cast<int>(tables::BaseYouliCountry::sharedBaseYouliCountry().getBaseYouliCountryMap().size());
        const int row = youli::rowOf(mYouliInfo.youliPositionId, positions);
        auto title = engine::make<engine::Label>(
            countryName(tables::BaseYouliCountry::sharedBaseYouliCountry().getBaseYouliCountryById(row).countryId),
            "Helvetica", 26.0f);
        title->setAnchor({0.5f, 0.5f});
        title->setPosition({160, 280});
        // The title hangs on the running scene, not on this layer, and removes itself after 3
        // seconds.
        scene->addChild(title);
        title->runAction(engine::sequence({engine::scaleTo(1, 1.2f), engine::fadeOut(2), engine::removeSelf()}));
    }
    onContinueMove();
}

void YouLiLayer::onContinueMove() {
    if (!mHeroSprite) return check();
    const std::vector<youli::Hop> hops = youli::continueHops(track(), mStopPosition, mYouliInfo.youliPositionId);
    // Waits 2 seconds for two hops and 0.1 more for each further one: 5 hops wait 2.3, none 1.8.
    // The cast comes before the subtraction because 0 - 2 in size_t would wrap to a huge wait.
    const float wait = (static_cast<float>(hops.size()) - 2) * 0.1f + 2.0f;
    std::vector<engine::Ref<engine::Action>> steps{engine::delay(std::max(0.0f, wait))};
    for (const youli::Hop& hop : hops) steps.push_back(hopTo(hop.cell, nullptr));
    steps.push_back(engine::call([this] { check(); }));
    mHeroSprite->stopAllActions();
    mHeroSprite->runAction(engine::sequence(std::move(steps)));
}

void YouLiLayer::showThrowsLeft() {
    const std::optional<int> left = youli::throwsLeft(Player::sharedPlayer()->getPlayerCdNumMap());
    // An unknown count leaves the label with its last text.
    if (left && mTimeLabelTTF) mTimeLabelTTF->setString(std::to_string(*left));
}

void YouLiLayer::showPropCount() {
    if (mPropCountLabelTTF) mPropCountLabelTTF->setString(std::to_string(propCount()));
}

void YouLiLayer::boxInfo(engine::Node* sender) {
    buttonSound();
    // The tag of the tapped button is the number of the box; without a sender or a tag the bubble
    // rises with its earlier text.
    const int tag = sender ? sender->tag() : 0;
    if (tag > 0) {
        if (const std::optional<BoxPrize> prize = boxPrizeOf(tag)) {
            if (mBoxPrizeNameLabelTTF) mBoxPrizeNameLabelTTF->setString(prize->name);
            if (mBoxPrizeValueLabelTTF) {
                mBoxPrizeValueLabelTTF->setString(std::to_string(prize->amount));
                if (mBoxPrizeNameLabelTTF)
                    mBoxPrizeValueLabelTTF->setPositionX(mBoxPrizeNameLabelTTF->position().x +
                                                         mBoxPrizeNameLabelTTF->contentSize().width + 5);
            }
        }
        auto& prizes = tables::BaseYouliPrize::sharedBaseYouliPrize();
        if (mBoxPrizeDescLabelTTF && prizes.hasRow(static_cast<uint32_t>(tag)))
            mBoxPrizeDescLabelTTF->setString(prizes.getBaseYouliPrizeById(static_cast<uint32_t>(tag)).prizeText);
    }
    if (!mBoxPrizeInfoNode) return;
    // A tap while the bubble rises starts it again from its place, not from where the rise had taken it.
    mBoxPrizeInfoNode->stopAllActions();
    mBoxPrizeInfoNode->setPosition(mBoxPrizeInfoHome);
    mBoxPrizeInfoNode->setVisible(true);
    // The bubble stays for about 2.1 seconds and rises 40 as it ends. The jump home comes after
    // hide so that it isn't seen.
    mBoxPrizeInfoNode->runAction(
        engine::sequence({engine::fadeIn(0.6f), engine::delay(1), engine::moveBy(0.5f, {0, 40}), engine::hide(),
                          engine::moveTo(0, mBoxPrizeInfoHome)}));
}

// Moves the board, dice, mission and help nodes sideways together. mSliding keeps help, helpback
// and back from starting while they move, as a second slide on top would leave the nodes out of
// place.
void YouLiLayer::slide(float by, std::function<void()> then) {
    mSliding = true;
    for (engine::Node* node : {mTouziNode.get(), static_cast<engine::Node*>(mMissionNode.get()), mBuShuNode.get()})
        if (node) node->runAction(engine::moveBy(kSlideSeconds, {by, 0}));
    // The end of the slide is told by the help node's own sequence; without that node the flag is
    // cleared and the callback called directly.
    if (!mHelpInfoNode) {
        mSliding = false;
        if (then) then();
        return;
    }
    mHelpInfoNode->runAction(engine::sequence({engine::moveBy(kSlideSeconds, {by, 0}), engine::call([this, then] {
                                                   mSliding = false;
                                                   if (then) then();
                                               })}));
}

void YouLiLayer::help(engine::Node*) {
    if (mSliding) return;
    buttonSound();
    if (mHelpButtom) mHelpButtom->setVisible(false);
    if (!mHelpInfoNode || mHelpInfoNode->isVisible()) return;
    const float width = engine::winSize().width;
    // The page starts one screen to the left: at width 480 it slides from -480 to 0 and pushes the
    // board 480 to the right. helpback slides by -480 and so restores both.
    mHelpInfoNode->setPosition({-width, 0});
    mHelpInfoNode->setVisible(true);
    if (mHelpBackButtom) mHelpBackButtom->setVisible(true);
    slide(width, [this] { helpActionOver(true); });
}

void YouLiLayer::helpActionOver(bool shown) {
    if (!shown) {
        if (mHelpButtom) mHelpButtom->setVisible(true);
        return;
    }
    if (mHelpButtom) mHelpButtom->setVisible(false);
    // The back button pulses without end; helpback is what stops it.
    if (mHelpBackButtom)
        mHelpBackButtom->runAction(engine::forever(engine::sequence(
            {engine::fadeTo(1, 120), engine::delay(0.5f), engine::fadeTo(1, 255), engine::delay(0.5f)})));
}

void YouLiLayer::helpback(engine::Node*) {
    if (mSliding) return;
    buttonSound();
    if (mHelpBackButtom) {
        mHelpBackButtom->stopAllActions();
        // Stopping the pulse can leave the opacity anywhere between 120 and 255, so it is set to
        // full again.
        mHelpBackButtom->setOpacity(255);
    }
    slide(-engine::winSize().width, [this] {
        // Hidden only once the slide is over, so that the page is seen leaving. back and help both
        // read this visibility to tell whether the page is open.
        if (mHelpInfoNode) mHelpInfoNode->setVisible(false);
        if (mHelpBackButtom) mHelpBackButtom->setVisible(false);
        helpActionOver(false);
    });
}

void YouLiLayer::back(engine::Node* sender) {
    if (mSliding) return;
    // With the help page open, back closes the page and stays on the screen.
    if (mHelpInfoNode && mHelpInfoNode->isVisible()) return helpback(sender);
    SceneManager::sharedSceneManager().runMenu(0);
}

void YouLiLayer::onBack1(const SCmd1&) {
    // A refused throw gets no move that would end in check, so the guard is lifted here; otherwise
    // randTo would go on ignoring taps.
    mThrowing = false;
}

void YouLiLayer::onBack116(const SCmd116& message) {
    // The practice screen opens only while the static flag is set. It is cleared afterwards, so
    // further messages of this kind do nothing until it is set again.
    if (YouliMissionNode::m_bSend116)
        screens().open("practice", {.id = message.exp, .value = message.expTime, .kind = message.expTimeRest});
    YouliMissionNode::m_bSend116 = false;
}

void YouLiLayer::onBack240(const SCmd240&) {
    showThrowsLeft();
}

void YouLiLayer::onBack260(const SCmd260&) {
    showPropCount();
}

void YouLiLayer::onBack470(const SCmd470&) {
    mYouliInfo = Player::sharedPlayer()->getYouliInfo();
    // Only the popup is refreshed; the board and the hero wait for check.
    if (mMissionNode) mMissionNode->checkEvent(mYouliInfo);
}

void YouLiLayer::onBack472(const SCmd472&) {
    setSpinEnabled(true);
}

void YouLiLayer::onBack473(const SCmd473&) {
    setSpinEnabled(true);
    // Shown before it is emptied. checkBox shows the same field, so a prize left in it would
    // appear again at a later border.
    dv::runPrizeSprite(mPrizeInfo);
    mPrizeInfo.propInfoRow.clear();
    auto& r = mPrizeInfo.resourceInfo;
    r.gold = r.silver = r.exp = r.energy = r.yueli = r.prestige = 0;
}

void YouLiLayer::onBack600(const SCmd600& message) {
    // The prize is only stored here; checkBox or onBack473 shows it when the move or the event has
    // got that far.
    mPrizeInfo = message.prizeRow;
}

// The scene.

YouLiScene::YouLiScene() {
    setSceneID(kSceneId);
}

engine::Ref<YouLiScene> YouLiScene::create() {
    return createScene<YouLiScene>(kSceneId);
}

bool YouLiScene::init() {
    BaseScene::init();
    // A layout that fails to load makes the scene's init fail too.
    return YouLiLayer::createSelf(this, true) != nullptr;
}
