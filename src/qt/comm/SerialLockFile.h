#pragma once
// The lock files that serial programs keep for a device ("LCK..ttyUSB0" in /run/lock, the
// process's number in it): a port that cannot be opened because of one is told with the file,
// its owner and the process it names, so that a lock left by a program that has ended (and that
// this user may not remove) can be found and removed.

#include <string>
#include <vector>

namespace tav {

// Where serial programs keep their lock files, in the order they are looked for.
std::vector<std::string> SerialLockFolders();

// The lock file's name for a device: "LCK.." and the device's name below /dev, a '/' in it
// written '_' ("/dev/ttyUSB0": "LCK..ttyUSB0", "/dev/pts/3": "LCK..pts_3").
std::string SerialLockFileName(const std::string& devicePath);

// "" when none of `folders` holds a lock file for the device; else one line naming the file and
// its owner, and the process the file names (its number, and its name where it can be read) with
// whether it still runs.
std::string SerialLockNote(const std::string& devicePath, const std::vector<std::string>& folders);

}  // namespace tav
