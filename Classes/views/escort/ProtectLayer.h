// The guard list of the start dialog: one row per guard offer, in the order of their keys (the guards' ranks), with
// the guard's rank, name, protections left, record and fee, and an invite button for those who can still guard.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/controls/Menu.h"
#include "engine/nodes/Label.h"
#include "engine/scene/Layer.h"
#include "net/protocol/Registry.h"  // before the messages, which list themselves with it
#include "net/protocol/messages/Escort.h"
#include "views/common/TableViewExt.h"
#include "views/components/Screen.h"

class ProtectCell : public Screen<engine::Node> {
public:
    static constexpr int kInvitePriority = -130;
    static engine::Ref<ProtectCell> createSelf(engine::Node* parent, bool add);
    void show(const inviteGuard& offer);
    void onEmployBtn(engine::Node* sender);
    engine::Menu* inviteButton() const { return mInviteBtn; }

protected:
    void parts(LayoutParts& parts) override;
    void onEnterFinished() override;

private:
    engine::Ref<engine::Menu> mInviteBtn;
    engine::Ref<engine::Label> mGoldNeedLabelTTF;
    engine::Ref<engine::Label> mPlayerNameLabelTTF;
    engine::Ref<engine::Label> mRankLabelTTF;
    engine::Ref<engine::Label> mRateLabelTTF;
    engine::Ref<engine::Label> mRemainNumLabelTTF;
};

/// The list's data: the offers' keys, taken when it is built and on every later answer.
class ProtectTableViewDelegate : public Staged<engine::Layer> {
public:
    static constexpr int kTag = 2000;
    static constexpr engine::Size kCellSize{320, 30};
    static constexpr int kTouchPriority = -129;

    static engine::Ref<ProtectTableViewDelegate> create();
    void initTableViewData();
    void initTableView();
    std::vector<uint32_t> getTableViewData() const { return mKeys; }
    CallbackList* getTableView() const { return mTable; }

protected:
    void onEnter() override;

private:
    void onBack336(const SCmd336&);

    engine::Ref<engine::Node> mArea;
    engine::Ref<CallbackList> mTable;
    std::vector<uint32_t> mKeys;
};

class ProtectLayer : public Screen<engine::Layer> {
public:
    static constexpr int kTouchPriority = -129;
    static constexpr int kEmptyTag = 10;
    static constexpr int kMenuTag = 20;

    static engine::Ref<ProtectLayer> createSelf(engine::Node* parent, bool add);
    void onCloseBtn(engine::Node* sender);
    /// The list of the offers as the model holds them, or the note that there are none.
    void showOffers();
    ProtectTableViewDelegate* list() const;

protected:
    void parts(LayoutParts& parts) override;
    void onEnter() override;
};
