// The file dialogs of the program: the dates they show follow the program's
// language, not the machine's. The message boxes: as wide as their title,
// never taller than the screen, and gone from it once answered.
#include "core/StandardTexts.h"
#include "library/QtPrompts.h"

#include <QAbstractProxyModel>
#include <QApplication>
#include <QDateTime>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLabel>
#include <QMessageBox>
#include <QPaintEvent>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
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

// A box whose text grows with what the user selected (a line for each
// return of a long selection) keeps to the screen's available area: its
// text scrolls in a pane, the whole of it there, and every button is on the
// screen and answers. A box that fits is left as Qt makes it.
TEST(DialogosFicheros, ALongMessageBoxFitsTheScreenAndScrolls) {
    QStringList lineas;
    for (int i = 1; i <= 134; ++i)
        lineas << QString::fromUtf8("Hay líneas de prorrata general. ¿Desea marcar la prorrata general?\r\n"
                                    "(12345678Z-2007-390-ANUAL %1)")
                      .arg(i);
    const QString largo = lineas.join(QLatin1Char('\n'));
    QtPrompts prompts;
    for (const QString& texto : {largo, lineas.first()}) {
        const bool esLargo = texto == largo;
        SCOPED_TRACE(esLargo);
        bool visto = false;
        QTimer::singleShot(0, [&] {
            auto* caja = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!caja) return;
            visto = true;
            const QRect pantalla = caja->screen()->availableGeometry();
            EXPECT_TRUE(pantalla.contains(caja->frameGeometry()))
                << caja->frameGeometry().height() << " > " << pantalla.height();
            for (QAbstractButton* b : caja->buttons()) {
                EXPECT_TRUE(b->isVisible());
                EXPECT_TRUE(pantalla.contains(QRect(b->mapToGlobal(QPoint(0, 0)), b->size())));
            }
            EXPECT_EQ(caja->text(), texto);
            auto* zona = caja->findChild<QScrollArea*>(QStringLiteral("zonaTexto"));
            EXPECT_EQ(zona != nullptr, esLargo);
            if (zona) {
                auto* copia = qobject_cast<QLabel*>(zona->widget());
                ASSERT_NE(copia, nullptr);
                EXPECT_EQ(copia->text(), texto);
                EXPECT_GT(zona->verticalScrollBar()->maximum(), 0);
                // Scrolled to its end, the last line shows in the pane.
                zona->verticalScrollBar()->setValue(zona->verticalScrollBar()->maximum());
                EXPECT_GE(zona->viewport()->height() - copia->y(), copia->height());
            }
            caja->button(QMessageBox::No)->click();
        });
        EXPECT_EQ(prompts.message(texto, Msg::YesNo + Msg::Question, QStringLiteral("AVISO")), Msg::No);
        EXPECT_TRUE(visto);
    }
}

// What follows an answer may take a while before the next event is read (a
// restore waiting for the database): the window under the box is drawn
// again before the answer comes back, so that the answered box is gone
// from the screen meanwhile.
TEST(DialogosFicheros, AnAnsweredBoxIsGoneFromTheScreenBeforeTheProgramGoesOn) {
    class Ventana : public QWidget {
    public:
        int pintadas = 0;

    protected:
        void paintEvent(QPaintEvent*) override { ++pintadas; }
    };
    Ventana ventana;
    ventana.resize(400, 300);
    ventana.show();
    ventana.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&ventana));
    QtPrompts prompts;
    int alResponder = -1;
    QTimer::singleShot(0, [&] {
        auto* caja = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!caja) return;
        alResponder = ventana.pintadas;
        caja->button(QMessageBox::Yes)->click();
    });
    EXPECT_EQ(prompts.message(QStringLiteral("¿Desea continuar?"), Msg::YesNo + Msg::Question,
                              QStringLiteral("Recuperar copia de seguridad")),
              Msg::Yes);
    ASSERT_GE(alResponder, 0);
    EXPECT_GT(ventana.pintadas, alResponder);
}
