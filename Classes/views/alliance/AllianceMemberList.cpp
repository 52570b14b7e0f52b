/*
 * Shows the alliance's members in a scrolling table inside a popup, with per-member operations and
 * an invitation by name. Rows are ids taken from the player model, and each member row looks its
 * data up again by id, so the model stays the one source and a refresh means rereading the ids and
 * reloading the table. Button handlers send requests or open a confirmation box without touching
 * the model; the server's replies arrive as notifications and trigger the refresh. The table
 * listens for some of these itself, while the popup adds others and owns the invitation panel.
 * Which buttons a player sees is worked out from the player's post and grants through the shared
 * alliance rules.
 */
#include "views/alliance/AllianceMemberList.h"

#include "data/model/Player.h"
#include "data/tables/CommonTables.h"
#include "data/tables/Tables.h"
#include "engine/base/Notifications.h"
#include "engine/nodes/DrawNode.h"
#include "engine/render/SpriteFrame.h"
#include "engine/scene/Director.h"
#include "net/protocol/messages/Alliance.h"
#include "net/protocol/requests/Alliance.h"
#include "services/audio/AudioManager.h"
#include "services/text/Catalogue.h"
#include "services/utils/BaseDataUtils.h"
#include "services/utils/TimeUtils.h"
#include "views/alliance/AllianceRules.h"
#include "views/common/TopDownTable.h"
#include "views/components/MessageBoxLayer.h"

namespace {

constexpr engine::Color kOnline{0, 255, 0, 255};
constexpr engine::Color kGrey{166, 166, 166, 255};
constexpr engine::Color kAddMemberText{255, 127, 0, 255};
constexpr engine::Scale9Sprite::Insets kNameInsets{8, 8, 8, 8};
constexpr int kNameLength = 20;
constexpr float kKickTipWidth = 120;
constexpr int kCellTag = 1;
/// The table's touch priority as it is made, before the table takes its own.
constexpr int kMadePriority = -192;

Player& player() {
    return *Player::sharedPlayer();
}

void buttonSound() {
    AudioManager::sharedAudioManager().buttonEffect();
}

}  // namespace

namespace alliance {

// The post is read from the model on each call, so a promotion or demotion counts from the next
// call on.
bool ownGrant(uint32_t grant) {
    return tables::BaseAllianceGrant::sharedBaseAllianceGrant().hasGrant(grant, player().getAlliancePositionId());
}

// A leader with members 7 and 12 gets {0xFFFFFFFF, 7, 12}; any other post gets {7, 12}. The marker
// must stay in front, because initTableViewData looks for it only there.
std::vector<uint32_t> memberRows() {
    std::vector<uint32_t> rows;
    if (player().getAlliancePositionId() == kLeader) rows.push_back(kAddMemberRow);
    for (const auto& [id, member] : player().getAllianceMemberMap()) rows.push_back(id);
    return rows;
}

}  // namespace alliance

// A row.

engine::Ref<AllianceMemberListCell> AllianceMemberListCell::createSelf(engine::Node* parent, bool add) {
    return loadScreen<AllianceMemberListCell>("AllianceMemberListCell.ccbi", parent, add);
}

// The strings are the names that the layout binds by, so they have to change together with it.
// Nothing here calls onBackIn directly: it is reached through its handler name.
void AllianceMemberListCell::parts(LayoutParts& parts) {
    parts.member("mOperateMenu", mOperateMenu);
    parts.member("mMemberImage", mMemberImage);
    parts.member("mJob", mJob);
    parts.member("mMemberName", mMemberName);
    parts.member("mMemberLevel", mMemberLevel);
    parts.member("mMemberContribution", mMemberContribution);
    parts.member("mTodayContribution", mTodayContribution);
    parts.member("mMemberTime", mMemberTime);
    parts.handler("onOperateMenu", &AllianceMemberListCell::onOperateMenu);
    parts.handler("onUpMenu", &AllianceMemberListCell::onUpMenu);
    parts.handler("onDownMenu", &AllianceMemberListCell::onDownMenu);
    parts.handler("onTransMenu", &AllianceMemberListCell::onTransMenu);
    parts.handler("onKickOutMenu", &AllianceMemberListCell::onKickOutMenu);
    parts.handler("onBackIn", &AllianceMemberListCell::onBackIn);
    parts.timeline("in");
    parts.timeline("out");
}

// The menu's priority is raised while the row is on stage and put back to 10 when it leaves. The
// hook holds the menu weakly, so it neither keeps it alive nor touches one that is gone.
void AllianceMemberListCell::onEnter() {
    Screen::onEnter();
    if (!mOperateMenu) return;
    mOperateMenu->setTouchPriority(kMenuPriority);
    stage().onLeave([menu = engine::Weak<engine::Menu>(mOperateMenu)] {
        if (menu) menu->setTouchPriority(10);
    });
}

// A missing menu or a missing item is passed over, so callers need not check either.
void AllianceMemberListCell::showItem(int tag, bool visible) {
    if (engine::Node* item = mOperateMenu ? mOperateMenu->childByTag(tag) : nullptr) item->setVisible(visible);
}

// The operate button and the four operations share one menu: the rule decides whether the whole
// menu shows, then the operations are hidden one by one by tag, which leaves the button. Reads
// mPositionId, so set() must have stored the post first.
void AllianceMemberListCell::closeOperations() {
    const uint8_t own = player().getAlliancePositionId();
    if (mOperateMenu)
        mOperateMenu->setVisible(alliance::operateShown(own, mPositionId, alliance::ownGrant(alliance::kGrantOperate)));
    for (const int tag : {kPromote, kDemote, kHandOver, kExpel}) showItem(tag, false);
    mOpen = false;
}

// Fills the row from the model as it is now; the row does not follow later changes, and a table
// reload makes a new one. For an id that is not in the member map only mMemberId is taken and the
// rest stays as it was.
void AllianceMemberListCell::set(uint32_t memberId) {
    mMemberId = memberId;
    const auto& members = player().getAllianceMemberMap();
    const auto found = members.find(memberId);
    if (found == members.end()) return;
    const allianceMember& member = found->second;
    // These copies serve the later taps: the operations and post changes use mPositionId, and the
    // expulsion question uses the name and level, without another lookup in the map.
    mPositionId = member.positionId;
    mRoleName = member.roleName;
    mRoleLevel = member.roleLevel;
    if (mMemberName) mMemberName->setString(member.roleName);
    if (mMemberLevel) {
        // The level stands right after the name, so the name's text has to be set before its width
        // is read. A name at x 40 that is 60 wide puts the level at x 100.
        if (mMemberName)
            mMemberLevel->setPosition(mMemberName->position().x + mMemberName->contentSize().width,
                                      mMemberLevel->position().y);
        mMemberLevel->setString(formatText(_("(Lv.%d)"), member.roleLevel));
    }
    if (mMemberContribution) mMemberContribution->setString(formatText("%d", member.contribution));
    if (mTodayContribution) mTodayContribution->setString(formatText("%d", member.todayContribution));
    if (mMemberImage) {
        const auto& npc = tables::BaseNpc::sharedBaseNpc().getBaseNpcById(member.npcId);
        mMemberImage->initWithFile(BaseDataUtils::getNpcIconByGender(npc.gender));
    }
    if (mJob) {
        // Indexed by position id minus one, so the order must match the ids from kLeader to
        // kGuardian: id 2 takes frames[1], fuzongzhu.png. A plain member has no badge, and an id
        // outside both cases leaves the badge untouched.
        const char* frames[] = {"alliance/zz.png", "alliance/fuzongzhu.png", "alliance/hufa.png"};
        if (member.positionId >= alliance::kLeader && member.positionId <= alliance::kGuardian) {
            mJob->initWithSpriteFrameName(frames[member.positionId - 1]);
            mJob->setVisible(true);
        } else if (member.positionId == alliance::kMember) {
            mJob->setVisible(false);
        }
    }
    // Has to follow the assignment of mPositionId, and comes before the early return below so that
    // a layout without the time label still starts closed.
    closeOperations();
    if (!mMemberTime) return;
    if (player().getOnlinePlayerMap().contains(memberId)) {
        mMemberTime->setString("当前在线");
        mMemberTime->setColor(kOnline);
    } else {
        mMemberTime->setString(TimeUtils::getTimeOfOffline(member.offlineSeconds));
        mMemberTime->setColor(kGrey);
    }
}

// Toggles the operations. Closing only starts "in" and clears mOpen; the items stay visible until
// onBackIn hides them. Opening works out the allowed operations afresh from both posts and the
// grant, and sets their visibility before "out" runs.
void AllianceMemberListCell::onOperateMenu(engine::Node*) {
    buttonSound();
    if (mOpen) {
        run("in");
        mOpen = false;
        return;
    }
    const alliance::Operations ops = alliance::operationsFor(player().getAlliancePositionId(), mPositionId,
                                                             alliance::ownGrant(alliance::kGrantOperate));
    if (mOperateMenu) mOperateMenu->setVisible(ops.menu);
    showItem(kPromote, ops.promote);
    showItem(kDemote, ops.demote);
    showItem(kHandOver, ops.handOver);
    showItem(kExpel, ops.expel);
    mOpen = true;
    run("out");
}

void AllianceMemberListCell::onBackIn(engine::Node*) {
    closeOperations();
}

// A smaller position id is a higher post, so promotion sends the current id minus one: 3 becomes
// 2. mPositionId itself is not changed here; the row shows the new post once it is rebuilt from
// the model.
void AllianceMemberListCell::onUpMenu(engine::Node*) {
    buttonSound();
    CCmd554 request;
    request.playerId = mMemberId;
    request.positionId = static_cast<uint8_t>(mPositionId - 1);
    request.execute();
}

// The reverse of onUpMenu: one post down is the id plus one, so 2 becomes 3.
void AllianceMemberListCell::onDownMenu(engine::Node*) {
    buttonSound();
    CCmd554 request;
    request.playerId = mMemberId;
    request.positionId = static_cast<uint8_t>(mPositionId + 1);
    request.execute();
}

// Returns null when the box could not be made or no scene is running, so a caller that goes on to
// use the box must check it.
engine::Ref<MessageBoxLayer> AllianceMemberListCell::askAbout(std::string_view text, uint16_t code) {
    // The box holds the action and the member itself: it stays open, and still acts on this member, when the list
    // is redrawn under it and this row goes.
    auto box = MessageBoxLayer::createSelf(this, false);
    engine::Scene* scene = engine::director().runningScene();
    if (!box || !scene) return nullptr;
    scene->addChild(box);
    box->setTypeAndString(MessageBoxLayer::kTwoButtons, text);
    box->setCodeAndId(code, mMemberId);
    return box;
}

void AllianceMemberListCell::onTransMenu(engine::Node*) {
    buttonSound();
    askAbout(_("transfer_alliance_tip"), kHandOverCode);
}

// The name and level are those that the last set() stored, so the question matches what the row
// shows.
void AllianceMemberListCell::onKickOutMenu(engine::Node*) {
    buttonSound();
    auto box = askAbout("", kExpelCode);
    // The name is the player's own choice: it goes into the mark-up as plain text.
    if (box) box->addBodyTip(formatText(_("kickouttip"), escapeMarkup(mRoleName), mRoleLevel), kKickTipWidth);
}

// The table.

engine::Ref<AllianceMemberTableViewDelegate> AllianceMemberTableViewDelegate::create() {
    auto list = engine::make<AllianceMemberTableViewDelegate>();
    return list->init() ? list : nullptr;
}

// The rows come first: the table takes its page number from mRows and this object answers its data
// source calls from them.
bool AllianceMemberTableViewDelegate::init() {
    initTableViewData();
    initTableView();
    return true;
}

// The table subscribes for itself, so it stays current where it is placed without the popup around
// it.
void AllianceMemberTableViewDelegate::onEnter() {
    Staged::onEnter();
    stage().observe(SCmd550::kNotification, [this] { onRefreshMemberList(); });
    stage().observe(SCmd555::kNotification, [this] { onRefreshMemberList(); });
}

// The add-member row is 5% of the window height and a member row 15%: 32 and 96 in a window 640
// high. Without an add-member row mAddRowSize falls back to the member size. The test for empty
// must come first, since front() needs an element.
void AllianceMemberTableViewDelegate::initTableViewData() {
    const engine::Size window = engine::winSize();
    mAddRowSize = {window.width, window.height * 0.05f};
    mRows = alliance::memberRows();
    if (mRows.empty() || mRows.front() != alliance::kAddMemberRow) mAddRowSize = {window.width, window.height * 0.15f};
}

// May be called again: the old table is taken out before a new one is made. The priority is set
// last, so that kTablePriority replaces the one given while the table was being placed.
void AllianceMemberTableViewDelegate::initTableView() {
    if (mTable) mTable->removeFromParent();
    const engine::Size window = engine::winSize();
    mTable = TableViewExt::create(this, {window.width, window.height * 0.7f});
    addTopDownTable(*this, *mTable, this, {.at = {0, window.height * 0.01f}, .touchPriority = kMadePriority});
    mTable->setTableViewName(kListName);
    mTable->setPageNum(static_cast<uint16_t>(mRows.size()));
    mTable->setTouchPriority(kTablePriority);
}

// The negative check comes before the cast, which would turn -1 into a huge unsigned index. An
// index outside the rows counts as an ordinary row.
bool AllianceMemberTableViewDelegate::isAddRow(int index) const {
    return index >= 0 && static_cast<size_t>(index) < mRows.size() &&
           mRows[static_cast<size_t>(index)] == alliance::kAddMemberRow;
}

engine::Size AllianceMemberTableViewDelegate::tableCellSizeForIndex(engine::TableView&, int index) {
    const engine::Size window = engine::winSize();
    return isAddRow(index) ? mAddRowSize : engine::Size{window.width, window.height * 0.15f};
}

// A tap on a member's row does nothing here; such a row is worked through its own menu.
void AllianceMemberTableViewDelegate::tableCellTouched(engine::TableView&, engine::TableViewCell& cell) {
    if (isAddRow(cell.index())) engine::post(alliance::kAddMemberEvent);
}

engine::Ref<engine::TableViewCell> AllianceMemberTableViewDelegate::tableCellAtIndex(engine::TableView& table,
                                                                                     int index) {
    engine::Ref<engine::TableViewCell> cell = table.dequeueCell();
    if (!cell) cell = AllianceMemberTableViewCell::create();
    // A reused cell still carries the content of the row it showed before. Content is rebuilt on
    // each request, so operations that were open on a row are closed again after a reload.
    cell->removeAllChildren();
    if (index < 0 || static_cast<size_t>(index) >= mRows.size()) return cell;
    const uint32_t id = mRows[static_cast<size_t>(index)];
    if (id != alliance::kAddMemberRow) {
        if (auto member = AllianceMemberListCell::createSelf(cell, true)) {
            member->setTag(kCellTag);
            member->set(id);
        }
        return cell;
    }
    // The frame takes half the row's width and 90% of its height, centred. For a row of 400 by 30
    // it is 200 by 27 around (200, 15), with corners from (100, 1.5) to (300, 28.5).
    const engine::Size box{mAddRowSize.width * 0.5f, mAddRowSize.height * 0.9f};
    const engine::Vec2 centre{mAddRowSize.width / 2, mAddRowSize.height / 2};
    auto rect = engine::make<engine::DrawNode>();
    const engine::Vec2 corners[] = {{centre.x - box.width / 2, centre.y - box.height / 2},
                                    {centre.x + box.width / 2, centre.y - box.height / 2},
                                    {centre.x + box.width / 2, centre.y + box.height / 2},
                                    {centre.x - box.width / 2, centre.y + box.height / 2}};
    rect->drawPolygon(corners, {128, 128, 128, 51}, 0.2f, {128, 128, 153, 255});
    cell->addChild(rect);
    auto label = engine::Label::create(_("clickAddMember"), "Helvetica", 12);
    label->setColor(kAddMemberText);
    label->setAnchor({0.5f, 0.5f});
    label->setPosition(centre);
    cell->addChild(label);
    return cell;
}

// The ids are reread before the reload, as the table asks for counts and sizes from them. A player
// who has just gained or lost the leader's post also gains or loses the add-member row this way.
void AllianceMemberTableViewDelegate::onRefreshMemberList() {
    initTableViewData();
    if (mTable) mTable->reloadData();
}

// The popup.

engine::Ref<AllianceMemberList> AllianceMemberList::createSelf(engine::Node* parent, bool add) {
    return loadScreen<AllianceMemberList>("AllianceMemberList.ccbi", parent, add);
}

void AllianceMemberList::parts(LayoutParts& parts) {
    parts.member("mCloseMenu", mCloseMenu);
    parts.member("mTableView", mTableView);
    parts.member("mAddMemberLayer", mAddMemberLayer);
    parts.member("mInputNode", mInputNode);
    parts.handler("onCloseMenu", &AllianceMemberList::onCloseMenu);
    parts.handler("onAddMemberMenu", &AllianceMemberList::onAddMemberMenu);
    parts.handler("onCancelMenu", &AllianceMemberList::onCancelMenu);
    parts.handler("onConfirmMenu", &AllianceMemberList::onConfirmMenu);
    parts.handler("onBackIn", &AllianceMemberList::onBackIn);
    parts.timeline("in");
}

// Looked up by tag instead of being kept in a member; null until onEnter has added the table.
AllianceMemberTableViewDelegate* AllianceMemberList::list() const {
    return mTableView ? mTableView->childByTag<AllianceMemberTableViewDelegate>(kListTag) : nullptr;
}

// The box sits in the panel's child with tag 1. It is null until onAddMemberMenu has made it.
engine::EditBox* AllianceMemberList::nameBox() const {
    engine::Node* holder = mAddMemberLayer ? mAddMemberLayer->childByTag(1) : nullptr;
    return holder ? holder->childByTag<engine::EditBox>(kNameTag) : nullptr;
}

void AllianceMemberList::onEnter() {
    Screen::onEnter();
    stage().observe(SCmd550::kNotification, [this] { onBack550(); });
    stage().observe(SCmd555::kNotification, [this] { onBack550(); });
    stage().observe(&AllianceMemberList::onBack581, this);
    stage().observe(&AllianceMemberList::onBack552, this);
    stage().observe(&AllianceMemberList::onBack534, this);
    // Entering the stage again finds the first table by its tag and does not add a second. This
    // has to run before the modal set-up below, which needs the table's pointer.
    if (mTableView && !list()) {
        if (auto made = AllianceMemberTableViewDelegate::create()) mTableView->addChild(made, 0, kListTag);
    }
    engine::Node* holder = mAddMemberLayer ? mAddMemberLayer->childByTag(1) : nullptr;
    auto* panelMenu = holder ? holder->childByTag<engine::Menu>(1) : nullptr;
    TableViewExt* table = list() ? list()->getTableView() : nullptr;
    stage().modal(kTouchPriority, {table, mCloseMenu, panelMenu});
    if (mAddMemberLayer) mAddMemberLayer->setVisible(false);
    // The invitation button follows the grant as it stands on entering; it is not looked at again
    // while the popup stays open.
    if (auto* item = mCloseMenu ? mCloseMenu->childByTag<engine::MenuItem>(kAddButtonTag) : nullptr)
        item->setEnabled(alliance::ownGrant(alliance::kGrantInvite));
}

// Only starts the closing timeline; the popup is removed in onBackIn.
void AllianceMemberList::onCloseMenu(engine::Node*) {
    buttonSound();
    run("in");
}

void AllianceMemberList::onBackIn(engine::Node*) {
    removeFromParent();
}

void AllianceMemberList::onAddMemberMenu(engine::Node*) {
    buttonSound();
    // Loaded ahead of the name box, whose background is createrole/name.png.
    engine::spriteFrameCache().addSpriteFramesWithFile("ui_scene/createrole.plist");
    if (!mAddMemberLayer) return;
    mAddMemberLayer->setVisible(true);
    engine::Node* holder = mAddMemberLayer->childByTag(1);
    // The box is made on the first opening and kept: cancelling merely hides the panel, so a name
    // typed before is still there next time.
    if (!holder || nameBox()) return;
    auto box = engine::EditBox::create({100, 25}, engine::Scale9Sprite::create("createrole/name.png", kNameInsets));
    box->setReturnKey(engine::ReturnKey::Go);
    box->setMaxLength(kNameLength);
    box->setPlaceholder(" 请输入昵称 ");
    if (mInputNode) box->setPosition(mInputNode->position());
    box->setTouchPriority(kTouchPriority);
    holder->addChild(box, 0, kNameTag);
}

void AllianceMemberList::onCancelMenu(engine::Node*) {
    buttonSound();
    if (mAddMemberLayer) mAddMemberLayer->setVisible(false);
}

// Without a name box the request goes out with its default name. The panel stays open after
// sending and is hidden by the reply in onBack581.
void AllianceMemberList::onConfirmMenu(engine::Node*) {
    buttonSound();
    CCmd581 request;
    if (engine::EditBox* box = nameBox()) request.roleName = box->text();
    request.execute();
}

void AllianceMemberList::onBack581(const SCmd581&) {
    if (mAddMemberLayer) mAddMemberLayer->setVisible(false);
}

// Does nothing while there is no table, so a reply may arrive at any time.
void AllianceMemberList::reloadList() {
    if (AllianceMemberTableViewDelegate* table = list()) table->onRefreshMemberList();
}

void AllianceMemberList::onBack552(const SCmd552&) {
    reloadList();
}

void AllianceMemberList::onBack534(const SCmd534&) {
    reloadList();
}

// Takes no reply because it serves two notifications, 550 and 555, and needs nothing from either:
// the list is read from the model.
void AllianceMemberList::onBack550() {
    reloadList();
}
