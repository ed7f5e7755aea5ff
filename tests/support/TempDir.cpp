/*
 * Creates a unique folder with mkdtemp and removes its whole tree in the destructor; every helper
 * resolves names through File, so all paths stay inside that folder.
 */
#include "support/TempDir.h"

#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace tav::test {

namespace fs = std::filesystem;

TempDir::TempDir() {
    // mkdtemp fills in the six X characters in place, so it needs a writable buffer.
    std::string pattern = "/tmp/tavolin-test-XXXXXX";
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot create a temporary folder");
    path_ = pattern;
}

TempDir::~TempDir() {
    std::error_code ec;
    // The error_code overload keeps the destructor from throwing when the removal fails.
    fs::remove_all(path_, ec);
}

std::string TempDir::File(const std::string& name) const { return name.empty() ? path_ : path_ + "/" + name; }

bool TempDir::Write(const std::string& name, const std::string& contents) const {
    fs::path target(File(name));
    std::error_code ec;
    // A failure here is not checked; it shows up as a failed open, which makes flush return false.
    fs::create_directories(target.parent_path(), ec);
    std::ofstream out(target, std::ios::binary | std::ios::trunc);
    out << contents;
    return static_cast<bool>(out.flush());
}

bool TempDir::WriteNuls(const std::string& name, std::uintmax_t size) const {
    // Write creates the empty file and its folders, and resize_file then extends it with zeros.
    if (!Write(name, "")) return false;
    std::error_code ec;
    fs::resize_file(File(name), size, ec);
    return !ec;
}

std::string TempDir::Read(const std::string& name) const {
    std::ifstream in(File(name), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool TempDir::Exists(const std::string& name) const {
    std::error_code ec;
    return fs::exists(File(name), ec);
}

bool TempDir::MakeDir(const std::string& name) const {
    std::error_code ec;
    // Returns false when the folder already exists, since create_directories then made nothing.
    return fs::create_directories(File(name), ec);
}

std::vector<std::string> TempDir::Names(const std::string& subfolder) const {
    std::vector<std::string> names;
    std::error_code ec;
    // An error ends the listing, so a missing folder gives an empty list; the sort gives a fixed
    // order, since the file system's order is unspecified.
    for (fs::directory_iterator it(File(subfolder), ec); !ec && it != fs::directory_iterator(); it.increment(ec))
        names.push_back(it->path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace tav::test
