// The trade run (scenes 50 and 51): the trade panel and the ruby-guess panel stacked on one scene, each with the
// menu strip at its foot; the ruby panel asks for the ruby props when it has come in.
#pragma once

#include "engine/nodes/Label.h"
#include "engine/scene/Layer.h"
#include "views/components/BaseScene.h"
#include "views/components/Screen.h"

class MenuNode;

class PaoshangLayer : public Screen<engine::Layer> {
public:
    static engine::Ref<PaoshangLayer> createSelf(engine::Node* parent, bool add);
    void sadsadsad(engine::Node* sender);

protected:
    void parts(LayoutParts& parts) override;
    void onLayoutLoaded() override;

private:
    engine::Ref<engine::Label> roleName;
    engine::Ref<MenuNode> mBottomMenu;
};

class GuessRubyLayer : public Screen<engine::Layer> {
public:
    static engine::Ref<GuessRubyLayer> createSelf(engine::Node* parent, bool add);
    void guessRuby(engine::Node* sender);
    void rubyPackage(engine::Node* sender);
    void sellAllRuby(engine::Node* sender);
    void sellRuby(engine::Node* sender);

protected:
    void parts(LayoutParts& parts) override;
    void onLayoutLoaded() override;
    void onEnterFinished() override;

private:
    engine::Ref<MenuNode> mBottomMenu;
    engine::Ref<engine::Label> mJinLabelTTF;
    engine::Ref<engine::Label> mYinLabelTTF;
};

class PaoshangScene : public BaseScene {
public:
    static engine::Ref<PaoshangScene> create();
    bool init() override;
};
