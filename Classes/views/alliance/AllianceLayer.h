// For a player without an alliance: found one with a name and a logo, or browse the recommended alliances and apply.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/controls/Menu.h"
#include "engine/editbox/EditBox.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/Layer.h"
#include "views/common/TableViewExt.h"
#include "views/components/Screen.h"

struct SCmd531;
struct SCmd537;
struct SCmd561;

/// One recommended alliance, with its apply button or the applied mark.
class AllianceApplyCell : public Screen<engine::Node> {
public:
    static constexpr int kMenuPriority = -130;
    static engine::Ref<AllianceApplyCell> createSelf(engine::Node* parent, bool add);
    /// Fills the row from entry `index` of the model's recommended list.
    void set(int index);
    void onApplyMenu(engine::Node* sender);
    void onBack561(const SCmd561& reply);

protected:
    void parts(LayoutParts& parts) override;
    void onEnter() override;

private:
    engine::Ref<engine::Label> mAllianceName;
    engine::Ref<engine::Label> mAllianceOwnerLevel;
    engine::Ref<engine::Label> mAllianceOwnerName;
    engine::Ref<engine::Label> mMemberNum;
    engine::Ref<engine::Menu> mApplyMenu;
    engine::Ref<engine::Sprite> mAllianceOwnerImage;
    engine::Ref<engine::Sprite> mApplied;
    int mIndex = -1;
};

/// The list of the recommended alliances as they were when it was made.
class AllianceApplyTableViewDelegate : public engine::Layer {
public:
    static constexpr const char* kListName = "CCTABLEVIEWEXT_ALLIANCEAPPLY_EVENT";
    /// Takes the model's recommended alliances as they are now.
    AllianceApplyTableViewDelegate();
    static engine::Ref<AllianceApplyTableViewDelegate> create();
    bool init();
    void initTableView();
    /// The alliance ids of the model's recommended list, in its order.
    void initTableViewData();
    CallbackList* getTableView() const { return mTable; }
    void setTableView(engine::Ref<CallbackList> table) { mTable = std::move(table); }
    const std::vector<uint32_t>& getTableViewData() const { return mIds; }
    void setTableViewData(std::vector<uint32_t> ids) { mIds = std::move(ids); }

private:
    std::vector<uint32_t> mIds;
    engine::Ref<engine::Node> mArea;
    engine::Ref<CallbackList> mTable;
};

class AllianceApplyLayer : public Screen<engine::Layer> {
public:
    static constexpr int kTouchPriority = -129;
    static engine::Ref<AllianceApplyLayer> createSelf(engine::Node* parent, bool add);
    void onCloseMenu(engine::Node* sender);
    /// The model's recommended alliances, or the tip that there are none.
    void showList();
    AllianceApplyTableViewDelegate* list() const { return mList; }

protected:
    void parts(LayoutParts& parts) override;
    void onEnter() override;

private:
    engine::Ref<engine::Scale9Sprite> mTableView;
    engine::Ref<engine::Menu> mCloseMenu;
    engine::Ref<engine::Label> mTip;
    engine::Ref<AllianceApplyTableViewDelegate> mList;
};

class AllianceLayer : public Screen<engine::Layer> {
public:
    /// The home screen keeps the popup under this tag and opens no second one.
    static constexpr int kHomeTag = 2000;
    static constexpr int kTouchPriority = -128;
    static constexpr int kMenuPriority = -129;
    static constexpr int kNameBoxPriority = -1280;
    static constexpr int kNameTag = 1000;
    static constexpr int kMaxName = 12;

    static engine::Ref<AllianceLayer> createSelf(engine::Node* parent, bool add);

    void onBrowseMenu(engine::Node* sender);
    void onCancelMenu(engine::Node* sender);
    void onCloseMenu(engine::Node* sender);
    void onConfirmMenu(engine::Node* sender);
    void onCreatMenu(engine::Node* sender);
    void onLogMenu(engine::Node* sender);
    void onBack531(const SCmd531& reply);
    void onBack537(const SCmd537& reply);

    int logoId() const { return mLogoId; }
    engine::EditBox* nameBox() const;

protected:
    void parts(LayoutParts& parts) override;
    void onLayoutLoaded() override;
    void onEnter() override;

private:
    void chooseLogo(int logo);
    engine::Menu* choicesMenu() const;

    engine::Ref<engine::Node> mCreateAllianceNode;
    engine::Ref<engine::Node> mCreateOrBrowseNode;
    engine::Ref<engine::Node> mInputNode;
    engine::Ref<engine::Menu> mCreateMenu;
    int mLogoId = 1;
};
