// What the tests against a real Java virtual machine share: the JDK of the build, and small Java classes of our own
// compiled in place of the application's Android side.
#pragma once

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace test {

inline const std::filesystem::path kJdk = "/usr/lib/jvm/java-17-openjdk-amd64";

/// Runs a program to its end with the process's environment plus `extra`, its output (both streams) into `output`
/// when one is named; true when it exited with 0.
inline bool runProgram(std::vector<std::string> arguments, const std::map<std::string, std::string>& extra = {},
                       const std::filesystem::path& output = {}) {
    std::vector<std::string> variables;
    for (char** entry = environ; *entry; ++entry) {
        const std::string_view variable = *entry;
        if (!extra.contains(std::string(variable.substr(0, variable.find('='))))) variables.emplace_back(variable);
    }
    for (const auto& [name, value] : extra) variables.push_back(name + "=" + value);
    std::vector<char*> argv, envp;
    for (auto& argument : arguments) argv.push_back(argument.data());
    for (auto& variable : variables) envp.push_back(variable.data());
    argv.push_back(nullptr);
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (!output.empty()) {
        posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_adddup2(&actions, 1, 2);
    }
    pid_t child = 0;
    const bool spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), envp.data()) == 0;
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    return spawned && ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

/// Compiles Java sources, given by file name and text, into `folder`/classes; false without a JDK or on an error.
inline bool compileJava(const std::filesystem::path& folder,
                        std::initializer_list<std::pair<std::string_view, std::string_view>> sources) {
    if (!std::filesystem::exists(kJdk / "bin/javac")) return false;
    std::filesystem::create_directories(folder);
    std::vector<std::string> javac{(kJdk / "bin/javac").string(), "-d", (folder / "classes").string()};
    for (auto [name, source] : sources) {
        std::ofstream(folder / name) << source;
        javac.push_back((folder / name).string());
    }
    return runProgram(javac);
}

}  // namespace test
