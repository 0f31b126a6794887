/*
 * Checks, case by case, that VerificaExcessoUnidades counts the distinct units of a list of
 * junction entries in the order it meets them. It also checks that the first two units come back
 * through the output strings, left empty when there are fewer.
 */
#include "LimitesJuncao.h"

#include <gtest/gtest.h>

#include "Apoio.h"

namespace dativa::teste {
namespace {

TEST(LimitesJuncao, UnitsAreCountedInEntryOrder) {
    Nodo_Juncao soCanal2 = NodoUmCanal("x");
    // TipoCanal1 of -1 with TipoCanal2 of 0 makes an entry whose one unit comes from channel 2, so
    // the third case expects "Pulsos" first.
    soCanal2.TipoCanal1 = -1;
    soCanal2.TipoCanal2 = 0;
    soCanal2.Unidade2 = "Pulsos";
    struct Caso {
        const char* nome;
        std::vector<Nodo_Juncao> nodos;
        int contagem;
        const char* primeira;
        const char* segunda;
    } casos[] = {
        {"none", {}, 0, "", ""},
        {"two one-channel charts", {NodoUmCanal("l/h"), NodoUmCanal("Pulsos")}, 2, "l/h", "Pulsos"},
        {"one channel on channel 2", {soCanal2, NodoUmCanal("l/h")}, 2, "Pulsos", "l/h"},
        {"three units",
         {NodoUmCanal("l/h"), NodoUmCanal("m³/h"), NodoUmCanal("Pulsos")},
         3,
         "l/h",
         "Pulsos"},
        {"two-channel first entry",
         {NodoDoisCanais("l/h", "ºC"), NodoUmCanal("ºC")},
         2,
         "l/h",
         "ºC"},
        {"two-channel entry of one unit", {NodoDoisCanais("l/h", "l/h")}, 1, "l/h", ""},
        {"units are case-sensitive", {NodoUmCanal("l/h"), NodoUmCanal("L/h")}, 2, "l/h", "L/h"},
    };
    for (const Caso& c : casos) {
        // Both outputs start as "?", so the empty expectations prove the function writes them even
        // when there is no unit to give.
        std::string primeira = "?", segunda = "?";
        EXPECT_EQ(VerificaExcessoUnidades(c.nodos, primeira, segunda), c.contagem) << c.nome;
        EXPECT_EQ(primeira, c.primeira) << c.nome;
        EXPECT_EQ(segunda, c.segunda) << c.nome;
    }
}

}  // namespace
}  // namespace dativa::teste
