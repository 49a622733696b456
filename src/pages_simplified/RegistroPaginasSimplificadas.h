#pragma once

// Registers what the simplified-regime folder offers the run's page
// registry: the module grids "F_MOD_310" and "F_MOD_391".
void RegistrarPaginasSimplificadas();
