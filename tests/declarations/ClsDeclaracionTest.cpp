// The return record on the user database of a started program.
#include "declarations/clsDeclaracion.h"

#include <gtest/gtest.h>

TEST(clsDeclaracion, LasPaginasGuardanConLaMismaInstancia) {
    auto objDeclaracion = std::make_shared<clsDeclaracion>();
    RegistroDeclaracionPtr registro = registroPaginas(objDeclaracion);
    objDeclaracion->strModelo = QStringLiteral("390");
    EXPECT_EQ(registro->strModelo(), QStringLiteral("390"));
    objDeclaracion->strModelo = QStringLiteral("391");
    EXPECT_EQ(registro->strModelo(), QStringLiteral("391"));
}
