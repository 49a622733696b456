// A running copy of the program that creates returns: the real start-up in
// the program folder given, then, once the start file exists, n new model
// 300 returns of declarant "A1" for 2007, period 1, each printed as
// "SEQ number" or "FAIL". Boxes come out as "BOX title|text" lines.
//   declaraciones_probe <program folder> <n> <start file>
#include "EntornoDeclaraciones.h"

#include "core/ProgramPaths.h"
#include "core/Prompts.h"
#include "declarants/clsDeclarante.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>
#include <iostream>

namespace {

class PromptsImpresos : public Prompts {
public:
    int message(const QString& text, int, const QString& title) override {
        std::cout << "BOX " << title.toStdString() << '|' << text.toStdString() << std::endl;
        return Msg::Ok;
    }
    QString input(const QString&, const QString&, const QString&) override { return {}; }
    QString openFile(const QString&, const QString&, const QString&) override { return {}; }
    QString saveFile(const QString&, const QString&, const QString&) override { return {}; }
    QString chooseFolder(const QString&, const QString&) override { return {}; }
    bool openAddress(const QString&) override { return false; }
};

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc != 4) return 2;
    PromptsImpresos impresos;
    setPrompts(&impresos);
    VarGlobal globales;
    ProgramPaths::setProgramFolder(QString::fromLocal8Bit(argv[1]));
    if (!ArrancarPrograma()) {
        std::cout << "FAIL start" << std::endl;
        return 1;
    }
    // The number is taken before the recalculation: a slow one widens the
    // window in which the other copy could take the same number.
    InstalarIVAContado(globales)->intDuracionMs = 10;
    auto declarante = std::make_shared<DataObject>();
    if (!clsDeclarante().booBAS_MEM(declarante, QStringLiteral("A1"))) return 1;
    std::cout << "READY" << std::endl;

    const QString inicio = QString::fromLocal8Bit(argv[3]);
    QElapsedTimer reloj;
    reloj.start();
    while (!QFile::exists(inicio)) {
        if (reloj.elapsed() > 30000) return 3;
        QThread::msleep(1);
    }
    for (int i = 0, n = std::atoi(argv[2]); i < n; ++i) {
        clsDeclaracion d;
        DataSetPtr datos = NuevaDeclaracion(d, declarante, QStringLiteral("300"), 2007, QStringLiteral("1"));
        if (d.booALTA_SECUENCIA(datos, QStringLiteral("C")))
            std::cout << "SEQ " << d.lngSecuencia << std::endl;
        else
            std::cout << "FAIL" << std::endl;
    }
    return 0;
}
