#pragma once

// Registers what the simplified-regime folder offers the run's page
// registry: the pages of model 310 ("F_ACT1", "F_ACT2", "F_ACT_RG1",
// "F_REGU4", "F_RESUL4"), those of model 391 ("F_ACT3", "F_ACT4",
// "F_REGU5", "F_ACT_RG", "F_REGU6", "F_RESUL5") and the module grids
// "F_MOD_310" and "F_MOD_391".
void RegistrarPaginasSimplificadas();
