#pragma once
// A read-only file system for one test, without touching the machine's mounts: a child process
// gets a mount namespace of its own (and, where it is not root, a user namespace), mounts a small
// tmpfs on the folder, lets `fill` put files there, remounts it read-only and runs `body`; what
// `body` returns comes back to the test. Where the machine lets no process make a namespace, the
// result is nullopt and *why says so, for the test to skip with.

#include <functional>
#include <optional>
#include <string>

namespace tav::test {

std::optional<std::string> InReadOnlyFolder(const std::string& folder, const std::function<void()>& fill,
                                            const std::function<std::string()>& body, std::string* why);

}  // namespace tav::test
