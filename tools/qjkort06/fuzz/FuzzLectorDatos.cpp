// Any bytes as a data file: the reader and the error-file writer must take
// them without a crash, a hang or a sanitizer finding, and every finding
// must make a line of the error file that reads back.
#include "FicheroErrores.h"
#include "LectorDatos.h"

#include "components/impl/GestorFicherosBD.h"
#include "core/Database.h"

#include <cstdio>
#include <cstdlib>

namespace {
struct Formatos {
    GestorFicherosBD entrada;
    GestorFicherosBD log;
    Formatos() {
        const char* ruta = std::getenv("ORV_QARNOR06");
        Database bd;
        bd.open(QString::fromLocal8Bit(ruta ? ruta : "QARNOR06.MDB"), Database::OpenMode::ReadOnly);
        if (!entrada.booCargarFormato(bd, QStringLiteral("MI_FORMATO_ENTRADA")) ||
            !log.booCargarFormato(bd, QStringLiteral("MI_FORMATO_LOG"))) {
            std::fputs("record formats not found\n", stderr);
            std::abort();
        }
    }
};
const Formatos& formatos() {
    static const Formatos f;
    return f;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const Formatos& f = formatos();
    for (const char* idioma : {"C", "E"}) {
        const LecturaDatos l = leerFicheroDatos(f.entrada, bytes, QLatin1String(idioma));
        // A file with no return in it is itself a grave finding.
        if (l.declaraciones.empty() && !l.booHayGrave()) std::abort();
        const QByteArray errores = ficheroErrores(f.log, l.hallazgos);
        int lineas = 0;
        for (const QByteArray& linea : errores.split('\n')) {
            if (linea.isEmpty()) continue;
            ++lineas;
            if (!linea.endsWith('\r') || !f.log.leerLinea(linea.chopped(1)).booValida()) std::abort();
        }
        if (lineas != static_cast<int>(l.hallazgos.size())) std::abort();
    }
    return 0;
}
