// A running copy of the program that restores a backup and stops for good
// at the question before the restored database takes the user database's
// place, so that a test can watch its restore at work and then kill it.
// Driven one command a line on stdin: "RECUPERAR <data folder> <backup>".
// It runs as a user held to the files' modes. It prints "NOTE retenida"
// when it is asked to confirm; boxes come out as
// "BOX title|text" lines. With no command for 30 s it ends by itself.
#include "components/impl/copias/GestorCopiasSqlite.h"
#include "core/Prompts.h"
#include "support/LineaSonda.h"
#include "support/PrintedPrompts.h"

#include <QCoreApplication>
#include <QDir>
#include <iostream>
#include <linux/capability.h>
#include <string>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

// The chosen backup is the one given; the confirmation is never answered.
class PromptsRecuperacion : public PrintedPrompts {
public:
    PromptsRecuperacion() : PrintedPrompts(Msg::No) {}
    int message(const QString& text, int style, const QString& title) override {
        if (Msg::buttonsOf(style) == Msg::YesNo) {
            std::cout << "NOTE retenida" << std::endl;
            for (;;)
                ::pause();
        }
        return PrintedPrompts::message(text, style, title);
    }
    QString openFile(const QString&, const QString&, const QString&) override { return copia; }
    QString copia;
};

// A copy of a user held to the files' modes, as any user but root is: run
// by root, it gives up for good the capability to read and write past them.
void comoUsuarioCorriente() {
    __user_cap_header_struct cabecera{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct datos[2]{};
    if (::syscall(SYS_capget, &cabecera, datos) != 0) return;
    for (auto& d : datos) {
        d.effective &= ~CAP_TO_MASK(CAP_DAC_OVERRIDE);
        d.permitted &= ~CAP_TO_MASK(CAP_DAC_OVERRIDE);
        d.inheritable &= ~CAP_TO_MASK(CAP_DAC_OVERRIDE);
    }
    ::syscall(SYS_capset, &cabecera, datos);
}

} // namespace

int main(int argc, char** argv) {
    comoUsuarioCorriente();
    QCoreApplication app(argc, argv);
    PromptsRecuperacion prompts;
    setPrompts(&prompts);
    std::string raw;
    while (readLine(raw)) {
        const QStringList w = QString::fromStdString(raw).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (w.size() != 3 || w[0] != QLatin1String("RECUPERAR")) {
            std::cout << "ERROR" << std::endl;
            continue;
        }
        const QString carpeta = w[1];
        prompts.copia = w[2];
        GestorCopiasSqlite gestor;
        gestor.strPrefijo = QStringLiteral("COP_IVA_2007");
        gestor.strCarpetaDatos = carpeta;
        gestor.strCarpetaCopia = carpeta;
        gestor.strBDLectura = QDir(carpeta).filePath(QStringLiteral("QARNOR06.MDB"));
        bool ok = false, cancelada = false;
        for (const char* tabla : {"PERSONAS", "DECLARACIONES", "DEC_300", "DEC_310", "DEC_331", "DEC_390",
                                  "DEC_391", "LIBROS_FACTURAS", "PRORRATA"})
            gestor.objTablas()->AgregarTabla(QLatin1String(tabla), true, ok);
        gestor.RecuperarCopia(cancelada, true, ok);
        std::cout << (ok ? "1" : "0") << std::endl;
    }
    return 0;
}
