// The shape of every class that is built from a layout: screens, popups, list cells and widgets.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <source_location>
#include <string>
#include <string_view>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/base/Log.h"
#include "engine/layout/Layout.h"
#include "engine/scene/Node.h"
#include "engine/timeline/Timeline.h"
#include "services/text/Format.h"
#include "views/components/Stage.h"

/// A source file's path from the source tree's top, without its extension: "Classes/views/components/HelpLayer".
std::string sourcePathOf(std::string_view file);

/// The readable name of an object's class, for complaints.
std::string classNameOf(const std::type_info& type);
template <class T>
std::string classNameOf(const T& object) {
    return classNameOf(typeid(object));
}

class MessageBoxLayer;
/// See MessageBoxLayer.h.
engine::Ref<MessageBoxLayer> confirm(engine::Node& owner, uint32_t tipId, std::initializer_list<FormatArg> args,
                                     std::function<void()> then);

/// The parts of its layout that a class names, said once in `LayoutClass::parts`: the reader binds members and
/// resolves handlers through it, and the layout check finds what the file lacks.
class LayoutParts {
public:
    enum class Mode { Bind, Resolve, Check };

    /// A field that takes the node bound to `name`. A node of another type leaves it empty, with a complaint that
    /// names the source line saying the member (`where`, left to its default).
    template <class T>
    void member(std::string_view name, engine::Ref<T>& field,
                std::source_location where = std::source_location::current()) {
        if (mMode == Mode::Check) {
            if (!field) lack("member", name);
        } else if (mMode == Mode::Bind && name == mName) {
            field = dynamic_cast<T*>(mNode);
            mBinding = field ? engine::Binding::Taken : engine::Binding::WrongType;
            mWhere = where;
        }
    }
    /// A method that a menu item, a control or a timeline calls by name.
    template <class Self>
    void handler(std::string_view name, void (Self::*method)(engine::Node*)) {
        if (mMode == Mode::Check) {
            if (!resolved(name)) lack("handler", name);
        } else if (mMode == Mode::Resolve && name == mName) {
            auto* self = dynamic_cast<Self*>(mSelf);
            mHandler = [self, method](engine::Node* sender) { (self->*method)(sender); };
        }
    }
    /// A method that a layout may call by name and need not: a layout that leaves it out lacks nothing.
    template <class Self>
    void mayHandle(std::string_view name, void (Self::*method)(engine::Node*)) {
        if (mMode != Mode::Check) handler(name, method);
    }
    /// A timeline that the class plays.
    void timeline(std::string_view name);
    /// A node that the class reaches from a member by child tags, one tag a level, and reads as a `T`:
    /// `parts.child<engine::Label>("mAddAttributeNode", {2})`, `parts.child("mMenu", {2, 1})` for child 1 of the
    /// menu's child 2. An empty member starts from the root. Only the check looks at it.
    template <class T = engine::Node>
    void child(std::string_view member, std::initializer_list<int> tags) {
        if (mMode != Mode::Check) return;
        engine::Node* node = walk(member, tags);
        if (!node || !dynamic_cast<T*>(node)) lack("child", childPath(member, tags));
    }

    // For `Screen` and the layout check.

    LayoutParts(Mode mode, engine::Node* self, std::string_view name = {}, engine::Node* node = nullptr)
        : mMode(mode), mSelf(self), mName(name), mNode(node) {}
    engine::Binding binding() const { return mBinding; }
    /// Where the class names the member last bound.
    const std::source_location& where() const { return mWhere; }
    engine::Handler takeHandler() { return std::move(mHandler); }
    /// What the check found missing: "member mMenu", "handler onClose", "timeline in".
    const std::vector<std::string>& lacks() const { return mLacks; }
    /// For the check: the handler names that the layout asked for.
    std::function<bool(std::string_view)> resolved;
    /// For the check: the node bound to a member, or null.
    std::function<engine::Node*(std::string_view)> bound;

private:
    void lack(std::string_view kind, std::string_view name);
    engine::Node* walk(std::string_view member, std::initializer_list<int> tags) const;
    static std::string childPath(std::string_view member, std::initializer_list<int> tags);

    Mode mMode;
    engine::Node* mSelf;
    std::string_view mName;
    engine::Node* mNode;
    engine::Binding mBinding = engine::Binding::Unknown;
    std::source_location mWhere;
    engine::Handler mHandler;
    std::vector<std::string> mLacks;
};

/// Finds the nodes that a layout bound to members by name: for tests that tap what a player would tap.
class BoundMembers {
public:
    virtual engine::Node* boundMember(std::string_view name) const = 0;

protected:
    ~BoundMembers() = default;
};

/// What every layout class shares, whatever engine node it is: `class HelpLayer : public Screen<engine::Layer>`.
///
/// The class says its members, handlers and timelines once, in `parts`; it keeps its layout's timelines; and what it
/// takes in `onEnter` through `stage()` is given back when it leaves.
template <class Base>
class Screen : public Staged<Base>, public engine::LayoutOwner, public BoundMembers {
public:
    using Staged<Base>::Staged;

    engine::Node* boundMember(std::string_view name) const override {
        for (const auto& [known, node] : mBound) {
            if (known == name) return node.get();
        }
        return nullptr;
    }

    engine::TimelineManager* getAnimationManager() const { return mTimelines; }
    void setAnimationManager(engine::TimelineManager* timelines) { mTimelines = timelines; }
    /// Plays a timeline of the layout.
    void run(std::string_view name) {
        if (mTimelines) {
            mTimelines->play(name);
        } else {
            engine::complain("{} has no timelines to play {}", classNameOf(*this), name);
        }
    }

    /// Asks the player to confirm the tip, filled with `args`, and runs `then` once on confirm; the box cannot
    /// outlive this screen: `confirm(Tip::kDeleteFriend, {name, level}, [this] { remove(); })`.
    void confirm(uint32_t tipId, std::initializer_list<FormatArg> args, std::function<void()> then) {
        ::confirm(*this, tipId, args, std::move(then));
    }

    /// What the layout check lists as missing from the file that built this object.
    std::vector<std::string> lacks() {
        LayoutParts parts(LayoutParts::Mode::Check, this);
        parts.resolved = [this](std::string_view name) {
            for (const auto& known : mResolved) {
                if (known == name) return true;
            }
            return false;
        };
        parts.bound = [this](std::string_view name) { return boundMember(name); };
        this->parts(parts);
        return parts.lacks();
    }

    /// The members and the nodes below them that the class reads and the layout did not give: without them the
    /// layout is refused. A handler or a timeline that is missing only does nothing.
    std::vector<std::string> lackedParts() override {
        std::vector<std::string> lacked = lacks();
        std::erase_if(lacked, [](const std::string& part) {
            return !part.starts_with("member ") && !part.starts_with("child ");
        });
        return lacked;
    }

protected:
    /// Names the layout's members, handlers and timelines.
    virtual void parts(LayoutParts&) {}
    /// A timeline came to its end.
    virtual void onTimelineFinished(const std::string& /*name*/) {}

    engine::Binding bindMember(std::string_view name, engine::Node* node) override {
        // Every layout class knows its timelines by this name; a layout binds only nodes to members, so it can only
        // fail.
        if (name == kTimelinesMember) {
            complainMistyped(std::source_location::current());
            return engine::Binding::WrongType;
        }
        LayoutParts parts(LayoutParts::Mode::Bind, this, name, node);
        this->parts(parts);
        if (parts.binding() != engine::Binding::Unknown) {
            std::erase_if(mBound, [name](const auto& bound) { return bound.first == name; });
        }
        if (parts.binding() == engine::Binding::WrongType) {
            complainMistyped(parts.where());
        } else if (parts.binding() == engine::Binding::Taken) {
            mBound.emplace_back(std::string(name), node);
        }
        return parts.binding();
    }
    engine::Handler handlerNamed(std::string_view name) override {
        LayoutParts parts(LayoutParts::Mode::Resolve, this, name);
        this->parts(parts);
        engine::Handler handler = parts.takeHandler();
        if (handler) mResolved.emplace_back(name);
        return handler;
    }
    void onTimelines(engine::TimelineManager& timelines) override {
        mTimelines = &timelines;
        timelines.setCompletionHandler([this](const std::string& name) { onTimelineFinished(name); });
    }

private:
    static constexpr std::string_view kTimelinesMember = "mAnimationManager";

    /// The class's own line for a member left empty: the source file, the binding and the line naming the member.
    static void complainMistyped(const std::source_location& where) {
        engine::complain("{} function:{} line:{}", sourcePathOf(where.file_name()), "bindMember", where.line());
    }

    engine::Ref<engine::TimelineManager> mTimelines;
    std::vector<std::string> mResolved;
    std::vector<std::pair<std::string, engine::Weak<engine::Node>>> mBound;
};

/// Builds `T` from `file` and, when `add` is set, adds it to `parent` at `zOrder`. Null, adding nothing, when the file
/// cannot be built or its root is not a `T`.
template <class T>
engine::Ref<T> loadScreen(std::string_view file, engine::Node* parent, bool add, int zOrder = 0) {
    engine::Ref<T> root = engine::layouts().build<T>(file);
    if (root && add && parent) parent->addChild(root, zOrder);
    return root;
}
