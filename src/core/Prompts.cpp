#include "Prompts.h"

#include "CursorEspera.h"
#include "RuntimeError.h"

namespace {

Prompts* g_installed = nullptr;
unsigned long g_asked = 0;

// The front every question passes: the normal cursor while it is up, and the count.
class PromptsFront : public Prompts {
    template <class F> auto ask(F&& question) {
        Prompts& p = installedPrompts();
        ++g_asked;
        const CursorNormal cursor;
        return question(p);
    }

public:
    int message(const QString& text, int style, const QString& title) override {
        return ask([&](Prompts& p) { return p.message(text, style, title); });
    }
    QString input(const QString& prompt, const QString& title, const QString& defaultText) override {
        return ask([&](Prompts& p) { return p.input(prompt, title, defaultText); });
    }
    int popupMenu(const QStringList& entries) override {
        return ask([&](Prompts& p) { return p.popupMenu(entries); });
    }
    QString openFile(const QString& title, const QString& folder, const QString& filter) override {
        return ask([&](Prompts& p) { return p.openFile(title, folder, filter); });
    }
    QString saveFile(const QString& title, const QString& path, const QString& filter) override {
        return ask([&](Prompts& p) { return p.saveFile(title, path, filter); });
    }
    QString chooseFolder(const QString& title, const QString& folder) override {
        return ask([&](Prompts& p) { return p.chooseFolder(title, folder); });
    }
    // Opening an address asks nothing of the user.
    bool openAddress(const QString& address) override { return installedPrompts().openAddress(address); }
    int chooseFromList(const QString& title, const QStringList& rows, int current) override {
        return ask([&](Prompts& p) { return p.chooseFromList(title, rows, current); });
    }
};

PromptsFront g_front;

} // namespace

int Prompts::popupMenu(const QStringList&) {
    return -1;
}

Prompts& installedPrompts() {
    // The program installs the real dialogs at start-up (they need widgets,
    // which core does not link); a question asked before that is a fault.
    if (!g_installed)
        throw RuntimeError(QStringLiteral("No hay diálogos instalados para preguntar al usuario."));
    return *g_installed;
}

Prompts& prompts() {
    installedPrompts();
    return g_front;
}

void setPrompts(Prompts* implementation) {
    // The front passes every question on to the implementation: installing it would loop.
    g_installed = implementation == &g_front ? nullptr : implementation;
}

unsigned long promptsAsked() {
    return g_asked;
}

int Prompts::chooseFromList(const QString&, const QStringList&, int) {
    return -1;
}
