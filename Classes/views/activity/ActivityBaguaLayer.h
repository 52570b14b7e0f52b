// The bagua draw, activity 108: once a day the player taps the taiji emblem, the eight prizes turn face down and
// pulse, the player picks a card and the server says which prize it holds; after eight days every prize is drawn.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/controls/Menu.h"
#include "engine/nodes/Label.h"
#include "engine/scene/Layer.h"
#include "net/protocol/Registry.h"  // before the messages, which list themselves with it
#include "net/protocol/messages/Activity.h"
#include "views/components/Screen.h"

class RubyNode;

class ActivityBaguaLayer : public Screen<engine::Layer> {
public:
    static constexpr uint16_t kActivityId = 108;
    static constexpr int kSlots = 8;
    static constexpr int kFirstMarkTag = 9;
    static constexpr int kEmblemTag = 100;
    static constexpr char kReady[] = "请点击太极图案进行参悟 ";
    static constexpr char kDoneToday[] = "您今日已完成参悟，请明日再来。 ";
    static constexpr char kDoneForGood[] = "恭喜您完成了全部参悟，祝您游戏愉快！";

    static engine::Ref<ActivityBaguaLayer> createSelf(engine::Node* parent, bool add);

    const std::vector<yaoJiangPrize>& getPrize() const { return mPrize; }
    void setPrize(std::vector<yaoJiangPrize> prize) { mPrize = std::move(prize); }
    void initLayer();
    void initRubyNode(int slot, int prizeId);
    /// Shows a slot with its icon, name and count.
    void show(engine::Node* node);

    void onMenu(engine::Node* sender);
    void onTouchMenu(engine::Node* sender);
    void onBackMo(engine::Node* sender);
    void onBackMove(engine::Node* sender);

    RubyNode* slot(int index) const;
    engine::Node* cardBack(int index) const;
    int picked() const { return mPicked; }

protected:
    void parts(LayoutParts& parts) override;
    void onEnter() override;

private:
    void onBack426(const SCmd426& message);
    void onBack427(const SCmd427& message);
    void setTip(const char* text);
    void showFace(int index, bool face);

    engine::Ref<engine::Label> mNumTip;
    engine::Ref<engine::Menu> mMenu;
    engine::Ref<engine::Menu> mCircleMenu;
    std::vector<yaoJiangPrize> mPrize;
    int mPicked = 0;
};
