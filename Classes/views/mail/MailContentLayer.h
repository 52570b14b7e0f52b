// The reading screen of a prize mail: its body and, when it carries one, the attachment to take.
#pragma once

#include <cstdint>

#include "engine/controls/Menu.h"
#include "engine/scene/Layer.h"
#include "net/protocol/records/Mail.h"
#include "views/components/Screen.h"

class MailContentLayer : public Screen<engine::Layer> {
public:
    static constexpr int kTouchPriority = -192;
    static constexpr int kMenuPriority = -193;
    static constexpr int kPlainPanel = 1;
    static constexpr int kAttachmentPanel = 2;
    static constexpr int kBodyMark = 1;
    static constexpr int kFirstSlot = 2;
    static constexpr int kSlots = 4;
    /// A slot's taken marker is tagged 4 above it.
    static constexpr int kTakenMarkOffset = 4;
    static constexpr int kBodyTag = 1000;

    static engine::Ref<MailContentLayer> createSelf(engine::Node* parent, bool add);

    /// Keeps a copy of the mail and shows it.
    void initWithPlayerMsg(const playerMsg& mail);

    void onConfirmBtn(engine::Node* sender);
    void onCloseMenu(engine::Node* sender);

    uint32_t mailId() const { return mMailId; }

protected:
    void parts(LayoutParts& parts) override;
    void onEnter() override;

private:
    engine::Node* panel(int tag) const { return mNode ? mNode->childByTag(tag) : nullptr; }

    engine::Ref<engine::Menu> mMenu;
    engine::Ref<engine::Node> mNode;
    uint32_t mMailId = 0;
    playerMsg mMail;
};
