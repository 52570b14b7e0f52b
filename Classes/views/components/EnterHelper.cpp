/*
 * Keeps a process-wide map of integers by name, through which one screen leaves a value for
 * another.
 */
#include "views/components/EnterHelper.h"

std::map<std::string, int32_t, std::less<>>& EnterHelper::enterArgsMap() {
    static std::map<std::string, int32_t, std::less<>> map;
    return map;
}

int32_t EnterHelper::getArgForNodeName(const std::string& name) {
    // Looks the name up with find, because operator[] would insert a zero for an absent name.
    const auto found = enterArgsMap().find(name);
    return found == enterArgsMap().end() ? kNoValue : found->second;
}

bool EnterHelper::setArgForNodeName(const std::string& name, int32_t value) {
    enterArgsMap()[name] = value;
    return true;
}

void EnterHelper::resetArgName(const std::string& name) {
    enterArgsMap().erase(name);
}

void EnterHelper::resetEnterArgsMap() {
    enterArgsMap().clear();
}
