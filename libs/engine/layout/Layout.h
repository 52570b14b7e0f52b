// The layout reader: builds node trees from the game's layout files (`<Class>.ccbi`, see docs/layout-format.md).
#pragma once

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/timeline/Timeline.h"

namespace engine {

class Node;

/// What a menu item, a control or a timeline calls by name. `sender` is the node that called, or null for a timeline.
using Handler = std::function<void(Node* sender)>;

/// How a class took a node that its layout bound to a member name.
enum class Binding { Taken, WrongType, Unknown };

/// A node class whose layout binds names to it. The names of a file go to the root of that file, and only to it.
class LayoutOwner {
public:
    virtual Binding bindMember(std::string_view /*name*/, Node* /*node*/) { return Binding::Unknown; }
    /// Null for a name the class does not know.
    virtual Handler handlerNamed(std::string_view /*name*/) { return nullptr; }
    /// What the class cannot do without and its layout did not give, asked once the members are bound: a layout
    /// whose nodes lack any is refused before they are told they are loaded.
    virtual std::vector<std::string> lackedParts() { return {}; }
    /// Told once its children are complete, inner nodes first, after the members were bound.
    virtual void onLayoutLoaded() {}
    /// Handed the timelines of its file after every node of the build was loaded; nested roots first.
    virtual void onTimelines(TimelineManager& /*timelines*/) {}

protected:
    ~LayoutOwner() = default;
};

/// One member for `bindMembers`: a name and the field that takes a node of the field's type.
class Member {
public:
    template <class T>
    Member(std::string_view name, Ref<T>& field)
        : mName(name), mTake([&field](Node* node) {
              field = dynamic_cast<T*>(node);
              return field != nullptr;
          }) {}

    std::string_view name() const { return mName; }
    bool take(Node* node) const { return mTake(node); }

private:
    std::string_view mName;
    std::function<bool(Node*)> mTake;
};

/// For `LayoutOwner::bindMember`: `return bindMembers(name, node, {{"mMenu", mMenu}, {"mTitle", mTitle}});`. A node of
/// the wrong type leaves the member empty.
Binding bindMembers(std::string_view name, Node* node, std::initializer_list<Member> members);

/// For `LayoutOwner::handlerNamed`: `return handlerIn(name, this, {{"onClose", &Box::onClose}});`.
template <class T>
Handler handlerIn(std::string_view name, T* self,
                  std::initializer_list<std::pair<std::string_view, void (T::*)(Node*)>> list) {
    for (const auto& entry : list) {
        if (entry.first == name) return [self, method = entry.second](Node* sender) { (self->*method)(sender); };
    }
    return nullptr;
}

/// The text of one property of a node in a layout, with its place in the file. Its readers complain, naming the file
/// and line, about text they cannot read, and give an empty value.
class LayoutValue {
public:
    struct Site;
    LayoutValue(const Site& site, std::string_view name, std::string_view text)
        : mSite(site), mName(name), mText(text) {}

    std::string_view name() const { return mName; }
    std::string_view text() const { return mText; }

    float number() const;
    int integer() const;
    bool flag() const;
    /// "x,y" in plain numbers.
    Vec2 pair() const;
    /// "x" for both, or "x,y".
    Vec2 scale() const;
    /// "#rrggbb", "#rrggbbaa" or "r,g,b".
    Color color() const;
    /// "x,y" in points from the parent's bottom left, a share of the parent ("50%"), or from its edges and centre:
    /// "l+10", "c", "r-10" across and "b+10", "c", "t-20" up.
    Vec2 point() const;
    /// "w,h", each in points or a share of the parent ("100%-20").
    Size size() const;
    /// The handler of that name on the root of the file; null with a complaint when it has none.
    Handler handler() const;

    /// Complains about this value.
    void fault(std::string_view why) const;

private:
    const Site& mSite;
    std::string_view mName;
    std::string_view mText;
};

/// Knows the node classes by name with their properties, and builds layouts. Files are read once: the parsed form is
/// kept for the next build.
class LayoutReader {
public:
    LayoutReader();
    ~LayoutReader();

    /// A class that a layout may name. Registering a name again replaces it.
    template <class T>
    void registerClass(std::string name) {
        registerClass(std::move(name), [] { return Ref<Node>(make<T>()); });
    }
    void registerClass(std::string name, std::function<Ref<Node>()> create);
    bool hasClass(std::string_view name) const;

    /// A property of every node that is a `T`. Where a class and its base both have one of the name, the one
    /// registered last is used.
    template <class T>
    void registerProperty(std::string name, std::function<void(T&, const LayoutValue&)> set) {
        registerSetter(std::move(name), [set = std::move(set)](Node& node, const LayoutValue& value) {
            auto* typed = dynamic_cast<T*>(&node);
            if (typed) set(*typed, value);
            return typed != nullptr;
        });
    }

    /// The properties of every node that is a `T` are set between `begin` and `end`: for a class that would redo the
    /// same work for each of them (a label measures its text again for each of text, face and size) and can do it
    /// once at the end. `end` runs before the node's children are made.
    template <class T>
    void registerBatch(std::function<void(T&)> begin, std::function<void(T&)> end) {
        registerBatch(Batch{[begin = std::move(begin)](Node& node) {
                                auto* typed = dynamic_cast<T*>(&node);
                                if (typed) begin(*typed);
                                return typed != nullptr;
                            },
                            [end = std::move(end)](Node& node) { end(static_cast<T&>(node)); }});
    }

    /// The root of the layout in `file`, not in any parent, with its timelines handed over; null, with a complaint,
    /// when the file is missing or malformed, includes itself, its root class is unknown, or a node of it lacks
    /// parts that its class cannot do without.
    Ref<Node> build(std::string_view file);
    /// Null, with a complaint, too when the root is not a `T`.
    template <class T>
    Ref<T> build(std::string_view file) {
        const Ref<Node> root = build(file);
        auto* typed = dynamic_cast<T*>(root.get());
        if (root && !typed) wrongRoot(file);
        return typed;
    }

    /// Forgets the parsed files, so that the next build reads them again.
    void forgetFiles();

private:
    struct Parsed;
    struct Build;
    using Setter = std::function<bool(Node&, const LayoutValue&)>;
    struct Batch {
        std::function<bool(Node&)> begin;  // false for a node of another class
        std::function<void(Node&)> end;
    };

    void registerSetter(std::string name, Setter set);
    void registerBatch(Batch batch);
    void wrongRoot(std::string_view file);
    std::shared_ptr<const Parsed> parse(const std::string& file, std::vector<std::string>& importing);
    Ref<Node> buildFile(Build& build, const std::string& file, Size parentSize);

    struct State;
    std::unique_ptr<State> mState;
};

LayoutReader& layouts();

}  // namespace engine
