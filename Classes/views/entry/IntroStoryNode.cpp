/*
 * Turns the configured intro words into two parallel queues, speaker codes and texts, and plays
 * them as a dialogue. initNode fills the queues and must run before the node has entered, since
 * onEnterFinished takes and plays the first line. From then on the end of a timeline calls next(),
 * which prepares the following line, and a tap runs it. When the prepared code is "over", the tap
 * instead tells the weapon layer that the story has ended and fades the node out.
 */
#include "views/entry/IntroStoryNode.h"

#include <charconv>
#include <vector>

#include "data/model/Player.h"
#include "data/tables/Tables.h"
#include "engine/actions/Actions.h"
#include "services/audio/AudioManager.h"
#include "services/config/GameConfig.h"
#include "services/text/Format.h"
#include "services/utils/BaseDataUtils.h"
#include "views/entry/SelectArmsLayer.h"

namespace {

constexpr char kLayout[] = "IntroStoryNode.ccbi";
constexpr float kFadeOut = 0.2f;

/// The intro words' keys as numbers, with their texts, in the reader's order of the members: ascending names as text.
std::vector<std::pair<long, std::string>> linesOf(const Json::Value& words) {
    std::vector<std::pair<long, std::string>> lines;
    if (!words.isObject()) return lines;
    for (const std::string& key : words.getMemberNames()) {
        long number = 0;
        const auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), number);
        // from_chars stops at the first character that is no digit, so a key such as "12a" parses
        // as 12 but is dropped here for its unread rest.
        if (error != std::errc() || end != key.data() + key.size()) continue;
        const Json::Value& text = words[key];
        // A value that is no string still takes its place as an empty line, so its code is played
        // in order.
        lines.emplace_back(number, text.isString() ? text.asString() : std::string());
    }
    return lines;
}

// 111 gives "11", 122 gives "22" and 200 gives "over". The remainder is not padded: 105 gives "5",
// not "05".
std::string codeOf(long key) {
    return key % 100 == 0 ? std::string(IntroStoryNode::kOver) : std::to_string(key % 100);
}

}  // namespace

engine::Ref<IntroStoryNode> IntroStoryNode::createSelf(engine::Node* parent, bool add) {
    return loadScreen<IntroStoryNode>(kLayout, parent, add);
}

void IntroStoryNode::parts(LayoutParts& parts) {
    parts.member("mLabelTTF", mLabelTTF);
    parts.member("mNameLabelTTF", mNameLabelTTF);
    parts.member("mRightLabelTTF", mRightLabelTTF);
    parts.member("mRightName", mRightName);
    parts.member("mRightNextLabelTTF", mRightNextLabelTTF);
    parts.member("mRightSprite", mRightSprite);
    parts.member("mSprite", mSprite);
    parts.member("mNextLabelTTF", mNextLabelTTF);
    parts.member("mTalkBgScaleSprite", mTalkBgScaleSprite);
    parts.timeline("11");
    parts.timeline("21");
    parts.timeline("22");
}

std::deque<std::string> IntroStoryNode::codesOf(const Json::Value& words) {
    std::deque<std::string> codes;
    for (const auto& [key, text] : linesOf(words)) codes.push_back(codeOf(key));
    return codes;
}

void IntroStoryNode::initNode(int sex, const std::string& name) {
    // Both queues are cleared and filled together, because next() pairs their fronts and pops one
    // of each.
    mCodes.clear();
    mTexts.clear();
    for (const auto& [key, text] : linesOf(GameConfig::sharedGameConfig().getIntroWords())) {
        mCodes.push_back(codeOf(key));
        mTexts.push_back(text);
    }
    const std::string known = Player::sharedPlayer()->getPlayerRole().roleName;
    // The name passed in serves only until the player's role has one of its own.
    if (mNameLabelTTF) mNameLabelTTF->setString(known.empty() ? name : known);
    if (mSprite) {
        mSprite->initWithFile(formatText("avatar/npc/half/%d.png", sex));
        mSprite->setAnchor({0.5f, 0});
    }
    const tables::baseNpc& narrator = tables::BaseNpc::sharedBaseNpc().getBaseNpcById(kNarratorNpc);
    if (mRightName) mRightName->setString(narrator.name);
    if (mRightSprite) {
        mRightSprite->initWithFile(BaseDataUtils::getNpcHalfByNo(narrator.figureNo));
        mRightSprite->setAnchor({0.5f, 0});
        // Mirrors the narrator's picture left to right.
        mRightSprite->setScaleX(-1);
    }
}

void IntroStoryNode::onEnter() {
    stage().touches(this, kTouchPriority, true);
}

void IntroStoryNode::onEnterFinished() {
    Screen::onEnterFinished();
    next();
    // Only this first line plays unasked; onTimelineFinished calls next() without run(), so later
    // lines wait for a tap.
    run(mCurrentCode);
}

void IntroStoryNode::next() {
    // Words without their closing line end the dialogue instead of leaving it waiting for ever.
    if (mCodes.empty() || mTexts.empty()) {
        mCurrentCode = kOver;
        return;
    }
    mCurrentCode = mCodes.front();
    const std::string text = mTexts.front();
    mCodes.pop_front();
    mTexts.pop_front();
    // The text is set before the timeline runs. A code other than these three changes no label.
    if (mCurrentCode == "21" && mRightLabelTTF) mRightLabelTTF->setString(text);
    if (mCurrentCode == "22" && mRightNextLabelTTF) mRightNextLabelTTF->setString(text);
    if (mCurrentCode == "11" && mLabelTTF) mLabelTTF->setString(text);
}

void IntroStoryNode::run(std::string_view code) {
    mPlaying = true;
    // The closing line has no timeline: it waits for the tap that ends the dialogue.
    if (code == kOver) return;
    Screen::run(code);
}

void IntroStoryNode::onTimelineFinished(const std::string& name) {
    mPlaying = false;
    if (name == "22" && mRightLabelTTF && mRightNextLabelTTF) {
        // Moves the finished line into the main label. This must happen before next(), which
        // overwrites mRightNextLabelTTF if another "22" follows.
        mRightLabelTTF->setString(mRightNextLabelTTF->string());
        mRightLabelTTF->setVisible(true);
        mRightNextLabelTTF->setVisible(false);
    }
    next();
}

bool IntroStoryNode::onTouchBegan(const engine::Touch&) {
    AudioManager::sharedAudioManager().buttonEffect();
    return true;
}

void IntroStoryNode::onTouchEnded(const engine::Touch&) {
    // Tested before mPlaying, because run("over") sets that flag and no timeline ends to clear it.
    // With no intro words at all, this is how the first tap still closes the dialogue.
    if (mCurrentCode == kOver) return finish();
    // A tap during a running timeline is ignored, so a line can't be restarted or skipped.
    if (!mPlaying) run(mCurrentCode);
}

void IntroStoryNode::finish() {
    // The node is still there during the 0.2 second fade and may be tapped again; the flag keeps
    // storyOver() and the fade from running twice.
    if (mFinished) return;
    mFinished = true;
    if (engine::Node* owner = parent()) {
        if (auto* arms = dynamic_cast<SelectArmsLayer*>(owner->childByTag(kArmsLayerTag))) arms->storyOver();
    }
    runAction(engine::sequence({engine::fadeOut(kFadeOut), engine::removeSelf()}));
}
