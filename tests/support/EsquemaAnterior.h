#pragma once

class Database;

// Takes the change stamps (their tables and every trigger that gives them)
// out of a user database, as the builds before them made it; the columns
// of the stamped tables can then be dropped as those builds lacked them.
void QuitarSellosDeCambio(Database& bd);

// Gives a user database the change stamps as their first build wrote them:
// every trigger of a return's table asked for a stamp by an insert into the
// view V_SELLAR_DECLARACION, whose own trigger gave it, and no trigger
// followed a row that moved to another key. The schema marker stays that of
// today: that build wrote it.
void PonerSellosDeLaPrimeraVersion(Database& bd);
