#pragma once

// Makes the main window's Declarante > Nuevo and Abrir open the declarant list.
void RegistrarDeclarantes();
