#pragma once

// The hourglass for as long as the object lives, restored on every way out
// of the step that shows it. Only where the user interface runs: a step run
// by a program without windows, or on another thread, shows nothing.
class CursorEspera {
public:
    CursorEspera();
    ~CursorEspera();
    CursorEspera(const CursorEspera&) = delete;
    CursorEspera& operator=(const CursorEspera&) = delete;

private:
    bool m_puesto = false;
};

// The normal cursor for as long as the object lives, where the hourglass is
// up: a box, a question or a file dialog shown in the middle of a step that
// waits is there to be answered. The hourglass comes back after it.
class CursorNormal {
public:
    CursorNormal();
    ~CursorNormal();
    CursorNormal(const CursorNormal&) = delete;
    CursorNormal& operator=(const CursorNormal&) = delete;

private:
    bool m_puesto = false;
};
