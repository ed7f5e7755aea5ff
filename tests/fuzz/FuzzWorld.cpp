/*
 * Keeps one process-wide world of each kind: FreshWorld resets its static ReaderWorld on every
 * call, Folder never resets, PutInput deletes then rewrites the input file, and Broken reports and
 * aborts.
 */
#include "FuzzWorld.h"

#include <cstdio>
#include <cstdlib>

namespace tav::fuzz {

ReaderWorld& FreshWorld() {
    static ReaderWorld world;
    world.Reset();
    return world;
}

FolderWorld& Folder() {
    static FolderWorld world;
    return world;
}

void PutInput(const test::TempDir& dir, const std::string& name, std::string_view contents) {
    std::remove(dir.File(name).c_str());
    if (!dir.Write(name, std::string(contents))) Broken("the input is written to " + dir.File(name));
}

void Broken(const std::string& rule, const std::string& found) {
    std::fprintf(stderr, "\n== rule broken: %s\n", rule.c_str());
    // The default empty found prints no second line.
    if (!found.empty()) std::fprintf(stderr, "== found: %s\n", found.c_str());
    std::abort();
}

}  // namespace tav::fuzz
