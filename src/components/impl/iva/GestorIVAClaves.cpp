// Models, objects and keys of a return.
#include "GestorIVAMotor.h"

#include "MotorInterno.h"

#include "core/TablasDeclaracion.h"

using namespace MotorIVA;

namespace {
const char* const kCamposClave[] = {"MODELO", "NIF", "EJERCICIO", "PERIODO", "SECUENCIA"};
} // namespace

// ---------------------------------------------------------------- models and keys

QString GestorIVAMotor::strObjetoModelo(const QString& strModelo) const {
    // The model's own table (the quarterly general-regime models share one;
    // the refund of model 331 has its own), and the object in the role of
    // that table's object.
    const QString tabla = TablasDeclaracion::strTablaModelo(trimBlanks(strModelo));
    for (const TablasDeclaracion::Tabla& t : TablasDeclaracion::tablas()) {
        if (t.nombre != tabla) continue;
        for (Rol r : {Dec300, Dec310, Dec331, Dec390, Dec391})
            if (t.objeto == QLatin1String(kNombresIniciales[r])) return m_nombres[r];
    }
    return QString();
}

// The model's record mapping is its table, named after the model's object.
QString GestorIVAMotor::strTablaModelo(const QString& strModelo) const {
    return strObjetoModelo(strModelo);
}

CollectionPtr GestorIVAMotor::ObtenerClaves(const Collection& declarante, const Collection& fuente) const {
    // The return belongs to the declarant: its NIF comes first; a key source
    // without a declarant (a blank record) gives its own.
    QString nif = leer(declarante, "NIF");
    if (nif.isEmpty()) nif = leer(fuente, "NIF");
    if (nif.isEmpty()) nif = leer(fuente, "DEC_NIF");
    auto claves = std::make_shared<Collection>();
    claves->add(Value(leer(fuente, "MODELO")), QStringLiteral("MODELO"));
    claves->add(Value(nif.toUpper()), QStringLiteral("NIF"));
    claves->add(Value(leer(fuente, "EJERCICIO")), QStringLiteral("EJERCICIO"));
    claves->add(Value(leer(fuente, "PERIODO")), QStringLiteral("PERIODO"));
    claves->add(Value(leer(fuente, "SECUENCIA")), QStringLiteral("SECUENCIA"));
    return claves;
}

QString GestorIVAMotor::strModeloDeclaracion(const Collection& declarante, const Collection& fuente) const {
    const QString periodo = leer(fuente, "PERIODO");
    if (periodo.isEmpty()) return QString();
    // The situation chosen for the return (the period screen copies it from
    // the declarant and lets a new return choose another); the declarant's
    // when the return carries none.
    auto s = [](const Collection& c, const char* campo) {
        return leer(c, campo).toUpper() == QLatin1String("S");
    };
    bool ge = s(fuente, "ST_GRANEMP"), exp = s(fuente, "ST_EXP"), res = s(fuente, "ST_RES"),
         simp = s(fuente, "ST_SIMP");
    if (!ge && !exp && !res && !simp) {
        ge = s(declarante, "SIT_TRIB_GE");
        exp = s(declarante, "SIT_TRIB_EXP");
        simp = s(declarante, "SIT_TRIB_SIMP");
    }
    const bool anual = periodo == QLatin1String("0");
    // Simplified regime: 310 for a quarter, 391 for the year. General regime:
    // the annual summary is 390 for every situation (320 and 330 are periodic
    // returns); a period gives 320 to a large company, 330 to an exporter in
    // the refund regime and 300 to the others. 331 is reached only by the
    // switch of the adjustment pages.
    if (simp) return anual ? QStringLiteral("391") : QStringLiteral("310");
    if (anual) return QStringLiteral("390");
    if (ge) return QStringLiteral("320");
    if (exp) return QStringLiteral("330");
    return QStringLiteral("300");
}

void GestorIVAMotor::AsignarClaves(DataSet& colDatos, const Collection& claves) {
    const GestorObjetos& go = objetos();
    for (const auto& e : colDatos.entries()) {
        auto obj = e->value.isObject() ? std::dynamic_pointer_cast<DataObject>(e->value.toObject()) : nullptr;
        if (!obj || !go.booExisteObjeto(e->key)) continue;
        const bool esDeclarante = mismoNombre(e->key, m_nombres[Declarante]);
        for (const char* campo : kCamposClave) {
            const QString nombre = QLatin1String(campo);
            if (!go.booExisteCampo(e->key, nombre)) continue;
            const QString valor = leer(claves, campo);
            // The declarant's record is the caller's own: it only gets a NIF it lacks.
            if (esDeclarante) {
                if (nombre != QLatin1String("NIF") ||
                    !trimBlanks(go.vntValor(e->key, nombre, *obj).toText()).isEmpty())
                    continue;
            }
            go.AsignarValor(e->key, nombre, Value(valor), *obj);
        }
    }
}

void GestorIVAMotor::InicializarObjetoModelo(DataSet& colDatos, const QString& strObjeto) {
    // A new simplified-regime return starts with the declarant's main
    // activity in the first row of the page of its kind.
    const bool es310 = mismoNombre(strObjeto, m_nombres[Dec310]);
    const bool es391 = mismoNombre(strObjeto, m_nombres[Dec391]);
    const QString decl = m_nombres[Declarante];
    if ((!es310 && !es391) || !colDatos.hasObject(decl) || !colDatos.hasObject(strObjeto)) return;
    const QString seccion = textoCampo(colDatos, decl, QStringLiteral("ACT_CL"));
    const QString epigrafe =
        ReglasComunes::epigrafeCinco(textoCampo(colDatos, decl, QStringLiteral("ACT_EPI")));
    if (epigrafe.isEmpty() || (!seccion.isEmpty() && seccion != QLatin1String("1"))) return;

    auto filaModulos = [&](int fila) {
        const QString n = QString::number(fila);
        if (!textoCampo(colDatos, strObjeto, QStringLiteral("EPI_COD_") + n).isEmpty()) return;
        const QString extension = epigrafe == QLatin1String("68320") ? QStringLiteral("1") : QString();
        escribir(colDatos, strObjeto, QStringLiteral("EPI_COD_") + n, Value(epigrafe));
        escribir(colDatos, strObjeto, QStringLiteral("EPI_SEC_") + n, Value("1"));
        escribir(colDatos, strObjeto, QStringLiteral("EPIG_EXT_") + n, Value(extension));
        escribir(colDatos, strObjeto, QStringLiteral("EPIGRAFE_") + n,
                 Value(QLatin1Char('1') + epigrafe + extension));
    };
    auto filaAgricola = [&](const EpigrafeCatalogo& e) {
        if (!textoCampo(colDatos, strObjeto, QStringLiteral("EPI_ACT_1")).isEmpty()) return;
        escribir(colDatos, strObjeto, QStringLiteral("EPI_ACT_1"), Value(epigrafe));
        if (es310) escribir(colDatos, strObjeto, QStringLiteral("ACT_EXT_1"), Value(QString()));
        if (colDatos.hasObject(m_nombres[Declaracion]))
            escribir(colDatos, m_nombres[Declaracion], QStringLiteral("ACTIVIDAD_1"),
                     Value(e.descripcion(m_strIdioma)));
    };

    if (es310) {
        if (const EpigrafeCatalogo* e = m_catalogo.epigrafeTipo(QStringLiteral("SNANE"), epigrafe)) {
            if (e->booTrimestral) filaModulos(1);
        } else if (m_catalogo.epigrafeTipo(QStringLiteral("SNAE"), epigrafe)) {
            filaModulos(6);
        } else if (const EpigrafeCatalogo* a = m_catalogo.epigrafeTipo(QStringLiteral("SA"), epigrafe)) {
            filaAgricola(*a);
        }
    } else {
        if (m_catalogo.epigrafeTipo(QStringLiteral("SNA"), epigrafe))
            filaModulos(1);
        else if (const EpigrafeCatalogo* a =
                     m_catalogo.epigrafeTipo(QStringLiteral("EG"), QLatin1Char('1') + epigrafe))
            filaAgricola(*a);
    }
}
