#pragma once

struct ServiciosPrograma;

// The start-up step and the main-window entry of the installation's
// maintenance: the previous year's data on the first run, and the update screen.
void RegistrarMantenimiento(ServiciosPrograma& servicios);
