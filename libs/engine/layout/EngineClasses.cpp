/*
 * Tells a layout reader which engine classes a layout can name and which properties it can set on
 * them. Each property is a name tied to a small function that converts the layout's value and
 * calls the setter of the node. The helpers at the top turn text into list positions, sprite
 * frames and insets, and report a bad word or a bad set of insets on the value itself, then carry
 * on with a default. One public function registers the basic nodes first and then calls the three
 * groups in turn. Several properties read the node's present state and pass it back, because the
 * setter takes more than the one value.
 */
#include <algorithm>
#include <charconv>
#include <initializer_list>

#include "engine/controls/Button.h"
#include "engine/controls/Menu.h"
#include "engine/controls/Slider.h"
#include "engine/editbox/EditBox.h"
#include "engine/layout/Layout.h"
#include "engine/lists/TableView.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/SpriteFrame.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

namespace engine {
namespace {

using Prop = const LayoutValue&;

/// The place of the value among `names`, or `fallback` with a complaint.
int choice(Prop value, std::initializer_list<std::string_view> names, int fallback = 0) {
    int index = 0;
    for (const std::string_view name : names) {
        // The match is exact, including case. With the words "left", "center", "right" the text
        // "center" gives 1.
        if (value.text() == name) return index;
        ++index;
    }
    value.fault("not one of the known words");
    return fallback;
}

/// A sheet frame of that name if one is loaded, else the picture file.
Ref<SpriteFrame> frameOf(Prop value) {
    // A loaded frame wins over a picture file of the same name.
    if (SpriteFrame* frame = spriteFrameCache().findSpriteFrame(value.text())) return frame;
    // The sprite serves only to load the picture; the returned reference keeps the frame once the
    // sprite is gone.
    const Ref<Sprite> sprite = Sprite::create(value.text());
    return sprite->spriteFrame();
}

/// A sprite of the sheet frame or picture file named by the value.
Ref<Sprite> spriteOf(Prop value) {
    return Sprite::createWithSpriteFrame(frameOf(value));
}

/// "left,top,right,bottom" in points.
Scale9Sprite::Insets insetsOf(Prop value) {
    float numbers[4] = {};
    std::string_view text = value.text();
    for (int i = 0; i < 4; ++i) {
        const size_t comma = text.find(',');
        // Without a comma the length is npos, and the part runs to the end of the text.
        const std::string_view part = text.substr(0, comma);
        // from_chars skips no blanks, so "4, 4, 4, 4" is refused while "4,4,4,4" passes.
        const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), numbers[i]);
        // The part must be a number to its last character. The final test wants a comma after the
        // first three numbers and none after the fourth: "4,4,4" fails at i = 2, where the comma
        // is missing, and "4,4,4,4,4" fails at i = 3, where one is left over.
        if (error != std::errc() || end != part.data() + part.size() || (i < 3) == (comma == text.npos)) {
            value.fault("not four numbers");
            return {};
        }
        // Steps past the comma to the next number.
        text.remove_prefix(comma == text.npos ? text.size() : comma + 1);
    }
    return {numbers[0], numbers[1], numbers[2], numbers[3]};
}

// The order of words given to choice() carries meaning throughout, since the code uses only the
// position; a new word belongs at the end or needs its comparison changed too.
void registerNodes(LayoutReader& reader) {
    reader.registerClass<Sprite>("Sprite");
    reader.registerProperty<Sprite>("picture", [](Sprite& sprite, Prop value) { sprite.initWithFile(value.text()); });
    reader.registerProperty<Sprite>("frame",
                                    [](Sprite& sprite, Prop value) { sprite.initWithSpriteFrameName(value.text()); });
    reader.registerProperty<Sprite>("flipX", [](Sprite& sprite, Prop value) { sprite.setFlippedX(value.flag()); });
    reader.registerProperty<Sprite>("flipY", [](Sprite& sprite, Prop value) { sprite.setFlippedY(value.flag()); });
    reader.registerProperty<Sprite>("grey", [](Sprite& sprite, Prop value) { sprite.setGrey(value.flag()); });
    reader.registerProperty<Sprite>("blend", [](Sprite& sprite, Prop value) {
        // An unknown word gives position 0 after the complaint, and so the normal blend.
        sprite.setBlend(choice(value, {"normal", "additive"}) == 1 ? Blend::Additive : Blend::Normal);
    });

    reader.registerClass<Scale9Sprite>("Scale9Sprite");
    reader.registerProperty<Scale9Sprite>("picture", [](Scale9Sprite& sprite, Prop value) {
        // A size the layout has already given, say 200 by 40, is put back after the frame changes,
        // so "size" may come before "picture". If either side is still zero, the size the sprite
        // has after the change stands.
        const Size size = sprite.contentSize();
        sprite.setSpriteFrame(frameOf(value));
        if (size.width > 0 && size.height > 0) sprite.setContentSize(size);
    });
    reader.registerProperty<Scale9Sprite>("insets",
                                          [](Scale9Sprite& sprite, Prop value) { sprite.setInsets(insetsOf(value)); });

    reader.registerClass<LayerColor>("LayerColor");

    // The timer is built around a sprite from the start, because "picture" below sets a frame on
    // that sprite and doesn't create one.
    reader.registerClass("ProgressTimer", [] { return Ref<Node>(make<ProgressTimer>(Sprite::create())); });
    reader.registerProperty<ProgressTimer>("picture", [](ProgressTimer& progress, Prop value) {
        progress.sprite()->setSpriteFrame(frameOf(value));
        // The timer is a node of its own, so its size has to be brought in line with the sprite's
        // new picture.
        progress.setContentSize(progress.sprite()->contentSize());
    });
    reader.registerProperty<ProgressTimer>("type", [](ProgressTimer& progress, Prop value) {
        progress.setType(choice(value, {"radial", "bar"}) == 1 ? ProgressTimer::Type::Bar
                                                               : ProgressTimer::Type::Radial);
    });
    reader.registerProperty<ProgressTimer>(
        "percentage", [](ProgressTimer& progress, Prop value) { progress.setPercentage(value.number()); });
    reader.registerProperty<ProgressTimer>(
        "midpoint", [](ProgressTimer& progress, Prop value) { progress.setMidpoint(value.pair()); });
    reader.registerProperty<ProgressTimer>(
        "barChangeRate", [](ProgressTimer& progress, Prop value) { progress.setBarChangeRate(value.pair()); });
    reader.registerProperty<ProgressTimer>(
        "reverse", [](ProgressTimer& progress, Prop value) { progress.setReverseDirection(value.flag()); });

    // The factory is spelled out because create() takes arguments; the layout's own properties
    // replace them afterwards.
    reader.registerClass("BitmapLabel", [] { return Ref<Node>(BitmapLabel::create("", "")); });
    reader.registerProperty<BitmapLabel>("text", [](BitmapLabel& label, Prop value) { label.setString(value.text()); });
    reader.registerProperty<BitmapLabel>("font",
                                         [](BitmapLabel& label, Prop value) { label.setFontFile(value.text()); });

    // A label whose layout names no font or size keeps Helvetica at 16.
    reader.registerClass("Label", [] { return Ref<Node>(Label::create("", "Helvetica", 16)); });
    // The first function holds the label's layout and the second releases it; the two must stay a
    // pair.
    reader.registerBatch<Label>([](Label& label) { label.holdLayout(); }, [](Label& label) { label.releaseLayout(); });
    reader.registerProperty<Label>("text", [](Label& label, Prop value) { label.setString(value.text()); });
    reader.registerProperty<Label>("font", [](Label& label, Prop value) { label.setFontName(value.text()); });
    reader.registerProperty<Label>("fontSize", [](Label& label, Prop value) { label.setFontSize(value.number()); });
    reader.registerProperty<Label>("dimensions", [](Label& label, Prop value) { label.setDimensions(value.size()); });
    reader.registerProperty<Label>("hAlign", [](Label& label, Prop value) {
        // The position is cast straight to the enum, so the words must keep the order of HAlign's
        // values. An unknown word becomes position 0.
        label.setHorizontalAlignment(static_cast<HAlign>(choice(value, {"left", "center", "right"})));
    });
    reader.registerProperty<Label>("vAlign", [](Label& label, Prop value) {
        // Bound to the order of VAlign's values in the same way.
        label.setVerticalAlignment(static_cast<VAlign>(choice(value, {"top", "center", "bottom"})));
    });
}

void registerControls(LayoutReader& reader) {
    reader.registerClass<Menu>("Menu");
    reader.registerProperty<Menu>("enabled", [](Menu& menu, Prop value) { menu.setEnabled(value.flag()); });

    // MenuItem is not registered as a class here; it is the kind to which the properties shared by
    // menu items are tied.
    reader.registerProperty<MenuItem>("handler", [](MenuItem& item, Prop value) { item.setHandler(value.handler()); });
    reader.registerProperty<MenuItem>("enabled", [](MenuItem& item, Prop value) { item.setEnabled(value.flag()); });
    reader.registerClass<MenuItemImage>("MenuItemImage");
    // spriteOf() makes a new sprite at each call, so two items that name the same picture don't
    // share a node.
    reader.registerProperty<MenuItemImage>(
        "normal", [](MenuItemImage& item, Prop value) { item.setNormalImage(spriteOf(value)); });
    reader.registerProperty<MenuItemImage>(
        "selected", [](MenuItemImage& item, Prop value) { item.setSelectedImage(spriteOf(value)); });
    reader.registerProperty<MenuItemImage>(
        "disabled", [](MenuItemImage& item, Prop value) { item.setDisabledImage(spriteOf(value)); });
    reader.registerClass<MenuItemLabel>("MenuItemLabel");
    reader.registerProperty<MenuItemLabel>("text",
                                           [](MenuItemLabel& item, Prop value) { item.setString(value.text()); });
    // The font goes directly to the inner label. Giving the item its own text again then passes
    // the change through the item's setter as well.
    reader.registerProperty<MenuItemLabel>("font", [](MenuItemLabel& item, Prop value) {
        item.label()->setFontName(value.text());
        item.setString(item.label()->string());
    });
    reader.registerProperty<MenuItemLabel>("fontSize", [](MenuItemLabel& item, Prop value) {
        item.label()->setFontSize(value.number());
        item.setString(item.label()->string());
    });

    reader.registerProperty<Control>("enabled", [](Control& control, Prop value) { control.setEnabled(value.flag()); });
    // Pairs each property name with its event, so one registration loop serves them all; a further
    // event needs only a row here.
    const std::pair<const char*, ControlEvent> events[] = {
        {"onDown", ControlEvent::Down},
        {"onUpInside", ControlEvent::UpInside},
        {"onUpOutside", ControlEvent::UpOutside},
        {"onCancel", ControlEvent::Cancel},
        {"onValueChanged", ControlEvent::ValueChanged},
    };
    for (const auto& [name, event] : events) {
        // The function is kept by the reader and runs long after this loop, so it captures `event`
        // by value; a reference would dangle.
        reader.registerProperty<Control>(
            name, [event](Control& control, Prop value) { control.addHandler(event, value.handler()); });
    }

    reader.registerClass<ControlButton>("ControlButton");
    const std::pair<const char*, ControlButton::State> states[] = {{"", ControlButton::Normal},
                                                                   {"Highlighted", ControlButton::Highlighted},
                                                                   {"Disabled", ControlButton::Disabled}};
    // Three states times three properties make nine registrations. The suffix is joined to the
    // base name, so "title" and "Highlighted" give "titleHighlighted", which sets the title of the
    // highlighted state alone.
    for (const auto& [suffix, state] : states) {
        reader.registerProperty<ControlButton>(
            std::string("title") + suffix,
            [state](ControlButton& button, Prop value) { button.setTitleFor(state, value.text()); });
        reader.registerProperty<ControlButton>(
            std::string("titleColor") + suffix,
            [state](ControlButton& button, Prop value) { button.setTitleColorFor(state, value.color()); });
        reader.registerProperty<ControlButton>(std::string("background") + suffix,
                                               [state](ControlButton& button, Prop value) {
                                                   // Made anew each time the property is applied, so
                                                   // each button and state has its own background node.
                                                   auto background = make<Scale9Sprite>();
                                                   background->setSpriteFrame(frameOf(value));
                                                   button.setBackgroundFor(state, background);
                                               });
    }
    reader.registerProperty<ControlButton>("font", [](ControlButton& button, Prop value) {
        button.titleLabel()->setFontName(value.text());
        // The label was changed without the button's knowledge. Setting the preferred size to the
        // value it already has gives the button a call of its own after the change.
        button.setPreferredSize(button.preferredSize());
    });
    reader.registerProperty<ControlButton>("fontSize", [](ControlButton& button, Prop value) {
        button.titleLabel()->setFontSize(value.number());
        button.setPreferredSize(button.preferredSize());
    });

    reader.registerClass<ControlSlider>("ControlSlider");
    reader.registerProperty<ControlSlider>("track", [](ControlSlider& slider, Prop value) {
        // setSprites() takes all three parts at once, so each of these properties passes the other
        // two back as they are. There may be no progress timer yet, hence the null check before
        // its sprite is read.
        slider.setSprites(spriteOf(value), slider.progress() ? slider.progress()->sprite() : nullptr, slider.thumb());
    });
    reader.registerProperty<ControlSlider>("progressImage", [](ControlSlider& slider, Prop value) {
        // The new sprite takes the place of the one inside the progress timer; the track and the
        // thumb stay.
        slider.setSprites(slider.track(), spriteOf(value), slider.thumb());
    });
    reader.registerProperty<ControlSlider>("thumb", [](ControlSlider& slider, Prop value) {
        slider.setSprites(slider.track(), slider.progress() ? slider.progress()->sprite() : nullptr, spriteOf(value));
    });
    // Both bounds are set together, so the other one is handed back with the value it has at that
    // moment.
    reader.registerProperty<ControlSlider>(
        "minimum", [](ControlSlider& slider, Prop value) { slider.setBounds(value.number(), slider.maximumValue()); });
    reader.registerProperty<ControlSlider>(
        "maximum", [](ControlSlider& slider, Prop value) { slider.setBounds(slider.minimumValue(), value.number()); });
    reader.registerProperty<ControlSlider>("value",
                                           [](ControlSlider& slider, Prop value) { slider.setValue(value.number()); });

    reader.registerClass<ControlStepper>("ControlStepper");
    // As with the slider, the setter takes the pair, and the button that isn't named is passed
    // back unchanged.
    reader.registerProperty<ControlStepper>(
        "minus", [](ControlStepper& stepper, Prop value) { stepper.setSprites(spriteOf(value), stepper.plus()); });
    reader.registerProperty<ControlStepper>(
        "plus", [](ControlStepper& stepper, Prop value) { stepper.setSprites(stepper.minus(), spriteOf(value)); });
    reader.registerProperty<ControlStepper>("minimum", [](ControlStepper& stepper, Prop value) {
        // Reads the present maximum first, so a layout that sets only the minimum leaves the other
        // bound as it was.
        stepper.setBounds(value.number(), stepper.maximumValue());
    });
    reader.registerProperty<ControlStepper>("maximum", [](ControlStepper& stepper, Prop value) {
        stepper.setBounds(stepper.minimumValue(), value.number());
    });
    reader.registerProperty<ControlStepper>(
        "step", [](ControlStepper& stepper, Prop value) { stepper.setStepValue(value.number()); });
    reader.registerProperty<ControlStepper>(
        "value", [](ControlStepper& stepper, Prop value) { stepper.setValue(value.number()); });
    reader.registerProperty<ControlStepper>(
        "wraps", [](ControlStepper& stepper, Prop value) { stepper.setWraps(value.flag()); });
}

void registerEditBoxAndLists(LayoutReader& reader) {
    reader.registerClass<EditBox>("EditBox");
    // setText() tells no handler, so filling the box from a layout doesn't count as typing.
    reader.registerProperty<EditBox>("text", [](EditBox& box, Prop value) { box.setText(value.text()); });
    reader.registerProperty<EditBox>("placeholder", [](EditBox& box, Prop value) { box.setPlaceholder(value.text()); });
    // "text" and "maxLength" may come in either order, because both setters cut: "abcdef" with a
    // limit of 4 ends as "abcd" each way.
    reader.registerProperty<EditBox>("maxLength", [](EditBox& box, Prop value) { box.setMaxLength(value.integer()); });
    reader.registerProperty<EditBox>("password", [](EditBox& box, Prop value) {
        // Any value that reads as false sets the plain flag, so the property can also turn a
        // password box back.
        box.setInputFlag(value.flag() ? EditBox::InputFlag::Password : EditBox::InputFlag::Plain);
    });
    // setFont() wants a name and a size together. The half not being set is read from the text
    // label, so "font" and "fontSize" don't undo each other.
    reader.registerProperty<EditBox>(
        "font", [](EditBox& box, Prop value) { box.setFont(value.text(), box.textLabel()->fontSize()); });
    reader.registerProperty<EditBox>(
        "fontSize", [](EditBox& box, Prop value) { box.setFont(box.textLabel()->fontName(), value.number()); });
    reader.registerProperty<EditBox>("fontColor", [](EditBox& box, Prop value) { box.setFontColor(value.color()); });
    reader.registerProperty<EditBox>("placeholderColor",
                                     [](EditBox& box, Prop value) { box.setPlaceholderFontColor(value.color()); });
    // No size is saved here as it is for a Scale9Sprite's own "picture", since the box stretches
    // its background to itself.
    reader.registerProperty<EditBox>("background", [](EditBox& box, Prop value) {
        auto background = make<Scale9Sprite>();
        background->setSpriteFrame(frameOf(value));
        box.setBackground(background);
    });

    reader.registerClass<ScrollView>("ScrollView");
    reader.registerProperty<ScrollView>("direction", [](ScrollView& list, Prop value) {
        // The fallback is 2, so an unknown word leaves the list scrolling both ways. The words
        // follow the order of the enum's values, as the position is cast.
        list.setDirection(static_cast<ScrollView::Direction>(choice(value, {"horizontal", "vertical", "both"}, 2)));
    });
    reader.registerProperty<ScrollView>("containerSize",
                                        [](ScrollView& list, Prop value) { list.setContainerSize(value.size()); });
    reader.registerProperty<ScrollView>("bounce",
                                        [](ScrollView& list, Prop value) { list.setBounceable(value.flag()); });
    reader.registerProperty<ScrollView>("clipping",
                                        [](ScrollView& list, Prop value) { list.setClipping(value.flag()); });

    reader.registerClass<TableView>("TableView");
    reader.registerProperty<TableView>("direction", [](TableView& table, Prop value) {
        // The words stand in another order than for ScrollView, so the position is compared, not
        // cast. Position 0, which an unknown word also gives, means vertical.
        table.setDirection(choice(value, {"vertical", "horizontal"}) == 1 ? ScrollView::Direction::Horizontal
                                                                          : ScrollView::Direction::Vertical);
    });
    reader.registerProperty<TableView>("fillOrder", [](TableView& table, Prop value) {
        // An unknown word falls back to filling from the bottom up.
        table.setFillOrder(choice(value, {"bottomUp", "topDown"}) == 1 ? TableView::FillOrder::TopDown
                                                                       : TableView::FillOrder::BottomUp);
    });
}

}  // namespace

/// The engine's own classes and what a layout may set on them. Classes registered later may set the same names on
/// their own kind.
void registerEngineClasses(LayoutReader& reader) {
    reader.registerClass<Node>("Node");
    reader.registerClass<Layer>("Layer");
    reader.registerClass<Scene>("Scene");

    // Positions and sizes go through point() and size(), while the anchor takes pair(); the
    // conversions are separate, so they shouldn't be swapped.
    reader.registerProperty<Node>("pos", [](Node& node, Prop value) { node.setPosition(value.point()); });
    reader.registerProperty<Node>("anchor", [](Node& node, Prop value) { node.setAnchor(value.pair()); });
    reader.registerProperty<Node>("size", [](Node& node, Prop value) { node.setContentSize(value.size()); });
    reader.registerProperty<Node>("scale", [](Node& node, Prop value) {
        // One value carries both factors, and each axis is set on its own.
        const Vec2 scale = value.scale();
        node.setScaleX(scale.x);
        node.setScaleY(scale.y);
    });
    reader.registerProperty<Node>("rotation", [](Node& node, Prop value) { node.setRotation(value.number()); });
    reader.registerProperty<Node>("visible", [](Node& node, Prop value) { node.setVisible(value.flag()); });
    reader.registerProperty<Node>("opacity", [](Node& node, Prop value) {
        // The clamp must come before the cast, which keeps only the low eight bits: 300 would
        // become 44 and -1 would become 255, where the clamp gives 255 and 0.
        node.setOpacity(static_cast<uint8_t>(std::clamp(value.integer(), 0, 255)));
    });
    reader.registerProperty<Node>("color", [](Node& node, Prop value) { node.setColor(value.color()); });
    reader.registerProperty<Node>("tag", [](Node& node, Prop value) { node.setTag(value.integer()); });
    reader.registerProperty<Node>("z", [](Node& node, Prop value) { node.setZOrder(value.integer()); });
    reader.registerProperty<Node>("ignoresAnchor", [](Node& node, Prop value) { node.setIgnoresAnchor(value.flag()); });

    // Tied to TouchNode and not to Node, because only touch nodes have these setters.
    reader.registerProperty<TouchNode>("touchEnabled",
                                       [](TouchNode& node, Prop value) { node.setTouchEnabled(value.flag()); });
    reader.registerProperty<TouchNode>("touchPriority",
                                       [](TouchNode& node, Prop value) { node.setTouchPriority(value.integer()); });
    reader.registerProperty<TouchNode>("swallows",
                                       [](TouchNode& node, Prop value) { node.setSwallowsTouches(value.flag()); });

    // The groups come after the basic classes, and within the last group ScrollView comes before
    // TableView, which sets "direction" again for its own kind.
    registerNodes(reader);
    registerControls(reader);
    registerEditBoxAndLists(reader);
}

}  // namespace engine
