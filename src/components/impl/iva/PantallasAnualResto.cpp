// The computed fields of the last pages of the annual summary, model 390:
// annual information ("F_INFA"), special operations ("F_OPERESP") and the
// invoice series ("F_LIBFAC"), so that the whole return is recalculated
// before it is stored. Their checks come with their pages: until then a
// validation of these screens fails as not implemented.
//
// The arithmetic is the form's own: a quota is its base at the rate of its
// row, unless the quotas are typed by hand (the mark INFA_MANUAL other than
// "" and "N", as on the accrued-tax page); each total is the sum of the boxes
// above it. The invoice-series page computes nothing.
#include "Pantallas.h"

namespace {
const QString A = QStringLiteral("DEC_390");

QString a390(const QString& nombre) {
    return nombreCampo(A, nombre);
}

// The quotas are computed while the manual mark is "" or "N".
const QStringList kCalculadas = {QString(), QStringLiteral("N")};

// The rows at a rate of each group: purchases of current goods ("BC"),
// expenses ("GS") and investment goods ("BI").
struct Tipo {
    const char* sufijo;
    Currency tipo;
};
const Tipo kTipos[] = {{"4", TiposIVA::SuperReducido}, {"7", TiposIVA::Reducido}, {"16", TiposIVA::General}};

ModuloPantalla soloCalculos(const char* pantalla) {
    ModuloPantalla m;
    m.strPantalla = QLatin1String(pantalla);
    m.booValidacionesEscritas = false;
    return m;
}
} // namespace

ModuloPantalla pantallaInformacionAnual() {
    ModuloPantalla m = soloCalculos("F_INFA");
    const QString manual = a390(QStringLiteral("INFA_MANUAL"));
    struct Grupo {
        const char* nombre;
        QStringList sinTipo; // the rows without a rate
    };
    const Grupo grupos[] = {{"BC", {"0A", "0B"}}, {"GS", {"0"}}, {"BI", {"0"}}};
    QStringList bases, totales;
    for (const Grupo& g : grupos) {
        const QString prefijo = QStringLiteral("IA_%1_").arg(QLatin1String(g.nombre));
        QStringList cuotas;
        for (const Tipo& t : kTipos) {
            const QString base = a390(prefijo + "BI" + t.sufijo), cuota = a390(prefijo + "CT" + t.sufijo);
            m.calculos.push_back(Regla::siValor(manual, kCalculadas, Regla::cuota(cuota, base, t.tipo)));
            bases << base;
            cuotas << cuota;
        }
        for (const QString& s : g.sinTipo) {
            bases << a390(prefijo + "BI" + s);
            cuotas << a390(prefijo + "CT" + s);
        }
        totales << a390(prefijo + "TOT");
        m.calculos.push_back(Regla::suma(totales.back(), cuotas)); // boxes 79, 88, 97
    }
    m.calculos.push_back(Regla::suma(a390(QStringLiteral("IA_TOT_BI")), bases));   // box 98
    m.calculos.push_back(Regla::suma(a390(QStringLiteral("IA_TOT_CT")), totales)); // box 99
    return m;
}

ModuloPantalla pantallaOperacionesEspeciales() {
    ModuloPantalla m = soloCalculos("F_OPERESP");
    // Box 111: boxes 103 to 110.
    m.calculos.push_back(
        Regla::suma(a390(QStringLiteral("OE_TOT")),
                    Regla::serie(a390(QStringLiteral("OE_%1")), {"ENT_INT", "EXP_VIA", "EXP_DEF", "ENV_DEF",
                                                                 "ZON_EXE", "EXE_CD", "EXE_SD", "ISP"})));
    return m;
}

ModuloPantalla pantallaLibrosFacturas() {
    return soloCalculos("F_LIBFAC");
}
