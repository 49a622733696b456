#include "Prompts.h"

#include "RuntimeError.h"

namespace {
Prompts* g_installed = nullptr;
}

int Prompts::popupMenu(const QStringList&) {
    return -1;
}

Prompts& prompts() {
    // The program installs the real dialogs at start-up (they need widgets,
    // which core does not link); a question asked before that is a fault.
    if (!g_installed)
        throw RuntimeError(QStringLiteral("No hay diálogos instalados para preguntar al usuario."));
    return *g_installed;
}

void setPrompts(Prompts* implementation) {
    g_installed = implementation;
}

int Prompts::chooseFromList(const QString&, const QStringList&, int) {
    return -1;
}
