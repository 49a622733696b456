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
    // The store takes the declarant's record lock, as every write of the
    // declarant does, and leaves it as it found it; while another
    // workstation holds it nothing is stored and booOcupado tells so. It
    // shows no message.
    bool booMEM_BAS();
    // The last store found the declarant in use on another workstation.
    bool booOcupado = false;
    // Why the last store failed when the cause lies with the file, the disk
    // or the shared folder (in the program's language); "" otherwise.
    QString strMotivo;
};
