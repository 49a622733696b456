// The prompts of a probe program driven by a test through its standard
// streams: every message box is printed on one line ("BOX title|text", its
// line breaks written as \n) and answered at once, a Yes/No question with
// the answer the probe was given, any other box with Ok; the dialogs that
// ask for a text, a file or a folder answer nothing.
#pragma once

#include "core/Prompts.h"

#include <QString>
#include <iostream>

class PrintedPrompts : public Prompts {
public:
    explicit PrintedPrompts(int respuestaSiNo) : m_respuestaSiNo(respuestaSiNo) {}
    int message(const QString& text, int style, const QString& title) override {
        QString t = text;
        t.replace(QStringLiteral("\r\n"), QStringLiteral("\\n"))
            .replace(QLatin1Char('\n'), QStringLiteral("\\n"));
        std::cout << "BOX " << title.toStdString() << '|' << t.toStdString() << std::endl;
        return Msg::buttonsOf(style) == Msg::YesNo ? m_respuestaSiNo : Msg::Ok;
    }
    QString input(const QString&, const QString&, const QString&) override { return {}; }
    QString openFile(const QString&, const QString&, const QString&) override { return {}; }
    QString saveFile(const QString&, const QString&, const QString&) override { return {}; }
    QString chooseFolder(const QString&, const QString&) override { return {}; }
    bool openAddress(const QString&) override { return false; }

private:
    int m_respuestaSiNo;
};
