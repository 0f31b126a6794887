// A language pack for the tests: a few English texts, Windows-1252 bytes, one null text, and
// for every other entry of the twelve groups the order in which it was asked for ("#0" for the
// first call). Built twice: with the program's own texts after the groups (only entry 265 and
// an empty 266; null for the others) and, as an older pack, without them.
#include <string>

namespace {

std::string resposta;
int chamada = 0;

}  // namespace

extern "C" __attribute__((visibility("default"))) const char* GetStr(int grupo,
                                                                     unsigned char posicao) {
    if (grupo == 1 && posicao == 1) chamada = 0;  // a new load starts over
    const int ordem = chamada++;
    if (grupo == 1 && posicao == 1) return "&File";
    if (grupo == 12 && posicao == 31) return "Not enough memory. Restart Dativa II.";
    if (grupo == 3 && posicao == 44) return "Temp. \x80 \xE7\xE3o \xBA";
    if (grupo == 7 && posicao == 2) return nullptr;
    resposta = "#" + std::to_string(ordem);
    return resposta.c_str();
}

#ifdef COM_TEXTOS_EXTRAS
extern "C" __attribute__((visibility("default"))) const char* GetStrExtra(int numero) {
    if (numero == 265) return "Sunday";
    if (numero == 266) return "";
    return nullptr;
}
#endif
