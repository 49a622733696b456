#pragma once

// Makes the declarant list's Declaraciones open the returns list of the
// declarant, and the pages' pro-rata button open the pro-rata list.
void RegistrarDeclaraciones();
