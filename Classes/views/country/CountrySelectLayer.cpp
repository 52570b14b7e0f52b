/*
 * Lets the player pick a country from a list, read its bonuses on a detail panel and join it.
 * selectCountry stores the choice in mSelected, fills the panel and slides list and panel
 * together; the way back slides them the other way. Confirming goes through a message box to
 * commit, which sends CCmd641 for the stored choice, and the SCmd641 reply runs the country scene.
 */
#include "views/country/CountrySelectLayer.h"

#include "data/tables/CommonTables.h"
#include "data/tables/Tables.h"
#include "engine/actions/Actions.h"
#include "engine/base/Notifications.h"
#include "net/protocol/messages/Country.h"
#include "net/protocol/requests/Alliance.h"
#include "services/audio/AudioManager.h"
#include "services/text/Catalogue.h"
#include "services/utils/BaseDataUtils.h"
#include "views/components/MessageBoxLayer.h"
#include "views/components/SceneManager.h"
#include "views/country/CountryRules.h"
#include "views/country/CountryScene.h"

engine::Ref<CountrySelectLayer> CountrySelectLayer::createSelf(engine::Node* parent, bool add) {
    return loadScreen<CountrySelectLayer>("CountrySelectLayer.ccbi", parent, add, kZOrder);
}

void CountrySelectLayer::parts(LayoutParts& parts) {
    parts.member("mCountryNameLabelTTF", mCountryNameLabelTTF);
    parts.member("mInfoLabelTTF", mInfoLabelTTF);
    parts.member("mBackMenu", mBackMenu);
    parts.member("mCommitMenu", mCommitMenu);
    parts.member("mSelectCountryMenu", mSelectCountryMenu);
    parts.member("mCommitNode", mCommitNode);
    parts.member("mInfoNode", mInfoNode);
    parts.member("mSelectNode", mSelectNode);
    parts.member("mSelectSprite", mSelectSprite);
    parts.member("mCommitBtn", mCommitBtn);
    parts.handler("back", &CountrySelectLayer::back);
    parts.handler("backSelectCountry", &CountrySelectLayer::backSelectCountry);
    parts.handler("commit", &CountrySelectLayer::commit);
    parts.handler("selectCountry", &CountrySelectLayer::selectCountry);
    parts.handler("onSelectCountryConfirm", &CountrySelectLayer::onSelectCountryConfirm);
    // Row r has its name label at tag 10r and its value label at 10r + 1, so row 2 uses 20 and 21.
    // showBonuses looks the labels up by the same sum; change both together.
    for (int row = 1; row <= country::kBonusRows; ++row) {
        parts.child<engine::Label>("mCommitNode", {10 * row});
        parts.child<engine::Label>("mCommitNode", {10 * row + 1});
    }
}

void CountrySelectLayer::onEnter() {
    Screen::onEnter();
    stage().observe(&CountrySelectLayer::onBack641, this);
    // Given back last first: the menus and the button end at their priority for after the popup.
    stage().onLeave(
        [menus = std::vector<engine::Weak<engine::TouchNode>>{mSelectCountryMenu, mBackMenu, mCommitMenu, mCommitBtn}] {
            for (const auto& menu : menus)
                if (menu) menu->setTouchPriority(kPriorityAfter);
        });
    stage().modal(kTouchPriority, {mSelectCountryMenu, mBackMenu, mCommitMenu, mCommitBtn});
}

void CountrySelectLayer::selectCountry(engine::Node* sender) {
    if (!sender) return;
    // The tag of the tapped item is the country id. It is stored because showBonuses gets it here,
    // and commit reads it later, when the sender is another button.
    mSelected = static_cast<uint16_t>(sender->tag());
    const auto& row = tables::BaseCountry::sharedBaseCountry().getBaseCountryById(mSelected);
    if (mCountryNameLabelTTF) mCountryNameLabelTTF->setString(row.countryName);
    if (mInfoLabelTTF) mInfoLabelTTF->setString(row.countryDesc);
    if (mSelectSprite) mSelectSprite->initWithFile(BaseDataUtils::getCountryFlagIconByCountryId(mSelected));
    showBonuses(mSelected);
    slide(-kSlide);
}

void CountrySelectLayer::showBonuses(uint16_t countryId) {
    const auto& row = tables::BaseCountry::sharedBaseCountry().getBaseCountryById(countryId);
    const std::vector<country::Bonus> bonuses = country::firstBonuses(row.buildAddition);
    // Runs over the label rows, not over the bonuses: with one bonus, row 1 is filled and each
    // later row gets a single space, which wipes the text of the country looked at before.
    for (int r = 1; r <= country::kBonusRows; ++r) {
        auto* name = mCommitNode ? mCommitNode->childByTag<engine::Label>(10 * r) : nullptr;
        auto* value = mCommitNode ? mCommitNode->childByTag<engine::Label>(10 * r + 1) : nullptr;
        const bool filled = static_cast<size_t>(r) <= bonuses.size();
        const country::Bonus* bonus = filled ? &bonuses[static_cast<size_t>(r - 1)] : nullptr;
        if (name) name->setString(bonus ? formatText("%s + ", _(bonus->attribute)) : " ");
        if (value) value->setString(bonus ? country::bonusValue(*bonus, 1, "") : " ");
    }
}

// Moves both nodes by dx from where they stand, so the distance between them holds. -320 brings
// the detail panel in and 320 takes it out again.
void CountrySelectLayer::slide(float dx) {
    for (engine::Node* node : {mSelectNode.get(), mCommitNode.get()}) {
        if (node) node->runAction(engine::moveBy(kSlideSeconds, {dx, 0}));
    }
}

void CountrySelectLayer::backSelectCountry(engine::Node*) {
    slide(kSlide);
}

void CountrySelectLayer::back(engine::Node* sender) {
    // One button serves two steps: it returns to the list while the panel is in view and closes
    // the popup otherwise. A panel laid out at x 320 stands at 0 after the slide, which is below
    // 160, so the first press slides back and the next one, at 320, closes.
    if (mCommitNode && mCommitNode->position().x < kDetailInView) return backSelectCountry(sender);
    removeFromParent();
}

void CountrySelectLayer::onSelectCountryConfirm(engine::Node*) {
    AudioManager::sharedAudioManager().buttonEffect();
    // The box lies on the popup, above its panels, and goes with it.
    engine::Ref<MessageBoxLayer> box = MessageBoxLayer::createSelf(this, true);
    if (!box) return;
    box->initWithBaseTip(tables::BaseTip::sharedBaseTip().getBaseTipById(kConfirmTip));
    // The handler holds a plain pointer to this popup, which relies on the box being the popup's
    // child.
    if (engine::MenuItem* confirmItem = box->getConfirmMenuItem())
        confirmItem->setHandler([this](engine::Node* sender) { commit(sender); });
}

// Runs both from the layout's own item and from the box's confirm button. The popup stays open
// after sending; the scene changes when the reply comes.
void CountrySelectLayer::commit(engine::Node* sender) {
    const auto& row = tables::BaseCountry::sharedBaseCountry().getBaseCountryById(mSelected);
    CCmd641 request;
    request.countryId = static_cast<int8_t>(row.countryId);
    request.execute();
    // Closes the box when the sender is its confirm button; the layout's own item closes nothing.
    engine::post(kRemoveMessageBox, MessageBoxItem{sender});
}

// The arrival of the reply is enough to move on: none of its fields is read here.
void CountrySelectLayer::onBack641(const SCmd641&) {
    SceneManager::sharedSceneManager().runScene(country::kSceneId, true);
}
