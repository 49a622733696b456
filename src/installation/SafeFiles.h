#pragma once

#include <QString>
#include <functional>

// File operations of the installation steps, made so that a copy that dies
// half-way (a crash, a full disk, a lost share) never leaves a partial file
// under its final name, and so that a name taken from a file's content can
// only lead to a place inside the folder it belongs to.
namespace SafeFiles {

enum class CopyResult { Copied, Existed, Failed };

// Copies source to target only when no file has that name: the data goes
// into an unnamed (or temporary) file of the target's folder, is synced, and
// is then linked under the target's name, which never replaces anything. If
// another process made the target meanwhile, the result is Existed.
// The target's folder must exist. On failure *error is the system's reason (an errno).
CopyResult copyNoReplace(const QString& source, const QString& target, int* error = nullptr);

// The path that a relative fragment (written with "\" or "/") names inside
// base; "" when the fragment is absolute, starts with a drive letter, holds
// "..", a NUL character, or is empty.
QString inside(const QString& base, const QString& fragment);

// Whether path lies inside base once symbolic links of its existing part
// are resolved (the last level is checked without following it).
bool resolvesInside(const QString& base, const QString& path);

// Test hook: runs after every block a copy writes (a test slows copies down with it).
void setCopyHook(std::function<void()> hook);

} // namespace SafeFiles
