// The tech screen (scene 12): the nine attribute totals of what is learned, the totem, name and background of the
// page on show, the backdrop that follows the pages, and the feedback of a level or a breakthrough: the stars fly to
// the node and back, the node lights, the totals that grew bump and roll.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>

#include <json/value.h>

#include "engine/input/Touch.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/Layer.h"
#include "views/common/DynamicLabelTTF.h"
#include "views/components/BaseScene.h"
#include "views/components/Screen.h"

struct SCmd210;
struct SCmd211;
struct SCmd212;
class TechTableViewDelegate;

class TechLayer : public Screen<engine::Layer> {
public:
    static constexpr int kLockPriority = -192;
    static constexpr int kReturnPriority = -193;
    static constexpr int kFirstStarTag = 11;

    static engine::Ref<TechLayer> createSelf(engine::Node* parent, bool add);

    void initTech(int tech);
    void initAdditionMap();
    void initAdditionValue();
    void playAnimation();
    void initTouchSprite(engine::Node* node);
    void post(engine::Node* node);
    void addNewCell(engine::Node* node);
    void postAdd();
    void removeDelegate();
    engine::Vec2 transformPosition(engine::Vec2 point, engine::Size container) const;
    void onReturnMenu(engine::Node* sender);

    const std::map<std::string, uint32_t>& additionMap() const { return mAdditionMap; }
    DynamicLabelTTF* total(std::string_view key) const;
    TechTableViewDelegate* pages() const;
    bool locked() const { return mLocked; }

protected:
    void parts(LayoutParts& parts) override;
    void onEnter() override;

private:
    struct Blocker : engine::TouchHandler {
        bool onTouchBegan(const engine::Touch&) override { return true; }
    };
    void onBack211(const SCmd211&);
    void onBack212(const SCmd212&);
    void setLocked(bool locked);
    void showStars();
    void parallax();
    /// Bumps and rolls the totals that the bonus object raised.
    void bump(const Json::Value& bonus);

    std::array<engine::Ref<DynamicLabelTTF>, 9> mTotals;
    engine::Ref<engine::Label> mConstellation;
    engine::Ref<engine::Label> mPlayerMapStar;
    engine::Ref<engine::Sprite> mTechName;
    engine::Ref<engine::Layer> mLayerHide;
    engine::Ref<engine::Sprite> mBg;
    engine::Ref<engine::Sprite> mTechBg;
    engine::Ref<engine::Sprite> mTechBgRight;
    std::map<std::string, uint32_t> mAdditionMap;
    Blocker mBlocker;
    bool mLocked = false;
};

class TechScene : public BaseScene {
public:
    static constexpr int kSceneId = 12;
    static engine::Ref<TechScene> create();
    TechLayer* layer() const { return mLayer; }

protected:
    void onEnter() override;
    void onEnterFinished() override;

private:
    void onBack210(const SCmd210&);

    engine::Ref<TechLayer> mLayer;
};
