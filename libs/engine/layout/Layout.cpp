/*
 * Turns XML layout files into trees of nodes. Parsing reads a file and its imports into plain
 * records, cached by full path; building walks those records, creates nodes through registered
 * factories and sets their properties through registered setters. Includes recurse through the
 * same steps, with one Build shared by all the files of a tree. Binding waits until that tree
 * stands: members are bound, lacking parts checked, owners told, then timelines started and handed
 * over. Problems are logged, mostly with file and line, and cost a single attribute, a subtree or
 * the whole build, depending on their kind.
 */
#include "engine/layout/Layout.h"

#include <algorithm>
#include <map>
#include <optional>
#include <unordered_map>
#include <vector>

#include <pugixml.hpp>

#include "engine/actions/Frames.h"
#include "engine/base/Log.h"
#include "engine/base/Shared.h"
#include "engine/files/FileUtils.h"
#include "engine/layout/Site.h"
#include "engine/scene/Director.h"

namespace engine {

void registerEngineClasses(LayoutReader& reader);

namespace {

using Attributes = std::vector<std::pair<std::string, std::string>>;

// An empty className means that no node was read: a file without a root keeps this default, and
// buildFile() tells it by that.
struct ParsedNode {
    std::string className;  // "include" for a nested layout
    int line = 0;
    Attributes properties;  // with the styles applied
    // The id is what timeline keys look a node up by, within its own file; the member below is
    // what the file's owner binds. Neither is passed on as a property.
    std::string id;
    std::string member;
    std::string file;
    std::vector<ParsedNode> children;
};

struct ParsedKey {
    std::string node;
    std::string property;
    std::string value;
    std::string ease;
    float time = 0;
    int line = 0;
};

struct ParsedCall {
    std::string handler;
    float time = 0;
    int line = 0;
};

struct ParsedTimeline {
    std::string name;
    float length = 0;
    std::string next;
    int line = 0;
    std::vector<ParsedKey> keys;
    std::vector<ParsedCall> calls;
};

int lineAt(std::string_view text, ptrdiff_t offset) {
    offset = std::clamp<ptrdiff_t>(offset, 0, text.size());
    return 1 + static_cast<int>(std::count(text.begin(), text.begin() + offset, '\n'));
}

// Files a and b with the last one a give "a > b > a", so that a complaint shows the whole way
// round a cycle.
std::string chain(const std::vector<std::string>& files, const std::string& last) {
    std::string text;
    for (const auto& file : files) text += file + " > ";
    return text + last;
}

// The names that a timeline key may animate, apart from the setters that nodes use. A property
// added here needs its case in the switch of makeTimelines() too, or its keys carry a default
// value.
std::optional<Property> propertyNamed(std::string_view name) {
    static const std::map<std::string_view, Property> kNames = {
        {"pos", Property::Position},    {"scale", Property::Scale}, {"rotation", Property::Rotation},
        {"opacity", Property::Opacity}, {"color", Property::Color}, {"visible", Property::Visible},
        {"frame", Property::Frame},
    };
    const auto found = kNames.find(name);
    return found == kNames.end() ? std::nullopt : std::optional(found->second);
}

/// How deep nodes may nest in one file, and files in each other by includes or imports: far more than a screen has.
constexpr int kMostDepth = 64;
// Checked against the files already open, so 16 may be open at once and the 17th is refused.
// Includes and imports are counted apart, each on its own stack.
constexpr size_t kMostFilesDeep = 16;

// Ignores the progress: 0.1 and 0.9 both give 0.
float instant(float) {
    return 0;
}

// The empty name is an entry of its own, so a key without an ease is linear, while a misspelt name
// gives nothing and is reported by the caller.
std::optional<Easing> easingNamed(std::string_view name) {
    static const std::map<std::string_view, Easing> kNames = {
        {"", easing::linear},        {"linear", easing::linear},    {"instant", instant},
        {"in", easing::in(2)},       {"out", easing::out(2)},       {"inout", easing::inOut(2)},
        {"sine-in", easing::sineIn}, {"sine-out", easing::sineOut}, {"sine-inout", easing::sineInOut},
        {"back-in", easing::backIn}, {"back-out", easing::backOut}, {"back-inout", easing::backInOut},
    };
    const auto found = kNames.find(name);
    return found == kNames.end() ? std::nullopt : std::optional(found->second);
}

}  // namespace

/// A file as read: kept, so that the next build reads nothing.
struct LayoutReader::Parsed {
    std::string file;
    ParsedNode root;
    std::map<std::string, Attributes, std::less<>> styles;
    std::vector<ParsedTimeline> timelines;
    std::string autoPlay;
};

struct LayoutReader::State {
    std::unordered_map<std::string, std::function<Ref<Node>()>> classes;
    // A name may occur more than once; applyProperties() searches from the back, so the order
    // matters.
    std::vector<std::pair<std::string, Setter>> setters;  // in order of registration
    std::vector<Batch> batches;
    // Shared and const: a build that holds a file keeps it whole even if the cache is cleared
    // meanwhile.
    std::unordered_map<std::string, std::shared_ptr<const Parsed>> files;
};

/// One file of a build: its root, and what binds to that root once the whole tree stands.
struct FileBuild {
    std::string file;
    std::string className;
    Ref<Node> root;
    // Null when the root is not a LayoutOwner; each member named in the file is then reported as
    // unknown.
    LayoutOwner* owner = nullptr;
    Ref<TimelineManager> timelines;
    // Plain pointers, used while the tree under the root keeps the nodes alive. An id given twice
    // goes to the node finished last, and a parent is finished after its children.
    std::unordered_map<std::string, Node*> ids;
    struct Bound {
        std::string name;
        Node* node;
        int line;
    };
    std::vector<Bound> members;
};

struct LayoutReader::Build {
    std::vector<std::string> files;                // being built, outermost first
    std::vector<std::unique_ptr<FileBuild>> done;  // nested ones first
    std::vector<Ref<Node>> loaded;                 // inner nodes first
    // Set by an include cycle or by includes nested too deep. It abandons the whole build, where a
    // null node alone only leaves out its subtree.
    bool refused = false;

    Ref<Node> createNode(LayoutReader& reader, FileBuild& build, const ParsedNode& parsed, Size parentSize);
    void applyProperties(LayoutReader& reader, FileBuild& build, Node& node, const ParsedNode& parsed,
                         const std::string& className, Size parentSize);
    void makeTimelines(FileBuild& build, const Parsed& parsed, Size parentSize);
};

LayoutReader& layouts() {
    return shared<LayoutReader>();
}

// The engine's own classes come first, so whatever is registered later takes precedence over them.
LayoutReader::LayoutReader() : mState(std::make_unique<State>()) {
    registerEngineClasses(*this);
}

// Defined here because destroying the state through its unique_ptr needs the complete State type.
LayoutReader::~LayoutReader() = default;

// A second registration under the same name replaces the first, so a factory can be overridden.
void LayoutReader::registerClass(std::string name, std::function<Ref<Node>()> create) {
    mState->classes[std::move(name)] = std::move(create);
}

bool LayoutReader::hasClass(std::string_view name) const {
    return mState->classes.contains(std::string(name));
}

// Adds to the setters of that name and replaces none: an older one still gets its turn when a
// newer one returns false.
void LayoutReader::registerSetter(std::string name, Setter set) {
    mState->setters.emplace_back(std::move(name), std::move(set));
}

void LayoutReader::registerBatch(Batch batch) {
    mState->batches.push_back(std::move(batch));
}

void LayoutReader::wrongRoot(std::string_view file) {
    complain("{}: the root is not of the class that asked for it", file);
}

// Drops everything at once, which matters because a cached file holds copies of the styles and
// timelines it imported: dropping only the imported file would leave those copies stale.
void LayoutReader::forgetFiles() {
    mState->files.clear();
}

// The first member with the name decides. If it does not take the node, the answer is WrongType
// and no further member is tried; Unknown means that no name matched.
Binding bindMembers(std::string_view name, Node* node, std::initializer_list<Member> members) {
    for (const auto& member : members) {
        if (member.name() == name) return member.take(node) ? Binding::Taken : Binding::WrongType;
    }
    return Binding::Unknown;
}

// Reading files

std::shared_ptr<const LayoutReader::Parsed> LayoutReader::parse(const std::string& file,
                                                                std::vector<std::string>& importing) {
    // The cache goes by the resolved path, so two spellings that resolve to one path share an
    // entry. The cycle check below compares names as written.
    const std::string path = fileUtils().fullPathForFilename(file);
    if (const auto cached = mState->files.find(path); !path.empty() && cached != mState->files.end()) {
        return cached->second;
    }
    // A file enters the cache only once it is fully parsed, so one that is still being read gets
    // past the lookup above and is caught here.
    if (std::find(importing.begin(), importing.end(), file) != importing.end()) {
        complain("{} imports itself: {}", file, chain(importing, file));
        return nullptr;
    }
    if (importing.size() >= kMostFilesDeep) {
        complain("{} imports more than {} files deep: {}", importing.front(), kMostFilesDeep, chain(importing, file));
        return nullptr;
    }
    // An unresolved path and a failed read both end in the same complaint, with the name as it was
    // asked for.
    const auto text = path.empty() ? std::nullopt : fileUtils().readFile(path);
    if (!text) {
        complain("no layout file {}", file);
        return nullptr;
    }

    pugi::xml_document document;
    const auto result = document.load_buffer(text->data(), text->size());
    if (!result) {
        complain("{}:{}: {}", file, lineAt(*text, result.offset), result.description());
        return nullptr;
    }
    const auto line = [&](const pugi::xml_node& node) { return lineAt(*text, node.offset_debug()); };
    const auto fault = [&](const pugi::xml_node& node, std::string_view why) {
        complain("{}:{}: {}", file, line(node), why);
    };
    // Reads a whole attribute as seconds, and reports and gives 0 for anything else. "1.5" is read
    // to its end and gives 1.5; "1.5s" stops at 3 of 4 characters and gives 0; "-1" is read fully
    // but raised to 0. A missing attribute is an empty text, on which stof throws, so it is
    // reported as well.
    const auto time = [&](const pugi::xml_node& node, const char* name) {
        const auto value = node.attribute(name);
        const std::string text = value.value();
        size_t end = 0;
        float seconds = 0;
        try {
            seconds = std::stof(text, &end);
        } catch (const std::exception&) {
            end = std::string::npos;
        }
        if (end != text.size() || seconds < 0) fault(node, fmt::format("{}=\"{}\" is not a time", name, text));
        return end == text.size() ? std::max(seconds, 0.f) : 0.f;
    };

    const pugi::xml_node top = document.document_element();
    if (std::string_view(top.name()) != "layout") {
        fault(top, "a layout file holds one <layout> element");
        return nullptr;
    }

    auto parsed = std::make_shared<Parsed>();
    parsed->file = file;
    // Taken from this file alone: an import brings styles and timelines, but not its autoplay.
    parsed->autoPlay = top.attribute("autoplay").value();
    bool hasRoot = false;

    // Attributes with the styles that they name applied first, in order.
    const auto styled = [&](const pugi::xml_node& element, std::initializer_list<std::string_view> apart,
                            ParsedNode* into) {
        Attributes attributes;
        // Replaces a value in place, so an attribute keeps the position where its name first came
        // up. With a style giving pos then color, an own pos changes the first value and the order
        // stays pos, color.
        const auto put = [&](const std::string& name, const std::string& value) {
            const auto same = std::find_if(attributes.begin(), attributes.end(),
                                           [&](const auto& attribute) { return attribute.first == name; });
            if (same != attributes.end()) {
                same->second = value;
            } else {
                attributes.emplace_back(name, value);
            }
        };
        for (const auto& attribute : element.attributes()) {
            const std::string name = attribute.name();
            if (name != "style") continue;
            std::string_view names = attribute.value();
            // Splits the names at spaces. Two spaces in a row give an empty piece, which is
            // skipped. With "a b", b is applied second and wins over a.
            while (!names.empty()) {
                const auto space = names.find(' ');
                const std::string style(names.substr(0, space));
                names = space == names.npos ? std::string_view() : names.substr(space + 1);
                if (style.empty()) continue;
                // Only styles read so far are found, so a style has to be declared or imported
                // above the element that names it.
                const auto found = parsed->styles.find(style);
                if (found == parsed->styles.end()) {
                    fault(element, fmt::format("no style named \"{}\"", style));
                    continue;
                }
                for (const auto& [key, value] : found->second) put(key, value);
            }
        }
        // A second pass, so that the element's own attributes win over its styles wherever "style"
        // stands among them.
        for (const auto& attribute : element.attributes()) {
            const std::string name = attribute.name();
            if (name == "style") continue;
            // Only nodes pass an into. For a <style> it is null, and an id or member there stays
            // an ordinary attribute.
            if (into && name == "id") {
                into->id = attribute.value();
            } else if (into && name == "member") {
                into->member = attribute.value();
            } else if (std::find(apart.begin(), apart.end(), name) == apart.end()) {
                put(name, attribute.value());
            }
        }
        return attributes;
    };

    // Nodes deeper than any screen needs are refused: each level of the tree costs every walk of it some stack.
    int depth = 0;
    std::optional<pugi::xml_node> tooDeep;
    const std::function<ParsedNode(const pugi::xml_node&)> node = [&](const pugi::xml_node& element) {
        ParsedNode parsedNode;
        // The root counts as 1, so level 64 is still read and level 65 is not. The empty node
        // returned here never reaches a build: tooDeep makes the caller refuse the whole file.
        if (++depth > kMostDepth) {
            if (!tooDeep) tooDeep = element;
            --depth;
            return parsedNode;
        }
        parsedNode.className = element.name();
        parsedNode.line = line(element);
        parsedNode.properties = styled(element, {"file"}, &parsedNode);
        if (parsedNode.className == "include") {
            parsedNode.file = element.attribute("file").value();
            if (parsedNode.file.empty()) fault(element, "an <include> names its file");
        }
        for (const auto& child : element.children()) {
            if (child.type() == pugi::node_element) parsedNode.children.push_back(node(child));
        }
        --depth;
        return parsedNode;
    };

    for (const auto& element : top.children()) {
        if (element.type() != pugi::node_element) continue;
        const std::string_view kind = element.name();
        if (kind == "import") {
            // On the stack only while the import is read, so two files may import the same third
            // one without it counting as a cycle.
            importing.push_back(file);
            const auto imported = parse(element.attribute("file").value(), importing);
            importing.pop_back();
            // A failed import fails the importing file too, and since that one is not cached
            // either, the next build tries both again.
            if (!imported) return nullptr;
            // The order in the file decides: an import replaces styles and timelines of the same
            // name read before it, and those declared after it replace the imported ones. The
            // import's root node is ignored.
            for (const auto& [name, style] : imported->styles) parsed->styles[name] = style;
            for (const auto& timeline : imported->timelines) {
                std::erase_if(parsed->timelines, [&](const auto& other) { return other.name == timeline.name; });
                parsed->timelines.push_back(timeline);
            }
        } else if (kind == "style") {
            const std::string name = element.attribute("name").value();
            if (name.empty()) fault(element, "a <style> has a name");
            // Resolved here and now: a style that names another one holds a copy of its
            // attributes, and redeclaring the other later does not change it.
            parsed->styles[name] = styled(element, {"name"}, nullptr);
        } else if (kind == "timeline") {
            ParsedTimeline timeline{element.attribute("name").value()};
            if (timeline.name.empty()) fault(element, "a <timeline> has a name");
            timeline.next = element.attribute("next").value();
            timeline.line = line(element);
            float end = 0;
            for (const auto& step : element.children()) {
                if (step.type() != pugi::node_element) continue;
                if (std::string_view(step.name()) == "key") {
                    timeline.keys.push_back({step.attribute("node").value(), step.attribute("property").value(),
                                             step.attribute("value").value(), step.attribute("ease").value(),
                                             time(step, "t"), line(step)});
                    end = std::max(end, timeline.keys.back().time);
                } else if (std::string_view(step.name()) == "call") {
                    timeline.calls.push_back({step.attribute("handler").value(), time(step, "t"), line(step)});
                    end = std::max(end, timeline.calls.back().time);
                } else {
                    fault(step, fmt::format("a <timeline> holds <key> and <call>, not <{}>", step.name()));
                }
            }
            // Without a length, the timeline lasts until its latest key or call: keys at 0 and 0.4
            // with a call at 0.6 give 0.6. A given length is used even if it is shorter.
            timeline.length = element.attribute("length") ? time(element, "length") : end;
            std::erase_if(parsed->timelines, [&](const auto& other) { return other.name == timeline.name; });
            parsed->timelines.push_back(std::move(timeline));
        } else if (hasRoot) {
            fault(element, "a layout has one root node");
        } else {
            parsed->root = node(element);
            hasRoot = true;
            if (tooDeep) {
                fault(*tooDeep, fmt::format("nodes nest deeper than {}", kMostDepth));
                return nullptr;
            }
        }
    }
    // A file that is being imported may do without a root, as it may hold nothing but styles and
    // timelines.
    if (!hasRoot && importing.empty()) {
        fault(top, "the layout has no root node");
        return nullptr;
    }
    // Files with lesser complaints are cached as well, so those complaints are not repeated until
    // forgetFiles(). Refused files never get here.
    mState->files[path] = parsed;
    return parsed;
}

// Building

Ref<Node> LayoutReader::build(std::string_view file) {
    Build build;
    // The outermost root has no parent yet, so the window's size stands in for the parent's.
    const Ref<Node> root = buildFile(build, std::string(file), winSize());
    if (!root || build.refused) return nullptr;

    for (const auto& done : build.done) {
        for (const auto& [name, node, line] : done->members) {
            // A failed binding is only reported here; whether the owner can do without the member
            // is for lackedParts() to say.
            const Binding binding = done->owner ? done->owner->bindMember(name, node) : Binding::Unknown;
            if (binding == Binding::WrongType) {
                complain("{}:{}: the member {} of {} is not of that node's type", done->file, line, name,
                         done->className);
            } else if (binding == Binding::Unknown) {
                complain("{}:{}: {} has no member named {}", done->file, line, done->className, name);
            }
        }
    }
    // A class is not told it is loaded with members it relies on missing: an update's layout may lack any.
    for (const auto& node : build.loaded) {
        const std::vector<std::string> lacked = dynamic_cast<LayoutOwner*>(node.get())->lackedParts();
        if (!lacked.empty()) {
            std::string parts;
            for (const std::string& part : lacked) parts += (parts.empty() ? "" : ", ") + part;
            complain("{}: refused, as a node of it lacks {}", file, parts);
            return nullptr;
        }
    }
    // Runs only after every node has passed the check above, so no node is told it is loaded in a
    // tree that is then refused. The cast cannot fail, as createNode() lists only LayoutOwners.
    for (const auto& node : build.loaded) dynamic_cast<LayoutOwner*>(node.get())->onLayoutLoaded();
    // Started after the owners were told, and over all files before the first onTimelines(), so an
    // owner is handed a manager whose autoplay has already been requested.
    for (const auto& done : build.done) {
        if (!done->timelines->autoPlay().empty()) done->timelines->play(done->timelines->autoPlay());
    }
    for (const auto& done : build.done) {
        if (done->owner) done->owner->onTimelines(*done->timelines);
    }
    return root;
}

Ref<Node> LayoutReader::buildFile(Build& build, const std::string& file, Size parentSize) {
    // Looks only at files that are still open: a may include b twice side by side, but a > b > a
    // is refused.
    if (std::find(build.files.begin(), build.files.end(), file) != build.files.end()) {
        complain("{} includes itself: {}", build.files.front(), chain(build.files, file));
        build.refused = true;
        return nullptr;
    }
    if (build.files.size() >= kMostFilesDeep) {
        complain("{} includes more than {} files deep: {}", build.files.front(), kMostFilesDeep,
                 chain(build.files, file));
        build.refused = true;
        return nullptr;
    }
    std::vector<std::string> importing;
    const auto parsed = parse(file, importing);
    if (!parsed) return nullptr;
    // Reached when the file was cached by way of an import, where a missing root is allowed.
    if (parsed->root.className.empty()) {
        complain("{} has no root node: it can only be imported", file);
        return nullptr;
    }

    auto done = std::make_unique<FileBuild>();
    done->file = file;
    done->className = parsed->root.className;
    build.files.push_back(file);
    const Ref<Node> root = build.createNode(*this, *done, parsed->root, parentSize);
    build.files.pop_back();
    if (!root || build.refused) return nullptr;

    // Comes after the nodes, because the keys look up ids that createNode() collects. Each file
    // has its own ids, so a key cannot name a node inside an included file, only the include
    // itself.
    build.makeTimelines(*done, *parsed, parentSize);
    root->setUserObject(done->timelines);
    build.done.push_back(std::move(done));
    return root;
}

// Creates one node with its subtree, depth first. Null leaves the node out while its siblings are
// still built, unless refused is set, which unwinds every level.
Ref<Node> LayoutReader::Build::createNode(LayoutReader& reader, FileBuild& build, const ParsedNode& parsed,
                                          Size parentSize) {
    Ref<Node> node;
    if (parsed.className == "include") {
        if (parsed.file.empty()) return nullptr;
        node = reader.buildFile(*this, parsed.file, parentSize);
        if (!node) return nullptr;
        // The included file is finished by now, so properties on the <include> are applied over
        // those its root set itself. They belong to the outer file, and so use its owner and its
        // lines.
        applyProperties(reader, build, *node, parsed, parsed.file, parentSize);
    } else {
        const auto found = reader.mState->classes.find(parsed.className);
        if (found == reader.mState->classes.end()) {
            complain("{}:{}: no node class named {}", build.file, parsed.line, parsed.className);
            return nullptr;
        }
        node = found->second();
        if (!node) return nullptr;  // its class has complained
        // Set before the properties are applied, since the root's own properties already pass the
        // owner on in their Site.
        if (!build.root) {
            build.root = node;
            build.owner = dynamic_cast<LayoutOwner*>(node.get());
        }
        // Before the children, because each child is given this node's content size as its parent
        // size.
        applyProperties(reader, build, *node, parsed, parsed.className, parentSize);
        for (const auto& child : parsed.children) {
            if (const Ref<Node> made = createNode(reader, build, child, node->contentSize())) node->addChild(made);
            if (refused) return nullptr;
        }
        // Listed after its children, which is what puts inner nodes first.
        if (dynamic_cast<LayoutOwner*>(node.get())) loaded.push_back(node);
    }
    if (!parsed.id.empty()) build.ids[parsed.id] = node;
    if (!parsed.member.empty()) build.members.push_back({parsed.member, node, parsed.line});
    return node;
}

void LayoutReader::Build::applyProperties(LayoutReader& reader, FileBuild& build, Node& node, const ParsedNode& parsed,
                                          const std::string& className, Size parentSize) {
    const LayoutValue::Site site{build.file, parsed.line, className, parentSize, build.owner, build.className};
    const auto& setters = reader.mState->setters;
    // Holds pointers into the reader's batches, so nothing called from here may register another
    // batch: growing that vector would leave them dangling.
    std::vector<const Batch*> begun;
    if (!parsed.properties.empty()) {
        // A batch is ended only if its begin() returned true, and a node without properties begins
        // none.
        for (const Batch& batch : reader.mState->batches) {
            if (batch.begin(node)) begun.push_back(&batch);
        }
    }
    for (const auto& [name, text] : parsed.properties) {
        const LayoutValue value(site, name, text);
        // Tries the newest setter of the name first and stops at the first that returns true. One
        // that returns false passes the value on to older ones, and the complaint comes only when
        // none is left.
        const bool set = std::any_of(setters.rbegin(), setters.rend(), [&](const auto& setter) {
            return setter.first == name && setter.second(node, value);
        });
        if (!set) complain("{}:{}: {} has no property \"{}\"", build.file, parsed.line, className, name);
    }
    for (const Batch* batch : begun) batch->end(node);
}

void LayoutReader::Build::makeTimelines(FileBuild& build, const Parsed& parsed, Size parentSize) {
    build.timelines = make<TimelineManager>(build.root, build.file);
    build.timelines->setAutoPlay(parsed.autoPlay);
    for (const auto& source : parsed.timelines) {
        auto timeline = make<Timeline>(source.name, source.length);
        if (!source.next.empty()) {
            // Looks through all the timelines of the file, so one may go on to a later one, or to
            // itself. With an unknown name it gets no next.
            const bool known =
                std::ranges::any_of(parsed.timelines, [&](const auto& other) { return other.name == source.next; });
            if (known) {
                timeline->setNext(source.next);
            } else {
                complain("{}:{}: timeline \"{}\" goes on to \"{}\", which the file lacks", build.file, source.line,
                         source.name, source.next);
            }
        }
        std::vector<Track> tracks;
        for (const auto& key : source.keys) {
            const auto fault = [&](std::string_view why) { complain("{}:{}: {}", build.file, key.line, why); };
            // A key without a node animates the root of the file.
            Node* node = build.root;
            if (!key.node.empty()) {
                const auto found = build.ids.find(key.node);
                if (found == build.ids.end()) {
                    fault(fmt::format("no node with the id \"{}\"", key.node));
                    continue;
                }
                node = found->second;
            }
            const auto property = propertyNamed(key.property);
            const auto easing = easingNamed(key.ease);
            // Both names are checked before the key is dropped, so a key with two mistakes has
            // both reported at once.
            if (!property) fault(fmt::format("a timeline has no property \"{}\"", key.property));
            if (!easing) fault(fmt::format("no easing named \"{}\"", key.ease));
            if (!property || !easing) continue;

            // The file's root has not been added to a parent at this point, even in an include, so
            // the size handed down takes the parent's place.
            const Size around = node->parent() ? node->parent()->contentSize() : parentSize;
            const LayoutValue::Site site{build.file, key.line, "a timeline", around, build.owner, build.className};
            const LayoutValue value(site, key.property, key.value);
            KeyValue keyValue;
            // The property decides how the text is read: position as a point, opacity and rotation
            // as a number, and so on. Frames are looked up by the raw text.
            switch (*property) {
                case Property::Position:
                    keyValue = value.point();
                    break;
                case Property::Scale:
                    keyValue = value.scale();
                    break;
                case Property::Rotation:
                case Property::Opacity:
                    keyValue = value.number();
                    break;
                case Property::Color:
                    keyValue = value.color();
                    break;
                case Property::Visible:
                    keyValue = value.flag();
                    break;
                case Property::Frame:
                    keyValue = findFrame(key.value);
                    break;
            }
            // One track per node and property: pos, opacity and pos again on one node make two
            // tracks, the first with two keys. Nodes are compared by pointer, so the root reached
            // by its id and by an empty name shares a track. Keys keep the order of the file.
            auto track = std::find_if(tracks.begin(), tracks.end(), [&](const Track& track) {
                return track.node.get() == node && track.property == *property;
            });
            // Inserting may move the vector's contents, so the iterator is taken anew from
            // insert().
            if (track == tracks.end()) track = tracks.insert(tracks.end(), Track{node, *property, {}});
            track->keys.push_back({key.time, std::move(keyValue), *easing});
        }
        for (auto& track : tracks) timeline->addTrack(std::move(track));
        for (const auto& call : source.calls) {
            const LayoutValue::Site site{build.file, call.line, "a timeline", parentSize, build.owner, build.className};
            // A call whose handler comes back empty adds no cue; the rest of the timeline stays.
            if (Handler handler = LayoutValue(site, "handler", call.handler).handler()) {
                // The cue keeps its own copy of the handler, as the local one is gone by the time
                // it plays.
                timeline->addCue({call.time, [handler] { handler(nullptr); }});
            }
        }
        build.timelines->add(timeline);
    }
}

}  // namespace engine
