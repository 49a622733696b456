#pragma once

#include "components/GestorErrores.h"

#include <QHash>
#include <memory>

// Our error component: the error texts of LISTA_ERRORES, the object
// descriptions of MAESTRO_OBJETOS and the field captions of OBJETOS.
class GestorErroresBD : public GestorErrores {
public:
    bool booInicializar() override;
    ListaErroresPtr objNuevaListaErrores() const override;
    MensajeErrorPtr objMensajeError(int lngCodigo) const override;
    DescripcionCampoPtr objDescripcionCampo(const QString& strObjeto, const QString& strCampo) const override;

private:
    struct Textos {
        QString cas;
        QString eus;
    };
    std::shared_ptr<QHash<int, MensajeErrorPtr>> m_errores = std::make_shared<QHash<int, MensajeErrorPtr>>();
    QHash<QString, Textos> m_objetos; // folded object name
    QHash<QString, Textos> m_campos;  // folded "object/field"
};
