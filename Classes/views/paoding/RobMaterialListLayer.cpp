/*
 * Lets the player pick a kind of material on a strip and lists the materials of that kind that can
 * be robbed. The strip and the list know each other only through kClickTopEvent: it carries the
 * chosen kind's id, and the list then reads its ids again and makes a new table. A row's button
 * hands its material over in PlayerListLayer::prop_id and opens the target dialog on the running
 * scene. The panel creates both lists on entering and finds them again by tag.
 */
#include "views/paoding/RobMaterialListLayer.h"

#include <algorithm>

#include "data/model/Player.h"
#include "data/tables/CommonTables.h"
#include "data/tables/Tables.h"
#include "engine/base/Notifications.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "services/audio/AudioManager.h"
#include "services/config/Layout.h"
#include "views/common/AssistantTopCell.h"
#include "views/common/PropNode.h"
#include "views/components/Pictures.h"
#include "views/components/TouchPriority.h"
#include "views/paoding/PlayerListLayer.h"

namespace {

// The strip's and the bottom bar's share of the window height; the list of materials gets what
// remains.
constexpr float kTopHeight = 60;
constexpr float kBottomHeight = 50;
constexpr int kTargetsZ = 1000;

// Reduces the table to the four values materialsOf needs, which keeps that function free of the
// tables. The table's own order is kept, and it decides between rows of equal order value.
std::vector<paoding::Material> materialRows() {
    std::vector<paoding::Material> rows;
    for (const auto& [id, row] : tables::BasePropRob::sharedBasePropRob().getBasePropRob())
        rows.push_back({id, row.propRobTypeId, row.robOrder, row.needLevel});
    return rows;
}

}  // namespace

namespace paoding {

// For kind 1 and level 20, take rows of that kind: prop 11 with order 2 and level 10, prop 12 with
// order 1 and level 20, prop 13 with order 1 and level 21. Prop 13 drops out, a level equal to the
// role's passes, and the result is 12, 11. No match gives an empty list.
std::vector<uint32_t> materialsOf(const std::vector<Material>& rows, uint8_t typeId, uint16_t roleLevel) {
    std::vector<Material> kept;
    for (const Material& row : rows) {
        if (row.typeId == typeId && row.propLevel <= roleLevel) kept.push_back(row);
    }
    // Has to be stable: a plain sort could swap materials of equal order value from one call to
    // the next.
    std::ranges::stable_sort(kept, {}, &Material::order);
    std::vector<uint32_t> ids;
    for (const Material& row : kept) ids.push_back(row.propId);
    return ids;
}

}  // namespace paoding

// ---- a material ----

engine::Ref<RobMaterialListCell> RobMaterialListCell::createSelf(engine::Node* parent, bool add) {
    return loadScreen<RobMaterialListCell>("RobMaterialListCell.ccbi", parent, add);
}

void RobMaterialListCell::parts(LayoutParts& parts) {
    parts.member("mPropNode", mPropNode);
    parts.member("mPropDesc", mPropDesc);
    parts.member("mPropName", mPropName);
    parts.handler("onRobMenu", &RobMaterialListCell::onRobMenu);
    parts.handler("onRob", &RobMaterialListCell::onRob);
    parts.child<engine::Menu>("", {kMenuTag});
}

void RobMaterialListCell::onEnter() {
    // The menu goes back to the default once the row is off the stage.
    if (auto* menu = childByTag<engine::Menu>(kMenuTag)) {
        // Weak, because the menu may be gone before the row leaves the stage.
        stage().onLeave([menu = engine::Weak<engine::Menu>(menu)] {
            if (menu) menu->setTouchPriority(0);
        });
    }
}

// Keeps the id for the rob button, which passes it on when tapped. The menu gets its raised
// priority here, and the step registered in onEnter takes it back.
void RobMaterialListCell::set(uint32_t propId) {
    mPropId = propId;
    const tables::baseProp prop = tables::BaseProp::sharedBaseProp().getBasePropById(propId);
    if (mPropNode) mPropNode->initPicture(propId);
    if (mPropName) mPropName->setString(prop.name);
    if (mPropDesc) mPropDesc->setString(tables::BasePropRob::sharedBasePropRob().getBasePropRobById(propId).robText);
    if (auto* menu = childByTag<engine::Menu>(kMenuTag)) menu->setTouchPriority(kMenuPriority);
}

void RobMaterialListCell::onRobMenu(engine::Node*) {
    AudioManager::sharedAudioManager().buttonEffect();
    // Must come before the dialog is made, since the dialog takes its material from this static
    // and not from an argument.
    PlayerListLayer::prop_id = mPropId;
    // The dialog hangs on the scene, not on this row: rows lose their children whenever they are
    // filled again, and the dialog would go with them.
    if (engine::Scene* scene = engine::director().runningScene()) {
        if (auto dialog = PlayerListLayer::createSelf(scene, true)) dialog->setZOrder(kTargetsZ);
    }
}

void RobMaterialListCell::onRob(engine::Node* sender) {
    onRobMenu(sender);
}

// ---- the kinds ----

engine::Ref<RobTopTableViewDelegate> RobTopTableViewDelegate::create() {
    auto strip = engine::make<RobTopTableViewDelegate>();
    // The ids must be in place before the strip is built from them.
    for (const auto& [id, row] : tables::BasePropRobType::sharedBasePropRobType().getBasePropRobType())
        strip->mEntries.push_back(id);
    strip->initTableView();
    return strip;
}

void RobTopTableViewDelegate::initTableView() {
    buildStrip({.kind = "rob", .name = "TABLEVIEWEXT_ROB_TOP_EVENT", .touchPriority = kTouchPriority});
}

// ---- the materials ----

engine::Ref<RobBottomTableViewDelegate> RobBottomTableViewDelegate::create() {
    // Data first, then the table that counts it. mTypeId starts at 1, so the materials of kind 1
    // show before any kind is chosen.
    auto list = engine::make<RobBottomTableViewDelegate>();
    list->initTableViewData();
    list->initTableView();
    return list;
}

void RobBottomTableViewDelegate::onEnter() {
    // Listens from entering the stage on; this is the only link from the strip to this list.
    stage().observe(paoding::kClickTopEvent, &RobBottomTableViewDelegate::initBottomTable, this);
}

void RobBottomTableViewDelegate::initBottomTable(int typeId) {
    // Kinds are one byte wide in the material rows, so the event's int is cut to its low byte to
    // be comparable with them.
    mTypeId = static_cast<uint8_t>(typeId & 0xff);
    initTableViewData();
    initTableView();
}

void RobBottomTableViewDelegate::initTableViewData() {
    // The role's level is read at every call, so a material unlocked by a new level appears the
    // next time a kind is chosen.
    mEntries = paoding::materialsOf(materialRows(), mTypeId, Player::sharedPlayer()->getPlayerRole().roleLevel);
}

void RobBottomTableViewDelegate::initTableView() {
    const engine::Size window = engine::winSize();
    // In a window 480 high the view is 370, room for just under six rows of 62.
    const engine::Size view{window.width, window.height - kTopHeight - kBottomHeight};
    setContentSize(view);
    // The callbacks read mEntries through this layer whenever they run, so the ids have to be up
    // to date before the table is made.
    mTable = makeList(*this, {.count = [this] { return static_cast<int>(mEntries.size()); },
                              .cellSize = {view.width, kRowHeight},
                              .fill =
                                  [this](engine::TableViewCell& cell, int row) {
                                      // Clears what an earlier row left in a cell that is used
                                      // again.
                                      cell.removeAllChildren();
                                      if (auto material = RobMaterialListCell::createSelf(&cell, true))
                                          material->set(mEntries[static_cast<size_t>(row)]);
                                  },
                              .order = kTopDown,
                              .touchPriority = kTouchPriority});
    mTable->setTableViewName("TABLEVIEWEXT_ROB_BOTTOM_EVENT");
    mTable->setPageNum(static_cast<uint16_t>(mEntries.size()));
}

// ---- the panel ----

engine::Ref<RobMaterialListLayer> RobMaterialListLayer::createSelf(engine::Node* parent, bool add, int zOrder) {
    return loadScreen<RobMaterialListLayer>("RobMaterialListLayer.ccbi", parent, add, zOrder);
}

void RobMaterialListLayer::parts(LayoutParts& parts) {
    parts.member("mTopTable", mTopTable);
    parts.member("mBottomTable", mBottomTable);
    parts.handler("onLeftMenu", &RobMaterialListLayer::onLeftMenu);
    parts.handler("onReturnMenu", &RobMaterialListLayer::onReturnMenu);
    parts.handler("onRightMenu", &RobMaterialListLayer::onRightMenu);
    parts.child("", {kDecorTag});
    parts.child<engine::Menu>("", {kMenuTag});
}

void RobMaterialListLayer::onLayoutLoaded() {
    if (engine::Node* decor = childByTag(kDecorTag)) fixContentScale(*decor, 1);
}

// Null before onEnter has made the strip. Strip and list share tag 666, which works because each
// is looked up in its own holder.
RobTopTableViewDelegate* RobMaterialListLayer::tabs() const {
    return mTopTable ? mTopTable->childByTag<RobTopTableViewDelegate>(kListTag) : nullptr;
}

RobBottomTableViewDelegate* RobMaterialListLayer::materials() const {
    return mBottomTable ? mBottomTable->childByTag<RobBottomTableViewDelegate>(kListTag) : nullptr;
}

void RobMaterialListLayer::onEnter() {
    // The layer may enter the stage more than once; the checks keep the existing lists, and with
    // them the chosen kind, instead of adding a second pair.
    if (mTopTable && !tabs()) mTopTable->addChild(RobTopTableViewDelegate::create(), kListZ, kListTag);
    if (mBottomTable && !materials()) mBottomTable->addChild(RobBottomTableViewDelegate::create(), kListZ, kListTag);
    auto* menu = childByTag<engine::Menu>(kMenuTag);
    // The panel takes -192, the lists and the row menus -193, and the panel's own menu -194, so
    // the menu's number stays below those of the lists it lies beside.
    stage().modal(kTouchPriority, {});
    holdPriority(stage(), menu, kMenuPriority);
}

void RobMaterialListLayer::onLeftMenu(engine::Node*) {
    AudioManager::sharedAudioManager().buttonEffect();
    // Moves by one kind to the left, onRightMenu by one to the right; without a strip the tap only
    // makes its sound.
    if (RobTopTableViewDelegate* strip = tabs()) strip->step(-1);
}

void RobMaterialListLayer::onRightMenu(engine::Node*) {
    AudioManager::sharedAudioManager().buttonEffect();
    if (RobTopTableViewDelegate* strip = tabs()) strip->step(1);
}

void RobMaterialListLayer::onReturnMenu(engine::Node*) {
    AudioManager::sharedAudioManager().buttonEffect();
    // Stays last, as removal may free the panel.
    removeFromParent();
}
