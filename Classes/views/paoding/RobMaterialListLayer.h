// The rob-material list: a strip of material kinds on top, the materials of the chosen kind that the role's level
// allows below, each with a rob button that opens the rob targets for it.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/nodes/Label.h"
#include "engine/scene/Layer.h"
#include "views/common/AssistantTopCell.h"
#include "views/common/TableViewExt.h"
#include "views/components/Screen.h"

class PropNode;

namespace paoding {

/// "CLICK_TOP_EVENT": a kind of material was chosen, with its id.
inline constexpr char kClickTopEvent[] = "CLICK_TOP_EVENT";

/// One row of the material table as the list reads it.
struct Material {
    uint32_t propId = 0;
    uint8_t typeId = 0;
    uint16_t order = 0;
    uint16_t propLevel = 0;  ///< the level the prop needs
};
/// The materials of `typeId` whose prop needs no more than `roleLevel`, by ascending order value (rows of equal value
/// keep their prop id order); `rows` come in ascending prop id.
std::vector<uint32_t> materialsOf(const std::vector<Material>& rows, uint8_t typeId, uint16_t roleLevel);

}  // namespace paoding

/// One material: its icon, name and description, and the rob button.
class RobMaterialListCell : public Screen<engine::Node> {
public:
    static constexpr int kMenuTag = 3;
    static constexpr int kMenuPriority = -193;
    static engine::Ref<RobMaterialListCell> createSelf(engine::Node* parent, bool add);

    void set(uint32_t propId);
    void onRobMenu(engine::Node* sender);
    void onRob(engine::Node* sender);
    uint32_t propId() const { return mPropId; }

protected:
    void parts(LayoutParts& parts) override;
    void onEnter() override;

private:
    engine::Ref<PropNode> mPropNode;
    engine::Ref<engine::Label> mPropDesc;
    engine::Ref<engine::Label> mPropName;
    uint32_t mPropId = 0;
};

/// The strip of material kinds.
class RobTopTableViewDelegate : public TabStripLayer {
public:
    static constexpr int kTouchPriority = -193;
    static engine::Ref<RobTopTableViewDelegate> create();
    RobTopTableViewDelegate() : TabStripLayer(paoding::kClickTopEvent) {}

private:
    void initTableView();
};

/// The materials of one kind.
class RobBottomTableViewDelegate : public Staged<engine::Layer> {
public:
    static constexpr float kRowHeight = 62;
    static constexpr int kTouchPriority = -193;
    static engine::Ref<RobBottomTableViewDelegate> create();

    /// "CLICK_TOP_EVENT": the list of the chosen kind, in a new table.
    void initBottomTable(int typeId);
    CallbackList* getTableView() const { return mTable; }
    const std::vector<uint32_t>& getTableViewData() const { return mEntries; }

protected:
    void onEnter() override;

private:
    void initTableViewData();
    void initTableView();

    engine::Ref<CallbackList> mTable;
    std::vector<uint32_t> mEntries;
    uint8_t mTypeId = 1;
};

class RobMaterialListLayer : public Screen<engine::Layer> {
public:
    static constexpr int kListTag = 666;
    static constexpr int kListZ = 100;
    static constexpr int kDecorTag = 100;
    static constexpr int kMenuTag = 200;
    static constexpr int kTouchPriority = -192;
    static constexpr int kMenuPriority = -194;

    static engine::Ref<RobMaterialListLayer> createSelf(engine::Node* parent, bool add, int zOrder = 0);

    void onLeftMenu(engine::Node* sender);
    void onRightMenu(engine::Node* sender);
    void onReturnMenu(engine::Node* sender);

    RobTopTableViewDelegate* tabs() const;
    RobBottomTableViewDelegate* materials() const;

protected:
    void parts(LayoutParts& parts) override;
    void onLayoutLoaded() override;
    void onEnter() override;

private:
    engine::Ref<engine::Layer> mTopTable;
    engine::Ref<engine::Layer> mBottomTable;
};
