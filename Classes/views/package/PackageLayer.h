// The bag: every prop stack the player owns, twenty to a page across paged lists with their dots; a tapped icon opens
// the prop's use-and-sell popup; a button opens the list of materials to rob.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/scene/Layer.h"
#include "net/protocol/records/Missions.h"
#include "views/common/PropItemInfoNode.h"
#include "views/common/PropNode.h"
#include "views/common/TableViewExt.h"
#include "views/components/BaseScene.h"
#include "views/components/Screen.h"

struct SCmd112;
struct SCmd260;

namespace package {

inline constexpr int kPerPage = 20;
/// The stacks shown: those with a count, in the order of their ids.
std::vector<playerProp> shownStacks(const std::map<uint64_t, playerProp>& props);
/// The pages that `stacks` fill; none for none.
int pageCount(size_t stacks);
/// The stacks of page `page` (from 0).
std::vector<playerProp> pageOf(const std::vector<playerProp>& stacks, int page);

}  // namespace package

/// One page of twenty icons, with the popup that a tapped icon opens.
class PackageTableViewCell : public Screen<engine::Node> {
public:
    static constexpr int kForeignTag = 123321;
    static engine::Ref<PackageTableViewCell> createSelf(engine::Node* parent, bool add);

    void initData(std::vector<playerProp> props);
    void onPropClick(const PropClick& click);
    PropNode* icon(int slot) const;
    PropItemInfoNode* popup() const { return mInfo; }
    const std::vector<playerProp>& props() const { return mProps; }

protected:
    void onLayoutLoaded() override;
    void onEnter() override;

private:
    std::vector<playerProp> mProps;
    engine::Ref<PropItemInfoNode> mInfo;
};

/// The paged list of the bag.
class PackageTableViewDelegate : public Staged<engine::Layer> {
public:
    static constexpr char kName[] = "PackageTableView";
    static engine::Ref<PackageTableViewDelegate> create();

    void initTableViewData();
    void initTableView();
    CallbackList* getTableView() const { return mTable; }
    const std::vector<playerProp>& stacks() const { return mStacks; }

protected:
    void onEnter() override;

private:
    void onBack260(const SCmd260&);
    engine::Ref<CallbackList> mTable;
    std::vector<playerProp> mStacks;
};

class PackageLayer : public Screen<engine::Layer> {
public:
    static engine::Ref<PackageLayer> createSelf(engine::Node* parent, bool add);
    void back(engine::Node* sender);
    void onRobMenu(engine::Node* sender);
    PackageTableViewDelegate* list() const { return mList; }

protected:
    void parts(LayoutParts& parts) override;
    void onLayoutLoaded() override;
    void onEnter() override;
    void onEnterFinished() override;

private:
    void onBack112(const SCmd112&);
    engine::Ref<PackageTableViewDelegate> mList;
};

class PackageScene : public BaseScene {
public:
    static constexpr int kSceneId = 140;
    static engine::Ref<PackageScene> create();
    bool init() override;
};
