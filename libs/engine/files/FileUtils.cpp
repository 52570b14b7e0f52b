/*
 * Turns a file name into a full path, reads the file and, for a property list, parses its XML into
 * a tree of Values. A name passes through the renaming table, then a cache of earlier hits, then
 * the search folders, and the readers all start from that path. Public methods take the one mutex
 * directly or through one another; it is not recursive, so code that holds it must not call them.
 * Whatever changes the root, the search paths or the renaming also empties the cache. Parse faults
 * travel as a text and an offset, which becomes a line number last.
 */
#include "engine/files/FileUtils.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <SDL.h>
#include <pugixml.hpp>

#include "engine/base/Log.h"
#include "engine/base/Shared.h"

namespace fs = std::filesystem;

namespace engine {
namespace {

std::string withSlash(std::string path) {
    if (!path.empty() && path.back() != '/') path += '/';
    return path;
}

/// The folder that holds the running program's pack: ../pack beside bin/.
std::string defaultRoot() {
    // A program at /opt/game/bin/run gives /opt/game/pack/. If the link can't be read the result
    // is empty, and relative names then start from the working directory.
    std::error_code fault;
    const fs::path program = fs::read_symlink("/proc/self/exe", fault);
    return fault ? std::string() : withSlash((program.parent_path().parent_path() / "pack").string());
}

// Lines count from 1: with one newline before `offset` the answer is 2. The clamp keeps an offset
// of -1, or one past the end, inside the text.
size_t lineAt(std::string_view text, ptrdiff_t offset) {
    const auto end = text.begin() + std::clamp<ptrdiff_t>(offset, 0, static_cast<ptrdiff_t>(text.size()));
    return 1 + std::count(text.begin(), end, '\n');
}

/// Fills `where` with the offset of the element at fault.
std::optional<Value> readNode(const pugi::xml_node& node, std::string& error, ptrdiff_t& where) {
    const std::string_view kind = node.name();
    // Dates and data keep their text as written; nothing is decoded here.
    if (kind == "string" || kind == "date" || kind == "data") return Value(std::string(node.child_value()));
    // The conversion reports no fault: it stops at the first character that is not part of the
    // number, so "12x" gives 12 and an element without digits gives 0.
    if (kind == "integer") return Value(static_cast<int64_t>(std::strtoll(node.child_value(), nullptr, 10)));
    if (kind == "real") return Value(std::strtod(node.child_value(), nullptr));
    if (kind == "true") return Value(true);
    if (kind == "false") return Value(false);
    if (kind == "array") {
        Value::Array elements;
        for (const auto& child : node.children()) {
            if (child.type() != pugi::node_element) continue;
            auto element = readNode(child, error, where);
            // The innermost call has already set `error` and `where`, so a fault passes up through
            // the levels unchanged.
            if (!element) return std::nullopt;
            elements.push_back(std::move(*element));
        }
        return Value(std::move(elements));
    }
    if (kind == "dict") {
        Value::Dictionary members;
        std::optional<std::string> key;
        for (const auto& child : node.children()) {
            if (child.type() != pugi::node_element) continue;
            // Children must alternate, a key and then its value. `key` is set from the moment a
            // name is read until its value arrives, and so tells which of the two is due.
            if (!key) {
                if (std::string_view(child.name()) != "key") {
                    error = fmt::format("<{}> where a <key> was expected", child.name());
                    where = child.offset_debug();
                    return std::nullopt;
                }
                key = child.child_value();
                continue;
            }
            auto member = readNode(child, error, where);
            if (!member) return std::nullopt;
            // A repeated key keeps its last value.
            members.insert_or_assign(std::move(*key), std::move(*member));
            // Moving the string out leaves the optional engaged; without the reset the next key
            // element would be read as a value.
            key.reset();
        }
        if (key) {
            error = fmt::format("the key \"{}\" has no value", *key);
            where = node.offset_debug();
            return std::nullopt;
        }
        return Value(std::move(members));
    }
    error = fmt::format("unknown element <{}>", kind);
    where = node.offset_debug();
    return std::nullopt;
}

}  // namespace

FileUtils& fileUtils() {
    return shared<FileUtils>();
}

std::string FileUtils::resourceRoot() const {
    std::lock_guard hold(mLock);
    return mRoot.empty() ? defaultRoot() : mRoot;
}

void FileUtils::setResourceRoot(std::string root) {
    std::lock_guard hold(mLock);
    mRoot = withSlash(std::move(root));
    // The cached paths were built on the old root.
    mFound.clear();
}

std::vector<std::string> FileUtils::searchPaths() const {
    std::lock_guard hold(mLock);
    return mSearchPaths;
}

void FileUtils::setSearchPaths(std::vector<std::string> paths) {
    std::lock_guard hold(mLock);
    mSearchPaths.clear();
    for (auto& path : paths) mSearchPaths.push_back(withSlash(std::move(path)));
    mFound.clear();
}

void FileUtils::addSearchPath(std::string path) {
    std::lock_guard hold(mLock);
    mSearchPaths.push_back(withSlash(std::move(path)));
    // Even an added path, which is searched after the others, comes before the root, so a name
    // found there earlier may now belong to this folder.
    mFound.clear();
}

std::string FileUtils::writablePath() const {
    std::lock_guard hold(mLock);
    if (mWritablePath.empty()) {
        // SDL allocates the string, so it is copied and handed back to SDL_free, which accepts
        // null. After a failure the member stays empty and the next call asks again.
        char* path = SDL_GetPrefPath("", "yav");
        if (path) mWritablePath = path;
        SDL_free(path);
    }
    return mWritablePath;
}

void FileUtils::setWritablePath(std::string path) {
    std::lock_guard hold(mLock);
    mWritablePath = withSlash(std::move(path));
}

void FileUtils::setFilenameLookup(const Value::Dictionary& lookup) {
    std::lock_guard hold(mLock);
    mLookup.clear();
    for (const auto& [name, replacement] : lookup) mLookup.emplace(name, replacement.asString());
    mFound.clear();
}

bool FileUtils::loadFilenameLookup(std::string_view file) {
    // Runs before setFilenameLookup() takes the lock, and finds `file` through the renaming in
    // force until now.
    const Value top = valueFromFile(file);
    if (!top.isDictionary()) return false;
    setFilenameLookup(top["filenames"].asDictionary());
    return true;
}

// The caller holds mLock. Renaming is a single step: with a to b and b to c in the table, a gives
// b.
std::string FileUtils::lookUp(std::string_view name) const {
    const auto renamed = mLookup.find(std::string(name));
    return renamed == mLookup.end() ? std::string(name) : renamed->second;
}

std::string FileUtils::fullPathForFilename(std::string_view name) const {
    if (name.empty()) return {};
    std::lock_guard hold(mLock);
    const std::string wanted = lookUp(name);
    // A name from a file may be anything, a part too long for the system among others: that is no file.
    std::error_code fault;
    if (wanted.front() == '/') return fs::exists(wanted, fault) ? wanted : std::string();
    if (const auto found = mFound.find(wanted); found != mFound.end()) return found->second;

    // Worked out here because resourceRoot() would lock mLock a second time.
    const std::string root = mRoot.empty() ? defaultRoot() : mRoot;
    std::vector<std::string> folders;
    // With the root /opt/game/pack/ and the search path hd/, the name ui/a.png is tried as
    // /opt/game/pack/hd/ui/a.png and then as /opt/game/pack/ui/a.png.
    for (const auto& path : mSearchPaths) folders.push_back(path.front() == '/' ? path : root + path);
    folders.push_back(root);
    for (const auto& folder : folders) {
        const std::string candidate = folder + wanted;
        // Only hits are cached, under the renamed name, so a file that appears after a miss is
        // still found later.
        if (fs::is_regular_file(candidate, fault)) return mFound[wanted] = candidate;
    }
    return {};
}

std::optional<std::string> readWholeFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream contents;
    // An empty file inserts nothing and sets the fail bit of `contents` alone; the result is then
    // an empty string, not nothing.
    contents << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return std::move(contents).str();
}

std::optional<std::string> FileUtils::readFile(std::string_view name) const {
    const std::string path = fullPathForFilename(name);
    if (path.empty()) return std::nullopt;
    return readWholeFile(path);
}

Value FileUtils::valueFromFile(std::string_view name) const {
    const auto text = readFile(name);
    if (!text) {
        complain("property list {}: not found", name);
        return {};
    }
    std::string error;
    auto value = parsePropertyList(*text, name, error);
    if (!value) {
        complain("{}", error);
        return {};
    }
    return std::move(*value);
}

Value::Dictionary FileUtils::dictionaryFromFile(std::string_view name) const {
    const Value top = valueFromFile(name);
    // The parser never yields a null value, so null here means that valueFromFile() has already
    // complained.
    if (!top.isNull() && !top.isDictionary()) complain("property list {}: the top value is not a dictionary", name);
    return top.asDictionary();
}

std::optional<Value> parsePropertyList(std::string_view text, std::string_view fileName, std::string& error) {
    pugi::xml_document document;
    const auto parsed = document.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8);
    if (!parsed) {
        error = fmt::format("property list {}:{}: {}", fileName, lineAt(text, parsed.offset), parsed.description());
        return std::nullopt;
    }
    // The plist wrapper is optional: without it the first element of the document is the value.
    const pugi::xml_node plist = document.child("plist");
    pugi::xml_node top = plist ? plist.first_child() : document.first_child();
    while (top && top.type() != pugi::node_element) top = top.next_sibling();
    if (!top) {
        error = fmt::format("property list {}: holds no value", fileName);
        return std::nullopt;
    }
    std::string fault;
    ptrdiff_t where = 0;
    auto value = readNode(top, fault, where);
    if (!value) error = fmt::format("property list {}:{}: {}", fileName, lineAt(text, where), fault);
    return value;
}

}  // namespace engine
