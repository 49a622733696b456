#include "Prompts.h"

#include "QtPrompts.h"

namespace {
Prompts* g_installed = nullptr;
}

int Prompts::popupMenu(const QStringList&) {
    return -1;
}

Prompts& prompts() {
    static QtPrompts real;
    return g_installed ? *g_installed : real;
}

void setPrompts(Prompts* implementation) {
    g_installed = implementation;
}

int Prompts::chooseFromList(const QString&, const QStringList&, int) {
    return -1;
}
