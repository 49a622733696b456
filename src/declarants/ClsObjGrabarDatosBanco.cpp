#include "ClsObjGrabarDatosBanco.h"
#include "clsDeclarante.h"

#include "components/ConexionBD.h"
#include "core/ErrorTrap.h"
#include "forms/VarGlobal.h"
#include "installation/clsGestorRed.h"

namespace {

const QString kDeclarante = QStringLiteral("DECLARANTE");

// The declarant's record lock for the length of a store. A lock this copy
// held already (the returns list of the declarant is open) stays held.
class BloqueoDeclarante {
public:
    BloqueoDeclarante(clsGestorRed& red, const QString& nif) : m_red(red), m_nif(nif) {
        m_propio = m_red.booBloqueoPropio(kDeclarante, m_nif);
        m_tomado = m_propio || m_red.booBloquear(kDeclarante, m_nif);
    }
    ~BloqueoDeclarante() {
        if (m_tomado && !m_propio) m_red.Desbloquear(kDeclarante, m_nif);
    }
    BloqueoDeclarante(const BloqueoDeclarante&) = delete;
    BloqueoDeclarante& operator=(const BloqueoDeclarante&) = delete;
    bool tomado() const { return m_tomado; }

private:
    clsGestorRed& m_red;
    QString m_nif;
    bool m_propio = false;
    bool m_tomado = false;
};

} // namespace

bool ClsObjGrabarDatosBanco::booMEM_BAS() {
    booOcupado = false;
    strMotivo.clear();
    return trapped(QStringLiteral("MEM->BAS"), false, [&] {
        VarGlobal& g = varGlobal();
        // A detail screen open on another workstation would store its own
        // copy of these fields over the ones stored here.
        const BloqueoDeclarante bloqueo(*g.objGestorRed, strNif);
        if (!bloqueo.tomado()) {
            booOcupado = true;
            strMotivo = g.objGestorRed->strMotivoBloqueo();
            return false;
        }
        // A record made by hand: it holds these five fields and no other.
        auto registro = std::make_shared<DataObject>(kDeclarante);
        registro->add(Value(strNif), QStringLiteral("NIF"));
        registro->add(Value(strCuenta), QStringLiteral("NUMCTA"));
        registro->add(Value(strEntidad), QStringLiteral("CODENT"));
        registro->add(Value(strDC), QStringLiteral("DIGCON"));
        registro->add(Value(strSucursal), QStringLiteral("CODSUC"));
        auto colDatos = DataSet::create();
        colDatos->addObject(registro, kDeclarante);

        Collection sentencias;
        if (!g.objGestorConexionesSQL->booSQLActualizar(QStringLiteral("DATOS_BANCARIOS"), *colDatos,
                                                        *g.objGestorObjetos, sentencias) ||
            sentencias.count() != 1)
            return false;
        ConexionBD& bd = *g.objBDEscritura;
        Database::Transaction unidad(*bd.dbBaseDatos());
        // The stamp is compared and taken inside the store's unit: nothing
        // another workstation writes can come between.
        const bool propio = selloCuenta && clsDeclarante::lngSelloCuenta(strNif) == *selloCuenta;
        if (!bd.booEjecutar(SentenciaSQL::desde(sentencias.item(1)), true, false)) {
            strMotivo = bd.strMotivoUltimoError();
            return false;
        }
        if (propio) selloCuenta = clsDeclarante::lngSelloCuenta(strNif);
        unidad.commit();
        return true;
    });
}
