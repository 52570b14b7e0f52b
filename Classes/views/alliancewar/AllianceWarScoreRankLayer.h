// The war score ranking: the players by alliance-war score, each with head, name, rank, score and the prize of the
// rank, over the war screen, which hides its panels while it is open.
#pragma once

#include <optional>

#include "engine/controls/Menu.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/Layer.h"
#include "net/protocol/messages/AllianceWar.h"
#include "views/common/TableViewExt.h"
#include "views/components/Screen.h"

/// Posted when the ranking closes; the war screen shows its panels again.
inline constexpr const char* kScoreRankBackEvent = "SCORE_RANK_BACK";

/// One row of the ranking.
class AllianceWarScoreRankNode : public Screen<engine::Node> {
public:
    static constexpr engine::Color kOwnName{255, 255, 0, 255};

    static engine::Ref<AllianceWarScoreRankNode> createSelf(engine::Node* parent, bool add);
    void initData(const allianceScoreRank& rank);

protected:
    void parts(LayoutParts& parts) override;

private:
    allianceScoreRank mRank;
    // The layout's colour of the name, for a row shown again for another rank.
    std::optional<engine::Color> mNameColour;
    engine::Ref<engine::Sprite> mIconSprite;
    engine::Ref<engine::Label> mNameLabelTTF;
    engine::Ref<engine::Label> mNumLabelTTF;
    engine::Ref<engine::Label> mRankLabelTTF;
    engine::Ref<engine::Label> mScoreLabelTTF;
};

/// The list of the ranking, five rows to its height, first rank on top, where it opens.
class AllianceWarScoreRankTableViewDelegate : public Staged<engine::Node> {
public:
    static constexpr int kListPriority = -351;
    static constexpr int kRows = 5;
    static constexpr int kEmptyTag = 0;
    static constexpr int kRowTag = 1;

    static engine::Ref<AllianceWarScoreRankTableViewDelegate> create();
    void initTableView(engine::Size size);
    void onRefreshScore();
    CallbackList* list() const { return mList; }

protected:
    void onEnter() override;

private:
    void placeEmptyText();

    engine::Ref<CallbackList> mList;
};

class AllianceWarScoreRankLayer : public Screen<engine::Layer> {
public:
    static constexpr int kTouchPriority = -350;

    static engine::Ref<AllianceWarScoreRankLayer> createSelf(engine::Node* parent, bool add);
    void close(engine::Node* sender);
    AllianceWarScoreRankTableViewDelegate* list() const { return mList; }

protected:
    void parts(LayoutParts& parts) override;
    void onLayoutLoaded() override;
    void onEnter() override;

private:
    engine::Ref<AllianceWarScoreRankTableViewDelegate> mList;
    engine::Ref<engine::Menu> mMenu;
    engine::Ref<engine::Node> mPosNode;
};
