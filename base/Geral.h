// General helpers shared by the windows: version and label formatting, the decimal-separator
// repair of the file readers, the validators of typed dates, times and intervals (each shows
// its own warning), and the message-pumping wait with the completion beeps.
//
// The beep and the processing of pending window messages are hooks: the windows install
// them, the core does nothing by default. The device layer's wait loop calls the same
// `ProcessaMensagens`.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "FormatoData.h"

namespace dativa {

// v div 100, ".", v mod 100 in two digits: 201 gives "2.01", 5 gives "0.05".
std::string FormataVersao(uint16_t v);

// The high and low words in at least four digits each, as the logger's label shows it: 00180052.
std::string FormataNumeroSerie(uint32_t numeroSerie);

// Makes every "," and "." of a number the program's decimal separator, when that separator
// is one of the two; otherwise leaves the text alone.
void AjustaSeparadorDecimal(std::string& s);

// Appends blanks until the text has at least n characters (characters, not bytes).
void CompletaComBrancos(std::string& s, int n);

// Without leading and trailing blanks and control characters (the logger pads its texts).
std::string Apara(const std::string& s);

// Width in characters of the time labels of an axis spanning start to end: 8, 11 (more than a
// day), 14 (more than 30 days) or 19 (more than 365 days).
int LarguraRotuloTempo(DataHora fim, DataHora inicio);

// Validators of texts typed as "dd/mm/yyyy" and "hh:mm:ss". On failure they show the warning
// (text table 221, 222, 223 or 224) and return false.
bool ValidaData(const std::string& s);
bool ValidaDataFutura(const std::string& s);  // also refuses a day before today
bool ValidaHorario(const std::string& s);
bool ValidaIntervalo(const std::string& s);  // also refuses 00:00:00

// Waits ms milliseconds, processing pending window messages every 2 ms.
void Espera(int ms);
// Two beeps and a 150 ms wait, three times, then two beeps: an operation has ended.
void BipesConclusao();
void BipeDuplo();

// The windows' default system beep; nothing until installed.
void Bipe();
void InstalaBipe(std::function<void()> bipe);
// Lets the windows handle their pending events while the program waits; nothing until
// installed. Any handler of the program may run inside it.
void ProcessaMensagens();
void InstalaProcessaMensagens(std::function<void()> processa);

}  // namespace dativa
