#pragma once

// The bank data of a declarant as the presentation component's bank form
// hands them over at filing time: the component sets the members, then
// calls booMEM_BAS to store them into the declarant's record.

#include <QString>

class ClsObjGrabarDatosBanco {
public:
    QString strNif;
    QString strCuenta;   // account number ("NUMCTA")
    QString strDC;       // control digits ("DIGCON")
    QString strEntidad;  // bank code ("CODENT")
    QString strSucursal; // branch code ("CODSUC")

    // Always an UPDATE of the four bank fields, also when they are empty;
    // False when the declarant is not stored or the statement does not run.
    // It shows no message.
    bool booMEM_BAS();
};
