#pragma once

class Database;

// Takes the change stamps (their tables, their view and every trigger that
// gives them) out of a user database, as the builds before them made it;
// the columns of the stamped tables can then be dropped as those builds
// lacked them.
void QuitarSellosDeCambio(Database& bd);
