// The file dialogs of the program: the dates they show follow the program's
// language, not the machine's.
#include "core/StandardTexts.h"
#include "library/QtPrompts.h"

#include <QAbstractProxyModel>
#include <QDateTime>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

TEST(DialogosFicheros, TheDatesOfTheFilesFollowTheProgramsLanguage) {
    QTemporaryDir dir;
    const QString fichero = dir.filePath(QStringLiteral("COP_IVA_2007_20070630_101112.MDB"));
    {
        QFile f(fichero);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
    }
    const QDateTime cuando(QDate(2007, 6, 30), QTime(10, 11));
    {
        QFile f(fichero);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(cuando, QFileDevice::FileModificationTime));
    }
    for (const auto& [idioma, locale] : {std::pair{"C", QLocale(QLocale::Spanish, QLocale::Spain)},
                                         std::pair{"E", QLocale(QLocale::Basque, QLocale::Spain)}}) {
        SCOPED_TRACE(idioma);
        setStandardTextsLanguage(QString::fromLatin1(idioma));
        EXPECT_EQ(fileDialogLocale(), locale);
        QFileDialog dialog(nullptr, QStringLiteral("Recuperar copia de seguridad"), dir.path());
        datesInLanguage(dialog);
        auto* ficheros = dialog.findChild<QFileSystemModel*>();
        ASSERT_NE(ficheros, nullptr);
        QAbstractProxyModel* proxy = dialog.proxyModel();
        ASSERT_NE(proxy, nullptr);
        QModelIndex origen = ficheros->index(fichero, 3);
        QTRY_VERIFY(ficheros->lastModified(origen).isValid());
        const QModelIndex fecha = proxy->mapFromSource(origen);
        EXPECT_EQ(proxy->data(fecha, Qt::DisplayRole).toString(),
                  locale.toString(cuando, QLocale::ShortFormat));
        // The other columns as Qt has them.
        const QModelIndex nombre = proxy->mapFromSource(ficheros->index(fichero, 0));
        EXPECT_EQ(proxy->data(nombre, Qt::DisplayRole).toString(), QFileInfo(fichero).fileName());
    }
    setStandardTextsLanguage(QStringLiteral("C"));
}

// A message box with a short text and a long title is wide enough for the
// title, which the window manager would otherwise cut.
TEST(DialogosFicheros, AMessageBoxIsAsWideAsItsTitle) {
    const QString titulo = QStringLiteral("Borrar declaración: 2007-300-2º TRIMESTRE");
    QMessageBox caja(QMessageBox::Question, titulo,
                     QStringLiteral("¿Desea borrar la declaración seleccionada?"),
                     QMessageBox::Yes | QMessageBox::No);
    const int antes = caja.sizeHint().width();
    widenForTitle(caja);
    QFont negrita = caja.font();
    negrita.setBold(true);
    EXPECT_GE(caja.sizeHint().width(), QFontMetrics(negrita).horizontalAdvance(titulo) + 140);
    EXPECT_GT(caja.sizeHint().width(), antes);
}
