#pragma once

// Registers the filing of one open return with the return editor: its
// validation now; the filing run itself once it is written (until then the
// editor tells the user that filing is not available yet).
void RegistrarPresentacion();
