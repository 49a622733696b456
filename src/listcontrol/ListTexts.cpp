/*
 * Holds the list control's texts as Spanish–Basque pairs in one table. load turns a number from
 * 101 up into an index for the Spanish text and a number from 201 up into one for the Basque text,
 * and returns an empty string for any other number.
 */
#include "ListTexts.h"

namespace {
struct Entry {
    const char* spanish;
    const char* basque;
};

// Texts 101 + i and 201 + i.
constexpr Entry kTexts[] = {
    {"Núm. Registros:", "Erregistro kop.:"},
    {"Buscar P&rimero", "Bilatu &Lehenengoa"},
    {"Buscar &Siguiente", "Bilatu &Hurrengoa"},
    {"&Cerrar", "&Itxi"},
    {"Buscar", "Bilatu"},
    {"Buscar en", "-n bilatu"},
    {"Coincidir", "Bat egin"},
    {"&Aceptar", "&Onartu"},
    {"&Cancelar", "&Utzi"},
    {"Ordenar por ...", "Ordenatu honela ..."},
    {"Campos Disponibles", "Baliagarri dauden eremuak"},
    {"Campos por los que se ordenará la lista", "Zerrendan hurrenkeran jartzeko erabiliko diren eremuak"},
    {"Nombre", "Izena"},
    {"Ascendente", "Behetik gora"},
    {"Descendente", "Goitik behera"},
    {"Hacer coincidir todo el campo", "Eremu guztia berdina izan behar da"},
    {"Comienzo del campo", "Eremuaren hasiera"},
    {"Cualquier parte del campo", "Eremuaren edozein zatia"},
    {"Va a imprimir todos los registros. ¿Está Vd. seguro?",
     "Erregistro guztiak inprimatuko dituzu. Ziur al zaude?"},
    {"Fecha", "Data"},
    {"Hora", "Ordua"},
    {"Modelo", "Eredua"},
};
// Taken from the array size, so an added pair widens both ranges. With 22 pairs, the ranges are
// 101–122 and 201–222.
constexpr int kCount = static_cast<int>(sizeof(kTexts) / sizeof(kTexts[0]));
} // namespace

QString ListTexts::load(int number) {
    // fromUtf8 because the literals contain accented letters. For example, 104 gives index 3,
    // "&Cerrar", and 204 gives "&Itxi".
    if (number >= 101 && number < 101 + kCount) return QString::fromUtf8(kTexts[number - 101].spanish);
    if (number >= 201 && number < 201 + kCount) return QString::fromUtf8(kTexts[number - 201].basque);
    return QString();
}
