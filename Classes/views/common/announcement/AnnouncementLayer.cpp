/*
 * Shows a list of announcements, each as a card built in advance from a title label and a
 * rich-text body. The layer creates the list once its layout is loaded, and the list places its
 * table over the layout's info node. Announcements become cards first; the table then asks for
 * count, sizes and cells, all answered from the same card vector. Cards must therefore be rebuilt
 * before the table is reloaded. On entering the stage, the layer makes itself modal and gives its
 * buttons a priority ahead of its own.
 */
#include "views/common/announcement/AnnouncementLayer.h"

#include "data/model/Player.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/SpriteFrame.h"
#include "services/audio/AudioManager.h"
#include "views/common/RichLabel.h"
#include "views/components/SceneManager.h"
#include "views/components/TouchPriority.h"

namespace {

constexpr char kTitleFont[] = "Helvetica-Bold";
constexpr float kTitleSize = 16;
constexpr engine::Color kTitleColor{255, 255, 0};
constexpr float kBodyWidth = 280;
constexpr float kBodySize = 10;
constexpr float kBodyLineHeight = 14;
constexpr char kCardBackground[] = "tipview/topbg.png";
constexpr float kBackgroundWidth = 290;
constexpr float kCellGap = 3;
/// The menu of the activity hall.
constexpr int kActivityMenu = 150;
/// Keeps the frame's corners whole however tall the card.
constexpr engine::Scale9Sprite::Insets kCardInsets{16, 16, 16, 16};

// The body is filled and measured first, because the card's height and the other positions derive
// from it. With a title 20 high and a body of 42, the card is 320 by 77: the body's top lies at
// 47, the title runs from 52 to 72, and 5 remain above it.
engine::Ref<engine::Node> buildCard(const announcement& news) {
    auto title = engine::Label::create(news.title, kTitleFont, kTitleSize);
    title->setAnchor({0.5, 0});
    title->setColor(kTitleColor);
    auto body = RichLabel::createWithSize(kBodyWidth, kBodySize, engine::kWhite, kBodyLineHeight);
    body->appendChildWithHtmls(news.content);
    const float bodyHeight = body->getRealHeight();
    const engine::Size size{AnnouncementTableViewDelegate::kCardWidth, title->contentSize().height + 15 + bodyHeight};

    // A frame of a loaded sheet, else the picture file.
    engine::SpriteFrame* frame = engine::spriteFrameCache().findSpriteFrame(kCardBackground);
    auto background =
        frame ? engine::make<engine::Scale9Sprite>() : engine::Scale9Sprite::create(kCardBackground, kCardInsets);
    // Only the sprite made for a cached frame still lacks its picture and insets; the one created
    // from the file was given both.
    if (frame) background->setSpriteFrame(frame), background->setInsets(kCardInsets);
    background->setContentSize({kBackgroundWidth, size.height});
    background->setAnchor({0, 0});
    // Centres the background: (320 - 290) / 2 leaves 15 on each side. The body, 280 wide from x =
    // 20, then sits 5 inside each edge of it.
    background->setPosition((size.width - kBackgroundWidth) / 2, 0);

    auto card = engine::make<engine::Node>();
    card->setContentSize(size);
    card->addChild(background);
    // The body grows downward from its top left corner.
    body->setPosition(20, bodyHeight + 5);
    card->addChild(body);
    title->setPosition(size.width / 2, bodyHeight + 10);
    card->addChild(title);
    return card;
}

}  // namespace

void AnnouncementTableViewDelegate::initTableView(engine::Node& frame) {
    // The cards come before the table, which takes its cell count and sizes from them when it
    // reloads.
    initTableViewData();
    // A repeated call replaces the earlier table instead of laying a second one over it.
    if (mTable) removeChild(mTable);
    mTable = engine::TableView::create(this, frame.contentSize());
    mTable->setDirection(engine::ScrollView::Direction::Vertical);
    mTable->setPosition(frame.position());
    mTable->setTableDelegate(this);
    addChild(mTable);
    mTable->reloadData();
}

void AnnouncementTableViewDelegate::initTableViewData() {
    initTableViewData(Player::sharedPlayer()->getAnnouncementRow());
}

void AnnouncementTableViewDelegate::initTableViewData(const std::vector<announcement>& announcements) {
    // Only the cards are replaced here. The table is not told, so a caller that already has one
    // must reload it afterwards.
    mCards.clear();
    for (const announcement& news : announcements) mCards.push_back(buildCard(news));
}

engine::Size AnnouncementTableViewDelegate::tableCellSizeForIndex(engine::TableView&, int index) {
    // An index outside the cards gets an empty size, matching the empty cell that tableCellAtIndex
    // returns for it.
    if (index < 0 || index >= static_cast<int>(mCards.size())) return {};
    const engine::Size card = mCards[index]->contentSize();
    // The cell is taller than its card by the gap, so a card of 77 takes a cell of 80.
    return {card.width, card.height + kCellGap};
}

engine::Ref<engine::TableViewCell> AnnouncementTableViewDelegate::tableCellAtIndex(engine::TableView& table,
                                                                                   int index) {
    engine::Ref<engine::TableViewCell> cell = table.dequeueCell();
    if (!cell) cell = engine::make<AnnouncementTableViewCell>();
    // A reused cell may still hold the card of the row it showed before.
    cell->removeAllChildren();
    if (index >= 0 && index < static_cast<int>(mCards.size())) {
        engine::Node* card = mCards[index];
        // The card may still hang in another cell that showed it earlier, and a node can have only
        // one parent. The reference in mCards keeps it alive while it moves.
        if (card->parent()) card->removeFromParent(false);
        // Raising the card by the gap leaves the cell's spare 3 units below it.
        card->setPosition(0, kCellGap);
        cell->addChild(card, 0, kCardTag);
    }
    return cell;
}

void AnnouncementTableViewDelegate::gotoFun(engine::Node* sender) {
    if (sender) SceneManager::sharedSceneManager().runMenu(sender->tag());
}

void AnnouncementTableViewDelegate::gotoActivity(engine::Node* sender) {
    if (!sender) return;
    SceneManager& scenes = SceneManager::sharedSceneManager();
    // The id is stored before the menu runs, since runMenu is passed only the menu's number.
    scenes.setActivityId(sender->tag());
    scenes.runMenu(kActivityMenu);
}

void AnnouncementLayer::parts(LayoutParts& parts) {
    parts.member("mBlankButton", mBlankButton);
    parts.member("mEnterButton", mEnterButton);
    parts.member("mTitleLabelTTF", mTitleLabelTTF);
    parts.member("mInfoNode", mInfoNode);
    parts.handler("enter", &AnnouncementLayer::enter);
}

void AnnouncementLayer::onLayoutLoaded() {
    mList = engine::make<AnnouncementTableViewDelegate>();
    // Without an info node the list is still added but has no table, which is why later uses of
    // tableView() allow for null.
    if (mInfoNode) mList->initTableView(*mInfoNode);
    addChild(mList);
}

void AnnouncementLayer::showAnnouncements(const std::vector<announcement>& announcements) {
    // The list exists only after the layout has loaded.
    if (!mList) return;
    mList->initTableViewData(announcements);
    if (mList->tableView()) mList->tableView()->reloadData();
}

void AnnouncementLayer::onEnter() {
    stage().modal(kTouchPriority, {mList ? mList->tableView() : nullptr}, kRestingPriority);
    // Lower numbers hear touches first, so the buttons at -3333 come before the popup's own -3332
    // and stay usable while it is modal.
    holdPriority(stage(), mBlankButton.get(), kButtonPriority, kRestingPriority);
    holdPriority(stage(), mEnterButton.get(), kButtonPriority, kRestingPriority);
}

void AnnouncementLayer::enter(engine::Node*) {
    AudioManager::sharedAudioManager().buttonEffect();
    removeFromParent();
}
