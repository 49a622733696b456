#pragma once

// The next command line of a probe process, driven by a test on its
// standard input; false at its end, or after 30 s with no line: the test
// has gone, and the probe ends by itself.

#include <iostream>
#include <poll.h>
#include <string>
#include <unistd.h>

inline bool readLine(std::string& line) {
    pollfd p{STDIN_FILENO, POLLIN, 0};
    if (::poll(&p, 1, 30000) <= 0) return false;
    return static_cast<bool>(std::getline(std::cin, line));
}
