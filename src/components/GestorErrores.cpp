/*
 * Builds validation findings and the text shown for them. ListaErrores keeps findings in the order
 * added and decides for each whether it is a warning, either from the severity given or from the
 * code-to-warning callback. It finds the first blocking error or warning by scanning from position
 * 1. ErrorValidacion::strMsgBox takes the code's texts and the field's description from
 * GestorErrores, uses Basque when basqueWhenE allows it and that text is not empty, fills in "%1"
 * to "%3" and appends the description.
 */
#include "GestorErrores.h"

#include "core/Text.h"

QString ErrorValidacion::strMsgBox(const GestorErrores& gestor, const QString& strIdioma,
                                   QString& strCampo) const {
    strCampo = objCampo ? objCampo->strNombre : QString();
    MensajeErrorPtr mensaje = gestor.objMensajeError(lngCodigo);
    QString texto =
        basqueWhenE(strIdioma) && !mensaje->strDesEus.isEmpty() ? mensaje->strDesEus : mensaje->strDesCas;
    // Replacements run in order, so a "%2" inside strTexto1 is itself replaced by strTexto2.
    texto.replace(QLatin1String("%1"), strTexto1);
    texto.replace(QLatin1String("%2"), strTexto2);
    texto.replace(QLatin1String("%3"), strTexto3);
    // An empty field or "$GENERAL" (the object as a whole) gets no description.
    if (!strCampo.isEmpty() && strCampo != QLatin1String("$GENERAL")) {
        DescripcionCampoPtr d = gestor.objDescripcionCampo(strObjeto, strCampo);
        const QString desc = basqueWhenE(strIdioma) && !d->strDesEus.isEmpty() ? d->strDesEus : d->strDesCas;
        // A blank description adds nothing; "Fecha " becomes " (Fecha)".
        if (!trimBlanks(desc).isEmpty()) texto += QStringLiteral(" (") + trimBlanks(desc) + QLatin1Char(')');
    }
    return texto;
}

ListaErrores::ListaErrores(std::function<bool(int)> avisoPorCodigo)
    : m_avisoPorCodigo(std::move(avisoPorCodigo)) {}

ErrorValidacionPtr ListaErrores::AgregarError(int lngCodigo, const QString& strObjeto, int intGravedad,
                                              const QString& strCampo, const QString& strValor, int lngFila,
                                              int lngColumna, const QString& strTexto1,
                                              const QString& strTexto2, const QString& strTexto3) {
    auto e = std::make_shared<ErrorValidacion>();
    e->lngCodigo = lngCodigo;
    e->strObjeto = strObjeto;
    e->objCampo->strNombre = strCampo;
    e->objCampo->strValor = strValor;
    e->lngFila = lngFila;
    e->lngColumna = lngColumna;
    e->strTexto1 = strTexto1;
    e->strTexto2 = strTexto2;
    e->strTexto3 = strTexto3;
    // SegunDefinicion, or any other value, asks the callback; with no callback the finding is a
    // blocking error.
    if (intGravedad == Aviso)
        e->booAviso = true;
    else if (intGravedad == Error)
        e->booAviso = false;
    else
        e->booAviso = m_avisoPorCodigo ? m_avisoPorCodigo(lngCodigo) : false;
    m_errores.add(Value(e));
    return e;
}

ErrorValidacionPtr ListaErrores::objError(int posicion) const {
    return m_errores.objectAt<ErrorValidacion>(posicion);
}

ErrorValidacionPtr ListaErrores::objPrimerError() const {
    // Returns nullptr when the list is empty or every finding is a warning.
    for (int i = 1; i <= m_errores.count(); ++i) {
        auto e = objError(i);
        if (!e->booAviso) return e;
    }
    return nullptr;
}

ErrorValidacionPtr ListaErrores::objPrimerAviso() const {
    for (int i = 1; i <= m_errores.count(); ++i) {
        auto e = objError(i);
        if (e->booAviso) return e;
    }
    return nullptr;
}
