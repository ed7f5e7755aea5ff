#pragma once
// What the fuzz targets of the readers share: the world of the file tests (a temporary folder as
// the current and start folder, a program state, the tests' recording doubles) with a fresh state
// and fresh doubles for every input, so that an input that breaks a rule breaks it again when it
// is run alone; the program's own file system in that folder, since the readers' line splitting
// and bounds live there; and the check of a rule, which aborts, so that libFuzzer keeps the input.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "files/FileWindows.h"
#include "platform/RealFileSystem.h"
#include "support/FileWorld.h"
#include "support/TempDir.h"

namespace tav::fuzz {

struct ReaderWorld : test::FileWorld {
    ReaderWorld() : program{*state, real, op, clock, logs, windows} {}
    // The context the program's flows hand the readers: the real file system, no fault injected.
    FileContext program;
};

// A folder of its own and the program's file system in it, for a reader that needs no state.
struct FolderWorld {
    test::TempDir dir;
    RealFileSystem real{dir.Path()};
};

// The world for this input. libFuzzer calls a target once per input, so the world lives as long
// as the process, and is reset for each input: a program state of its own for every input would
// cost more than the read it holds.
ReaderWorld& FreshWorld();
FolderWorld& Folder();

// Puts the input into the world's folder as a new file (a file replaced in place would be
// written out to the disk at once on some file systems, which costs more than its read).
void PutInput(const test::TempDir& dir, const std::string& name, std::string_view contents);

inline std::string_view Text(const uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// Prints the rule and what was found, then aborts.
[[noreturn]] void Broken(const std::string& rule, const std::string& found = "");

inline void Check(bool holds, const std::string& rule) {
    if (!holds) Broken(rule);
}

}  // namespace tav::fuzz
