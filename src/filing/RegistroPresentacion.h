#pragma once

// Registers filing with the rest of the program at start-up: the
// validation and the filing run of the return editor, and the filing
// object and the forms that the presentation component shows for a run
// (print parameters, bank data, payment form, joint payment step).
void RegistrarPresentacion();
