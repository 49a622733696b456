// A running copy of the program that stores the annual-information page of
// a model-390 return whose pro-rata marks the user unticked, agreeing to
// drop its lines, and stops dead when the first line is being deleted, so
// that a test can kill it there. In the folder $TMPDIR it leaves the
// program folder and, before the store, "antes.txt": the whole user
// database. Progress goes to stdout as "NOTE listo" and "NOTE borrando";
// boxes as "BOX title|text" (every question answered Yes).
#include "../declarations/EntornoDeclaraciones.h"
#include "EntornoPaginas.h"

#include "core/Database.h"
#include "core/Prompts.h"
#include "declarations/RegistroDeclaraciones.h"
#include "pages_general/F_INFA.h"
#include "support/PrintedPrompts.h"
#include "support/Volcado.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTest>
#include <cstring>
#include <iostream>
#include <sqlite3.h>
#include <unistd.h>

namespace {

// Called for every row the program's connection changes: at the first
// pro-rata line deleted the copy stops for good.
void alCambiar(void*, int operacion, const char*, const char* tabla, sqlite3_int64) {
    if (operacion != SQLITE_DELETE || std::strcmp(tabla, "PRORRATA") != 0) return;
    std::cout << "NOTE borrando" << std::endl;
    for (;;)
        ::pause();
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    PrintedPrompts impresas(Msg::Yes);
    setPrompts(&impresas);
    EntornoDeclaraciones e;
    RegistrarDeclaraciones();
    auto d = std::make_shared<clsDeclaracion>();
    DataSetPtr guardada = e.Guardada(*d, QStringLiteral("390"), 2007, QStringLiteral("0"));
    e.Linea(2007, 1, 1);
    e.usuario().exec(
        QStringLiteral("UPDATE DEC_390 SET PR_GNAL = 'S', IMP_ANT_PR = '10', IA_BC_BI16 = '1000', "
                       "IA_BC_CT16 = '160'"));
    DataSetPtr editor = DataSet::create();
    if (!clsDeclaracion(*d).booBAS_MEM(editor, e.declarante,
                                       *guardada->object(QStringLiteral("DECLARACION"))))
        return 2;
    QFile antes(QDir(QDir::tempPath()).filePath(QStringLiteral("antes.txt")));
    if (!antes.open(QIODevice::WriteOnly)) return 3;
    antes.write(Volcado(e.usuario()).join(QLatin1Char('\n')).toUtf8());
    antes.close();

    sqlite3_update_hook(varGlobal().objBDEscritura->dbBaseDatos()->handle(), &alCambiar, nullptr);
    F_INFA pagina;
    pagina.objDeclaracion = registroPaginas(d);
    pagina.colDatos = editor;
    pagina.show();
    if (!QTest::qWaitForWindowActive(&pagina)) return 4;
    std::cout << "NOTE listo" << std::endl;
    QCheckBox* general = pagina.chk(2);
    QTest::mouseClick(general, Qt::LeftButton, {}, QPoint(6, general->height() / 2));
    QTest::qWait(20);
    Manos::clic(pagina.control<QPushButton>(QStringLiteral("Cmd"), 0));
    std::cout << "NOTE fin" << std::endl;
    return 0;
}
