#pragma once

#include <sys/types.h>

// The mode with which the program makes a file that the users of its folder
// share (the installation's copies, the user and network databases among
// them), as open(2) takes it: the user's file-creation mask decides what
// the folder's other users may do with it.
constexpr mode_t kSharedFileMode = 0666;

// The mode such a file gets when it is made now: kSharedFileMode under the
// process's file-creation mask. For a file made some other way that must
// end up as one the program makes (a restored database with no old file to
// take its mode from).
mode_t sharedFileModeNow();
