/*
 * Writes an alliance's record into the labels of whichever screen holds the card. bind attaches
 * the labels from the layout, and show and showIntro may then be called as often as the figures
 * change. Each write is guarded, so a label that a layout lacks is passed over.
 */
#include "views/alliance/AllianceCard.h"

#include "data/model/Player.h"
#include "services/script/FormulaUtils.h"
#include "services/text/Catalogue.h"
#include "services/text/Format.h"
#include "views/alliance/AllianceScene.h"

namespace alliance {
namespace {

// Only x changes. With the earlier label at x 50 and 80 wide, a share of 0.5 gives 50 + 80 * 0.5 =
// 90.
void placeAfter(engine::Node* label, const engine::Node* after, float share) {
    if (!label || !after) return;
    label->setPosition(after->position().x + after->contentSize().width * share, label->position().y);
}

}  // namespace

void Card::bind(LayoutParts& parts) {
    parts.member("mAllianceIntro", intro);
    parts.member("mAllianceLevel", level);
    parts.member("mAllianceMoney", money);
    parts.member("mAllianceName", name);
    parts.member("mAllianceNum", members);
    parts.member("mAllianceOwnerName", ownerName);
    parts.member("mAllianceOwnerState", ownerState);
    parts.member("mCreateTime", createTime);
    parts.member("mAllianceIntroNode", introNode);
    parts.member("mAllianceSprite", logo);
}

void Card::show(const allianceInfo& rec, float share) const {
    if (name) name->setString(rec.allianceName);
    if (level) {
        level->setString(formatText(_("(Lv.%d)"), rec.allianceLevel));
        // The name has its new text by now; placed any earlier, the level would follow the width
        // of the old name.
        placeAfter(level, name, share);
    }
    if (ownerName) ownerName->setString(rec.ownerName);
    if (members)
        members->setString(formatText("%d/%d", rec.memberNum, FormulaUtils::getMemberMaxNum(rec.allianceLevel)));
    if (ownerState) {
        // With no state to show for the leader the old text and colour stay, but the label still
        // moves after the new name.
        if (const auto state = leaderState(rec.ownerId)) {
            ownerState->setString(state->text);
            ownerState->setColor(state->color);
        }
        placeAfter(ownerState, ownerName, share);
    }
    // This figure is the player's own, read from the model and not from the record.
    if (money) money->setString(formatText("%d", Player::sharedPlayer()->getPlayerResource().allianceMoney));
}

void Card::showIntro(const std::string& text) const {
    if (!intro) return;
    if (!text.empty()) {
        intro->setString(text);
        intro->setColor(engine::kWhite);
    } else {
        intro->setString(_("alliancenomessage"));
        intro->setColor(kGrey);
    }
}

void showCountdown(engine::Node& screen, int tag) {
    auto* label = screen.childByTag<engine::Label>(tag);
    if (!label) return;
    label->setString(countdownText());
    label->setVisible(true);
}

}  // namespace alliance
