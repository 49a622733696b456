#pragma once

// The bank data of a declarant as the presentation component's bank form
// hands them over at filing time: the component sets the members, then
// calls booMEM_BAS to store them into the declarant's record.

#include <QString>
#include <optional>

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
    // The change stamp of the declarant's account that the caller holds,
    // when it holds one (a filing run that read it with the return it
    // files): a store whose write finds that stamp stored replaces it by the
    // one the write gives, so that the caller's own change is not taken for
    // another's; one that finds another stamp (another workstation changed
    // the account) leaves it as it is.
    std::optional<qint64> selloCuenta;
    // The last store found the declarant in use on another workstation.
    bool booOcupado = false;
    // Why the last store failed when the cause lies with the file, the disk
    // or the shared folder (in the program's language); "" otherwise.
    QString strMotivo;
};
