#pragma once

// A button's access key pressed where the focus stands, as the user does:
// Alt and the underlined letter of the button's caption in the screen's
// language.

#include <QAbstractButton>
#include <QApplication>
#include <QKeySequence>
#include <QTest>
#include <gtest/gtest.h>

inline void teclaDeAcceso(QAbstractButton* boton) {
    ASSERT_NE(boton, nullptr);
    const QKeySequence tecla = QKeySequence::mnemonic(boton->text());
    ASSERT_FALSE(tecla.isEmpty()) << "no access key in " << boton->text().toStdString();
    QWidget* foco = QApplication::focusWidget();
    ASSERT_NE(foco, nullptr);
    ASSERT_NE(foco, boton);
    QTest::keyClick(foco, tecla[0].key(), tecla[0].keyboardModifiers());
}
