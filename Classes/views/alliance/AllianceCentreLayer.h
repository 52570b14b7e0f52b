// The alliance centre: the header of the alliance itself with its donations, the member table, and the invitation
// of a player by role name.
#pragma once

#include "engine/controls/Button.h"
#include "engine/controls/Menu.h"
#include "engine/editbox/EditBox.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/Layer.h"
#include "views/alliance/AllianceBuilderTopNode.h"
#include "views/alliance/CoveredTouches.h"
#include "views/components/Screen.h"

class AllianceMemberTableViewDelegate;

// The invitation dialog is part of this screen, not a popup of its own: it is shown and hidden in
// place, and the table is silenced meanwhile.
class AllianceCentreLayer : public Screen<engine::Layer> {
public:
    // The priority of this screen's buttons, and the one the table is covered against; the
    // donation popup's -392 is more urgent and so goes ahead of it.
    static constexpr int kTouchPriority = -200;
    // The list and the name field are added under this tag and the next, and list and nameBox
    // search by the same values.
    static constexpr int kListTag = 200;
    static constexpr int kNameTag = 1000;
    static constexpr int kNameLength = 6;

    static engine::Ref<AllianceCentreLayer> createSelf(engine::Node* parent, bool add);

    void addMember(engine::Node* sender);
    void onAddMemberCancelMenu(engine::Node* sender);
    void onAddMemberConfirmMenu(engine::Node* sender);
    void onReturnMenu(engine::Node* sender);

    AllianceBuilderTopNode* header() const { return mTopNode; }
    engine::ControlButton* addMemberButton() const { return mAddMemberButton; }
    engine::Node* addMemberLayer() const { return mAddMemberLayer; }
    engine::EditBox* nameBox() const;
    // Null when the layout has no table node or the list was not created.
    AllianceMemberTableViewDelegate* list() const;

protected:
    void parts(LayoutParts& parts) override;
    void onTimelines(engine::TimelineManager& timelines) override;
    void onEnter() override;

private:
    void coverTable();
    void uncoverTable();
    /// Hides the invitation dialog, and the member table hears touches again.
    void closeDialog();

    engine::Ref<AllianceBuilderTopNode> mTopNode;
    engine::Ref<engine::ControlButton> mAddMemberButton;
    engine::Ref<engine::Layer> mAddMemberLayer;
    engine::Ref<engine::Menu> mAddMemberMenu;
    engine::Ref<engine::Menu> mMenu;
    engine::Ref<engine::Node> mInputNode;
    engine::Ref<engine::Scale9Sprite> mTableView;
    // Filled again each frame while the dialog is up, and released by uncoverTable.
    CoveredTouches mCoveredTable;
};
