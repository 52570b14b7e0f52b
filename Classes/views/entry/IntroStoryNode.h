#pragma once

#include <deque>
#include <string>

#include <json/value.h>

#include "engine/base/Ref.h"
#include "engine/input/Touch.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/Node.h"
#include "views/components/Screen.h"

/// The introduction dialogue over the weapon choice: one line per tap, each played by the timeline of its speaker
/// ("11" the player's figure, "21" and "22" the narrator). The code "over" ends it and shows the weapon layer's arrow.
class IntroStoryNode : public Screen<engine::Node>, public engine::TouchHandler {
public:
    static constexpr int kTouchPriority = -192;
    static constexpr int kArmsLayerTag = 1011;
    static constexpr int kNarratorNpc = 3009;
    static constexpr char kOver[] = "over";

    static engine::Ref<IntroStoryNode> createSelf(engine::Node* parent, bool add);

    /// The speaker codes of the intro words, in key order: a key's remainder by 100, or "over" for 0.
    static std::deque<std::string> codesOf(const Json::Value& words);

    void initNode(int sex, const std::string& name);
    void next();
    /// Plays the timeline of a speaker code and marks the dialogue as playing until a timeline ends.
    void run(std::string_view code);
    const std::string& currentCode() const { return mCurrentCode; }
    bool isPlaying() const { return mPlaying; }

    bool onTouchBegan(const engine::Touch& touch) override;
    void onTouchEnded(const engine::Touch& touch) override;

protected:
    void parts(LayoutParts& parts) override;
    void onEnter() override;
    void onEnterFinished() override;
    void onTimelineFinished(const std::string& name) override;

private:
    void finish();

    std::deque<std::string> mCodes;
    std::deque<std::string> mTexts;
    std::string mCurrentCode;
    bool mPlaying = false;
    bool mFinished = false;

    engine::Ref<engine::Label> mLabelTTF;
    engine::Ref<engine::Label> mNameLabelTTF;
    engine::Ref<engine::Label> mRightLabelTTF;
    engine::Ref<engine::Label> mRightName;
    engine::Ref<engine::Label> mRightNextLabelTTF;
    engine::Ref<engine::Sprite> mRightSprite;
    engine::Ref<engine::Sprite> mSprite;
    engine::Ref<engine::Label> mNextLabelTTF;
    engine::Ref<engine::Scale9Sprite> mTalkBgScaleSprite;
};
