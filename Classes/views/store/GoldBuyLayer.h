// The small dialog in which a prop or a resource is bought with gold or silver: what it is, how many, what they cost.
#pragma once

#include <cstdint>
#include <string>

#include "data/tables/Records.h"
#include "engine/controls/Menu.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/Layer.h"
#include "views/common/DVControlStepper.h"
#include "views/components/Screen.h"

struct SCmd1;
struct SCmd121;
struct SCmd122;
struct SCmd264;

class GoldBuyLayer : public Screen<engine::Layer> {
public:
    static constexpr int kTouchPriority = -10001;
    static constexpr int kConfirmTag = 1;
    static constexpr int kRestTag = 1;
    enum class Mode { None, Prop, Resource };

    static engine::Ref<GoldBuyLayer> createSelf(engine::Node* parent, bool add, int zOrder = 0);

    void initData(uint16_t propId);
    void initData(const std::string& letter);
    /// Zooms the panel in from `point`; `exit` zooms it back there and removes the dialog.
    void enter(engine::Vec2 point);
    void exit(engine::Node* sender);

    void check();
    void valueChanged(engine::Node* sender);
    void queding(engine::Node* sender);
    void quxiao(engine::Node* sender);

    uint32_t count() const { return mCount; }
    Mode mode() const { return mMode; }
    DVControlStepper* stepper() const { return mStepper; }
    engine::MenuItem* confirmItem() const;
    /// What the shown price says: the total of the count, or the shortage text.
    engine::Label* priceLabel() const { return mPriceLabelTTF; }
    engine::Label* restTimesLabel() const { return mRestTimesLabelTTF; }
    /// The gold or silver the shown count costs.
    uint64_t shownTotal() const { return mTotal; }

protected:
    void parts(LayoutParts& parts) override;
    void onLayoutLoaded() override;
    void onEnter() override;

private:
    void checkProp();
    void checkRes();
    /// The labels for `remaining` uses of the counter.
    void showRemaining(int remaining);
    void makeStepper(uint32_t maximum);
    void showPrice(bool affordable, bool gold);
    void celebrate(const std::string& what, uint64_t amount, engine::Color colour);
    void onBack264(const SCmd264&);
    void onBack121(const SCmd121&);
    void onBack122(const SCmd122&);
    void onResource();
    void onError(const SCmd1&);

    engine::Ref<engine::Node> mMainNode;
    engine::Ref<engine::LayerColor> mBgLayer;
    engine::Ref<engine::Sprite> mPropIconSprite;
    engine::Ref<engine::Label> mPropNameLabelTTF;
    engine::Ref<engine::Label> mPropDescLabelTTF;
    engine::Ref<engine::Label> mBuyWayLabelTTF;
    engine::Ref<engine::Label> mCurHadWhatLabelTTF;
    engine::Ref<engine::Label> mGoldHadLabelTTF;
    engine::Ref<engine::Label> mNumLabelTTF;
    engine::Ref<engine::Label> mPriceLabelTTF;
    engine::Ref<engine::Label> mRestTimesLabelTTF;
    engine::Ref<engine::Label> mRestTimesInfoLabelTTF;
    engine::Ref<engine::Label> mOverCdTimesLabelTTF;
    engine::Ref<engine::Label> mPleaseChooseNumLabelTTF;
    engine::Ref<engine::Menu> mBottumMenu;
    engine::Ref<DVControlStepper> mStepper;

    Mode mMode = Mode::None;
    tables::baseProp mProp;
    std::string mLetter;
    uint32_t mCount = 0;
    uint64_t mTotal = 0;
    engine::Vec2 mStart;
    /// Set from confirm until the reply or an error push: a second tap buys nothing more.
    bool mWaiting = false;
};
