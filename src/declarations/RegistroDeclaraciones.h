#pragma once

// Makes the declarant list's Declaraciones open the returns list of the
// declarant, the pages' pro-rata button open the pro-rata list, and
// start-up complete the returns an earlier build stored.
void RegistrarDeclaraciones();
